#pragma once
// Qt 6.4's AT-SPI bridge trusts every call a reader sends it: it uses an
// interface the object does not offer, a cell where none stands, a window a
// list item does not have and arguments the call did not bring; it loops for
// good over a word or sentence at a text's end, walks a text range as far as
// it is asked, and answers every text set "done". A call it does not answer
// is told "No such object path", as if the object were gone.
//
// A guard stands in front of the bridge on the accessibility bus and takes
// every call on a live object first. It answers itself what the bridge
// would answer wrongly or not at all: the Text calls by offset, range and
// point (reader_text_answers.h), the text sets (True where the field takes
// them, False where it does not), a value written, the object at a point,
// and all of an interface's properties at once (reader_property_answers.h).
// It refuses, with D-Bus's own error, a call on an interface the object
// does not offer or a member the bridge does not have
// (org.freedesktop.DBus.Error.NotSupported), and a call whose arguments are
// too few, too many, of another kind, or outside what the object holds (a
// place outside a table, an offset outside a text, a boundary or coordinate
// type AT-SPI does not have: org.freedesktop.DBus.Error.InvalidArgs). What
// is left goes on to the bridge; should the bridge still not answer, the
// guard says it is not supported.
class QDBusMessage;

namespace rz {

// Puts the guard in front of the bridge: at once if the bridge is on the
// bus already, and whenever it comes on. Once, after the application object
// exists.
void InstallReaderCallGuard();

// The guard's own answer to the call (a reply or a refusal), made as it
// makes it on the bus (a text set is made); an invalid message where the
// call goes on to the bridge, or the object is not there.
QDBusMessage GuardsAnswer(const QDBusMessage &call);

// Whether the guard answers the call with an error.
bool RefusedReaderCall(const QDBusMessage &call);

} // namespace rz
