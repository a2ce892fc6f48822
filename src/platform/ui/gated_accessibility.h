#pragma once
// A screen reader presses a button, option, check box, tab or menu item
// through its accessibility actions ("Press", "Toggle", "ShowMenu", as the
// AT-SPI bridge calls them), which act without an event the command gate
// could see. Every such action passes the same gate as a click: while a
// message (or another modal window) is up, an action on anything outside it
// is refused, as a click there is; a button's or tab's press takes the
// figure being typed first, and a refused one keeps the control from acting.
// (A menu item's or toolbar button's command takes the figure where it
// starts.) An option or check box pressed or toggled is clicked, so that its
// window's handler runs. Lists, spin boxes and sliders are held under a
// message likewise, their value written through the interface as well.
// What is not showing (a hidden tab page, a closed frame), not usable,
// covered by a frame shown over its window or by a window kept above its
// own (an open menu or list, a dialog its window owns) offers no action,
// takes no value or text, and the reader's call is answered "no". A control
// of a window that another window covers (another child window, the
// preview) offers only the focus: a focus request, like text set, brings
// the window forward first, and the control asked for then takes the focus
// (after the window's own activation placed it). A menu item of a window
// another window stands over (the preview over the frame) acts as the user
// reaches it: the window comes forward first, so that what the item opens
// in it (Save File As) is seen, never left behind the other window.
//
// The reader is another program waiting for its answer: the call returns at
// once and its work (and any message the work brings) follows from the
// event loop, as a click's does, in the order the calls were answered and
// before the user's next key or click (reader_call_work.h). A button
// pressed is clicked then, not a moment later as Qt's own press does.
//
// Text set through the interface (EditableText, or the value written) is
// typed: into the field holding the focus at once; into another once the
// focus has moved there as by a click (its child window brought forward,
// the field left taking its figure first). The text goes in by the field's
// typing path, so the field takes, checks or refuses it when left or when a
// command runs. A field not showing, read-only or under a message takes
// nothing; a field of the dialog that is up takes it.
class QAccessibleInterface;

namespace rz {

// Whether a reader's text set on the object is taken now, as the gate types
// it: not where typing could not go (not showing, read-only, not usable,
// under a message, covered by an open menu or a frame). An object the gate
// does not stand in front of takes it where it offers editable text.
bool ReaderTextSetTaken(QAccessibleInterface *object);

// Whether a value written by a reader is taken now: where a drag of the
// control could reach it.
bool ReaderValueSetTaken(QAccessibleInterface *object);

// Puts the gate in front of the controls' accessibility actions. Once,
// after the application object exists.
void InstallGatedAccessibility();

} // namespace rz
