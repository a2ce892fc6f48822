#pragma once
// A screen reader's or voice tool's call is answered at once, and what it
// does follows when the call has returned (a message it brings would keep
// the reader waiting otherwise). That work is done in the order the calls
// were answered, and before any key or click that comes after them: a press
// answered "yes" has acted by the time the user's next key arrives (a
// Ctrl+F4 right after it closes the window with the press done, not before
// it).
#include <functional>

class QEvent;
class QObject;

namespace rz {

// Does `work` once the call has returned, after the work of every call
// answered before it; not at all once `context` is gone.
void AfterTheReaderCall(QObject *context, std::function<void()> work);

// Work of answered calls is still to be done.
bool ReaderCallWorkWaiting();

// The event is the start of a key or a click of the user's: the reader's
// answered calls act before it is delivered.
bool StartsTheUsersInput(const QEvent *event);

// Does the work of every call answered so far, in order.
void DoAnsweredReaderCalls();

} // namespace rz
