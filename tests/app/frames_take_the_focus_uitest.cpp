// A frame shown over a window takes the keyboard: Alt+P (or the button that
// shows it) puts the focus on the frame's first control, Tab and Shift+Tab
// go round its controls only, never to one it covers, and Escape hides it
// and gives the focus back to the control that had it. Typed by Qt's test
// keys on any platform, and under a real X display also by xdotool.
#include "keys_frame_fixture.h"
#include "capital_gains/ui/cgt_window.h"
#include "pages/ui/income_window.h"
#include "platform/controls/text_edit.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

#include <functional>
#include <tuple>

namespace rz::testing {
namespace {

enum class Typing { QtTest, Xdotool };

class FramesFrame : public KeysFrameTest {
public:
    using KeysFrameTest::capitalGains;
    using KeysFrameTest::fromMenu;
    using KeysFrameTest::income;
    using KeysFrameTest::windows;

    void press(Typing way, const char *xdotool, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (way == Typing::Xdotool) {
            ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(xdotool)}),
                      0);
        } else {
            QWidget *target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, key, modifiers);
        }
        // A button pressed by its letter is shown down a moment first.
        for (int i = 0; i < (modifiers & Qt::AltModifier ? 8 : 3); ++i) {
            QTest::qWait(25);
            PageTest::settle();
        }
    }
    static QString nameOf(const QWidget *w) { return w ? w->objectName() : QStringLiteral("<nothing>"); }
};

// True when a part of `c` lies outside what its window shows.
bool cutOff(const QWidget *c)
{
    return c->visibleRegion().boundingRect() != c->rect();
}

struct FrameCase {
    const char *name;
    std::function<ChildWindow *(FramesFrame &)> open; // the focus left in a control of the window
    const char *frame;
    const char *first;    // the frame's first control
    const char *returned; // where Escape leaves the focus; nullptr: the control that had it
    const char *xdotool = "alt+p";
    Qt::Key letter = Qt::Key_P;
    Qt::KeyboardModifiers modifiers = Qt::AltModifier;
};
using Case = std::tuple<FrameCase, Typing>;

class FrameTakesTheFocus : public FramesFrame, public ::testing::WithParamInterface<Case> {};

TEST_P(FrameTakesTheFocus, OnItsFirstControlTabStaysInItAndEscapeGivesItBack)
{
    const auto &[c, way] = GetParam();
    if (way == Typing::Xdotool
        && (QGuiApplication::platformName() != QLatin1String("xcb")
            || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()))
        GTEST_SKIP() << "typed by xdotool under a real X display only";
    ChildWindow *w = c.open(*this);
    ASSERT_NE(w, nullptr);
    QWidget *before = QApplication::focusWidget();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(w->isAncestorOf(before));
    auto *frame = w->findChild<QWidget *>(QString::fromLatin1(c.frame));
    ASSERT_NE(frame, nullptr);

    press(way, c.xdotool, c.letter, c.modifiers);
    ASSERT_TRUE(frame->isVisible()) << "the frame is not shown";
    EXPECT_EQ(nameOf(QApplication::focusWidget()), QString::fromLatin1(c.first));

    // Round the frame's controls and back to the first, both ways.
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        QStringList met;
        for (int k = 0; k < 20; ++k) {
            if (forward) press(way, "Tab", Qt::Key_Tab);
            else press(way, "shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier);
            QWidget *now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr);
            ASSERT_TRUE(frame->isAncestorOf(now)) << "Tab left the frame for " << nameOf(now).toStdString()
                                                  << " after " << met.join(", ").toStdString();
            EXPECT_FALSE(cutOff(now)) << nameOf(now).toStdString() << " is not wholly in view";
            met << nameOf(now);
            if (now->objectName() == QLatin1String(c.first)) break;
        }
        EXPECT_EQ(met.last(), QString::fromLatin1(c.first)) << met.join(", ").toStdString();
    }

    press(way, "Escape", Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    ASSERT_EQ(windows().loadedWindow(w->windowName()), w);
    const QString expected = c.returned ? QString::fromLatin1(c.returned) : nameOf(before);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), expected);
}

ChildWindow *inField(FramesFrame &t, const char *item, const char *window, const char *field = nullptr)
{
    ChildWindow *w = t.fromMenu(item, window);
    if (w && field)
        if (auto *f = w->findChild<QWidget *>(QString::fromLatin1(field))) f->setFocus(Qt::TabFocusReason);
    return w;
}

// Loans, filled and computed, the focus on a button the user went to.
ChildWindow *loansOn(FramesFrame &t, const char *button)
{
    ChildWindow *w = t.fromMenu("mnuLoans1", "frmLoans");
    if (!w) return nullptr;
    for (auto [name, text] : {std::pair{"numPrinAmount", "100000"}, std::pair{"numPeriod", "240"},
                              std::pair{"numIntRate", "10"}})
        PageTest::typeInto(w->findChild<QLineEdit *>(QString::fromLatin1(name)), QString::fromLatin1(text));
    PageTest::click(w->findChild<QPushButton *>("cmdCalculate"));
    w->findChild<QPushButton *>(QString::fromLatin1(button))->setFocus(Qt::TabFocusReason);
    return w;
}

const FrameCase kFrames[] = {
    // The Assessment window's Cancel puts the focus on Print.
    {"Assessment", [](FramesFrame &t) { return inField(t, "FullAsses", "frmSSumm"); }, "Frame5", "cmdPD", "cmdPrint"},
    {"Annual", [](FramesFrame &t) { return inField(t, "Annual", "frmAnnual"); }, "fraPrint", "Option1", nullptr},
    {"Monthly", [](FramesFrame &t) { return inField(t, "Monthly", "frmMonthly"); }, "fraPrint", "Option1", nullptr},
    {"Fortnightly", [](FramesFrame &t) { return inField(t, "Fortnightly", "frmFortNight"); }, "fraPrint", "Option1",
     nullptr},
    {"Weekly", [](FramesFrame &t) { return inField(t, "Weekly", "frmWeekly"); }, "fraPrint", "Option1", nullptr},
    {"Daily", [](FramesFrame &t) { return inField(t, "Daily", "frmDaily"); }, "fraPrint", "Option1", nullptr},
    {"Loans", [](FramesFrame &t) { return inField(t, "mnuLoans1", "frmLoans", "numPeriod"); }, "fraPrint", "cmdPD",
     nullptr},
    {"LifeOfCapital", [](FramesFrame &t) { return inField(t, "mnuLOCap1", "frmLOCap"); }, "fraPrint", "cmdPD", nullptr},
    {"UnitTrusts", [](FramesFrame &t) { return inField(t, "UnitTrusts", "frmUnitTrusts", "numTerm"); }, "fraPrint",
     "cmdPD", nullptr},
    {"CapitalGains",
     [](FramesFrame &t) -> ChildWindow * {
         frmCGTCalcIncome *w = t.capitalGains();
         if (!w) return nullptr;
         PageTest::click(w->cmdAdd);
         PageTest::typeInto(w->txtDescription, "Flat");
         w->txtDescription->setFocus(Qt::TabFocusReason);
         return w;
     },
     "Frame4", "Check3", nullptr},
    // The schedules: the button that showed one has the focus again.
    {"LoansMonthlySchedule", [](FramesFrame &t) { return loansOn(t, "cmdMonAmort"); }, "fraGrid", "grdPayments",
     nullptr, "space", Qt::Key_Space, Qt::NoModifier},
    {"LoansAnnualSchedule", [](FramesFrame &t) { return loansOn(t, "cmdAnnAmort"); }, "fraGrid", "grdPayments",
     nullptr, "space", Qt::Key_Space, Qt::NoModifier},
};

INSTANTIATE_TEST_SUITE_P(EveryFrame, FrameTakesTheFocus,
                         ::testing::Combine(::testing::ValuesIn(kFrames),
                                            ::testing::Values(Typing::QtTest, Typing::Xdotool)),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == Typing::Xdotool ? "_Xdotool" : "");
                         });

} // namespace
} // namespace rz::testing
