/*
 * Brings a control's child window and top window forward as a click would, and tells whether
 * typing would reach a field now. BringForward checks reachability after each step, since a
 * refusal's message or the activation itself may close the window.
 */
#include "platform/ui/bring_forward.h"

#include "platform/controls/pending_entry.h"
#include "platform/ui/command_gate.h"
#include "platform/ui/covered_controls.h"
#include "platform/ui/window_stacking.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace rz {

bool BringForward(QWidget *control, const std::function<bool()> &stillReachable)
{
    // Goes null if the control is deleted while a message is up, so reachable() fails instead of
    // touching it.
    const QPointer<QWidget> alive(control);
    const auto reachable = [&] { return alive && stillReachable(); };
    QMdiSubWindow *sub = subWindowOf(control);
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (area && area->currentSubWindow() != sub) {
        PendingEntry *entry = PendingEntryIn(control->window());
        // A figure typed in another child window is committed before switching; a refusal leaves
        // that window active.
        if (entry && subWindowOf(PendingEntryWidget(entry)) != sub && !CommitPendingEntry(control->window()))
            return false;
        if (!reachable()) return false;
        area->setActiveSubWindow(sub);
        if (!reachable()) return false;
    }
    if (CoveredByAnotherTopWindow(alive)) BringWindowForward(alive->window());
    return reachable();
}

bool TypingGoesTo(const QWidget *field)
{
    const QWidget *target = field;
    while (target->focusProxy()) target = target->focusProxy();
    if (field->window()->focusWidget() != target) return false;
    QMdiSubWindow *sub = subWindowOf(const_cast<QWidget *>(field));
    if (sub && sub->mdiArea() && sub->mdiArea()->currentSubWindow() != sub) return false;
    return !CoveredByAnotherTopWindow(field);
}

} // namespace rz
