#pragma once
// Keeps the focus of the child windows where the user can see it and brings
// it back where the user left it:
//   - each window remembers the control that last had the focus; a window
//     the user comes back to (another one closed, Ctrl+Tab, the itemise
//     editor done) gives it the focus again before its own activation runs,
//     so a window whose activation puts the focus somewhere still does;
//   - a panel the window names as such (ChildWindow::addPanel) takes the
//     focus to its own first stop when it is shown; so does any other panel
//     shown over the focused control;
//   - a panel hidden with the focus inside gives it back to the control that
//     had it before the panel came, else to the window's first stop that can
//     be seen;
//   - a window reaching past the frame's window area moves so that the
//     control given the focus is seen, and goes back to where it stood as
//     far as the area's room lets it once the area grows (unless it was
//     moved since by the user or the program).
// Code that puts the focus somewhere itself after showing or hiding a panel
// has the last word.
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QMdiSubWindow;
class QWidget;

namespace rz {

class ChildWindow;

// The child window a widget belongs to (itself included), or nullptr.
ChildWindow *OwningChildWindow(QObject *object);

// Gives the focus to the first stop of `w` that is shown, enabled, not
// covered by a panel and not a tab bar, unless its focus is on such a
// control already.
void FocusFirstVisibleStop(ChildWindow *w);

// The stop of `panel` after `from` (before it when `forward` is false),
// round past its ends; from outside the panel, its first (last) stop.
// nullptr when the panel holds none.
QWidget *NextStopWithin(ChildWindow *w, QWidget *panel, QWidget *from, bool forward);

class FocusKeeper : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The window becomes the active child again: its last control takes
    // the focus back, as lent focus returns.
    void comeBack(ChildWindow *w);

    // Every event of the program, seen before it is delivered (the window
    // registry's filter passes them on): the focus moving and panels
    // showing and hiding. Consumes nothing.
    void see(QObject *watched, QEvent *event);

private:
    void panelShown(QWidget *panel, ChildWindow *w);
    void panelHidden(QWidget *panel, ChildWindow *w);
    void bringIntoView(QWidget *c, ChildWindow *w);
    // Moves `sub` to `at`, remembering `home` while they differ.
    void placeFrom(QMdiSubWindow *sub, const QPoint &home, const QPoint &at);
    void areaResized(QWidget *area);
    void subWindowMoved(QMdiSubWindow *sub);

    // Windows moved to show the focus: where each stood, and where it was
    // put.
    struct Moved {
        QPoint home;
        QPoint placed;
    };
    QHash<QObject *, Moved> moved_;

    QHash<QObject *, QPointer<QWidget>> lastUsed_;
    QHash<QObject *, QPointer<QWidget>> openers_;
    // The last control given the focus anywhere, and how.
    QPointer<QWidget> lastFocusIn_;
    Qt::FocusReason lastReason_ = Qt::OtherFocusReason;
};

} // namespace rz
