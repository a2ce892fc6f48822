#include "platform/ui/window_registry.h"

#include "platform/controls/entry_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/focus_keeper.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QEventLoop>
#include <QAction>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>

namespace rz {

WindowRegistry::WindowRegistry(QMdiArea *area, QObject *parent)
    : QObject(parent)
{
    setMdiArea(area);
    SetWindowHooks(this);
    focusKeeper_ = new FocusKeeper(this); // before the filter that feeds it
    qApp->installEventFilter(this);
}

WindowRegistry::~WindowRegistry()
{
    qApp->removeEventFilter(this);
    SetWindowHooks(nullptr);
}

void WindowRegistry::setMdiArea(QMdiArea *area)
{
    if (activationConnection_) disconnect(activationConnection_);
    area_ = area;
    if (area)
        activationConnection_ = connect(area, &QMdiArea::subWindowActivated, this,
                                        &WindowRegistry::onSubWindowActivated);
}

void WindowRegistry::registerWindow(const QString &name, Factory factory)
{
    factories_.insert(name, std::move(factory));
}

ChildWindow *WindowRegistry::loadedWindow(const QString &name) const
{
    const auto it = loaded_.constFind(name);
    return it == loaded_.constEnd() ? nullptr : it->data();
}

QStringList WindowRegistry::loadedNames() const
{
    QStringList names;
    for (const QString &name : loadOrder_)
        if (loadedWindow(name)) names << name;
    return names;
}

QStringList WindowRegistry::registeredNames() const
{
    QStringList names = factories_.keys();
    names.sort();
    return names;
}

namespace {
// Ctrl+F4 closes the active child window by one action of the frame: the
// same key on every child's own system menu would make it ambiguous, and
// then nothing closes.
void leaveCtrlF4ToTheFrame(QMdiSubWindow *sub)
{
    QMenu *menu = sub->systemMenu();
    if (!menu) return;
    for (QAction *a : menu->actions()) {
        QList<QKeySequence> keys = a->shortcuts();
        if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0) a->setShortcuts(keys);
    }
}
} // namespace

ChildWindow *WindowRegistry::window(const QString &name)
{
    if (ChildWindow *existing = loadedWindow(name)) return existing;
    const auto factory = factories_.constFind(name);
    if (factory == factories_.constEnd()) return nullptr;

    ChildWindow *w = (*factory)();
    w->setObjectName(name);
    w->registry_ = this;
    if (w->isMdiChild() && area_) {
        QMdiSubWindow *before = area_->activeSubWindow();
        QMdiSubWindow *sub = area_->addSubWindow(w, w->mdiFrameFlags());
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWindowTitle(w->windowTitle());
        leaveCtrlF4ToTheFrame(sub);
        sub->hide();
        // A window that puts its focus somewhere while it is made becomes
        // the area's active one at once: the one active before is still
        // the one the user came from.
        if (before && before != sub && area_->activeSubWindow() == sub) cameFrom_.insert(w, before);
    } else if (!w->parentWidget()) {
        QWidget *frame = area_ ? area_->window() : nullptr;
        w->setParent(frame, w->windowFlags() | Qt::Dialog);
    }
    loaded_.insert(name, w);
    loadOrder_.removeAll(name);
    loadOrder_ << name;
    w->onLoad();
    emit windowLoaded(name);
    return w;
}

ChildWindow *WindowRegistry::show(const QString &name, std::optional<QPoint> twipsPosition)
{
    SetBusy(true);
    ChildWindow *w = window(name);
    if (w) {
        QWidget *frame = w->frameWidget();
        if (frame->isMinimized()) {
            Beep();
        } else {
            // Placed by another window's place, which may have been moved
            // up or left to show its focus: never with its caption hidden.
            if (twipsPosition) {
                const QPoint at = TwipsPoint(twipsPosition->x(), twipsPosition->y());
                frame->move(w->subWindow() ? QPoint(std::max(0, at.x()), std::max(0, at.y())) : at);
            }
            const bool firstShowing = !frame->isVisible();
            // Showing a child window makes it the active one at once.
            QMdiSubWindow *before = area_ ? area_->activeSubWindow() : nullptr;
            w->show();
            frame->show();
            frame->raise();
            if (QMdiSubWindow *sub = w->subWindow()) {
                if (firstShowing) keepInsideArea(sub);
                if (area_) {
                    if (before && before != sub) cameFrom_.insert(w, before);
                    area_->setActiveSubWindow(sub);
                    if (area_->activeSubWindow() == sub) FocusFirstVisibleStop(w);
                }
            } else {
                frame->activateWindow();
                if (firstShowing) activate(w);
            }
        }
    }
    SetBusy(false);
    return w;
}

void WindowRegistry::keepInsideArea(QMdiSubWindow *sub) const
{
    if (!area_) return;
    // Past the right or bottom edge by a few pixels: moved back in only as
    // far as needed, never past the left or top edge.
    const QRect room = area_->viewport()->rect();
    QPoint at = sub->pos();
    if (sub->geometry().right() > room.right()) at.setX(std::max(0, room.right() - sub->width() + 1));
    if (sub->geometry().bottom() > room.bottom()) at.setY(std::max(0, room.bottom() - sub->height() + 1));
    if (at != sub->pos()) sub->move(at);
}

void WindowRegistry::showModal(const QString &name)
{
    ChildWindow *w = window(name);
    if (!w) return;
    QPointer<ChildWindow> guard(w);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(w, &ChildWindow::dismissed, &loop, &QEventLoop::quit);
    connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    show(name);
    if (guard && guard->isVisible()) loop.exec();
    if (guard) guard->setWindowModality(Qt::NonModal);
}

bool WindowRegistry::unloadWindow(const QString &name, UnloadMode mode)
{
    ChildWindow *w = loadedWindow(name);
    return w ? unloadWindow(w, mode) : true;
}

bool WindowRegistry::unloadWindow(ChildWindow *w, UnloadMode mode)
{
    if (!w || w->unloading_ || loadedWindow(w->windowName()) != w) return true;
    // A figure typed but not yet finished counts, as if the user had tabbed
    // out: the unload routines compute with it. Closed by the user, the
    // window stays when the figure is refused (its message told).
    if (mode == UnloadMode::CloseBox) {
        PendingEntry *entry = PendingEntryIn(w->window());
        QWidget *entryWidget = PendingEntryWidget(entry);
        if (entryWidget && w->isAncestorOf(entryWidget) && !entry->commitPendingEntry()) return false;
    }
    // While the frame is not active (a message box has just gone) the
    // window's own focus widget is the one typed into.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !w->isAncestorOf(focus)) focus = w->focusWidget();
    auto *typing = qobject_cast<EntryEdit *>(focus);
    if (typing && w->isAncestorOf(typing)) typing->commitQuietly();
    bool cancel = false;
    w->onQueryUnload(cancel, mode);
    if (cancel) return false;

    w->unloading_ = true;
    w->onUnload();
    const QString name = w->windowName();
    loaded_.remove(name);
    loadOrder_.removeAll(name);
    QWidget *frame = w->frameWidget();
    if (frame == lastActiveSub_) lastActiveSub_ = nullptr;
    const QPointer<QMdiSubWindow> cameFrom = cameFrom_.take(w);
    emit w->unloaded();
    emit windowUnloaded(name);
    // Closing the active window goes back to the one the user came from,
    // not to whichever the area picks.
    if (area_ && mode != UnloadMode::ProgramExit && area_->activeSubWindow() == frame && cameFrom
        && cameFrom->isVisible() && cameFrom->widget() && cameFrom->widget()->isEnabled()) {
        if (auto *back = qobject_cast<ChildWindow *>(cameFrom->widget()); !back || !back->isUnloading())
            area_->setActiveSubWindow(cameFrom);
    }
    // The window may be in the middle of its own handler: destroy it once
    // control is back in the event loop.
    frame->hide();
    if (frame != w) w->hide();
    frame->deleteLater();
    return true;
}

bool WindowRegistry::unloadAll(UnloadMode mode)
{
    const QStringList names = loadedNames();
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        if (!unloadWindow(*it, mode)) return false;
    }
    return true;
}

bool WindowRegistry::isLoaded(const QString &windowName) const
{
    return loadedWindow(windowName) != nullptr;
}

void WindowRegistry::unload(const QString &windowName)
{
    unloadWindow(windowName, UnloadMode::Code);
}

void WindowRegistry::setBusy(bool busy)
{
    ShowBusyCursor(busy);
}

void WindowRegistry::processEvents()
{
    QCoreApplication::processEvents();
}

void WindowRegistry::onSubWindowActivated(QMdiSubWindow *sub)
{
    // The area reports the same child again when the frame gets the focus back
    // from a message box or another window: only a change of child counts.
    if (!sub || sub == lastActiveSub_) return;
    if (const auto *w = qobject_cast<ChildWindow *>(sub->widget()); w && !w->isEnabled()) {
        // A disabled window (a page waiting for the window it opened) is never
        // the active one, nor brought in front, when the focus lands on its
        // frame or it is clicked: the topmost enabled window is active instead,
        // once the area has done raising the disabled one.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMdiSubWindow *enabled = topmostEnabledSubWindow();
                if (!enabled) return;
                enabled->raise();
                area_->setActiveSubWindow(enabled);
            },
            Qt::QueuedConnection);
        return;
    }
    lastActiveSub_ = sub;
    if (auto *w = qobject_cast<ChildWindow *>(sub->widget())) activate(w);
}

QMdiSubWindow *WindowRegistry::topmostEnabledSubWindow() const
{
    if (!area_) return nullptr;
    const QList<QMdiSubWindow *> stack = area_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        const auto *w = qobject_cast<ChildWindow *>((*it)->widget());
        if ((*it)->isVisible() && w && w->isEnabled() && !w->isUnloading()) return *it;
    }
    return nullptr;
}

void WindowRegistry::activate(ChildWindow *w)
{
    if (w->unloading_ || loadedWindow(w->windowName()) != w) return;
    // Back where the user left it first; a window whose activation puts the
    // focus somewhere does so after.
    if (w->isMdiChild()) focusKeeper_->comeBack(w);
    w->onActivate();
    emit w->activated();
    emit windowActivated(w->windowName());
}

bool WindowRegistry::eventFilter(QObject *watched, QEvent *event)
{
    focusKeeper_->see(watched, event);
    // Key preview: offered once per key, where the key first arrives (the
    // window's focus widget, or the window itself when nothing has focus).
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        ChildWindow *w = OwningChildWindow(watched);
        if (w && loadedWindow(w->windowName()) == w) {
            QWidget *focus = w->focusWidget();
            if (watched == focus || (!focus && watched == w)) {
                auto *key = static_cast<QKeyEvent *>(event);
                // Enter acts on the figure just typed: finish the entry first,
                // and let a refused one keep the key (its message told once:
                // the focus may not be back from the message box yet).
                const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
                if (auto *edit = qobject_cast<EntryEdit *>(watched); enter && edit) {
                    if (!edit->commit()) return true;
                }
                if (w->onKeyPreview(key)) return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {
WindowRegistry *&currentRegistry()
{
    static WindowRegistry *registry = nullptr;
    return registry;
}
WindowCatalogue &installedCatalogue()
{
    static WindowCatalogue catalogue;
    return catalogue;
}
} // namespace

WindowRegistry *Windows()
{
    return currentRegistry();
}

void SetWindows(WindowRegistry *registry)
{
    currentRegistry() = registry;
}

void SetWindowCatalogue(WindowCatalogue catalogue)
{
    installedCatalogue() = std::move(catalogue);
}

void RegisterCatalogueWindows(WindowRegistry &registry)
{
    if (installedCatalogue()) installedCatalogue()(registry);
}

} // namespace rz
