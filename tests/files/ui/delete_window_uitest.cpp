// The Delete window in the frame: a picked record goes after the
// confirmation, with every row carrying its number, and the list is built
// again without it.
#include "files/ui/files_frame_fixture.h"

#include "files/record_delete.h"
#include "files/ui/frm_browse.h"
#include "files/ui/frm_delete.h"
#include "platform/db/db_error.h"
#include "platform/db/file_maintenance.h"
#include "records/record_load.h"
#include "shell/file_commands.h"

#include <QLineEdit>
#include <QPushButton>

namespace rz::testing {
namespace {

using files::frmDelete;

class DeleteWindowTest : public FilesFrameTest {
protected:
    void TearDown() override
    {
        files::SetDeleteStepProbe({});
        FilesFrameTest::TearDown();
    }
    frmDelete *open()
    {
        auto *w = openFromMenu<frmDelete>("DelRecord", "frmDelete");
        EXPECT_NE(w, nullptr);
        return w;
    }
};

TEST_F(DeleteWindowTest, ListsLikeBrowseAndDeleteAtOnceOnlyFocusesTheList)
{
    addFour();
    frmDelete *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Delete A File");
    EXPECT_EQ(twipsOf(w), QPoint(0, 1200));
    EXPECT_EQ(lines(w->List1).size(), 4);
    EXPECT_EQ(lines(w->List1).front(), "adams Ms A 2222222222 lower case");
    EXPECT_EQ(w->Text1->text(), "Ms A adams");
    EXPECT_EQ(g.gSelDCLNO, 2);
    EXPECT_TRUE(w->cmdDelete->isEnabled());
    EXPECT_TRUE(enabled("DelRecord"));
    EXPECT_FALSE(enabled("Save"));
    EXPECT_TRUE(db::IsInUse(path()));
    shot(w->frameWidget(), "delete");

    PageTest::click(w->cmdDelete);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(w->List1->hasFocus());
    EXPECT_EQ(count("Vadid2020"), 4);
}

TEST_F(DeleteWindowTest, NoDeletesNothingYesDeletesTheRecordWhole)
{
    addFour();
    frmDelete *w = open();
    clickRow(w->List1, 2);
    EXPECT_EQ(w->Text1->text(), "Mr J Smith");
    dialogs.answer(MsgAnswer::No);
    PageTest::click(w->cmdDelete);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "ARE YOU SURE YOU WANT TO DELETE THIS FILE !");
    EXPECT_EQ(dialogs.messages[0].title, "Confirm Delete !");
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.messages[0].defaultButton, 1);
    EXPECT_EQ(count("Vadid2020"), 4);
    EXPECT_EQ(w->List1->selectedItems().size(), 1);
    EXPECT_EQ(w->Text1->text(), "Mr J Smith");

    dialogs.answer(MsgAnswer::Yes);
    PageTest::click(w->cmdDelete);
    EXPECT_EQ(g.gSelDCLNO, 2); // the first listed after the rebuild
    EXPECT_EQ(count("Vadid2020", 1), 0);
    EXPECT_EQ(count("Vadid2020Cont", 1), 0);
    EXPECT_EQ(count("InvestInterest", 1), 0);
    EXPECT_EQ(count("Vadid2020"), 3);
    EXPECT_EQ(count("InvestInterest", 4), 1);
    EXPECT_EQ(lines(w->List1), QStringList({"adams Ms A 2222222222 lower case", "Brown Dr B 3333333333 brown",
                                            "SMITH Dr K 4444444444 second Smith"}));
    EXPECT_TRUE(w->List1->selectedItems().isEmpty());
    EXPECT_EQ(w->Text1->text(), "Ms A adams");
    EXPECT_FALSE(IsBusy());

    // Browse no longer lists it.
    PageTest::click(w->cmdOk);
    auto *browse = openFromMenu<files::frmBrowse>("BROWSE", "frmBrowse");
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->List1->count(), 3);
}

TEST_F(DeleteWindowTest, DoubleClickAsksAtOnce)
{
    addFour();
    frmDelete *w = open();
    dialogs.answer(MsgAnswer::Yes);
    doubleClickRow(w->List1, 1);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(count("Vadid2020", 3), 0);
}

TEST_F(DeleteWindowTest, TheLastRecordBeepsDuringTheRebuild)
{
    addMain(1, "Nel");
    frmDelete *w = open();
    EXPECT_EQ(dialogs.beeps, 0);
    clickRow(w->List1, 0);
    dialogs.answer(MsgAnswer::Yes);
    PageTest::click(w->cmdDelete);
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->Text1->text(), "");
    EXPECT_TRUE(w->cmdDelete->isEnabled());
    PageTest::click(w->cmdDelete);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(DeleteWindowTest, EmptyDatabaseBeepsAndDeleteStaysOff)
{
    frmDelete *w = open();
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    PageTest::click(w->cmdOk);
    EXPECT_EQ(windows().loadedWindow("frmDelete"), nullptr);
    EXPECT_TRUE(enabled("Save"));
}

TEST_F(DeleteWindowTest, AFailureIsToldAndChangesNothing)
{
    addFour();
    frmDelete *w = open();
    clickRow(w->List1, 0);
    files::SetDeleteStepProbe([](const QString &table) {
        if (table == "CGTDetails") throw db::DbError(db::kErrGeneral, "disk full");
    });
    dialogs.answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
    PageTest::click(w->cmdDelete);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "The assessment could not be deleted.\r\ndisk full");
    EXPECT_EQ(count("Vadid2020", 2), 1);
    EXPECT_EQ(count("Vadid2020Cont", 2), 1);
    EXPECT_EQ(w->List1->count(), 4);
    EXPECT_FALSE(IsBusy());
}

TEST_F(DeleteWindowTest, ARecordChangedSinceTheListWasReadIsKeptAndTheListReadAgain)
{
    addFour();
    frmDelete *w = open();
    clickRow(w->List1, 2);
    EXPECT_EQ(w->Text1->text(), "Mr J Smith");
    // Another program puts someone else under number 1.
    exec("UPDATE Vadid2020 SET Surname = 'Zulu', PERS2 = 'Mrs Z' WHERE DCLNO = 1");
    dialogs.answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
    PageTest::click(w->cmdDelete);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text,
              "The assessment could not be deleted.\r\nRecord 1 is no longer the assessment listed (Smith Mr J, "
              "reference 1111111111, \"first Smith\"): the database now holds Zulu Mrs Z, reference 1111111111, "
              "\"first Smith\" under that number. It has been replaced or changed outside this program since the "
              "list was read, so nothing was deleted.");
    EXPECT_EQ(dialogs.messages[1].title, "Delete Failed !");
    EXPECT_EQ(count("Vadid2020", 1), 1);
    EXPECT_EQ(count("Vadid2020"), 4);
    // The list shows the database as it is now.
    EXPECT_TRUE(lines(w->List1).contains("Zulu Mrs Z 1111111111 first Smith"));
    EXPECT_FALSE(lines(w->List1).contains("Smith Mr J 1111111111 first Smith"));
    EXPECT_FALSE(IsBusy());
}

TEST_F(DeleteWindowTest, TheOpenRecordStaysOpenAndTheNextSaveInsertsIt)
{
    addFour();
    ASSERT_TRUE(records::LoadSavedAssessment(4));
    frmDelete *w = open();
    clickRow(w->List1, 3);
    EXPECT_EQ(w->Text1->text(), "Dr K SMITH");
    dialogs.answer(MsgAnswer::Yes);
    PageTest::click(w->cmdDelete);
    EXPECT_EQ(count("Vadid2020", 4), 0);
    EXPECT_EQ(g.gDCLNO, 0);
    EXPECT_EQ(g.gAssessmentLoaded, 0);
    EXPECT_EQ(g.gDataChanged, 1);
    EXPECT_EQ(g.gLoadedDCLNO, 999999);
    EXPECT_EQ(g.gSurname, "SMITH");
    PageTest::click(w->cmdOk);

    // Save inserts it as a new record, one above the highest, with its row.
    frame->item("Save")->trigger();
    PageTest::settle();
    EXPECT_TRUE(dialogs.messages.size() == 1) << dialogs.messageTexts().join("|").toStdString();
    EXPECT_EQ(g.gDCLNO, 4);
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 4"), "SMITH");
    EXPECT_EQ(count("InvestInterest", 4), 1);
    EXPECT_EQ(count("Vadid2020"), 4);
}

} // namespace
} // namespace rz::testing
