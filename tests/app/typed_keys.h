#pragma once
// One key as the user presses it: by Qt's test keys on any platform, or by
// xdotool under a real X display. Alt alone goes down and up by itself, as
// the menu bar follows its press and release.
#include "pages/page_test_support.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyCombination>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace rz::testing {

enum class Typing { QtTest, Xdotool };

// Whether keys can be typed by xdotool here: a real X display with xdotool.
inline bool XdotoolTypes()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
           && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Lets a key's or a move's work be done.
inline void SettleKeys()
{
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(25);
        PageTest::settle();
    }
}

// Presses `key` (named as xdotool names it; `qt` is the same key for Qt's
// test keys) where the keys go now: an open menu, the focus, else
// `fallback`. Waits until the key's work is done.
inline void PressKey(Typing way, const char *key, QKeyCombination qt, QWidget *fallback)
{
    if (way == Typing::Xdotool) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)}), 0);
    } else {
        QWidget *target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        if (!target) target = fallback;
        if (qt.key() == Qt::Key_Alt) {
            QTest::keyPress(target, Qt::Key_Alt);
            QWidget *now = QApplication::focusWidget() ? QApplication::focusWidget() : target;
            QTest::keyRelease(now, Qt::Key_Alt, Qt::AltModifier);
        } else if (qt.keyboardModifiers() != Qt::NoModifier) {
            // The release goes where the keys go by then, as the window
            // system sends it: the window area ends Ctrl+Tab on Ctrl's
            // release, in the field the key was passed on to.
            const QPointer<QWidget> pressed = target;
            QTest::keyPress(target, qt.key(), qt.keyboardModifiers());
            QWidget *now = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                              : QApplication::focusWidget();
            if (!now) now = pressed ? pressed.data() : fallback;
            QTest::keyRelease(now, qt.key(), qt.keyboardModifiers());
        } else {
            QTest::keyClick(target, qt.key(), qt.keyboardModifiers());
        }
    }
    SettleKeys();
}

// The pointer put in the screen's far corner, off every bar and window, so
// that the tests after this one start with no title under it.
inline void MovePointerAway()
{
    if (!XdotoolTypes()) return;
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(2, 2);
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(corner.x()), QString::number(corner.y())});
}

// The pointer brought onto the bar's title `t` and left there, no button
// pressed: the bar makes it its active title, as Qt's bar does for the
// mouse.
inline void RestPointerOnTitle(Typing way, QMenuBar *bar, QAction *t)
{
    const QPoint at = bar->actionGeometry(t).center();
    if (way == Typing::Xdotool) {
        // Two moves: a pointer put straight onto the bar only enters it,
        // and the bar follows the pointer's moves.
        for (const QPoint step : {at - QPoint(3, 0), at}) {
            const QPoint global = bar->mapToGlobal(step);
            ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"),
                                                                     QString::number(global.x()),
                                                                     QString::number(global.y())}),
                      0);
            SettleKeys();
        }
    } else {
        // The move as the window system delivers it (Qt's test move is
        // marked synthesized off a real display, and the bar skips it).
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    SettleKeys();
    ASSERT_EQ(bar->activeAction(), t) << "the pointer does not rest on " << t->objectName().toStdString();
}

} // namespace rz::testing
