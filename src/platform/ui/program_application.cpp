#include "platform/ui/program_application.h"

#include "platform/ui/command_gate.h"
#include "platform/ui/gated_accessibility.h"

#include <QPointer>

namespace rz {

ProgramApplication::ProgramApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    InstallGatedAccessibility();
}

bool ProgramApplication::notify(QObject *receiver, QEvent *event)
{
    // Before Qt moves the focus for a click, so the entry is finished while
    // it still has it.
    if (!receiver || !event) return QApplication::notify(receiver, event);
    const QPointer<QObject> alive(receiver);
    if (HoldCommandEvent(receiver, event)) return true;
    // Gone while the figure's message was up (its window closed): the
    // event has nobody left to reach.
    if (!alive) return true;
    return QApplication::notify(receiver, event);
}

} // namespace rz
