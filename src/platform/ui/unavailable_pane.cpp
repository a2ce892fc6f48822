/*
 * Shows a pane's failure reason as a centred, wrapped label, and by message box at most once.
 */
#include "platform/ui/unavailable_pane.h"

#include "platform/dialogs/dialogs.h"

namespace rz {

UnavailablePane::UnavailablePane(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(12);
}

void UnavailablePane::tellOnce()
{
    if (told_) return;
    // Set before the box opens, so a call made while it is showing asks nothing.
    told_ = true;
    MsgBox(text(), MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace rz
