#pragma once
// Base of every window of the program. A window has one instance per class,
// kept by the WindowRegistry: created and loaded on first access, destroyed on
// unload, so the next access starts fresh.
//
// Lifecycle, in the order the hooks run:
//   onLoad()                 once, when the instance is created (before it is shown)
//   onActivate()             MDI child: each time it becomes the active child
//                            window (first showing, coming back from another
//                            child); not when the program gets the focus back
//                            from a message box, a dialog or the help window.
//                            Own (non-MDI) window: each time it is shown.
//   onQueryUnload(cancel, m) before unloading, whatever closes it; may cancel.
//                            A figure still being typed in one of the
//                            window's edits is taken first when acceptable
//                            (dropped silently when not).
//   onUnload()               then, always: close box, OK, another window's
//                            unload, program exit
//
// Keys: Enter presses the focused push button, else the default button
// (setDefaultButton), unless the focused control uses Enter itself (a
// multi-line text, or an edit refusing its entry). Escape presses the cancel
// button when one is set. onKeyPreview() sees every key pressed in the window
// before the control with the focus does.
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QMdiSubWindow;
#include <QPushButton>

namespace rz {

class WindowRegistry;

enum class UnloadMode {
    CloseBox,    // the window's close box (or the window manager)
    Code,        // the program unloads it (OK, Cancel, another window)
    ProgramExit, // the program is closing
};

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget *parent = nullptr);
    ~ChildWindow() override;

    // The name the registry knows it by ("frmIncome").
    QString windowName() const { return objectName(); }

    // An MDI child of the frame (default), or a window of its own for modal
    // dialogs and the help browser.
    virtual bool isMdiChild() const { return true; }
    // Title bar of the MDI frame around it: default a fixed single border with
    // a close box and a minimise button.
    virtual Qt::WindowFlags mdiFrameFlags() const;

    void setDefaultButton(QPushButton *button);
    QPushButton *defaultButton() const { return default_; }
    void setCancelButton(QPushButton *button) { cancel_ = button; }
    QPushButton *cancelButton() const { return cancel_; }
    // A frame shown over the window (a print frame, an information text, a
    // look-up list, a schedule). Shown, it takes the focus on its first
    // control, and Tab and Shift+Tab stay among its controls; Escape presses
    // `close` (when given) before the window's own Cancel; hidden, it gives
    // the focus back to the control that had it when the frame came.
    void addPanel(QWidget *panel, QPushButton *close = nullptr);
    bool isPanel(const QWidget *w) const;

    // The widget that is moved and shown: the MDI sub-window around this
    // window, or the window itself.
    QWidget *frameWidget();
    QMdiSubWindow *subWindow() const;

    // Position and size of the frame in twips (in the MDI area for a child).
    void moveTwips(int left, int top);
    int leftTwips();
    int topTwips();
    int widthTwips();
    int heightTwips();

    // The original's "Unload Me": runs the unload routines and destroys the
    // window. False when the query-unload hook cancelled it.
    bool unloadMe(UnloadMode mode = UnloadMode::Code);
    bool isUnloading() const { return unloading_; }
    WindowRegistry *registry() const { return registry_; }

signals:
    void activated();
    void unloaded();
    // Hidden or unloaded: ends a modal showing.
    void dismissed();

protected:
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onQueryUnload(bool &cancel, UnloadMode mode)
    {
        Q_UNUSED(cancel);
        Q_UNUSED(mode);
    }
    virtual void onUnload() {}
    // Return true to swallow the key.
    virtual bool onKeyPreview(QKeyEvent *event)
    {
        Q_UNUSED(event);
        return false;
    }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class WindowRegistry;
    WindowRegistry *registry_ = nullptr;
    QPointer<QPushButton> default_;
    QPointer<QPushButton> cancel_;
    struct Panel {
        QPointer<QWidget> frame;
        QPointer<QPushButton> close;
    };
    // The shown panel holding the focus, else the first shown.
    QWidget *shownPanel() const;
    QList<Panel> panels_;
    bool unloading_ = false;
};

} // namespace rz
