// The itemise editor in the program's frame, end to end: Income Details ->
// Itemise 4201 -> two rows, one amount refused -> OK puts the total on the
// page, locked and ticked; Deductions & Claims -> 4011; and Save or New while
// a list is open store what was typed last.
#include "itemise/ui/itemise_window.h"

#include "engine/redozozav_engine.h"
#include "engine/schema/make_new_db.h"
#include "itemise/capital_gains_link.h"
#include "itemise/itemise_model.h"
#include "itemise/ui/itemise_grid.h"
#include "itemise/ui/itemise_windows.h"
#include "pages/itemise_link.h"
#include "pages/page_test_support.h"
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "pages/ui/page_windows.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/db/database.h"
#include "records/record_hooks.h"
#include "shell/file_command_hooks.h"
#include "shell/ui/file_command_windows.h"
#include "shell/ui/frame_fixture.h"

#include "shell/ui/frm_auto_summary.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

namespace rz::testing {
namespace {

class ItemiseInFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        ASSERT_EQ(MAKENEWDB(g.gMainDbPath), 0);
        Calculations::ResetAssessment();
        pages::RegisterPageWindows(windows());
        itemise::RegisterItemiseWindows(windows());
        InstallFileCommands(*frame);
        frame->refreshAvailability();
    }
    void TearDown() override
    {
        windows().unloadAll();
        PageTest::settle();
        SetFileCommandHooks({});
        records::SetRecordHooks({});
        pages::SetItemiseCommit({});
        FrameTest::TearDown();
    }
    template <class T>
    T *openFromMenu(const char *item, const char *window)
    {
        frame->item(QString::fromLatin1(item))->trigger();
        PageTest::settle();
        return windows().get<T>(QString::fromLatin1(window));
    }
    itemise::frmItemise *editor()
    {
        return qobject_cast<itemise::frmItemise *>(windows().loadedWindow(itemise::kItemiseWindowName));
    }
    static void type(const QString &text)
    {
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void tab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        PageTest::settle();
    }
    // Clicks a row's header, as the user selects a whole row.
    static void clickRowHeader(itemise::frmItemise *list, int row)
    {
        QHeaderView *header = list->dbgItemise->verticalHeader();
        const QPoint at(header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        PageTest::settle();
    }
    QVariant stored(const QString &sql)
    {
        db::Database d = db::Database::open(g.gMainDbPath);
        return d.scalar(sql);
    }
};

TEST_F(ItemiseInFrameTest, InterestListTotalsOntoTheLockedTickedField)
{
    auto *income = openFromMenu<frmIncome>("Page2", "frmIncome");
    ASSERT_NE(income, nullptr);
    ASSERT_TRUE(income->cmdItemise[1]->isEnabled());
    PageTest::click(income->cmdItemise[1]);
    itemise::frmItemise *list = editor();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Itemising of 4201 - Interest Earned");
    EXPECT_FALSE(income->isEnabled());

    type("ABSA savings");
    tab();
    type("12 000");
    tab();
    type("Capitec");
    tab();
    dialogs.answer(MsgAnswer::Ok);
    type("-300");
    tab();
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"Only a value between R 0 and R 99 999 999 999 can be accepted!"});
    type("3 500");
    PageTest::click(list->cmdOKItemise);

    // 12 000 + 3 500 = 15 500.
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(income->isEnabled());
    EXPECT_EQ(income->numInterestInc4201->value(), 15500);
    EXPECT_TRUE(income->numInterestInc4201->isReadOnly());
    EXPECT_EQ(income->Image1[1]->mark(), Mark::Tick);
    EXPECT_EQ(g.gINC4A, 15500);
    EXPECT_EQ(g.gIInvIntInc, 1);
}

TEST_F(ItemiseInFrameTest, DonationsListOnDeductionsAndClaims)
{
    auto *deduct = openFromMenu<frmDeduct>("Page3", "frmDeduct");
    ASSERT_NE(deduct, nullptr);
    ASSERT_TRUE(deduct->cmdItemiseDonations->isEnabled());
    PageTest::click(deduct->cmdItemiseDonations);
    itemise::frmItemise *list = editor();
    ASSERT_NE(list, nullptr);
    type("SPCA");
    tab();
    type("1250.5"); // 1 250.50 goes to the even rand, 1 250
    PageTest::click(list->cmdOKItemise);
    EXPECT_EQ(g.gDED3, 1250);
    EXPECT_EQ(deduct->num4011Donations->value(), 1250);
    EXPECT_TRUE(deduct->num4011Donations->isReadOnly());
    EXPECT_EQ(deduct->markDonations->mark(), Mark::Tick);
}

TEST_F(ItemiseInFrameTest, SaveWhileAListIsOpenStoresWhatWasTypedLast)
{
    g.gSurname = "Naidoo";
    auto *income = openFromMenu<frmIncome>("Page2", "frmIncome");
    PageTest::click(income->cmdItemise[1]);
    type("FNB");
    tab();
    type("700"); // still in the cell
    frame->item("Save")->trigger();
    PageTest::settle();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(stored("SELECT Count(*) FROM Vadid2020").toInt(), 1);
    EXPECT_EQ(stored("SELECT INC4A FROM Vadid2020 WHERE DCLNO = 1"), 700.0);
    EXPECT_EQ(stored("SELECT Amount FROM InvestInterest WHERE DCLNO = 1 AND Source = 'FNB'"), 700.0);
}

TEST_F(ItemiseInFrameTest, NewWhileAListIsOpenAsksAndSavesTheList)
{
    g.gSurname = "Botha";
    auto *deduct = openFromMenu<frmDeduct>("Page3", "frmDeduct");
    PageTest::click(deduct->cmdItemiseOtherDed);
    type("Estate duty advice");
    tab();
    type("2400");
    g.gDataChanged = 1;
    dialogs.answer(MsgAnswer::Yes);
    frame->item("New")->trigger();
    PageTest::settle();
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"NEW ?"});
    EXPECT_EQ(stored("SELECT ODAMT2A FROM Vadid2020 WHERE DCLNO = 1"), 2400.0);
    EXPECT_EQ(stored("SELECT Amount FROM OtherDed WHERE DCLNO = 1"), 2400.0);
    EXPECT_EQ(g.gItemiseOpen, 0);
}

TEST_F(ItemiseInFrameTest, ARowDeletedWhileBeingTypedIsNeitherWrittenNorCounted)
{
    auto *income = openFromMenu<frmIncome>("Page2", "frmIncome");
    PageTest::click(income->cmdItemise[1]);
    itemise::frmItemise *list = editor();
    ASSERT_NE(list, nullptr);
    type("Keep");
    tab();
    type("1000");
    tab();
    type("Mistake");
    tab();
    type("5000"); // still in the cell
    clickRowHeader(list, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    PageTest::settle();
    ASSERT_EQ(list->model()->storedRowCount(), 1);
    EXPECT_EQ(list->model()->data(list->model()->index(0, 1)).toString(), "Keep");
    EXPECT_EQ(stored("SELECT Count(*) FROM TempInvestInterest").toInt(), 1);
    PageTest::click(list->cmdOKItemise);

    EXPECT_EQ(g.gINC4A, 1000);
    EXPECT_EQ(PageTest::byCaption<NumericEdit>(income, "Local bank interest")->text().trimmed(), "1 000.00");
    EXPECT_EQ(stored("SELECT Count(*) FROM TempInvestInterest").toInt(), 1);

    // Opened again, only Keep is there.
    PageTest::click(income->cmdItemise[1]);
    list = editor();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->storedRowCount(), 1);
    EXPECT_EQ(list->model()->data(list->model()->index(0, 1)).toString(), "Keep");
}

} // namespace
} // namespace rz::testing
