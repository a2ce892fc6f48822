/*
 * Registers each of the three assessment entry pages (personal details, income and deductions)
 * with the window registry under the name constant declared for it.
 */
#include "pages/ui/page_windows.h"

#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "pages/ui/personal_details_window.h"
#include "platform/ui/window_registry.h"

namespace rz::pages {

void RegisterPageWindows(WindowRegistry &registry)
{
    registry.registerWindow<frmPersDetails>(kPersonalDetailsWindow);
    registry.registerWindow<frmIncome>(kIncomeWindow);
    registry.registerWindow<frmDeduct>(kDeductionsWindow);
}

} // namespace rz::pages
