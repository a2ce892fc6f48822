#include "platform/ui/program_application.h"

#include "platform/ui/command_gate.h"
#include "platform/ui/gated_accessibility.h"
#include "platform/ui/reader_states.h"
#include "platform/ui/reader_call_work.h"
#include "platform/ui/seen_table_accessibility.h"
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
    InstallSeenTableAccessibility();
    InstallShownWindowAccessibility();
    InstallReaderStates();
}

bool ProgramApplication::notify(QObject *receiver, QEvent *event)
{
    // A key or click after a reader's call was answered: the call acts
    // first. What it closed is gone: a key's shortcut is then looked up
    // where the focus is now; a key or click for what went is dropped.
    if (receiver && event && ReaderCallWorkWaiting() && StartsTheUsersInput(event)) {
        const QPointer<QObject> alive(receiver);
        DoAnsweredReaderCalls();
        if (!alive) {
            event->ignore();
            return event->type() != QEvent::ShortcutOverride;
        }
    }
    // Before Qt moves the focus for a click, so the entry is finished while
    // it still has it.
    if (receiver && event && HoldCommandEvent(receiver, event)) return true;
    return QApplication::notify(receiver, event);
}

} // namespace rz
