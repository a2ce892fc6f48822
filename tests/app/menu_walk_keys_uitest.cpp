// Only a walk of the menu bar acts on keys, and the walk shows itself and
// ends when its keys end:
//   - the mouse pointer resting on a title (no click) changes no key: Tab,
//     Shift+Tab, Down and Return in a window do what they do there;
//   - a shortcut, Ctrl+Tab or Ctrl+Shift+Tab, Escape, a digit or a letter
//     no title has ends the walk, the focus back in the field (or in the
//     window the key brings up) and the next Return the field's;
//   - a lone Alt, F10 and Escape out of a menu leave a title drawn
//     highlighted, the first one whatever the pointer rests on.
// Typed by Qt's test keys on any platform, and under a real X display by
// xdotool with the pointer moved there by xdotool.
#include "calculators/ui/frm_inflation.h"
#include "keys_frame_fixture.h"
#include "typed_keys.h"
#include "platform/controls/numeric_edit.h"
#include "shell/intermediary_setup.h"
#include "shell/ui/frm_vh_intermediary_setup.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <tuple>
#include <vector>

namespace rz::testing {
namespace {

std::string typingName(Typing way) { return way == Typing::Xdotool ? "_Xdotool" : ""; }

class MenuWalkKeys : public KeysFrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeysFrameTest::SetUp());
        MDIForm1::SetUrlOpener([this](const QUrl &u) { opened << u; });
        bar = frame->menuBar();
    }
    void TearDown() override
    {
        MovePointerAway();
        KeysFrameTest::TearDown();
    }
    bool skipped(Typing way) { return way == Typing::Xdotool && !XdotoolTypes(); }
    void settleKeys() { SettleKeys(); }
    // One key as the user presses it (named as xdotool names it).
    void press(Typing way, const char *key) { PressKey(way, key, qtKey(key), frame.get()); }
    static QKeyCombination qtKey(const QString &name)
    {
        static const QHash<QString, QKeyCombination> keys{
            {"F10", Qt::Key_F10},
            {"Right", Qt::Key_Right},
            {"Down", Qt::Key_Down},
            {"Tab", Qt::Key_Tab},
            {"shift+Tab", QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)},
            {"Return", Qt::Key_Return},
            {"Escape", Qt::Key_Escape},
            {"alt", Qt::Key_Alt},
            {"ctrl+F6", QKeyCombination(Qt::ControlModifier, Qt::Key_F6)},
            {"ctrl+Tab", QKeyCombination(Qt::ControlModifier, Qt::Key_Tab)},
            {"ctrl+shift+Tab", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab)},
            {"ctrl+F4", QKeyCombination(Qt::ControlModifier, Qt::Key_F4)},
            {"0", Qt::Key_0},
            {"5", Qt::Key_5},
            {"7", Qt::Key_7},
            {"a", Qt::Key_A},
            {"q", Qt::Key_Q}};
        EXPECT_TRUE(keys.contains(name)) << name.toStdString();
        return keys.value(name);
    }
    QAction *title(const char *name) const
    {
        for (QAction *a : bar->actions())
            if (a->objectName() == QLatin1String(name)) return a;
        return nullptr;
    }
    void restPointerOn(Typing way, QAction *t) { RestPointerOnTitle(way, bar, t); }
    // The highlighted title, with "+" when its menu is open.
    QString highlighted() const
    {
        QAction *t = bar->activeAction();
        if (!t) return QStringLiteral("<none>");
        const bool open = t->menu() && QApplication::activePopupWidget() == t->menu();
        return t->objectName() + (open ? QStringLiteral("+") : QString());
    }
    // No walk under way: no menu open, the bar without the keys.
    void expectNoWalk()
    {
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(bar->hasFocus());
        EXPECT_TRUE(opened.isEmpty()) << "the video lectures were opened";
    }
    calculators::frmInflation *inflation()
    {
        return open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
    }
    void focusEmptied(NumericEdit *field)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        PageTest::settle();
    }

    QMenuBar *bar = nullptr;
    QList<QUrl> opened;
};

// ---- the pointer resting on a title ----

enum class Road { TabInPresentCost, ShiftTabInPeriod, DownInPeriod, ReturnInIntermediarySetup };
using PointerCase = std::tuple<const char *, Road, Typing>; // title, road, typing

class PointerOnATitle : public MenuWalkKeys, public ::testing::WithParamInterface<PointerCase> {
protected:
    // Opens Inflation with the focus in `field` emptied, rests the pointer
    // on `t`, types 7 and then `key`.
    calculators::frmInflation *typeInInflation(Typing way, QAction *t, NumericEdit *calculators::frmInflation::*field,
                                               const char *key)
    {
        calculators::frmInflation *w = inflation();
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        focusEmptied(w->*field);
        restPointerOn(way, t);
        press(way, "7");
        EXPECT_EQ((w->*field)->text().trimmed(), "7");
        press(way, key);
        return w;
    }
};

TEST_P(PointerOnATitle, KeysActInTheWindow)
{
    const auto &[titleName, road, way] = GetParam();
    if (skipped(way)) GTEST_SKIP() << "typed by xdotool under a real X display only";
    QAction *t = title(titleName);
    ASSERT_NE(t, nullptr);
    using W = calculators::frmInflation;
    switch (road) {
    case Road::TabInPresentCost: {
        W *w = typeInInflation(way, t, &W::numPresCost, "Tab");
        ASSERT_FALSE(HasFatalFailure() || !w);
        EXPECT_EQ(QApplication::focusWidget(), w->numPeriod);
        EXPECT_DOUBLE_EQ(w->numPresCost->value(), 7.0);
        break;
    }
    case Road::ShiftTabInPeriod: {
        W *w = typeInInflation(way, t, &W::numPeriod, "shift+Tab");
        ASSERT_FALSE(HasFatalFailure() || !w);
        EXPECT_EQ(QApplication::focusWidget(), w->numPresCost);
        EXPECT_DOUBLE_EQ(w->numPeriod->value(), 7.0);
        break;
    }
    case Road::DownInPeriod: {
        W *w = typeInInflation(way, t, &W::numPeriod, "Down");
        ASSERT_FALSE(HasFatalFailure() || !w);
        EXPECT_EQ(QApplication::focusWidget(), w->numPeriod);
        // Down in Period steps it, as it does with the pointer anywhere:
        // the 7 typed is taken, then one year less.
        EXPECT_EQ(w->numPeriod->text().trimmed(), "6");
        break;
    }
    case Road::ReturnInIntermediarySetup: {
        ASSERT_NE(fromMenu("VHIntermediarySetup", frmVHIntermediarySetup::kName), nullptr);
        auto *w = windows().get<frmVHIntermediarySetup>(frmVHIntermediarySetup::kName);
        w->Text1->setFocus(Qt::TabFocusReason);
        w->Text1->clear();
        PageTest::settle();
        ASSERT_NO_FATAL_FAILURE(restPointerOn(way, t));
        press(way, "q");
        ASSERT_EQ(w->Text1->text(), "q");
        dialogs.answer(MsgAnswer::Ok);
        press(way, "Return");
        // OK pressed: asked, stored, the window closed.
        EXPECT_EQ(dialogs.messageTexts(), QStringList{kIntermediaryConfirm});
        EXPECT_EQ(gIntermediaryInitials, "q");
        EXPECT_EQ(windows().loadedWindow(frmVHIntermediarySetup::kName), nullptr);
        break;
    }
    }
    expectNoWalk();
}

const Road kRoads[] = {Road::TabInPresentCost, Road::ShiftTabInPeriod, Road::DownInPeriod,
                       Road::ReturnInIntermediarySetup};
const char *const kRoadNames[] = {"TabInPresentCost", "ShiftTabInPeriod", "DownInPeriod", "ReturnInIntermediarySetup"};

const char *const kTitles[] = {"FileMnu", "VideoLectures", "EditMnu", "Window", "Reports", "IrpCheck", "help"};

std::string pointerName(const ::testing::TestParamInfo<PointerCase> &info)
{
    return std::string(std::get<0>(info.param)) + "_" + kRoadNames[static_cast<int>(std::get<1>(info.param))]
           + typingName(std::get<2>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryTitle, PointerOnATitle,
                         ::testing::Combine(::testing::ValuesIn(kTitles), ::testing::ValuesIn(kRoads),
                                            ::testing::Values(Typing::QtTest, Typing::Xdotool)),
                         pointerName);

// ---- the walk ends with its keys ----

struct Ending {
    const char *name;
    std::vector<const char *> walk; // the keys that start the walk, ending on `during`
    const char *during;             // the title then highlighted
    const char *key;                // the key that ends it
    bool anotherWindow;             // the key moves on to the next child window
};
using EndingCase = std::tuple<Ending, Typing>;

class WalkEnds : public MenuWalkKeys, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(WalkEnds, WithTheFocusWhereItWas)
{
    const auto &[c, way] = GetParam();
    if (skipped(way)) GTEST_SKIP() << "typed by xdotool under a real X display only";
    // Loans behind, Inflation in front with the typing in its Period.
    ASSERT_NE(fromMenu("mnuLoans1", "frmLoans"), nullptr);
    calculators::frmInflation *w = inflation();
    ASSERT_NE(w, nullptr);
    focusEmptied(w->numPeriod);
    for (const char *key : c.walk) press(way, key);
    ASSERT_EQ(highlighted(), QString::fromLatin1(c.during));
    press(way, c.key);
    EXPECT_EQ(highlighted(), QStringLiteral("<none>"));
    expectNoWalk();
    QWidget *field = c.anotherWindow ? QApplication::focusWidget() : w->numPeriod;
    if (c.anotherWindow) {
        EXPECT_NE(activeChild(), w);
    } else {
        EXPECT_EQ(QApplication::focusWidget(), w->numPeriod);
    }
    // The keys are the window's again: Return opens nothing.
    press(way, "Return");
    EXPECT_TRUE(opened.isEmpty()) << "Return opened the video lectures";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    if (!c.anotherWindow) {
        EXPECT_EQ(QApplication::focusWidget(), field);
        focusEmptied(w->numPeriod);
        press(way, "7");
        EXPECT_EQ(w->numPeriod->text().trimmed(), "7");
    }
}

const Ending kEndings[] = {
    {"NextWindowShortcutOnTheTitleWithoutAMenu", {"F10", "Right"}, "VideoLectures", "ctrl+F6", true},
    {"NextWindowShortcutAfterAltAlone", {"alt"}, "FileMnu", "ctrl+F6", true},
    {"NextWindowShortcutAfterAltAloneOnTheTitleWithoutAMenu", {"alt", "Tab"}, "VideoLectures", "ctrl+F6", true},
    {"NextWindowKeyAfterAltAlone", {"alt"}, "FileMnu", "ctrl+Tab", true},
    {"PreviousWindowKeyAfterAltAlone", {"alt"}, "FileMnu", "ctrl+shift+Tab", true},
    {"NextWindowKeyOnTheTitleWithoutAMenu", {"F10", "Right"}, "VideoLectures", "ctrl+Tab", true},
    {"PreviousWindowKeyOnTheTitleWithoutAMenu", {"F10", "Right"}, "VideoLectures", "ctrl+shift+Tab", true},
    {"NextWindowKeyInTheMenuOfF10", {"F10"}, "FileMnu+", "ctrl+Tab", true},
    {"PreviousWindowKeyInTheMenuOfF10", {"F10"}, "FileMnu+", "ctrl+shift+Tab", true},
    {"DigitAfterAltAlone", {"alt"}, "FileMnu", "5", false},
    {"LetterNoTitleHasAfterAltAlone", {"alt"}, "FileMnu", "q", false},
    {"LetterNoTitleHasOnTheTitleWithoutAMenu", {"F10", "Right"}, "VideoLectures", "q", false},
    {"SecondEscapeAfterF10", {"F10", "Escape"}, "FileMnu", "Escape", false},
    {"EscapeAfterAltAlone", {"alt"}, "FileMnu", "Escape", false},
};

std::string endingName(const ::testing::TestParamInfo<EndingCase> &info)
{
    return std::string(std::get<0>(info.param).name) + typingName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, WalkEnds,
                         ::testing::Combine(::testing::ValuesIn(kEndings),
                                            ::testing::Values(Typing::QtTest, Typing::Xdotool)),
                         endingName);

// A close refused with a message (Period over its limit, not yet taken)
// ends the walk too: the message once, the window open, the typing kept,
// and Return afterwards is the window's.
class RefusedClose : public MenuWalkKeys, public ::testing::WithParamInterface<Typing> {};

TEST_P(RefusedClose, EndsTheWalkOnTheTitleWithoutAMenu)
{
    const Typing way = GetParam();
    if (skipped(way)) GTEST_SKIP() << "typed by xdotool under a real X display only";
    calculators::frmInflation *w = inflation();
    ASSERT_NE(w, nullptr);
    focusEmptied(w->numPeriod);
    press(way, "5");
    press(way, "0");
    press(way, "F10");
    press(way, "Right");
    ASSERT_EQ(highlighted(), QStringLiteral("VideoLectures"));
    dialogs.answer(MsgAnswer::Ok);
    press(way, "ctrl+F4");
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"The maximum period allowed 40 years"});
    EXPECT_EQ(windows().loadedWindow("frmInflation"), w);
    EXPECT_EQ(highlighted(), QStringLiteral("<none>"));
    expectNoWalk();
    EXPECT_EQ(QApplication::focusWidget(), w->numPeriod);
    press(way, "Return");
    EXPECT_TRUE(opened.isEmpty()) << "Return opened the video lectures";
}

INSTANTIATE_TEST_SUITE_P(ByKeys, RefusedClose, ::testing::Values(Typing::QtTest, Typing::Xdotool),
                         [](const ::testing::TestParamInfo<Typing> &info) {
                             return info.param == Typing::Xdotool ? std::string("Xdotool") : std::string("QtTest");
                         });

// A click elsewhere ends the walk as well: the clicked field takes the
// focus and the keys, and Return afterwards is the window's.
class ClickEndsTheWalk : public MenuWalkKeys, public ::testing::WithParamInterface<Typing> {};

TEST_P(ClickEndsTheWalk, OnTheTitleWithoutAMenu)
{
    const Typing way = GetParam();
    if (skipped(way)) GTEST_SKIP() << "clicked by xdotool under a real X display only";
    calculators::frmInflation *w = inflation();
    ASSERT_NE(w, nullptr);
    focusEmptied(w->numPeriod);
    press(way, "F10");
    press(way, "Right");
    ASSERT_EQ(highlighted(), QStringLiteral("VideoLectures"));
    const QPoint at = w->numPresCost->rect().center();
    if (way == Typing::Xdotool) {
        const QPoint global = w->numPresCost->mapToGlobal(at);
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                    {QStringLiteral("mousemove"), QString::number(global.x()),
                                     QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")}),
                  0);
    } else {
        QTest::mouseClick(w->numPresCost, Qt::LeftButton, Qt::NoModifier, at);
    }
    settleKeys();
    EXPECT_EQ(highlighted(), QStringLiteral("<none>"));
    expectNoWalk();
    EXPECT_EQ(QApplication::focusWidget(), w->numPresCost);
    w->numPresCost->selectAll();
    press(way, "7");
    EXPECT_EQ(w->numPresCost->text().trimmed(), "7");
    press(way, "Return");
    EXPECT_TRUE(opened.isEmpty()) << "Return opened the video lectures";
}

INSTANTIATE_TEST_SUITE_P(ByPointer, ClickEndsTheWalk, ::testing::Values(Typing::QtTest, Typing::Xdotool),
                         [](const ::testing::TestParamInfo<Typing> &info) {
                             return info.param == Typing::Xdotool ? std::string("Xdotool") : std::string("QtTest");
                         });

// ---- the walk shows where it stands ----

struct Shown {
    const char *name;
    const char *pointerOn; // the title the pointer rests on, or nullptr
    std::vector<const char *> keys;
    const char *during; // the title highlighted, and drawn so
};
using ShownCase = std::tuple<Shown, Typing>;

class WalkShown : public MenuWalkKeys, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(WalkShown, TheTitleIsDrawnHighlighted)
{
    const auto &[c, way] = GetParam();
    if (skipped(way)) GTEST_SKIP() << "typed by xdotool under a real X display only";
    calculators::frmInflation *w = inflation();
    ASSERT_NE(w, nullptr);
    focusEmptied(w->numPeriod);
    if (c.pointerOn) {
        ASSERT_NO_FATAL_FAILURE(restPointerOn(way, title(c.pointerOn)));
    }
    QAction *during = title(c.during);
    ASSERT_NE(during, nullptr);
    const QRect where = bar->actionGeometry(during);
    const QImage before = bar->grab(where).toImage();
    for (const char *key : c.keys) press(way, key);
    ASSERT_EQ(highlighted(), QString::fromLatin1(c.during));
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_NE(bar->grab(where).toImage(), before) << "the highlighted title looks as it did before";
    // Leaving: the title drawn as before, the focus back in the field.
    press(way, "Escape");
    EXPECT_EQ(highlighted(), QStringLiteral("<none>"));
    EXPECT_EQ(QApplication::focusWidget(), w->numPeriod);
    if (!c.pointerOn) {
        EXPECT_EQ(bar->grab(where).toImage(), before);
    }
    EXPECT_TRUE(opened.isEmpty());
}

const Shown kShown[] = {
    {"AltAlone", nullptr, {"alt"}, "FileMnu"},
    {"EscapeOutOfTheMenuOfF10", nullptr, {"F10", "Escape"}, "FileMnu"},
    {"AltAloneThenTab", nullptr, {"alt", "Tab"}, "VideoLectures"},
    {"AltAloneWithThePointerOnTheTitleWithoutAMenu", "VideoLectures", {"alt"}, "FileMnu"},
    {"AltAloneWithThePointerOnReport", "Reports", {"alt"}, "FileMnu"},
};

std::string shownName(const ::testing::TestParamInfo<ShownCase> &info)
{
    return std::string(std::get<0>(info.param).name) + typingName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryStart, WalkShown,
                         ::testing::Combine(::testing::ValuesIn(kShown),
                                            ::testing::Values(Typing::QtTest, Typing::Xdotool)),
                         shownName);

} // namespace
} // namespace rz::testing
