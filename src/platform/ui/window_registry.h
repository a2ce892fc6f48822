#pragma once
// The program's windows by name, one instance each (see ChildWindow for the
// lifecycle). The registry knows the frame's MDI area, shows windows the way
// the original's show routine did, and answers the core's window questions
// (IsWindowLoaded, UnloadWindow, SetBusy, ProcessEvents) once installed.
#include "platform/ui/child_window.h"
#include "platform/windows/window_hooks.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

#include <QMdiArea>
#include <QMdiSubWindow>

namespace rz {

class FocusKeeper;

class WindowRegistry : public QObject, public WindowHooks {
    Q_OBJECT
public:
    using Factory = std::function<ChildWindow *()>;

    // Installs itself as the core's window hooks; the destructor uninstalls.
    explicit WindowRegistry(QMdiArea *area = nullptr, QObject *parent = nullptr);
    ~WindowRegistry() override;

    void setMdiArea(QMdiArea *area);
    QMdiArea *mdiArea() const { return area_; }

    void registerWindow(const QString &name, Factory factory);
    template <class T> void registerWindow(const QString &name)
    {
        registerWindow(name, [] { return new T; });
    }
    bool isRegistered(const QString &name) const { return factories_.contains(name); }
    // Every name registered, sorted.
    QStringList registeredNames() const;

    // The instance, created and loaded (onLoad) on first access; nullptr for a
    // name never registered.
    ChildWindow *window(const QString &name);
    template <class T> T *get(const QString &name) { return qobject_cast<T *>(window(name)); }
    // The instance when loaded, without creating it.
    ChildWindow *loadedWindow(const QString &name) const;
    QStringList loadedNames() const;

    // Shows a window with the hourglass around it: creates it when needed;
    // when it is minimised only beeps; otherwise places it (a position in
    // twips, when given), shows it and brings it to the front.
    ChildWindow *show(const QString &name, std::optional<QPoint> twipsPosition = std::nullopt);
    // Shows a window of its own modally and returns when it is hidden or
    // unloaded.
    void showModal(const QString &name);

    // Unload routines then destruction; false when the window refused.
    bool unloadWindow(const QString &name, UnloadMode mode = UnloadMode::Code);
    bool unloadWindow(ChildWindow *window, UnloadMode mode = UnloadMode::Code);
    // Every loaded window, newest first; false as soon as one refuses.
    bool unloadAll(UnloadMode mode = UnloadMode::ProgramExit);

    // WindowHooks
    bool isLoaded(const QString &windowName) const override;
    void unload(const QString &windowName) override;
    void setBusy(bool busy) override;
    void processEvents() override;

signals:
    void windowLoaded(const QString &name);
    void windowActivated(const QString &name);
    void windowUnloaded(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSubWindowActivated(QMdiSubWindow *sub);
    // A window shown the first time lies within the frame's MDI area.
    void keepInsideArea(QMdiSubWindow *sub) const;
    QMdiSubWindow *topmostEnabledSubWindow() const;
    void activate(ChildWindow *window);

    QPointer<QMdiArea> area_;
    QHash<QString, Factory> factories_;
    QHash<QString, QPointer<ChildWindow>> loaded_;
    QStringList loadOrder_;
    QPointer<QMdiSubWindow> lastActiveSub_;
    // The child window that was active when each window was shown: the
    // user goes back to it when the window closes.
    QHash<ChildWindow *, QPointer<QMdiSubWindow>> cameFrom_;
    QMetaObject::Connection activationConnection_;
    FocusKeeper *focusKeeper_ = nullptr;
};

// The frame's registry (nullptr before the frame exists and in tests that
// build windows without a frame).
WindowRegistry *Windows();
void SetWindows(WindowRegistry *registry);

// The catalogue of every window of the program. The composition root (the
// program's entry) installs it; the frame registers the windows through it
// when it is made. Without one the frame has no windows of its own.
using WindowCatalogue = std::function<void(WindowRegistry &)>;
void SetWindowCatalogue(WindowCatalogue catalogue);
void RegisterCatalogueWindows(WindowRegistry &registry);

} // namespace rz
