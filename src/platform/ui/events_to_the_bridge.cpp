/*
 * Sends one event past every installed accessibility handler by removing the front handler,
 * updating, then reinstalling it.
 */
#include "platform/ui/events_to_the_bridge.h"

#include <QAccessible>

namespace rz {

void SendToTheReadersBridge(QAccessibleEvent *event)
{
    // Keeps the removed handler so it can be reinstalled once the event is sent.
    const QAccessible::UpdateHandler front = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(front);
}

} // namespace rz
