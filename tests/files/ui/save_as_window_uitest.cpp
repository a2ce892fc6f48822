// The Save As window in the frame: a copy of the open assessment stored
// under the texts in its boxes beside the original.
#include "files/ui/files_frame_fixture.h"

#include "files/ui/frm_save_file_as.h"
#include "pages/ui/page_windows.h"
#include "pages/ui/personal_details_window.h"
#include "platform/db/db_error.h"
#include "records/record_load.h"
#include "shell/file_commands.h"

#include <QLineEdit>
#include <QPushButton>

namespace rz::testing {
namespace {

using files::frmSaveFileAs;

// Opens Save As from its menu item on an assessment already loaded from the main database.
class SaveAsWindowTest : public FilesFrameTest {
protected:
    // Record 1 stored with its itemised row, then loaded.
    void loadOriginal()
    {
        addMain(1, "Smith", "Mr J", "1234567890", "original");
        // After LoadSavedAssessment, gDataChanged is reset to 0, so tests can check that Save As
        // itself leaves nothing marked unsaved.
        ASSERT_TRUE(records::LoadSavedAssessment(1));
        g.gDataChanged = 0;
    }
    frmSaveFileAs *open()
    {
        auto *w = openFromMenu<frmSaveFileAs>("SavefileAs", "frmSaveFileAs");
        EXPECT_NE(w, nullptr);
        return w;
    }
    QStringList refBoxes(frmSaveFileAs *w)
    {
        QStringList out;
        // Reads the reference boxes in order, so the stored ten-digit reference shows as its
        // parts.
        for (QLineEdit *b : w->txtTaxRefNew) out << b->text();
        return out;
    }
};

TEST_F(SaveAsWindowTest, ShowsTheAssessmentsTextsAndHoldsTheLock)
{
    loadOriginal();
    frmSaveFileAs *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Save File As...");
    // Save As opens at twips (0, 1200).
    EXPECT_EQ(twipsOf(w), QPoint(0, 1200));
    EXPECT_EQ(w->Text1->text(), "Smith");
    EXPECT_EQ(w->Text2->text(), "Mr J");
    EXPECT_EQ(w->Text4->text(), "original");
    // The stored "1234567890" is split 4, 3, 2, 1 across the four boxes.
    EXPECT_EQ(refBoxes(w), QStringList({"1234", "567", "89", "0"}));
    EXPECT_EQ(PageTest::byCaption<QLineEdit>(w, "Last Name              :"), w->Text1);
    EXPECT_EQ(PageTest::byCaption<QLineEdit>(w, "Title and Initials      :"), w->Text2);
    EXPECT_EQ(PageTest::byCaption<QLineEdit>(w, "Reference Number  :"), w->txtTaxRefNew[0]);
    EXPECT_EQ(PageTest::byCaption<QLineEdit>(w, "Description             :"), w->Text4);
    EXPECT_EQ(w->txtTaxRefNew[1]->accessibleName(), "Reference Number part 2");
    EXPECT_EQ(w->txtTaxRefNew[0]->toolTip(), "Please enter numbers only");
    EXPECT_EQ(w->Text1->maxLength(), 50);
    EXPECT_EQ(w->Text2->maxLength(), 20);
    EXPECT_EQ(w->Text4->maxLength(), 40);
    // While the window is open, Save As is the only file command enabled among those listed;
    // Cancel enables Save again.
    EXPECT_TRUE(enabled("SavefileAs"));
    for (const char *item : {"New", "BROWSE", "Retrieve", "Save", "DelRecord", "ResortData", "mnuImport"})
        EXPECT_FALSE(enabled(item)) << item;
    shot(w->frameWidget(), "save_as");
    PageTest::click(w->cmdCancel);
    EXPECT_TRUE(enabled("Save"));
}

TEST_F(SaveAsWindowTest, OkWithTheSameSurnameAddsACopyAndTheOriginalKeepsItsRows)
{
    loadOriginal();
    frmSaveFileAs *w = open();
    // Only the description changes, so the copy keeps the surname; it gets DCLNO 2, the next after
    // the original's 1.
    PageTest::typeInto(w->Text4, "the copy");
    PageTest::click(w->cmdOk);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
    EXPECT_EQ(windows().loadedWindow("frmSaveFileAs"), nullptr);
    EXPECT_EQ(count("Vadid2020"), 2);
    EXPECT_EQ(scalar("SELECT \"DESC\" FROM Vadid2020 WHERE DCLNO = 1"), "original");
    EXPECT_EQ(scalar("SELECT \"DESC\" FROM Vadid2020 WHERE DCLNO = 2"), "the copy");
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 2"), "Smith");
    // Each record has its own itemised InvestInterest row, so the copy's rows are added without
    // taking the original's.
    EXPECT_EQ(count("InvestInterest", 1), 1);
    EXPECT_EQ(count("InvestInterest", 2), 1);
    // The open assessment becomes the copy, with nothing marked as changed and the busy flag
    // cleared.
    EXPECT_EQ(g.gDCLNO, 2);
    EXPECT_EQ(g.gDESC, "the copy");
    EXPECT_EQ(g.gDataChanged, 0);
    EXPECT_TRUE(enabled("Save"));
    EXPECT_FALSE(IsBusy());
}

// Save As takes longer texts than Personal Details' boxes (initials 20
// against 5, surname 50 against 35): opening the page, OK and Save keep them.
TEST_F(SaveAsWindowTest, TextsLongerThanThePagesBoxesSurviveThePageAndTheNextSave)
{
    // The page windows are registered so that the "Page1" item can open Personal Details on the
    // copy.
    pages::RegisterPageWindows(windows());
    loadOriginal();
    frmSaveFileAs *w = open();
    // Exactly 50 characters, the Save As surname box's maxLength.
    const QString surname = "Van der Merwe-Bezuidenhout-Oosthuizen-Vermaak Trst"; // 50
    ASSERT_EQ(surname.size(), 50);
    PageTest::typeInto(w->Text1, surname);
    PageTest::typeInto(w->Text2, "Mrs A.B.");
    PageTest::click(w->cmdOk);
    ASSERT_EQ(scalar("SELECT PERS2 FROM Vadid2020 WHERE DCLNO = 2"), "Mrs A.B.");
    ASSERT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 2"), surname);

    auto *personal = openFromMenu<frmPersDetails>("Page1", "frmPersDetails");
    ASSERT_NE(personal, nullptr);
    EXPECT_EQ(PageTest::byCaption<QLineEdit>(personal, "Initials")->text(), "Mrs A.B.");
    EXPECT_EQ(PageTest::byCaption<QLineEdit>(personal, "Surname")->text(), surname);
    PageTest::click(personal->cmdOk);
    // Save after the page's OK updates the copy in place: there are still two rows and the full
    // texts are kept.
    frame->item("Save")->trigger();
    PageTest::settle();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
    EXPECT_EQ(count("Vadid2020"), 2);
    EXPECT_EQ(scalar("SELECT PERS2 FROM Vadid2020 WHERE DCLNO = 2"), "Mrs A.B.");
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 2"), surname);
}

TEST_F(SaveAsWindowTest, ANewReferenceNumberIsStoredAsItsTenDigits)
{
    loadOriginal();
    frmSaveFileAs *w = open();
    const char *parts[] = {"9876", "543", "21", "0"};
    // Parts 9876, 543, 21 and 0 are joined into "9876543210" on the copy only; the original keeps
    // its number.
    for (int i = 0; i < 4; ++i) PageTest::typeInto(w->txtTaxRefNew[static_cast<std::size_t>(i)], parts[i]);
    PageTest::click(w->cmdOk);
    EXPECT_EQ(scalar("SELECT PERS3 FROM Vadid2020 WHERE DCLNO = 2"), "9876543210");
    EXPECT_EQ(scalar("SELECT PERS3 FROM Vadid2020 WHERE DCLNO = 1"), "1234567890");
}

TEST_F(SaveAsWindowTest, ReferenceBoxesTakeDigitsOnlyAndAPartialNumberIsRefused)
{
    loadOriginal();
    frmSaveFileAs *w = open();
    PageTest::typeInto(w->txtTaxRefNew[1], "5a7", false);
    // The letter is dropped when typed, so the box holds "57" and the reference is short of ten
    // digits.
    EXPECT_EQ(w->txtTaxRefNew[1]->text(), "57");
    dialogs.answer(MsgAnswer::Ok);
    PageTest::click(w->cmdOk);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"The reference number needs all ten digits."});
    // The refusal puts focus in the box that is short, adds no row and leaves the window open.
    EXPECT_TRUE(w->txtTaxRefNew[1]->hasFocus());
    EXPECT_EQ(count("Vadid2020"), 1);
    EXPECT_NE(windows().loadedWindow("frmSaveFileAs"), nullptr);
}

TEST_F(SaveAsWindowTest, BlankSurnameIsRefusedWithTheFocusInTheBox)
{
    loadOriginal();
    frmSaveFileAs *w = open();
    // A surname of blanks only counts as none: the message is shown, focus goes to the surname and
    // nothing is stored.
    PageTest::typeInto(w->Text1, "   ");
    dialogs.answer(MsgAnswer::Ok);
    PageTest::click(w->cmdOk);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"To save a file a surname is required !"});
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"No Surname !"});
    EXPECT_TRUE(w->Text1->hasFocus());
    EXPECT_EQ(g.gSurname, "Smith");
    EXPECT_EQ(count("Vadid2020"), 1);
}

TEST_F(SaveAsWindowTest, SurnameWithBlanksAroundIsStoredAsTyped)
{
    // No assessment is loaded and the table is empty, so the copy becomes DCLNO 1.
    g.gSurname = "New";
    frmSaveFileAs *w = open();
    PageTest::typeInto(w->Text1, "  du Toit ");
    PageTest::click(w->cmdOk);
    // Leading and trailing blanks are kept exactly as typed, so a surname passes the check if any
    // character is not a blank.
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 1"), "  du Toit ");
    EXPECT_EQ(g.gDCLNO, 1);
}

TEST_F(SaveAsWindowTest, FailedSaveStaysOpenAndPutsTheTextsBack)
{
    loadOriginal();
    frmSaveFileAs *w = open();
    PageTest::typeInto(w->Text1, "Jones");
    // The probe throws a DbError when the save reaches the "main row" step, so the save fails
    // partway.
    records::SetSaveStepProbe([](const char *step) {
        if (QLatin1String(step) == QLatin1String("main row")) throw db::DbError(db::kErrGeneral, "disk full");
    });
    dialogs.answer(MsgAnswer::Ok);
    PageTest::click(w->cmdOk);
    EXPECT_EQ(dialogs.messageTitles(), QStringList{kSaveFailedTitle});
    // After the failure the window stays open with the typed text, the globals go back to the
    // original, gSaveAsNew is 0, no row is added and the busy flag is cleared.
    EXPECT_NE(windows().loadedWindow("frmSaveFileAs"), nullptr);
    EXPECT_EQ(w->Text1->text(), "Jones");
    EXPECT_EQ(g.gSurname, "Smith");
    EXPECT_EQ(g.gSaveAsNew, 0);
    EXPECT_EQ(count("Vadid2020"), 1);
    EXPECT_FALSE(IsBusy());
}

TEST_F(SaveAsWindowTest, EditFocusesTheSurnameAndCancelChangesNothing)
{
    loadOriginal();
    frmSaveFileAs *w = open();
    PageTest::typeInto(w->Text2, "Mrs X");
    // Edit puts focus in the surname; Cancel then throws away the changed initials, so gPERS2 and
    // the table are unchanged and New is enabled again.
    PageTest::click(w->cmdEdit);
    EXPECT_TRUE(w->Text1->hasFocus());
    PageTest::click(w->cmdCancel);
    EXPECT_EQ(windows().loadedWindow("frmSaveFileAs"), nullptr);
    EXPECT_EQ(g.gPERS2, "Mr J");
    EXPECT_EQ(count("Vadid2020"), 1);
    EXPECT_TRUE(enabled("New"));
}

} // namespace
} // namespace rz::testing
