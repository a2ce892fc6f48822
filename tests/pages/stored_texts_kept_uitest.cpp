// Texts stored as long as their columns allow, which is longer than many of
// the entry pages' boxes (Save As, the imports and older records write
// them), come back from the database byte for byte after the page that
// shows them is opened, closed with OK and the assessment saved again.
#include "pages/ui/income_window.h"
#include "pages/ui/page_windows.h"
#include "pages/ui/personal_details_window.h"

#include "engine/redozozav_engine.h"
#include "engine/schema/make_new_db.h"
#include "pages/page_test_support.h"
#include "platform/controls/memo_edit.h"
#include "platform/controls/text_edit.h"
#include "platform/db/database.h"
#include "records/record_load.h"
#include "shell/file_command_hooks.h"
#include "shell/ui/file_command_windows.h"
#include "pages/pages_in_frame_fixture.h"

#include <QAction>

namespace rz::testing {
namespace {

struct StoredText {
    const char *box;    // the page's text box
    const char *table;  // where the record keeps it
    const char *column;
    int width;          // the column's width, the text's length
    int boxLength;      // what the box lets the user type
};
std::ostream &operator<<(std::ostream &os, const StoredText &c)
{
    return os << c.box;
}

// A text of `length` characters that shows any cut or trim: punctuation,
// inner spaces, a letter outside Latin-1, and no two places alike.
QString textOf(int length)
{
    const QString base = QStringLiteral("O'Brien & Co, 12 Main Rd. \u0110urban 0123456789 abcdefghijklmnop"
                                        "qrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ!");
    return base.left(length);
}

class StoredTextsTest : public PagesInFrameTest {
protected:
    void TearDown() override
    {
        PagesInFrameTest::TearDown();
        EXPECT_EQ(dialogs.unanswered, 0);
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        db::Database d = db::Database::open(g.gMainDbPath);
        d.execute(sql, params);
    }
    QVariant stored(const StoredText &c)
    {
        db::Database d = db::Database::open(g.gMainDbPath);
        return d.scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE DCLNO = 1").arg(c.column, c.table));
    }
    // Record 1: a surname, one business entry, and `c`'s column set to `text`.
    void storeRecord(const StoredText &c, const QString &text)
    {
        exec("INSERT INTO Vadid2020 (DCLNO, Surname) VALUES (1, 'Stored')");
        exec("INSERT INTO Vadid2020Cont (DCLNO) VALUES (1)");
        exec("INSERT INTO PropRentDetails (DCLNO, MaxNum, Address, RentIncome) VALUES (1, 1, 'Shop', 5000)");
        exec(QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE DCLNO = 1").arg(c.table, c.column), {text});
    }
    ChildWindow *openPage(const char *item, const char *window)
    {
        frame->item(QString::fromLatin1(item))->trigger();
        PageTest::settle();
        return windows().loadedWindow(QString::fromLatin1(window));
    }
    void save()
    {
        ASSERT_TRUE(frame->item("Save")->isEnabled());
        frame->item("Save")->trigger();
        PageTest::settle();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    }
};

class PersonalDetailsTextTest : public StoredTextsTest, public ::testing::WithParamInterface<StoredText> {};

TEST_P(PersonalDetailsTextTest, StoredTextSurvivesOpeningOkAndSave)
{
    const StoredText c = GetParam();
    const QString text = textOf(c.width);
    ASSERT_EQ(text.size(), c.width);
    storeRecord(c, text);
    ASSERT_TRUE(records::LoadSavedAssessment(1));

    auto *page = qobject_cast<frmPersDetails *>(openPage("Page1", "frmPersDetails"));
    ASSERT_NE(page, nullptr);
    auto *box = page->findChild<TextEdit *>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->maxLength(), c.boxLength);
    EXPECT_EQ(box->text(), text); // shown whole
    // Passing through the box as a user does changes nothing.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Tab);
    PageTest::click(page->cmdOk);
    save();
    EXPECT_EQ(stored(c).toString(), text);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, PersonalDetailsTextTest,
    ::testing::Values(StoredText{"txtLastName", "Vadid2020", "Surname", 50, 35},
                      StoredText{"txtInitials", "Vadid2020", "PERS2", 20, 5},
                      StoredText{"txtFirst2Names", "Vadid2020", "First2Names", 50, 35},
                      StoredText{"txtOtherName", "Vadid2020", "OtherName", 50, 35},
                      StoredText{"txtTaxRefNo", "Vadid2020", "PERS3", 20, 20},
                      StoredText{"txtRedozozavTaxNo", "Vadid2020", "RedozozavTaxNo", 20, 20},
                      StoredText{"txtIDNumSelf", "Vadid2020", "IDNumSelf", 25, 13},
                      StoredText{"txtPassportNoSelf", "Vadid2020Cont", "PassportNoSelf", 16, 16},
                      StoredText{"txtPassportCountry", "Vadid2020", "PassportCountry", 50, 16},
                      StoredText{"txtDescription", "Vadid2020", "DESC", 40, 40},
                      StoredText{"Text10", "Vadid2020", "PhsAdd1", 30, 25},
                      StoredText{"Text11", "Vadid2020", "PhsAdd2", 30, 25},
                      StoredText{"Text12", "Vadid2020", "PhsAdd3", 30, 25},
                      StoredText{"Text25", "Vadid2020Cont", "PhsAdd3Half", 18, 18},
                      StoredText{"Text13", "Vadid2020", "PhsAdd4", 10, 4},
                      StoredText{"Text14", "Vadid2020", "PostAdd1", 30, 25},
                      StoredText{"Text15", "Vadid2020", "PostAdd2", 30, 25},
                      StoredText{"Text16", "Vadid2020", "PostAdd3", 30, 25},
                      StoredText{"Text6", "Vadid2020Cont", "PostAdd3Half", 18, 18},
                      StoredText{"Text17", "Vadid2020", "PostAdd4", 10, 4},
                      StoredText{"Text22", "Vadid2020", "CelPhone", 25, 10},
                      StoredText{"txtFaxNoDialCode", "Vadid2020Cont", "FaxNoDialCode", 4, 4},
                      StoredText{"txtFaxNo", "Vadid2020Cont", "FaxNo", 7, 7},
                      StoredText{"txtTelBussDialCode", "Vadid2020Cont", "TelBussDialCode", 4, 4},
                      StoredText{"Text8", "Vadid2020", "TelWork", 25, 7},
                      StoredText{"Text23", "Vadid2020", "Email75", 75, 45},
                      StoredText{"Text20", "Vadid2020", "AccNumber", 30, 17},
                      StoredText{"Text18", "Vadid2020", "BranchNumber", 30, 6},
                      StoredText{"Text19", "Vadid2020", "AccHolderName", 30, 16},
                      StoredText{"Text21", "Vadid2020", "BankName", 30, 30},
                      StoredText{"txtPractNo", "Vadid2020Cont", "PractNo", 7, 7},
                      StoredText{"txtPracTelNoDialCode", "Vadid2020Cont", "PracTelNoDialCode", 4, 4},
                      StoredText{"txtPracTelNo", "Vadid2020Cont", "txtPracTelNo", 7, 7}));

// The business tab's boxes are as wide as their columns: a full-width text
// comes back whole, and the box shows all of it.
class BusinessTabTextTest : public StoredTextsTest, public ::testing::WithParamInterface<StoredText> {};

TEST_P(BusinessTabTextTest, StoredTextSurvivesOpeningOkAndSave)
{
    const StoredText c = GetParam();
    const QString text = textOf(c.width);
    storeRecord(c, text);
    ASSERT_TRUE(records::LoadSavedAssessment(1));

    auto *page = qobject_cast<frmIncome *>(openPage("Page2", "frmIncome"));
    ASSERT_NE(page, nullptr);
    auto *box = page->findChild<MemoEdit *>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->maxLength(), c.boxLength);
    EXPECT_EQ(box->text(), text);
    PageTest::click(page->cmdOk);
    save();
    EXPECT_EQ(stored(c).toString(), text);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, BusinessTabTextTest,
    ::testing::Values(StoredText{"txtDescription", "PropRentDetails", "Address", 60, 60},
                      StoredText{"txtIncomeDescript", "PropRentDetails", "IncomeDescript", 72, 72},
                      StoredText{"txtExpenDescript", "PropRentDetails", "ExpenDescript", 72, 72},
                      StoredText{"txtAdjustmentsDescript", "PropRentDetails", "AdjustmentsDescript", 72, 72},
                      StoredText{"txtAdjustAllowedDescript", "PropRentDetails", "AdjustAllowedDescript", 72, 72}));

// A description longer than its box in memory (as an import may bring it)
// is shown whole and kept through the page's OK; typing cannot lengthen it.
TEST_F(StoredTextsTest, BusinessDescriptionLongerThanItsBoxIsKeptInMemory)
{
    Calculations::ResetAssessment();
    RedimPropArrays(1, false);
    g.gPropMaxNum = 1;
    const QString longer = textOf(80);
    g.gPropAddress[1] = longer;
    g.gPropIncomeDescript[1] = textOf(90);
    auto *page = qobject_cast<frmIncome *>(openPage("Page2", "frmIncome"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->txtDescription->text(), longer);
    page->txtDescription->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->txtDescription, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(page->txtDescription, "XY");
    EXPECT_EQ(page->txtDescription->text(), longer);
    PageTest::click(page->cmdOk);
    EXPECT_EQ(g.gPropAddress[1], longer);
    EXPECT_EQ(g.gPropIncomeDescript[1], textOf(90));
}

} // namespace
} // namespace rz::testing
