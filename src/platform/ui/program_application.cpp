#include "platform/ui/program_application.h"

#include "platform/ui/closed_window_input.h"
#include "platform/ui/command_gate.h"
#include "platform/ui/gated_accessibility.h"
#include "platform/ui/read_as_a_message.h"
#include "platform/ui/reader_call_guard.h"
#include "platform/ui/reader_events.h"
#include "platform/ui/reader_states.h"
#include "platform/ui/reader_call_work.h"
#include "platform/ui/seen_table_accessibility.h"
#include "platform/ui/shown_text_accessibility.h"
#include "platform/ui/shown_window_accessibility.h"
#include "platform/ui/unowned_alt_chords.h"
#include "platform/ui/window_stacking.h"

#include <QPointer>

namespace rz {

ProgramApplication::ProgramApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // First, so that it sees a key press after every other filter has.
    InstallUnownedAltChordFilter(this);
    InstallWindowStacking();
    InstallGatedAccessibility();
    InstallShownTextAccessibility();
    // Behind the renaming of a grid's events, in front of the bridge.
    InstallReaderEventFilter();
    InstallSeenTableAccessibility();
    InstallShownWindowAccessibility();
    InstallReadAsAMessage();
    InstallReaderStates();
    InstallReaderCallGuard();
}

namespace {

// A key or click for what is gone or closed is dropped; a key's shortcut is
// then looked up where the focus is now.
bool dropped(QEvent *event)
{
    event->ignore();
    return event->type() != QEvent::ShortcutOverride;
}

} // namespace

bool ProgramApplication::notify(QObject *receiver, QEvent *event)
{
    if (!receiver || !event) return QApplication::notify(receiver, event);
    // A key or click after a reader's call was answered: the call acts
    // first, and may close or delete what the key or click was for.
    if (ReaderCallWorkWaiting() && StartsTheUsersInput(event)) {
        const QPointer<QObject> alive(receiver);
        DoAnsweredReaderCalls();
        if (!alive) return dropped(event);
    }
    if (InputForAClosedWindow(receiver, event)) return dropped(event);
    // Before Qt moves the focus for a click, so the entry is finished while
    // it still has it.
    if (HoldCommandEvent(receiver, event)) return true;
    if (event->type() != QEvent::Close) return QApplication::notify(receiver, event);
    const QPointer<QObject> closing(receiver);
    const bool done = QApplication::notify(receiver, event);
    if (closing) NoteClosedWindow(closing, event);
    return done;
}

} // namespace rz
