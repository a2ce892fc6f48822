#include "pages/ui/page_windows.h"

#include "engine/assessment_variables.h"
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "pages/ui/personal_details_window.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/window_registry.h"
#include "platform/windows/window_hooks.h"

namespace rz::pages {

void RegisterPageWindows(WindowRegistry &registry)
{
    registry.registerWindow<frmPersDetails>(kPersonalDetailsWindow);
    registry.registerWindow<frmIncome>(kIncomeWindow);
    registry.registerWindow<frmDeduct>(kDeductionsWindow);
}

namespace {
ChildWindow *showPage(WindowRegistry &registry, const QString &name)
{
    SetBusy(true);
    ChildWindow *page = registry.window(name);
    if (page && page->frameWidget()->isMinimized()) {
        Beep();
    } else if (page) {
        g.gDataChanged = 1;
        // A page opens at the frame's top-left corner and keeps the place
        // the user moves it to while it stays open.
        const bool opening = !page->frameWidget()->isVisible();
        registry.show(name, opening ? std::optional<QPoint>(QPoint(0, 0)) : std::nullopt);
    }
    SetBusy(false);
    return page;
}
} // namespace

ChildWindow *ShowPersonalDetails(WindowRegistry &registry)
{
    return showPage(registry, kPersonalDetailsWindow);
}

ChildWindow *ShowIncomeDetails(WindowRegistry &registry)
{
    return showPage(registry, kIncomeWindow);
}

ChildWindow *ShowDeductions(WindowRegistry &registry)
{
    return showPage(registry, kDeductionsWindow);
}

} // namespace rz::pages
