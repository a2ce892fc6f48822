#include "platform/controls/pending_entry.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace rz {

namespace {
bool isPopup(const QWidget *w)
{
    return w && w->window()->windowType() == Qt::Popup;
}

constexpr const char *kFigureUse = "rzFigureUse";
} // namespace

PendingEntry *PendingEntryIn(QWidget *window)
{
    if (!window || isPopup(window)) window = QApplication::activeWindow();
    if (!window) return nullptr;
    window = window->window();
    // The window's own focus widget: it stays the one typed into while a menu
    // is open or a message box has the focus for a while.
    QWidget *focus = window->focusWidget();
    if (!focus || qobject_cast<QMenuBar *>(focus)) {
        // The menu bar opened by its keys holds the focus for a while; the
        // typing stays in the active child window.
        const auto *area = window->findChild<QMdiArea *>();
        if (QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr) focus = sub->focusWidget();
    }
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
    // starts from them, and nothing goes on as though the figure were taken
    // while its message is still up.
    static bool committing = false;
    if (committing) return false;
    PendingEntry *entry = PendingEntryIn(window);
    if (!entry) return true;
    committing = true;
    const bool taken = entry->commitPendingEntry();
    committing = false;
    return taken;
}

void SetFigureUse(QObject *command, FigureUse use)
{
    command->setProperty(kFigureUse, static_cast<int>(use));
}

FigureUse FigureUseOf(const QObject *command)
{
    if (!command) return FigureUse::Take;
    const QVariant mark = command->property(kFigureUse);
    if (mark.isValid()) return static_cast<FigureUse>(mark.toInt());
    // A toolbar button is its action's.
    if (const auto *tool = qobject_cast<const QToolButton *>(command))
        if (const QAction *action = tool->defaultAction()) return FigureUseOf(action);
    return FigureUse::Take;
}

} // namespace rz
