// The Retrieve window in the frame: the first letters of a surname find a
// record, Next and Previous step through the rest in surname order and
// wrap, and OK opens the one shown.
#include "files/ui/files_frame_fixture.h"

#include "files/ui/frm_retrieve.h"
#include "platform/db/file_maintenance.h"

#include <QLineEdit>
#include <QPushButton>

namespace rz::testing {
namespace {

using files::frmRetrieve;

// Opens Retrieve through its menu item as a user does, and reads the four boxes back in the order
// surname, initials, reference, description.
class RetrieveWindowTest : public FilesFrameTest {
protected:
    frmRetrieve *open()
    {
        // The window can come back null; callers that need it use ASSERT on it themselves, since
        // ASSERT cannot be used here.
        auto *w = openFromMenu<frmRetrieve>("Retrieve", "frmRetrieve");
        EXPECT_NE(w, nullptr);
        return w;
    }
    void search(frmRetrieve *w, const QString &text)
    {
        PageTest::typeInto(w->Text1, text, false);
        // The search needs cmdSearch to be enabled, so it only runs if the typed text has enabled
        // it.
        PageTest::click(w->cmdSearch);
    }
    QStringList shown(frmRetrieve *w)
    {
        return {w->Text1->text(), w->Text2->text(), w->Text3->text(), w->Text4->text()};
    }
};

TEST_F(RetrieveWindowTest, OpensEmptyWithOnlyCancelAndTypingSwitchesSearch)
{
    addFour();
    frmRetrieve *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Retrieve A Saved Assessment");
    // Retrieve opens at twips (0, 600).
    EXPECT_EQ(twipsOf(w), QPoint(0, 600));
    for (QPushButton *b : {w->cmdSearch, w->cmdPrevious, w->cmdNext, w->cmdOk}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w->cmdCancel->isEnabled());
    EXPECT_EQ(PageTest::byCaption<QLineEdit>(w, "Surname                 :"), w->Text1);
    EXPECT_EQ(w->Text1->accessibleName(), "Surname");
    EXPECT_EQ(PageTest::byCaption<QLineEdit>(w, "Title and Initials      :"), w->Text2);
    EXPECT_EQ(w->Text1->maxLength(), 25);
    // Nothing is held open before the first Search.
    EXPECT_FALSE(db::IsInUse(path()));
    // While Retrieve is open, it stays available but BROWSE and toolbar button 2 are disabled.
    EXPECT_TRUE(enabled("Retrieve"));
    EXPECT_FALSE(enabled("BROWSE"));
    EXPECT_FALSE(buttonEnabled(2));

    QTest::keyClicks(w->Text1, "s");
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    // Search depends on the box being non-empty, not non-blank: removing the only letter disables
    // it, but a single space enables it again.
    QTest::keyClick(w->Text1, Qt::Key_Backspace);
    EXPECT_FALSE(w->cmdSearch->isEnabled());
    QTest::keyClick(w->Text1, Qt::Key_Space);
    EXPECT_TRUE(w->cmdSearch->isEnabled());
}

TEST_F(RetrieveWindowTest, FirstLettersInAnyCaseFindAndStepsWrap)
{
    addFour();
    frmRetrieve *w = open();
    // "sM" finds Smith before SMITH because Smith comes first in the order, and gSelDCLNO follows
    // the record shown (1).
    search(w, "sM");
    EXPECT_EQ(shown(w), QStringList({"Smith", "Mr J", "1111111111", "first Smith"}));
    EXPECT_EQ(g.gSelDCLNO, 1);
    for (QPushButton *b : {w->cmdPrevious, w->cmdNext, w->cmdOk}) EXPECT_TRUE(b->isEnabled());
    // After the first Search the database stays in use; it is released only by OK or Cancel.
    EXPECT_TRUE(db::IsInUse(path()));
    shot(w->frameWidget(), "retrieve");

    // Order: adams 2, Brown 3, Smith 1, SMITH 4.
    PageTest::click(w->cmdNext);
    EXPECT_EQ(shown(w)[0], "SMITH");
    EXPECT_EQ(g.gSelDCLNO, 4);
    // Next from SMITH, the last record, wraps round to adams, and Previous goes back again.
    PageTest::click(w->cmdNext);
    EXPECT_EQ(shown(w)[0], "adams");
    PageTest::click(w->cmdPrevious);
    EXPECT_EQ(shown(w)[0], "SMITH");
    EXPECT_EQ(g.gSelDCLNO, 4);
}

TEST_F(RetrieveWindowTest, BlanksOnlyFindTheFirstRecord)
{
    addFour();
    frmRetrieve *w = open();
    // A search made only of blanks matches the first record in surname order.
    search(w, "   ");
    EXPECT_EQ(shown(w)[0], "adams");
}

TEST_F(RetrieveWindowTest, NoMatchIsToldAndTheShownRecordStaysTheOneOkLoads)
{
    addFour();
    frmRetrieve *w = open();
    // Nothing shown yet: the buttons stay off.
    dialogs.answer(MsgAnswer::Ok);
    search(w, "Zulu");
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"NO MATCH COULD BE FOUND ON RECORD !"});
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"No Match !"});
    EXPECT_TRUE(w->Text1->hasFocus());
    EXPECT_FALSE(w->cmdOk->isEnabled());
    EXPECT_FALSE(w->cmdNext->isEnabled());

    search(w, "br");
    EXPECT_EQ(shown(w)[0], "Brown");
    dialogs.answer(MsgAnswer::Ok);
    search(w, "Zz");
    // After a second miss, two messages have been shown in all, and the Brown record and gSelDCLNO
    // 3 are still what is shown.
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(w->Text2->text(), "Dr B");
    EXPECT_EQ(g.gSelDCLNO, 3);
    // The steps go on from Brown, and OK loads what is shown.
    PageTest::click(w->cmdNext);
    EXPECT_EQ(shown(w)[0], "Smith");
    PageTest::click(w->cmdPrevious);
    EXPECT_EQ(shown(w)[0], "Brown");
    // OK closes Retrieve, loads DCLNO 3 into the globals, opens Personal Details, enables BROWSE
    // again and releases the database.
    PageTest::click(w->cmdOk);
    EXPECT_EQ(windows().loadedWindow("frmRetrieve"), nullptr);
    EXPECT_EQ(g.gDCLNO, 3);
    EXPECT_EQ(g.gSurname, "Brown");
    EXPECT_EQ(g.gAssessmentLoaded, 1);
    EXPECT_NE(windows().loadedWindow("frmPersDetails"), nullptr);
    EXPECT_TRUE(enabled("BROWSE"));
    EXPECT_FALSE(db::IsInUse(path()));
}

TEST_F(RetrieveWindowTest, NamesAreFoundAsPeopleSpellThem)
{
    const QStringList names{"Evans", "O'Brien", "Oakes", "Obermeyer", "Ogilvy", "Zulu", "Özil", "émile"};
    for (int n = 0; n < names.size(); ++n) addMain(n + 1, names[n], "Mr A", QString::number(n + 1), "estate");
    frmRetrieve *w = open();
    // Case, the apostrophe and accents are ignored when matching, so "obrien" finds O'Brien (DCLNO
    // 2).
    search(w, "obrien");
    EXPECT_EQ(shown(w)[0], "O'Brien");
    EXPECT_EQ(g.gSelDCLNO, 2);
    // Its neighbours are the names beside it in the word sort.
    PageTest::click(w->cmdPrevious);
    EXPECT_EQ(shown(w)[0], "Obermeyer");
    // The first Next returns to O'Brien and the second reaches Ogilvy, so the order here is
    // Obermeyer, O'Brien, Ogilvy.
    PageTest::click(w->cmdNext);
    PageTest::click(w->cmdNext);
    EXPECT_EQ(shown(w)[0], "Ogilvy");
    search(w, "ozil");
    EXPECT_EQ(shown(w)[0], "Özil");
    search(w, "EMILE");
    EXPECT_EQ(shown(w)[0], "émile");
    // émile sorts as emile, before Evans, so this Next is an ordinary step and no wrap takes
    // place.
    PageTest::click(w->cmdNext);
    EXPECT_EQ(shown(w)[0], "Evans");
}

TEST_F(RetrieveWindowTest, OneRecordKeepsShowingItself)
{
    addMain(7, "Nel", "J", "1", "only");
    frmRetrieve *w = open();
    search(w, "n");
    // With only one record, Next and Previous both wrap back onto the record itself.
    PageTest::click(w->cmdNext);
    EXPECT_EQ(shown(w)[0], "Nel");
    PageTest::click(w->cmdPrevious);
    EXPECT_EQ(shown(w)[0], "Nel");
    EXPECT_EQ(g.gSelDCLNO, 7);
}

TEST_F(RetrieveWindowTest, SearchOnAnEmptyDatabaseOnlyBeeps)
{
    frmRetrieve *w = open();
    search(w, "a");
    // An empty database gives one beep and no message box, unlike the no-match case that has
    // records to search.
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(w->cmdOk->isEnabled());
}

TEST_F(RetrieveWindowTest, LongTextsAreCutToTheirBoxes)
{
    addMain(1, "Abcdefghijklmnopqrstuvwxyz-Long", "Prof Dr Sir", "", "d");
    frmRetrieve *w = open();
    search(w, "a");
    // The surname is cut to the box's 25 characters, and the initials to "Prof Dr " with its
    // trailing blank kept.
    EXPECT_EQ(w->Text1->text(), "Abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(w->Text2->text(), "Prof Dr ");
}

TEST_F(RetrieveWindowTest, CancelChangesNothingAndUnlocks)
{
    addFour();
    g.gSurname = "Mine";
    frmRetrieve *w = open();
    search(w, "b");
    // Cancel leaves the globals as they were, loads nothing, enables BROWSE again and releases the
    // database.
    PageTest::click(w->cmdCancel);
    EXPECT_EQ(windows().loadedWindow("frmRetrieve"), nullptr);
    EXPECT_EQ(g.gSurname, "Mine");
    EXPECT_EQ(g.gAssessmentLoaded, 0);
    EXPECT_TRUE(enabled("BROWSE"));
    EXPECT_FALSE(db::IsInUse(path()));
}

} // namespace
} // namespace rz::testing
