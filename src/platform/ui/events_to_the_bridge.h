#pragma once
// The program's filters of Qt's accessibility events stand in Qt's one
// update handler, in a chain: the last hands an event on to the reader's
// bridge by standing the chain aside while Qt sends it.
class QAccessibleEvent;

namespace rz {

// Sends the event to the bridge, past every installed handler.
void SendToTheReadersBridge(QAccessibleEvent *event);

} // namespace rz
