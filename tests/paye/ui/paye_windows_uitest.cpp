// The five salary-tax calculators in the real frame: opened from the
// "EMP 10 Check" menu, typed into, calculated, set up and printed.
#include "engine/assessment_variables.h"
#include "paye/ui/paye_window.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"
#include "platform/controls/whole_figure.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_printer.h"
#include "platform/ui/twips.h"
#include "platform/windows/window_hooks.h"
#include "printing/ui/report_control.h"
#include "shell/ui/frame_fixture.h"
#include "support/drawn_text.h"
#include "support/print_fixture.h"
#include "support/sqlite_rows.h"

#include <QAccessible>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace rz::paye {
namespace {

using rz::testing::FrameTest;

// Fixture for the five calculator windows. It builds on FrameTest, gives each test its own copies
// of the report files, and checks on teardown that no queued dialog answer is left over. Tests
// reach windows through open() and read settings back through setupRow().
class PayeWindows : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        // Each report file is copied from the program folder into this test's own folder, so a
        // test can delete one (as the failed-print test does with Monthly.rpt) without touching
        // the program's copy. ASSERT stops setup at the first file that will not copy, and the
        // streamed name says which one.
        for (const char *name : {"Annual.rpt", "Monthly.rpt", "Weekly.rpt", "FortNightly.rpt", "Daily.rpt"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name))) << name;
    }
    void TearDown() override
    {
        // Previews left open by a test are closed here, before the frame is torn down, so none
        // outlives the test that opened it.
        if (ReportControl *control = MainReportControl())
            for (auto *p : control->openPreviews()) p->close();
        // Each test queues dialogs.answer(...) just before the step that should raise a message
        // box, so this count must be back at zero once the test has run.
        EXPECT_EQ(dialogs.unanswered, 0);
        FrameTest::TearDown();
    }
    // Opens a calculator through its menu item and returns the loaded window by its form name. On
    // failure it records a non-fatal failure and returns nullptr, which is why every caller
    // follows with ASSERT_TRUE.
    PayeWindow *open(const char *menuItem, const char *name)
    {
        // Back from a preview window: the frame takes the keys again.
        frame->activateWindow();
        // EXPECT rather than ASSERT: gtest's ASSERT macros can only be used in functions returning
        // void, and this helper returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        frame->item(menuItem)->trigger();
        // Lets the triggered menu action finish loading and showing the window before it is looked
        // up by name.
        QApplication::processEvents();
        // qobject_cast gives nullptr when the loaded window is missing or is not a PayeWindow;
        // either way the EXPECT below reports the name.
        auto *w = qobject_cast<PayeWindow *>(windows().loadedWindow(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Selecting everything first makes typed text replace the field's contents instead of adding
    // to them. With an empty string the old text stays selected, so tests follow with Backspace to
    // empty the field.
    static void type(NumericEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Return reaches the window's default button, which the first test checks is cmdCalculate, so
    // enter() is how tests run a calculation.
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // Reads the first Setup row from this test's copy of SETTINGS.Mdb, in the column order of the
    // SELECT, so value(4) is the travel-allowance rate. QList::value returns an empty list when
    // the table has no row.
    QVariantList setupRow()
    {
        return Rows(dir.filePath("SETTINGS.Mdb"),
                    "SELECT EmployeeUIF, EmployerUIF, SkillLevy, UIFLimit, TAIncRate8020 FROM Setup")
            .value(0);
    }
};

// Checks that each menu item is enabled and opens its own window, which starts with a zero tax
// figure and has Calculate as default.
TEST_F(PayeWindows, EveryItemUnderEmp10IsAvailable)
{
    for (const char *item : {"Annual", "Monthly", "Fortnightly", "Weekly", "Daily"})
        EXPECT_TRUE(frame->item(item)->isEnabled()) << item;
    const QList<std::pair<const char *, const char *>> windowsByItem{
        {"Annual", "frmAnnual"}, {"Monthly", "frmMonthly"}, {"Fortnightly", "frmFortNight"},
        {"Weekly", "frmWeekly"}, {"Daily", "frmDaily"}};
    for (auto [item, name] : windowsByItem) {
        PayeWindow *w = open(item, name);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_DOUBLE_EQ(w->numTaxLiability->value(), 0);
        EXPECT_EQ(w->defaultButton(), w->cmdCalculate);
        // For looking at: REDOZOZAV_PAYE_PNG_DIR=/some/folder
        if (const QString out = qEnvironmentVariable("REDOZOZAV_PAYE_PNG_DIR"); !out.isEmpty()) {
            // Pictures are saved only when the variable names a folder; a normal run skips the
            // whole block.
            w->grab().save(QDir(out).filePath(QString(name) + ".png"));
            // Each panel is shown, grabbed and closed with its own button before the next one
            // opens, so each picture shows a single panel.
            w->cmdSettings->click();
            w->grab().save(QDir(out).filePath(QString(name) + "-setup.png"));
            w->cmdSetupOK->click();
            w->cmdPrint->click();
            w->grab().save(QDir(out).filePath(QString(name) + "-print.png"));
            w->cmdCancel->click();
            w->cmdInfo->click();
            w->grab().save(QDir(out).filePath(QString(name) + "-info.png"));
            w->cmdOK_Info_One->click();
        }
    }
    EXPECT_EQ(dialogs.messages.size(), 0); // weekly 7/7 and fortnightly 14/14 compute quietly
    // The five windows stay loaded after the loop, so they can be fetched again by name.
    auto *weekly = qobject_cast<PayeWindow *>(windows().loadedWindow("frmWeekly"));
    // The weekly window opens with 7 in silgEdit21, and the fortnightly one with 14 in silgEdit22.
    EXPECT_DOUBLE_EQ(weekly->silgEdit21->value(), 7);
    auto *fortnight = qobject_cast<PayeWindow *>(windows().loadedWindow("frmFortNight"));
    EXPECT_DOUBLE_EQ(fortnight->silgEdit22->value(), 14);
}

// Each window opens within the frame's MDI area, however the frame is sized
// and whatever is open already; one that would run past an edge moves in by
// no more than it runs past.
TEST_F(PayeWindows, EachWindowOpensInsideTheFrame)
{
    // A fixed frame size gives a known MDI room for every window to fit in.
    frame->resize(1024, 700);
    QApplication::processEvents();
    QMdiArea *area = frame->findChild<QMdiArea *>();
    ASSERT_TRUE(area);
    // Sub-window geometry is checked against this viewport rect.
    const QRect room = area->viewport()->rect();
    for (auto [item, name] : {std::pair{"Annual", "frmAnnual"}, {"Monthly", "frmMonthly"},
                              {"Fortnightly", "frmFortNight"}, {"Weekly", "frmWeekly"}, {"Daily", "frmDaily"}}) {
        PayeWindow *w = open(item, name);
        ASSERT_TRUE(w);
        EXPECT_TRUE(room.contains(w->subWindow()->geometry())) << name;
    }
    // All five are unloaded so the probe below is shown alone.
    for (const char *name : {"frmAnnual", "frmMonthly", "frmFortNight", "frmWeekly", "frmDaily"})
        windows().unloadWindow(name);

    // Asked for a place 5 pixels short of room at the right and the bottom.
    ChildWindow *probe = windows().window("frmFortNight");
    const QSize size = probe->subWindow()->size();
    // With a room of 1000×650 and a window of 400×300, asked is (605, 355): 5 pixels past the
    // right and bottom edges. So the window is expected at (600, 350).
    const QPoint asked(room.width() - size.width() + 5, room.height() - size.height() + 5);
    // show() takes its position in twips, so the pixel point is multiplied by kTwipsPerPixel.
    windows().show("frmFortNight", QPoint(asked.x() * kTwipsPerPixel, asked.y() * kTwipsPerPixel));
    QApplication::processEvents();
    // The window moves in by exactly the 5 pixels it overhung, not all the way to a corner.
    EXPECT_EQ(probe->subWindow()->pos(), asked - QPoint(5, 5));
    EXPECT_TRUE(room.contains(probe->subWindow()->geometry()));
}

TEST_F(PayeWindows, MonthlySalaryAndEnterShowTheMonthsFigures)
{
    PayeWindow *w = open("Monthly", "frmMonthly");
    ASSERT_TRUE(w);
    // The monthly period defaults to the first month of the tax year, 1–31 March 2019.
    EXPECT_EQ(w->startDate->dateText(), "01/03/2019");
    EXPECT_EQ(w->endDate->dateText(), "31/03/2019");
    EXPECT_TRUE(w->optTAIncRate80->isChecked());

    type(w->numSalRemun, "30000");
    // Tab commits the typed salary into the window's state.
    QTest::keyClick(w->numSalRemun, Qt::Key_Tab);
    // Stored at once, but no result moves before Calculate.
    EXPECT_DOUBLE_EQ(w->state().mSalRemun, 30000);
    EXPECT_DOUBLE_EQ(w->numMAns->value(), 0);

    // An employer medical-aid contribution of 1 000 and one beneficiary are added to the 30 000
    // salary before Enter calculates.
    type(w->numEmpERMedAidCont, "1000");
    type(w->numMedAidBens, "1");
    enter(w->numMedAidBens);
    // 31 000 × 12 = 372 000 → 63 853 + 0.31 × 66 150 = 84 359.50; less
    // 14 220 = 70 139.50; ÷ 12 = 5 844.958333…; UIF on the 14 872 limit, 1 %
    // = 148.72; SDL 1 % of 31 000 = 310; credit 310.
    EXPECT_NEAR(w->numMAns->value(), 70139.5 / 12, 1e-6);
    // The displayed text groups thousands with a space and rounds to two decimals.
    EXPECT_EQ(w->numMAns->text().trimmed(), "5 844.96");
    EXPECT_DOUBLE_EQ(w->numMAns1->value(), 148.72);
    EXPECT_DOUBLE_EQ(w->numMAns2->value(), 148.72);
    EXPECT_DOUBLE_EQ(w->numMAns3->value(), 310);
    EXPECT_DOUBLE_EQ(w->numTaxCredit->value(), 310);
    // The liability is the month's tax less the 310 credit.
    EXPECT_NEAR(w->numTaxLiability->value(), 70139.5 / 12 - 310, 1e-6);
    EXPECT_EQ(dialogs.messages.size(), 0);
}

// Builds a caption-to-field map from every label that has a buddy, which is how the captions are
// tied to their fields.
TEST_F(PayeWindows, EveryFieldIsFoundByItsCaption)
{
    PayeWindow *w = open("Daily", "frmDaily");
    ASSERT_TRUE(w);
    QHash<QString, QWidget *> byName;
    // simplified() collapses line breaks and runs of spaces in a caption, so multi-line captions
    // compare as one line.
    for (QLabel *label : w->findChildren<QLabel *>())
        if (label->buddy()) byName[label->text().simplified()] = label->buddy();
    EXPECT_EQ(byName.value("Salary/remuneration"), w->numSalRemun);
    EXPECT_EQ(byName.value("Total tax deduction"), w->numTaxLiability);
    EXPECT_EQ(byName.value("Employee name :"), w->Text1);
    EXPECT_EQ(byName.value("UIF monthly limit"), w->numUIFLimit);
    // The field's accessible name is its caption text.
    auto *iface = QAccessible::queryAccessibleInterface(w->numTaxLiability);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->text(QAccessible::Name), "Total tax deduction");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w->cmdVR)->text(QAccessible::Name), "View/Export report");
    // Results are skipped by Tab.
    EXPECT_EQ(w->numMAns->focusPolicy(), Qt::NoFocus);
}

// A travel allowance of 1 000 is taxed at 80 % (800) by default. Switching Settings to 20 %
// recalculates to 200 only on OK, writes the rate to SETTINGS.Mdb, and a window opened afterwards
// starts with 20 %.
TEST_F(PayeWindows, SettingsTwentyPercentRecalculatesAndLaterWindowsShowIt)
{
    PayeWindow *w = open("Monthly", "frmMonthly");
    ASSERT_TRUE(w);
    type(w->travelEdit, "1000");
    enter(w->travelEdit);
    EXPECT_DOUBLE_EQ(w->numMTAAns->value(), 800);

    QTest::mouseClick(w->cmdSettings, Qt::LeftButton);
    EXPECT_TRUE(w->Frame3->isVisible());
    // While the setup frame is up, these four buttons are disabled, so the window cannot
    // calculate, print or close underneath it.
    for (QPushButton *b : {w->cmdOk, w->cmdCalculate, w->cmdSettings, w->cmdPrint}) EXPECT_FALSE(b->isEnabled());
    QTest::mouseClick(w->optTAIncRate20, Qt::LeftButton);
    // Choosing the option alone changes nothing; the rate takes effect on cmdSetupOK.
    EXPECT_DOUBLE_EQ(w->numMTAAns->value(), 800); // not before OK
    QTest::mouseClick(w->cmdSetupOK, Qt::LeftButton);
    EXPECT_FALSE(w->Frame3->isVisible());
    for (QPushButton *b : {w->cmdOk, w->cmdCalculate, w->cmdSettings, w->cmdPrint}) EXPECT_TRUE(b->isEnabled());
    EXPECT_DOUBLE_EQ(w->numMTAAns->value(), 200);
    // The whole Setup row is written on OK: the other settings keep their defaults and the rate
    // becomes 0.2.
    EXPECT_EQ(setupRow(), (QVariantList{1.0, 1.0, 1.0, 14872.0, 0.2}));

    PayeWindow *later = open("Weekly", "frmWeekly");
    ASSERT_TRUE(later);
    // The later window reads the stored rate on loading, so it shows the 20 % option and uses 0.2.
    EXPECT_TRUE(later->optTAIncRate20->isChecked());
    EXPECT_DOUBLE_EQ(later->state().mTAIncRate, 0.2);
}

TEST_F(PayeWindows, ARateOtherThan80Or20IsUsedAsStoredAndWrittenBack)
{
    const QString db = dir.filePath("SETTINGS.Mdb");
    {
        // A separately named connection edits the test's database. The braces end the QSqlDatabase
        // object before removeDatabase, which Qt expects when a connection is removed.
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "edit");
        c.setDatabaseName(db);
        ASSERT_TRUE(c.open());
        QSqlQuery(c).exec("UPDATE Setup SET TAIncRate8020 = 0.5");
    }
    QSqlDatabase::removeDatabase("edit");
    PayeWindow *w = open("Monthly", "frmMonthly");
    ASSERT_TRUE(w);
    // A stored 0.5 shows the 80 % option checked, but the state keeps 0.5 and OK writes 0.5 back
    // unchanged.
    EXPECT_TRUE(w->optTAIncRate80->isChecked());
    EXPECT_DOUBLE_EQ(w->state().mTAIncRate, 0.5);
    w->cmdSettings->click();
    w->cmdSetupOK->click();
    EXPECT_DOUBLE_EQ(setupRow().value(4).toDouble(), 0.5);
}

TEST_F(PayeWindows, ClosingWhileSetupIsUpStoresNothing)
{
    // A UIF rate edited in Settings reaches the window's state at once, but closing the window
    // before OK leaves the database row as it was. The reopened window shows the stored 1 again.
    PayeWindow *w = open("Weekly", "frmWeekly");
    ASSERT_TRUE(w);
    w->cmdSettings->click();
    type(w->numEmpEUIF, "2");
    QTest::keyClick(w->numEmpEUIF, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(w->state().mEmpEUIF, 2);
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(setupRow(), (QVariantList{1.0, 1.0, 1.0, 14872.0, 0.8}));
    PayeWindow *again = open("Weekly", "frmWeekly");
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(again->numEmpEUIF->value(), 1);
}

TEST_F(PayeWindows, MissingSettingsRowIsNamedAndOkAddsIt)
{
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "edit");
        c.setDatabaseName(dir.filePath("SETTINGS.Mdb"));
        ASSERT_TRUE(c.open());
        QSqlQuery(c).exec("DELETE FROM Setup");
    }
    QSqlDatabase::removeDatabase("edit");
    // The answer is queued before open() because the missing-row message comes up while the window
    // loads.
    dialogs.answer(MsgAnswer::Ok);
    PayeWindow *w = open("Daily", "frmDaily");
    ASSERT_TRUE(w);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains("SETTINGS.Mdb"));
    // With no row, the window runs on default settings, including the 14 872 UIF limit.
    EXPECT_DOUBLE_EQ(w->numUIFLimit->value(), 14872);
    w->cmdSettings->click();
    w->cmdSetupOK->click();
    // OK inserts the missing row with those defaults.
    EXPECT_EQ(setupRow(), (QVariantList{1.0, 1.0, 1.0, 14872.0, 0.8}));
}

TEST_F(PayeWindows, ZeroDaysAreRefusedWithTheFocusOnTheField)
{
    PayeWindow *w = open("Fortnightly", "frmFortNight");
    ASSERT_TRUE(w);
    type(w->numSalRemun, "10000");
    enter(w->numSalRemun);
    // The first calculation gives a positive figure, so an unchanged result later shows the
    // refused calculation changed nothing.
    const double before = w->numMAns->value();
    EXPECT_GT(before, 0);
    type(w->silgEdit22, "0");
    // Leaving the days field with 0 raises no message; the check only happens when Enter
    // calculates.
    QTest::keyClick(w->silgEdit22, Qt::Key_Tab);
    type(w->numSalRemun, "20000");
    dialogs.answer(MsgAnswer::Ok);
    enter(w->numSalRemun);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "The number of days must be at least 1.");
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Number of Days");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
    // After the message, focus goes back to the days field so the value can be corrected.
    EXPECT_EQ(QApplication::focusWidget(), w->silgEdit22);
    EXPECT_DOUBLE_EQ(w->numMAns->value(), before);
}

TEST_F(PayeWindows, WeeklySixOfFiveDaysIsRefused)
{
    PayeWindow *w = open("Weekly", "frmWeekly");
    ASSERT_TRUE(w);
    type(w->silgEdit21, "5");
    type(w->silgEdit22, "6");
    dialogs.answer(MsgAnswer::Ok);
    // Five normal work-week days with six this week is refused on calculating.
    enter(w->silgEdit22);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.");
    // Unlike the zero-days case, focus stays on Calculate rather than going to either days field.
    EXPECT_EQ(QApplication::focusWidget(), w->cmdCalculate);
}

TEST_F(PayeWindows, TidyOnLeavingAndAFiftyCharacterName)
{
    PayeWindow *w = open("Daily", "frmDaily");
    ASSERT_TRUE(w);
    type(w->numSalRemun, "1500");
    QTest::keyClick(w->numSalRemun, Qt::Key_Tab);
    // Leaving a field reformats it with grouped thousands and two decimals and leaves no text
    // selected.
    EXPECT_EQ(w->numSalRemun->text().trimmed(), "1 500.00");
    EXPECT_FALSE(w->numSalRemun->hasSelectedText());
    type(w->numSalRemun, "");
    // Backspace deletes the text left selected by type(w->numSalRemun, ""), so the field is empty
    // when Tab leaves it; empty is stored as 0 and shown as 0.00.
    QTest::keyClick(w->numSalRemun, Qt::Key_Backspace);
    QTest::keyClick(w->numSalRemun, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(w->state().mSalRemun, 0);
    EXPECT_EQ(w->numSalRemun->text().trimmed(), "0.00");

    // The name field sits in the print frame, so the frame is opened first. Of 51 characters
    // typed, the state keeps only 50.
    w->cmdPrint->click();
    QTest::keyClicks(w->Text1, QString(51, 'x'));
    EXPECT_EQ(w->state().mEmployeeName, QString(50, 'x'));
}

TEST_F(PayeWindows, AnnualGridCapsEveryChangeAndDuplicates)
{
    PayeWindow *w = open("Annual", "frmAnnual");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->startDate->dateText(), "01/03/2019");
    EXPECT_EQ(w->endDate->dateText(), "29/02/2020");
    // The grid cells are indexed by calendar month from 1 to 12, so index 5 is May.
    NumericEdit *may = w->numAnnCalcBens[5];
    dialogs.answer(MsgAnswer::Ok);
    type(may, "30");
    enter(may);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Only a maximum of 24 are allowed i.e. Principal member & first beneficiary!");
    EXPECT_EQ(dialogs.messages[0].title, "Redozozav 2020");
    // A count over 24 is capped to 24 in both the cell and the state, after one message.
    EXPECT_DOUBLE_EQ(may->value(), 24);
    EXPECT_EQ(w->state().mAnnCalcBens[5], 24);
    type(may, "24");
    // Entering exactly 24 raises no further message; only values above the cap are refused.
    QTest::keyClick(may, Qt::Key_Tab);
    EXPECT_EQ(dialogs.messages.size(), 1);

    // A negative count is refused by the cell itself.
    dialogs.answer(MsgAnswer::Ok);
    type(may, "-2");
    QTest::keyClick(may, Qt::Key_Tab);
    // The negative count raises the second message, and the state keeps the last good value, 24.
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(w->state().mAnnCalcBens[5], 24);
    may->setValue(24); // drop the refused text

    // Duplicate copies the March cell (index 3) into all twelve months, in the cells and in the
    // state.
    type(w->numAnnCalcBens[3], "3");
    QTest::mouseClick(w->cmdDuplicate, Qt::LeftButton);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_DOUBLE_EQ(w->numAnnCalcBens[m]->value(), 3) << m;
        EXPECT_EQ(w->state().mAnnCalcBens[m], 3) << m;
    }
}

TEST_F(PayeWindows, AnnualCalculateClearsTheMonthsOutsideThePeriod)
{
    // 1 June – 30 November 2019, two beneficiaries every month and a
    // contribution: six months of 620 = 3 720; the other six cells show 0.
    PayeWindow *w = open("Annual", "frmAnnual");
    ASSERT_TRUE(w);
    type(w->numAnnCalcBens[3], "2");
    QTest::mouseClick(w->cmdDuplicate, Qt::LeftButton);
    // 43617 is 1 June 2019 and 43799 is 182 days later, 30 November 2019. June to November keeps
    // cells 6 to 11, and calculating clears 1–5 and 12.
    w->startDate->setValue(43617);
    w->endDate->setValue(43799);
    type(w->numEmpEEMedAidCont, "12000");
    enter(w->numEmpEEMedAidCont);
    EXPECT_DOUBLE_EQ(w->numTaxCredit->value(), 3720);
    for (int m : {1, 2, 3, 4, 5, 12}) {
        EXPECT_DOUBLE_EQ(w->numAnnCalcBens[m]->value(), 0) << m;
        EXPECT_EQ(w->state().mAnnCalcBens[m], 0) << m;
    }
    for (int m = 6; m <= 11; ++m) EXPECT_DOUBLE_EQ(w->numAnnCalcBens[m]->value(), 2) << m;
    // An emptied cell is 0.
    type(w->numAnnCalcBens[7], "");
    QTest::keyClick(w->numAnnCalcBens[7], Qt::Key_Backspace);
    QTest::keyClick(w->numAnnCalcBens[7], Qt::Key_Tab);
    EXPECT_EQ(w->state().mAnnCalcBens[7], 0);
}

TEST_F(PayeWindows, AnnualDateBoundsAndTheirMessages)
{
    PayeWindow *w = open("Annual", "frmAnnual");
    ASSERT_TRUE(w);
    w->endDate->setFocus();
    // The end date is set to 31 August 2019 before any start date is typed, so the start check has
    // an end to compare with.
    w->endDate->setDate(QDate(2019, 8, 31));
    w->startDate->setFocus();
    QApplication::processEvents();
    dialogs.answer(MsgAnswer::Ok);
    w->startDate->selectAll();
    // A start of 1 September 2019 falls after that end. The message still names the whole tax
    // year, and the start stays at 43525, 1 March 2019.
    QTest::keyClicks(w->startDate, "01092019");
    enter(w->startDate);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "The date entered is not correct please enter a date between 01/03/2019 and 29/02/2020");
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Date");
    EXPECT_DOUBLE_EQ(w->state().mStartDate, 43525);

    w->startDate->setValue(43617); // 1 June 2019
    w->endDate->setFocus();
    QApplication::processEvents();
    dialogs.answer(MsgAnswer::Ok);
    w->endDate->selectAll();
    // An end before the 1 June start is refused, and this message's lower bound is the start date
    // instead of the start of the tax year.
    QTest::keyClicks(w->endDate, "31052019");
    enter(w->endDate);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text,
              "The date entered is not correct please enter a date between 01/06/2019 and 29/02/2020");

    // An emptied date is refused the same way, never an empty period.
    dialogs.answer(MsgAnswer::Ok);
    w->endDate->selectAll();
    // Delete empties the end date. It is refused like a wrong date, and the state and text go back
    // to 31 August 2019 (43708, 91 days after 43617).
    QTest::keyClick(w->endDate, Qt::Key_Delete);
    enter(w->endDate);
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_DOUBLE_EQ(w->state().mEndDate, 43708);
    EXPECT_EQ(w->endDate->dateText(), "31/08/2019");
}

TEST_F(PayeWindows, DatesOutsideTheYearAreRefusedInTheMonthlyWindow)
{
    PayeWindow *w = open("Monthly", "frmMonthly");
    ASSERT_TRUE(w);
    // One typed start date falls a day before the tax year and the other a day after it. Each is
    // refused with a message, and the start date stays at 43525.
    for (const char *typed : {"28022019", "01032020"}) {
        dialogs.answer(MsgAnswer::Ok);
        w->startDate->setFocus();
        w->startDate->selectAll();
        QTest::keyClicks(w->startDate, typed);
        enter(w->startDate);
        EXPECT_DOUBLE_EQ(w->state().mMStartDate, 43525) << typed;
        // The field is put back to 1 March 2019 so the next try starts from a valid date.
        w->startDate->setValue(43525);
    }
    EXPECT_EQ(dialogs.messages.size(), 2);
}

// Prints each sheet to the preview in both languages; one PDF of each is
// exported for a look.
TEST_F(PayeWindows, EverySheetPreviewsInBothLanguagesAndExports)
{
    // Each case gives the menu item, the window, the print table it fills, and the sheet title
    // expected in English and Afrikaans. Fortnightly and Weekly fill the same IRP5Week table.
    const QList<std::tuple<const char *, const char *, const char *, QString, QString>> cases{
        {"Annual", "frmAnnual", "IRP5Ann", "Annual Check", "Jaarlikse Inkomste"},
        {"Monthly", "frmMonthly", "IRP5Mon", "Monthly Check", "Maandelikse Inkomste"},
        {"Fortnightly", "frmFortNight", "IRP5Week", "Fortnightly Check", "Twee Weeklikse Inkomste"},
        {"Weekly", "frmWeekly", "IRP5Week", "Weekly Check", "Weeklikse Inkomste"},
        {"Daily", "frmDaily", "IRP5Day", "Daily Check", "Daaglikse Inkomste"}};
    // PDFs go to the named folder when the variable is set, otherwise to the test's own folder.
    const QString out = qEnvironmentVariable("REDOZOZAV_PAYE_PDF_DIR", dir.path());
    for (const auto &[item, name, table, english, afrikaans] : cases) {
        PayeWindow *w = open(item, name);
        ASSERT_TRUE(w);
        type(w->numSalRemun, "10000");
        QTest::keyClick(w->numSalRemun, Qt::Key_Tab);
        type(w->travelEdit, "1000");
        enter(w->travelEdit);
        for (int language = 0; language < 2; ++language) {
            w->cmdPrint->click();
            EXPECT_TRUE(w->fraPrint->isVisible());
            (language ? w->Option2 : w->Option1)->click();
            w->Text1->setText("Jane Employee");
            // cmdVR opens a preview, not a direct print, so the direct-print flag must stay 0.
            w->cmdVR->click();
            EXPECT_FALSE(w->fraPrint->isVisible());
            EXPECT_FALSE(IsBusy());
            EXPECT_EQ(g.gPrintDirect, 0);
            // The print table's TypeAM column holds the sheet title in the chosen language.
            const auto rows = Rows(dir.filePath("CRYSPRIN.mdb"), QString("SELECT TypeAM FROM %1").arg(table));
            EXPECT_EQ(rows.value(0).value(0).toString(), language ? afrikaans : english);
            ReportControl *control = MainReportControl();
            ASSERT_TRUE(control);
            ASSERT_FALSE(control->openPreviews().isEmpty()) << name;
            report::ReportPreview *preview = control->openPreviews().last();
            EXPECT_TRUE(preview->windowTitle().endsWith(" - To export printout click on the suitcase button or goto Help"));
            EXPECT_FALSE(preview->windowTitle().contains("program"));
            const QString pdf = QDir(out).filePath(QString("%1-%2.pdf").arg(name, language ? "af" : "en"));
            // The queued file name answers the export's file dialog.
            dialogs.chooseFile(pdf);
            ASSERT_TRUE(preview->exportPdf());
            const QString text = test::PdfText(pdf);
            EXPECT_TRUE(text.contains(language ? afrikaans : english)) << text.toStdString();
            EXPECT_TRUE(text.contains("Jane Employee"));
            // The 10 000 salary reaches the sheet in the same grouped format as the fields.
            EXPECT_TRUE(text.contains("10 000.00")) << text.toStdString();
            preview->close();
        }
    }
}

TEST_F(PayeWindows, AFailedPrintSaysSoAndLeavesNoHalfRow)
{
    PayeWindow *w = open("Monthly", "frmMonthly");
    ASSERT_TRUE(w);
    // Without its report file the monthly print fails with a message, closes the print frame and
    // does not leave the window busy.
    QFile::remove(dir.filePath("Monthly.rpt"));
    w->cmdPrint->click();
    dialogs.answer(MsgAnswer::Ok);
    w->cmdVR->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Printout Not Made");
    EXPECT_FALSE(w->fraPrint->isVisible());
    EXPECT_FALSE(IsBusy());

    // A print table without its row: the fill fails, nothing is added.
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "edit");
        c.setDatabaseName(dir.filePath("CRYSPRIN.mdb"));
        ASSERT_TRUE(c.open());
        // With the print table's row deleted, filling it fails; the second check shows no row was
        // added either.
        QSqlQuery(c).exec("DELETE FROM IRP5Mon");
    }
    QSqlDatabase::removeDatabase("edit");
    w->cmdPrint->click();
    dialogs.answer(MsgAnswer::Ok);
    w->cmdVR->click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].title, "Printout Not Made");
    EXPECT_TRUE(Rows(dir.filePath("CRYSPRIN.mdb"), "SELECT * FROM IRP5Mon").isEmpty());
    EXPECT_FALSE(w->fraPrint->isVisible());
}

TEST_F(PayeWindows, ADirectPrintIsOneCopyWhateverTheControlHeld)
{
    PayeWindow *w = open("Daily", "frmDaily");
    ASSERT_TRUE(w);
    const QString pdf = dir.filePath("printed.pdf");
    // Printer output goes to a PDF file so the printed pages can be counted and read.
    report::SetPrinterRedirect(pdf);
    // Three copies are preset on the control, so the check below shows the direct print resets it
    // to one.
    MainReportControl()->setCopiesToPrinter(3); // as the form generator leaves it
    w->cmdPrint->click();
    w->cmdPD->click();
    // The redirect is cleared before the checks, so a failing check cannot leave later printing
    // redirected.
    report::SetPrinterRedirect(QString());
    EXPECT_EQ(g.gPrintDirect, 1);
    EXPECT_EQ(MainReportControl()->copiesToPrinter(), 1);
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    EXPECT_TRUE(test::PdfText(pdf).contains("Daily Check"));
    EXPECT_FALSE(w->fraPrint->isVisible());
    EXPECT_FALSE(IsBusy());
}

// The inputs' column draws its figures at one size: the widest amounts the
// annual and monthly windows accept beside the counts and the smaller
// amounts. Their print frame's language options stand one under the other.
TEST_F(PayeWindows, InputsAtOneSizePerColumnAndPrintOptionsApart)
{
    for (auto [item, name] : {std::pair{"Annual", "frmAnnual"}, std::pair{"Monthly", "frmMonthly"}}) {
        PayeWindow *w = open(item, name);
        ASSERT_TRUE(w);
        const bool annual = QString(name) == "frmAnnual";
        type(w->ageEdit, "999");
        // The annual window takes one more digit of salary than the monthly one, and the widest of
        // each is typed.
        type(w->numSalRemun, annual ? "999999999" : "99999999");
        // The smallest 32-bit integer is typed as an extreme amount to draw.
        type(w->numEmpERMedAidCont, "-2147483648");
        if (!annual) type(w->numMedAidBens, "99");
        w->cmdCalculate->setFocus();
        QApplication::processEvents();
        w->grab().save(QDir(qEnvironmentVariable("REDOZOZAV_CALC_OUT", dir.path())).filePath(QString(name) + "-inputs.png"));
        QList<NumericEdit *> inputs;
        // Inputs are the visible direct-child numeric fields lined up at ageEdit's x position,
        // which makes them one column.
        for (NumericEdit *e : w->findChildren<NumericEdit *>(Qt::FindDirectChildrenOnly))
            if (e->x() == w->ageEdit->x() && e->isVisible()) inputs << e;
        // At least ten fields must be found, so a layout change that empties the column cannot
        // pass by checking nothing.
        ASSERT_GE(inputs.size(), 10) << name;
        for (NumericEdit *e : inputs) {
            EXPECT_EQ(FontSize(e->font()), FontSize(w->ageEdit->font()))
                << name << ": " << e->objectName().toStdString() << " \"" << e->text().toStdString() << "\"";
            // Each figure must be drawn whole at the column's font size.
            EXPECT_TRUE(rz::testing::DrawnWhole(e)) << name;
        }

        w->cmdPrint->click();
        ASSERT_TRUE(w->fraPrint->isVisible());
        EXPECT_FALSE(w->Option1->geometry().intersects(w->Option2->geometry()))
            << name << ": " << w->Option1->geometry().bottom() << " below " << w->Option2->geometry().top();
        // The print frame is cancelled and the window closed with OK, so the next loop opens its
        // window fresh.
        w->cmdCancel->click();
        w->cmdOk->click();
        QApplication::processEvents();
    }
}

TEST_F(PayeWindows, CancelLeavesTargetLanguageAndName)
{
    PayeWindow *w = open("Weekly", "frmWeekly");
    ASSERT_TRUE(w);
    // Cancel is checked against a direct-print flag of 1 set beforehand: it must leave that flag,
    // the chosen language and the name as they were.
    g.gPrintDirect = 1;
    w->cmdPrint->click();
    w->Option2->click();
    w->Text1->setText("Name");
    w->cmdCancel->click();
    EXPECT_FALSE(w->fraPrint->isVisible());
    EXPECT_EQ(g.gPrintDirect, 1);
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(w->state().mEmployeeName, "Name");
}

TEST_F(PayeWindows, GeneralInformationShowsAndHides)
{
    PayeWindow *w = open("Annual", "frmAnnual");
    ASSERT_TRUE(w);
    w->cmdInfo->click();
    EXPECT_TRUE(w->fraInfo_One->isVisible());
    // The information frame opens at y = 40 in the window.
    EXPECT_EQ(w->fraInfo_One->y(), 40);
    EXPECT_TRUE(w->lblInfoText->text().endsWith("The deduction is capped at R350,000 per year. "));
    w->cmdOK_Info_One->click();
    EXPECT_FALSE(w->fraInfo_One->isVisible());
}

TEST_F(PayeWindows, OkClosesAndTheNextOpeningStartsFromZero)
{
    PayeWindow *w = open("Daily", "frmDaily");
    ASSERT_TRUE(w);
    type(w->numSalRemun, "1000");
    enter(w->numSalRemun);
    // The day's tax is an annual 37 712 divided by 260.
    EXPECT_NEAR(w->numMAns->value(), 37712.0 / 260, 1e-9);
    w->cmdOk->click();
    QApplication::processEvents();
    // OK unloads the window rather than hiding it, so the next open builds a new one with zero
    // fields.
    EXPECT_EQ(windows().loadedWindow("frmDaily"), nullptr);
    w = open("Daily", "frmDaily");
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(w->numSalRemun->value(), 0);
    EXPECT_DOUBLE_EQ(w->numMAns->value(), 0);
}

} // namespace
} // namespace rz::paye
