#include "platform/controls/pending_entry.h"

#include <QApplication>
#include <QWidget>

namespace rz {

namespace {
bool isPopup(const QWidget *w)
{
    return w && w->window()->windowType() == Qt::Popup;
}
} // namespace

PendingEntry *PendingEntryIn(QWidget *window)
{
    if (!window || isPopup(window)) window = QApplication::activeWindow();
    if (!window) return nullptr;
    window = window->window();
    // The window's own focus widget: it stays the one typed into while a menu
    // is open or a message box has the focus for a while.
    QWidget *focus = window->focusWidget();
    if (!focus) {
        QWidget *appFocus = QApplication::focusWidget();
        if (appFocus && appFocus->window() == window) focus = appFocus;
    }
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        if (auto *entry = dynamic_cast<PendingEntry *>(w)) return entry->hasPendingEntry() ? entry : nullptr;
        if (w == window) break;
    }
    return nullptr;
}

QWidget *PendingEntryWidget(PendingEntry *entry)
{
    return dynamic_cast<QWidget *>(entry);
}

bool CommitPendingEntry(QWidget *window)
{
    // A refusal's message box brings events of its own: no second commit
    // starts from them.
    static bool committing = false;
    if (committing) return true;
    PendingEntry *entry = PendingEntryIn(window);
    if (!entry) return true;
    committing = true;
    const bool taken = entry->commitPendingEntry();
    committing = false;
    return taken;
}

} // namespace rz
