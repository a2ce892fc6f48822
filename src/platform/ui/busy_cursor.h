#pragma once
// The hourglass. The routines that set and clear it do so unevenly, so this is
// one on/off state rather than Qt's stack of override cursors: "busy" shows it
// once however often it is called, "normal" always ends it.

namespace rz {

void ShowBusyCursor(bool busy);
bool BusyCursorShown();

} // namespace rz
