// A schedule grid laid over a calculator by keys alone: the arrow keys move
// within the grid, Tab and Shift+Tab go between the grid and the schedule's
// OK (nothing under the schedule takes the focus or a letter meanwhile),
// Escape and Alt+O close the schedule and leave the calculator as it was.
#include "keys_frame_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <utility>
#include <vector>

namespace rz::testing {
namespace {

struct Schedule {
    const char *name;
    const char *item, *window;
    int tab; // the page of the window's tabs it lies on; -1 without tabs
    std::vector<std::pair<const char *, const char *>> typed;
    const char *calculate, *show;
    const char *frame, *grid, *ok;
    const char *focusAfter; // where the focus is once it closes: back on the button that showed it
};
void PrintTo(const Schedule &s, std::ostream *os) { *os << s.name; }

const Schedule kSchedules[] = {
    {"LoansAnnual", "mnuLoans1", "frmLoans", -1,
     {{"numPrinAmount", "100000"}, {"numPeriod", "240"}, {"numIntRate", "10"}}, "cmdCalculate", "cmdAnnAmort",
     "fraGrid", "grdPayments", "cmdGridClose", "cmdAnnAmort"},
    {"LoansMonthly", "mnuLoans1", "frmLoans", -1,
     {{"numPrinAmount", "100000"}, {"numPeriod", "240"}, {"numIntRate", "10"}}, "cmdCalculate", "cmdMonAmort",
     "fraGrid", "grdPayments", "cmdGridClose", "cmdMonAmort"},
    {"LifeOfCapital", "mnuLOCap1", "frmLOCap", -1,
     {{"sidbEdit13", "100000"}, {"sidbEdit14", "1000"}, {"sidbEdit15", "5"}}, "cmdLCCalculate",
     "cmdAmortLifeCap", "fraGrid", "grdPayments", "cmdGridClose", "cmdAmortLifeCap"},
    {"UnitTrustInvestment", "UnitTrusts", "frmUnitTrusts", 0,
     {{"numLumpsum", "10000"}, {"numTerm", "24"}, {"numIntRate", "12"}}, "cmdCalculate", "cmdAmort", "fraGrid",
     "grdPayments", "cmdGridClose", "cmdAmort"},
    {"IncomeFromShares", "UnitTrusts", "frmUnitTrusts", 1,
     {{"numInvestAmount", "100000"}, {"numGrowthRate", "10"}, {"numInitPercRequire", "5000"}},
     "cmdCalculateIncSh", "cmdAmortIncSh", "fraGridIncSh", "grdIncShares", "cmdGridCloseIncSh", "cmdAmortIncSh"},
};

class ScheduleKeys : public KeysFrameTest, public ::testing::WithParamInterface<Schedule> {
protected:
    ChildWindow *openFilled(const Schedule &s)
    {
        ChildWindow *w = fromMenu(s.item, s.window);
        if (!w) return nullptr;
        if (s.tab >= 0) {
            w->findChild<QTabWidget *>()->setCurrentIndex(s.tab);
            PageTest::settle();
        }
        for (const auto &[name, text] : s.typed)
            PageTest::typeInto(w->findChild<QLineEdit *>(QString::fromLatin1(name)), QString::fromLatin1(text));
        PageTest::click(w->findChild<QPushButton *>(QString::fromLatin1(s.calculate)));
        return w;
    }
    // The controls of the window usable while no schedule is shown, by name.
    static QStringList enabledStates(ChildWindow *w)
    {
        QStringList usable;
        for (QWidget *c : w->findChildren<QWidget *>())
            if (!c->objectName().isEmpty() && c->isEnabled()) usable << c->objectName();
        return usable;
    }
    static void expectAsBefore(ChildWindow *w, const QStringList &before)
    {
        const QStringList now = enabledStates(w);
        QStringList changed;
        for (const QString &name : before)
            if (!now.contains(name)) changed << name + " disabled";
        for (const QString &name : now)
            if (!before.contains(name)) changed << name + " enabled";
        EXPECT_TRUE(changed.isEmpty()) << changed.join(", ").toStdString();
    }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        QTest::qWait(modifiers & Qt::AltModifier ? 200 : 0); // a button pressed by its letter is shown down a moment
        PageTest::settle();
    }
};

TEST_P(ScheduleKeys, ArrowsMoveWithinTabLeavesEscapeAndAltOClose)
{
    const Schedule &s = GetParam();
    ChildWindow *w = openFilled(s);
    ASSERT_NE(w, nullptr);
    auto *frameOfGrid = w->findChild<QWidget *>(QString::fromLatin1(s.frame));
    auto *grid = w->findChild<QTableWidget *>(QString::fromLatin1(s.grid));
    auto *ok = w->findChild<QPushButton *>(QString::fromLatin1(s.ok));
    auto *show = w->findChild<QPushButton *>(QString::fromLatin1(s.show));
    ASSERT_TRUE(frameOfGrid && grid && ok && show);
    const auto before = enabledStates(w);
    const QString firstFigure = w->findChild<QLineEdit *>(QString::fromLatin1(s.typed[0].first))->text();

    PageTest::click(show);
    ASSERT_TRUE(frameOfGrid->isVisible());
    ASSERT_GT(grid->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_FALSE(show->isEnabled()) << "the window under the schedule waits";

    // The arrow keys move within the grid.
    const int row = grid->currentRow();
    press(Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), row + 1);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // Tab and Shift+Tab: the grid is one stop, its OK the other.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // Escape closes the schedule only.
    press(Qt::Key_Escape);
    EXPECT_FALSE(frameOfGrid->isVisible());
    ASSERT_EQ(windows().loadedWindow(QString::fromLatin1(s.window)), w);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QString::fromLatin1(s.focusAfter)));
    expectAsBefore(w, before);
    EXPECT_EQ(w->findChild<QLineEdit *>(QString::fromLatin1(s.typed[0].first))->text(), firstFigure);

    // Alt+O is the schedule's OK while it is shown, not the window's.
    PageTest::click(show);
    ASSERT_TRUE(frameOfGrid->isVisible());
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(frameOfGrid->isVisible());
    ASSERT_EQ(windows().loadedWindow(QString::fromLatin1(s.window)), w);
    expectAsBefore(w, before);
}

INSTANTIATE_TEST_SUITE_P(EverySchedule, ScheduleKeys, ::testing::ValuesIn(kSchedules),
                         [](const ::testing::TestParamInfo<Schedule> &info) { return info.param.name; });

} // namespace
} // namespace rz::testing
