#pragma once
// The three assessment entry pages: their names in the window registry, their
// registration, and the frame's routines that show them.
namespace rz {
class ChildWindow;
class WindowRegistry;
}

namespace rz::pages {

inline constexpr const char *kPersonalDetailsWindow = "frmPersDetails";
inline constexpr const char *kIncomeWindow = "frmIncome";
inline constexpr const char *kDeductionsWindow = "frmDeduct";

void RegisterPageWindows(WindowRegistry &registry);

// The frame's Personal Details, Income Details and Deductions & Claims
// commands: with the hourglass, beep when the page is minimised; otherwise
// mark the assessment changed, show the page (opening at the frame's top-left
// corner) and bring it to the front; its activation fills it.
ChildWindow *ShowPersonalDetails(WindowRegistry &registry);
ChildWindow *ShowIncomeDetails(WindowRegistry &registry);
ChildWindow *ShowDeductions(WindowRegistry &registry);

} // namespace rz::pages
