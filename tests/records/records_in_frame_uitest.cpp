// Saving in the real frame: an assessment typed into Personal Details and
// Income Details is stored with File > Save, updated by New -> Yes and by
// Exit -> Yes, and is found whole in the database afterwards.
#include "pages/ui/income_window.h"
#include "pages/ui/page_windows.h"
#include "pages/ui/personal_details_window.h"

#include "engine/redozozav_engine.h"
#include "engine/schema/make_new_db.h"
#include "pages/page_test_support.h"
#include "platform/db/database.h"
#include "records/record_load.h"
#include "shell/file_command_hooks.h"
#include "shell/ui/file_command_windows.h"
#include "pages/pages_in_frame_fixture.h"

#include <QAction>
#include <QCloseEvent>

namespace rz::testing {
namespace {

// Runs the record tests inside the real frame with its pages, driving them through menu items and
// scripted dialogs.
class RecordsInFrameTest : public PagesInFrameTest {
protected:
    // Triggers the frame's menu item, lets queued events run, then returns the page window of that
    // name, or null if none opened.
    template <class T>
    T *openFromMenu(const char *item, const char *window)
    {
        frame->item(QString::fromLatin1(item))->trigger();
        PageTest::settle();
        return windows().get<T>(QString::fromLatin1(window));
    }
    // Reads one value through a fresh connection, so it sees only what a save has committed.
    QVariant stored(const QString &sql)
    {
        db::Database d = db::Database::open(g.gMainDbPath);
        return d.scalar(sql);
    }
};

TEST_F(RecordsInFrameTest, TypedAssessmentIsSavedUpdatedAndFoundAfterARestart)
{
    auto *personal = openFromMenu<frmPersDetails>("Page1", "frmPersDetails");
    ASSERT_NE(personal, nullptr);
    PageTest::typeInto(PageTest::byCaption(personal, "Surname"), "O'Brien");
    PageTest::typeInto(PageTest::byCaption(personal, "Initials"), "J");
    PageTest::click(personal->cmdOk);
    auto *income = openFromMenu<frmIncome>("Page2", "frmIncome");
    ASSERT_NE(income, nullptr);
    PageTest::typeInto(PageTest::byCaption(income, "Local bank interest"), "40000");
    PageTest::click(income->cmdOk);

    // Typing on the pages must enable Save.
    ASSERT_TRUE(frame->item("Save")->isEnabled());
    frame->item("Save")->trigger();
    PageTest::settle();
    // A good save shows no message box, and the joined texts explain any that do appear.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(stored("SELECT Count(*) FROM Vadid2020").toInt(), 1);
    EXPECT_EQ(stored("SELECT Surname FROM Vadid2020 WHERE DCLNO = 1"), "O'Brien");
    EXPECT_EQ(stored("SELECT INC4A FROM Vadid2020 WHERE DCLNO = 1"), 40000.0);
    // The bank interest typed on the Income page is stored both as INC4A and in the continuation
    // row's InterestInc4201.
    EXPECT_EQ(stored("SELECT InterestInc4201 FROM Vadid2020Cont WHERE DCLNO = 1"), 40000.0);

    // A change, then New: Yes updates record 1 and starts afresh.
    income = openFromMenu<frmIncome>("Page2", "frmIncome");
    ASSERT_NE(income, nullptr);
    PageTest::typeInto(PageTest::byCaption(income, "Local bank interest"), "45000");
    PageTest::click(income->cmdOk);
    // Set by hand so that New asks whether to save.
    g.gDataChanged = 1;
    // Yes to "NEW ?" saves over record 1: the count stays 1, 45000 replaces 40000, and the
    // assessment is then cleared.
    dialogs.answer(MsgAnswer::Yes);
    frame->item("New")->trigger();
    PageTest::settle();
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"NEW ?"});
    EXPECT_EQ(stored("SELECT Count(*) FROM Vadid2020").toInt(), 1);
    EXPECT_EQ(stored("SELECT INC4A FROM Vadid2020 WHERE DCLNO = 1"), 45000.0);
    EXPECT_EQ(g.gSurname, "");

    // A second assessment, saved by Exit -> Yes -> Yes.
    personal = openFromMenu<frmPersDetails>("Page1", "frmPersDetails");
    ASSERT_NE(personal, nullptr);
    PageTest::typeInto(PageTest::byCaption(personal, "Surname"), "Second");
    PageTest::click(personal->cmdOk);
    ASSERT_EQ(g.gDataChanged, 1);
    // Two Yes answers, to "EXIT ?" and "CLOSE ?"; the titles list still holds the earlier "NEW ?".
    // The second assessment is stored as record 2.
    dialogs.answer(MsgAnswer::Yes).answer(MsgAnswer::Yes);
    EXPECT_TRUE(frame->close());
    PageTest::settle();
    EXPECT_EQ(dialogs.messageTitles(), (QStringList{"NEW ?", "EXIT ?", "CLOSE ?"}));

    // Started again: both records are there, and the first loads whole.
    frame.reset();
    g = AssessmentVariables();
    g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
    Calculations::ResetAssessment();
    EXPECT_EQ(stored("SELECT Surname FROM Vadid2020 WHERE DCLNO = 2"), "Second");
    // Record 1 loads with its updated interest, and the typed initials come back in gPERS2.
    ASSERT_TRUE(records::LoadSavedAssessment(1));
    EXPECT_EQ(g.gSurname, "O'Brien");
    EXPECT_EQ(g.gPERS2, "J");
    EXPECT_EQ(g.gINC4A, 45000);
    EXPECT_EQ(g.gAssessmentLoaded, 1);
}

} // namespace
} // namespace rz::testing
