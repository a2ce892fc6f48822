#pragma once
// Qt 6.4's AT-SPI bridge takes a reader's call on an interface the object
// does not offer, or a table call at a place where no cell stands, and then
// uses the nothing it got: the program ends. A grid's cell offers no table,
// yet a Table call sent to it is handled as a table's; a tree view (the
// list of Qt's file dialog) gives no cell for a place outside it, and
// IsSelected, GetRowHeader, GetRowExtentAt, GetColumnExtentAt and
// GetRowColumnExtentsAtIndex use it all the same.
//
// A guard stands in front of the bridge on the accessibility bus: a call on
// an interface its object does not offer now (Table, TableCell, Text,
// EditableText, Value, Action), a table call at a place that holds no
// cell, and a call short of the arguments the bridge reads, is answered
// with an error and never reaches the bridge. Every other call goes on to
// the bridge.
class QDBusMessage;

namespace rz {

// Puts the guard in front of the bridge: at once if the bridge is on the
// bus already, and whenever it comes on. Once, after the application object
// exists.
void InstallReaderCallGuard();

// Whether the guard answers the call with an error, by what its object
// offers now.
bool RefusedReaderCall(const QDBusMessage &call);

} // namespace rz
