// The menu bar by keys alone, from a field of an open window: F10 (or Alt
// alone) and then Left or Right reach every title and wrap, the title
// without a menu ("Video Lectures") passed like the others; Return, Enter,
// Space or Down on it do what a click does, Escape leaves the bar and the
// typing goes on in the field. Typed by Qt's test keys on any platform, and
// under a real X display also by xdotool.
#include "keys_frame_fixture.h"
#include "typed_keys.h"
#include "platform/controls/numeric_edit.h"

#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <tuple>
#include <vector>

namespace rz::testing {
namespace {

class MenuBarKeysFrame : public KeysFrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeysFrameTest::SetUp());
        MDIForm1::SetUrlOpener([this](const QUrl &u) { opened << u; });
        ChildWindow *loans = fromMenu("mnuLoans1", "frmLoans");
        ASSERT_NE(loans, nullptr);
        field = loans->findChild<NumericEdit *>("numPeriod");
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), field);
    }
    bool skipped(Typing way) { return way == Typing::Xdotool && !XdotoolTypes(); }
    void press(Typing way, const char *key) { PressKey(way, key, qtKey(key), frame.get()); }
    static QKeyCombination qtKey(const QString &name)
    {
        static const QHash<QString, QKeyCombination> keys{
            {"F10", Qt::Key_F10},       {"Right", Qt::Key_Right},   {"Left", Qt::Key_Left},
            {"Down", Qt::Key_Down},     {"Tab", Qt::Key_Tab},       {"Return", Qt::Key_Return},
            {"space", Qt::Key_Space},   {"Escape", Qt::Key_Escape}, {"alt", Qt::Key_Alt},
            {"KP_Enter", QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter)},
            {"5", Qt::Key_5},           {"7", Qt::Key_7}};
        EXPECT_TRUE(keys.contains(name)) << name.toStdString();
        return keys.value(name);
    }
    // The highlighted title, with "+" when its menu is open.
    QString highlighted() const
    {
        QAction *title = frame->menuBar()->activeAction();
        if (!title) return QStringLiteral("<none>");
        const bool open = title->menu() && QApplication::activePopupWidget() == title->menu();
        return title->objectName() + (open ? QStringLiteral("+") : QString());
    }

    NumericEdit *field = nullptr;
    QList<QUrl> opened;
};

// ---- walking the titles ----

struct Walk {
    const char *name;
    std::vector<std::pair<const char *, const char *>> keys; // key, the title then highlighted
};
using WalkCase = std::tuple<Walk, Typing>;

class MenuBarWalk : public MenuBarKeysFrame, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MenuBarWalk, ReachesEveryTitleAndWraps)
{
    const auto &[walk, way] = GetParam();
    if (skipped(way)) GTEST_SKIP() << "typed by xdotool under a real X display only";
    int n = 0;
    for (const auto &[key, title] : walk.keys) {
        ++n;
        press(way, key);
        ASSERT_EQ(highlighted(), QString::fromLatin1(title)) << "key " << n << " (" << key << ")";
    }
    EXPECT_TRUE(opened.isEmpty()) << "a title was chosen on the way";
    // Leaving: back in the field, where the next digit lands.
    for (int i = 0; i < 3 && highlighted() != QLatin1String("<none>"); ++i) press(way, "Escape");
    EXPECT_EQ(highlighted(), QStringLiteral("<none>"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

const Walk kWalks[] = {
    {"F10ThenRight",
     {{"F10", "FileMnu+"},
      {"Right", "VideoLectures"},
      {"Right", "EditMnu+"},
      {"Right", "Window+"},
      {"Right", "Reports+"},
      {"Right", "IrpCheck+"},
      {"Right", "help+"},
      {"Right", "FileMnu+"},
      {"Right", "VideoLectures"}}},
    {"F10ThenLeft",
     {{"F10", "FileMnu+"},
      {"Left", "help+"},
      {"Left", "IrpCheck+"},
      {"Left", "Reports+"},
      {"Left", "Window+"},
      {"Left", "EditMnu+"},
      {"Left", "VideoLectures"},
      {"Left", "FileMnu+"},
      {"Left", "help+"}}},
    {"BackAndForthOverTheTitleWithoutAMenu",
     {{"F10", "FileMnu+"},
      {"Right", "VideoLectures"},
      {"Right", "EditMnu+"},
      {"Left", "VideoLectures"},
      {"Left", "FileMnu+"},
      {"Right", "VideoLectures"},
      {"Tab", "EditMnu+"}}},
    {"AltAloneThenRight",
     {{"alt", "FileMnu"},
      {"Right", "VideoLectures"},
      {"Right", "EditMnu"},
      {"Left", "VideoLectures"},
      {"Left", "FileMnu"},
      {"Left", "help"}}},
};

std::string walkName(const ::testing::TestParamInfo<WalkCase> &info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == Typing::Xdotool ? "_Xdotool" : "");
}

INSTANTIATE_TEST_SUITE_P(Titles, MenuBarWalk,
                         ::testing::Combine(::testing::ValuesIn(kWalks),
                                            ::testing::Values(Typing::QtTest, Typing::Xdotool)),
                         walkName);

// ---- a key on the title without a menu ----

struct OnTheTitle {
    const char *name;
    std::vector<const char *> reach; // the keys that highlight "Video Lectures"
    const char *key;
    bool chooses; // as a click does; else the bar is left
};
using OnTheTitleCase = std::tuple<OnTheTitle, Typing>;

class KeyOnATitleWithoutAMenu : public MenuBarKeysFrame, public ::testing::WithParamInterface<OnTheTitleCase> {};

TEST_P(KeyOnATitleWithoutAMenu, ChoosesItAsAClickDoesOrLeavesTheBar)
{
    const auto &[c, way] = GetParam();
    if (skipped(way)) GTEST_SKIP() << "typed by xdotool under a real X display only";
    for (const char *key : c.reach) press(way, key);
    ASSERT_EQ(highlighted(), QStringLiteral("VideoLectures"));
    press(way, c.key);
    EXPECT_EQ(opened.size(), c.chooses ? 1 : 0);
    if (c.chooses && !opened.isEmpty()) {
        EXPECT_EQ(opened.first(), QUrl(kVideoLecturesUrl));
    }
    EXPECT_EQ(highlighted(), QStringLiteral("<none>"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The keys are the field's again.
    field->selectAll();
    press(way, "7");
    EXPECT_EQ(field->text().trimmed(), "7");
    EXPECT_EQ(highlighted(), QStringLiteral("<none>"));
}

const OnTheTitle kOnTheTitle[] = {
    {"Return", {"F10", "Right"}, "Return", true},
    {"KeypadEnter", {"F10", "Right"}, "KP_Enter", true},
    {"Space", {"F10", "Right"}, "space", true},
    {"Down", {"F10", "Right"}, "Down", true},
    {"DownAfterAltAlone", {"alt", "Right"}, "Down", true},
    {"ReturnAfterAltAlone", {"alt", "Right"}, "Return", true},
    {"Escape", {"F10", "Right"}, "Escape", false},
    {"EscapeAfterAltAlone", {"alt", "Right"}, "Escape", false},
};

std::string onTheTitleName(const ::testing::TestParamInfo<OnTheTitleCase> &info)
{
    return std::string(std::get<0>(info.param).name)
           + (std::get<1>(info.param) == Typing::Xdotool ? "_Xdotool" : "");
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyOnATitleWithoutAMenu,
                         ::testing::Combine(::testing::ValuesIn(kOnTheTitle),
                                            ::testing::Values(Typing::QtTest, Typing::Xdotool)),
                         onTheTitleName);

// A digit typed with the title highlighted leaves the bar and lands in the
// field, as it would with nothing highlighted.
TEST_F(MenuBarKeysFrame, ADigitLeavesTheBarAndLandsInTheField)
{
    press(Typing::QtTest, "F10");
    press(Typing::QtTest, "Right");
    ASSERT_EQ(highlighted(), QStringLiteral("VideoLectures"));
    field->selectAll();
    press(Typing::QtTest, "5");
    EXPECT_EQ(highlighted(), QStringLiteral("<none>"));
    EXPECT_EQ(field->text().trimmed(), "5");
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
} // namespace rz::testing
