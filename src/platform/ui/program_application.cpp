#include "platform/ui/program_application.h"

#include "platform/ui/command_gate.h"
#include "platform/ui/gated_accessibility.h"
#include "platform/ui/reader_states.h"
#include "platform/ui/seen_table_accessibility.h"
#include "platform/ui/shown_window_accessibility.h"
#include "platform/ui/unowned_alt_chords.h"

namespace rz {

ProgramApplication::ProgramApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // First, so that it sees a key press after every other filter has.
    InstallUnownedAltChordFilter(this);
    InstallGatedAccessibility();
    InstallSeenTableAccessibility();
    InstallShownWindowAccessibility();
    InstallReaderStates();
}

bool ProgramApplication::notify(QObject *receiver, QEvent *event)
{
    // Before Qt moves the focus for a click, so the entry is finished while
    // it still has it.
    if (receiver && event && HoldCommandEvent(receiver, event)) return true;
    return QApplication::notify(receiver, event);
}

} // namespace rz
