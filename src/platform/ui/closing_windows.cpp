/*
 * Closes everything but the frame, in the order popups, modal dialogs, then remaining visible
 * top-level windows.
 */
#include "platform/ui/closing_windows.h"

#include "platform/ui/widget_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace rz {

void CloseEveryOtherWindow(const QWidget *frame)
{
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        // A popup that stays open would otherwise loop forever.
        if (QApplication::activePopupWidget() == popup) break;
    }
    while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        WithdrawDialog(dialog);
        if (QApplication::activeModalWidget() == dialog) break;
    }
    // Closing one window may take another with it.
    QList<QPointer<QWidget>> windows;
    // Guarded pointers let deleted windows be skipped.
    for (QWidget *w : QApplication::topLevelWidgets()) windows << w;
    for (const QPointer<QWidget> &w : std::as_const(windows))
        if (w && w != frame && w->isVisible()) w->close();
}

} // namespace rz
