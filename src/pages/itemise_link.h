#pragma once
// The pages' link to the itemise editor and the capital-gains window, which
// live in their own subsystems: the commit routine a page runs on activation
// while an itemise window is open, and the names those windows register.
#include <functional>

namespace rz::pages {

inline constexpr const char *kItemiseWindow = "frmItemise";
inline constexpr const char *kCapitalGainsWindow = "frmCGTCalcIncome";

// The itemise editor installs its OK routine (frmItemise.cmdOKItemise_Click).
void SetItemiseCommit(std::function<void()> commit);

// Commits an itemise window left open (gItemiseOpen = 1), so that its totals
// reach the variables before a page shows them. Nothing without an editor.
void CommitOpenItemiseWindow();

} // namespace rz::pages
