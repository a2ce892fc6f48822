#pragma once
// A window closed for good (Qt::WA_DeleteOnClose) is deleted only when the
// event loop comes round to it: a key or click already on its way, or one
// that a screen reader's work ahead of it closed the window for, would still
// reach it and press a button of a window the user has closed. A window
// whose close was taken to delete it takes no more keys or clicks.
class QEvent;
class QObject;

namespace rz {

// After `event` was delivered to `receiver`: a close taken by a window that
// goes with it marks the window closed.
void NoteClosedWindow(QObject *receiver, const QEvent *event);

// The event is a key or click of the user's (pressed or released, a
// shortcut, a wheel turn) for something in a window marked closed.
bool InputForAClosedWindow(const QObject *receiver, const QEvent *event);

} // namespace rz
