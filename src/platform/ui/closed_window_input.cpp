#include "platform/ui/closed_window_input.h"

#include "platform/ui/reader_call_work.h"

#include <QEvent>
#include <QWidget>

namespace rz {

namespace {

constexpr const char *kClosed = "rzClosedForGood";

// Its start (a press, a shortcut) or its end (a release: a button clicks
// when the mouse button or Space is let go).
bool isUsersInput(const QEvent *event)
{
    return StartsTheUsersInput(event) || event->type() == QEvent::KeyRelease
           || event->type() == QEvent::MouseButtonRelease;
}

} // namespace

void NoteClosedWindow(QObject *receiver, const QEvent *event)
{
    // Qt clears the attribute only once the close is done, after this.
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (event->type() == QEvent::Close && event->isAccepted() && widget
        && widget->testAttribute(Qt::WA_DeleteOnClose))
        widget->setProperty(kClosed, true);
}

bool InputForAClosedWindow(const QObject *receiver, const QEvent *event)
{
    if (!isUsersInput(event)) return false;
    // A shortcut's action or a control, in the closed window or under it.
    for (const QObject *o = receiver; o; o = o->parent())
        if (o->isWidgetType() && o->property(kClosed).toBool()) return true;
    return false;
}

} // namespace rz
