#pragma once
// The three assessment entry pages: their names in the window registry and
// their registration. The frame's Edit/Input menu and toolbar show them.
namespace rz {
class WindowRegistry;
}

namespace rz::pages {

inline constexpr const char *kPersonalDetailsWindow = "frmPersDetails";
inline constexpr const char *kIncomeWindow = "frmIncome";
inline constexpr const char *kDeductionsWindow = "frmDeduct";

void RegisterPageWindows(WindowRegistry &registry);

} // namespace rz::pages
