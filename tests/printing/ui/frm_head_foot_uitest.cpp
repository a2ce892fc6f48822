// "Header & Footer Setup" driven through its real edits: the change flag,
// the arrays following each keystroke, and the Yes, No and Cancel answers.
#include "printing/ui/frm_head_foot.h"

#include "engine/assessment_variables.h"
#include "platform/db/database.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/window_hooks.h"
#include "printing/header_footer.h"
#include "support/print_fixture.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace rz {
namespace {

HeadFootLines Saved()
{
    HeadFootLines l;
    l.header = {"Smith & Partners", "Tax Practitioners", "", "Pretoria"};
    l.footer = {"Tel 012 345 6789", "", "", "Page footer"};
    return l;
}

class HeadFootWindow : public ::testing::Test {
protected:
    // Order matters here: the header/footer row must exist before WriteHeadFoot stores Saved() in
    // the main database, and LoadHeaderFooter then copies the main database's lines into the print
    // database, so every test starts with both holding Saved().
    void SetUp() override
    {
        dbs.main = folder.path("ZNVadid2020.Mdb");
        dbs.print = folder.printDb();
        // A new main database, as the schema code starts it.
        db::Database::create(dbs.main).close();
        ASSERT_EQ(EnsureHeaderFooterRow(dbs.main), "");
        ASSERT_EQ(WriteHeadFoot(dbs.main, Saved()), "");
        ASSERT_EQ(LoadHeaderFooter(dbs.main, dbs.print), "");
    }

    // Waits until the window is exposed so that focus changes and simulated key clicks reach the
    // line edits.
    std::unique_ptr<frmHeadFoot> open()
    {
        auto w = std::make_unique<frmHeadFoot>(nullptr, dbs);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // A failed read is recorded as a test failure, but the default-built lines are still returned
    // so that the comparison that follows also fails.
    HeadFootLines read(const QString &db)
    {
        HeadFootLines l;
        EXPECT_EQ(ReadHeadFoot(db, &l), "");
        return l;
    }

    // keyClicks inserts at the cursor, so the text is appended to what the edit already holds
    // unless the caller selected it first; " extra" on "Smith & Partners" gives "Smith & Partners
    // extra".
    void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    // Checks the Yes/No/Cancel question that OK raises whenever the window counts as changed.
    void expectQuestion(const MessageRequest &m)
    {
        EXPECT_EQ(m.text, "Changes have been made to the Header/Footer. Do you want to save them. ?");
        EXPECT_EQ(m.title, "Header/Footer Changes !");
        EXPECT_EQ(m.buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(m.icon, MsgIcon::Question);
        EXPECT_EQ(m.defaultButton, 1);
    }

    test::PrintFolder folder;
    HeadFootDatabases dbs;
    // Answers queued with answer() are used one per message in order, and every message shown is
    // recorded in messages.
    ScriptedDialogs dialogs;
};

TEST_F(HeadFootWindow, LooksAsDesigned)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Header & Footer Setup");
    EXPECT_EQ(w->size(), QSize(528, 267));
    const auto *header = w->findChild<QLabel *>("Label1_0");
    const auto *footer = w->findChild<QLabel *>("Label1_1");
    EXPECT_EQ(header->text(), "These four lines will appear on all printouts as a Header.");
    EXPECT_EQ(footer->text(), "These four lines will appear on all printouts as a Footer.");
    EXPECT_EQ(header->buddy(), w->headerEdit(0));
    EXPECT_EQ(footer->buddy(), w->footerEdit(0));
    EXPECT_EQ(w->okButton()->text(), "&OK");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->headerEdit(i)->maxLength(), 60);
        EXPECT_EQ(w->headerEdit(i)->accessibleName(), QString("Header line %1").arg(i + 1));
        EXPECT_EQ(w->footerEdit(i)->accessibleName(), QString("Footer line %1").arg(i + 1));
    }
    // Tab runs down the header lines, the footer lines, then OK.
    QWidget *at = w->headerEdit(0);
    QList<QWidget *> order;
    // At most eight widgets are collected, so the walk stops even if the chain never returns to
    // the first edit; widgets without tab focus, such as the labels, are skipped.
    while (order.size() < 8 && (at = at->nextInFocusChain()) != w->headerEdit(0))
        if (at->focusPolicy() & Qt::TabFocus) order << at;
    EXPECT_EQ(order, (QList<QWidget *>{w->headerEdit(1), w->headerEdit(2), w->headerEdit(3), w->footerEdit(0),
                                        w->footerEdit(1), w->footerEdit(2), w->footerEdit(3), w->okButton()}));
}

TEST_F(HeadFootWindow, OpensOnTheSavedLinesWhateverTheArraysHeld)
{
    HeadFootLines other;
    other.header[0] = "unsaved";
    // The arrays are deliberately loaded with different lines before opening, to show that the
    // window reloads from the database and resets the arrays to match.
    SetHeadFootArrays(other);
    auto w = open();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->headerEdit(i)->text(), Saved().header[i]);
        EXPECT_EQ(w->footerEdit(i)->text(), Saved().footer[i]);
    }
    EXPECT_EQ(HeadFootArrays(), Saved());
    EXPECT_FALSE(w->isChanged());
}

TEST_F(HeadFootWindow, OkWithoutTypingClosesWithoutAQuestion)
{
    auto w = open();
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(read(dbs.print), Saved());
}

TEST_F(HeadFootWindow, TypingAndDeletingStillCountsAsAChangeAndCancelKeepsEditing)
{
    auto w = open();
    typeInto(w->footerEdit(1), "x");
    // The text is back to its saved value, yet the window still counts as changed: the flag tracks
    // edits, not a comparison with the stored lines.
    QTest::keyClick(w->footerEdit(1), Qt::Key_Backspace);
    EXPECT_TRUE(w->isChanged());
    typeInto(w->headerEdit(2), "Branch");
    // Two answers are queued because OK is clicked twice below and each click asks once.
    dialogs.answer(MsgAnswer::Cancel).answer(MsgAnswer::Cancel);
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1);
    expectQuestion(dialogs.messages[0]);
    EXPECT_TRUE(w->isVisible());
    // After Cancel the window stays open and puts focus back on the first header line.
    EXPECT_TRUE(w->headerEdit(0)->hasFocus());
    EXPECT_EQ(w->headerEdit(2)->text(), "Branch");
    // The global array already holds the typed text even though neither table has been written.
    EXPECT_EQ(rz::g.gHeaderLines[2].toString(), "Branch");
    EXPECT_TRUE(w->isChanged());
    // OK again asks again.
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.size(), 2);
    // After two Cancels neither database holds the edit.
    EXPECT_EQ(read(dbs.main), Saved());
    EXPECT_EQ(read(dbs.print), Saved());
}

TEST_F(HeadFootWindow, ArraysFollowEveryKeystrokeButTablesWaitForOk)
{
    auto w = open();
    // Selecting first makes the typing replace "Smith & Partners" instead of appending to it.
    w->headerEdit(0)->selectAll();
    typeInto(w->headerEdit(0), "Jones");
    EXPECT_EQ(rz::g.gHeaderLines[0].toString(), "Jones");
    typeInto(w->footerEdit(3), "!");
    EXPECT_EQ(rz::g.gFooterLines[3].toString(), "Page footer!");
    EXPECT_EQ(read(dbs.print), Saved());
}

TEST_F(HeadFootWindow, YesSavesInBothDatabasesAndCloses)
{
    auto w = open();
    w->headerEdit(0)->selectAll();
    typeInto(w->headerEdit(0), "Jones Inc");
    w->footerEdit(0)->selectAll();
    QTest::keyClick(w->footerEdit(0), Qt::Key_Delete); // an emptied line is stored as empty text
    dialogs.answer(MsgAnswer::Yes);
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1);
    expectQuestion(dialogs.messages[0]);
    HeadFootLines expected = Saved();
    expected.header[0] = "Jones Inc";
    expected.footer[0] = "";
    EXPECT_EQ(read(dbs.main), expected);
    EXPECT_EQ(read(dbs.print), expected);
    EXPECT_EQ(HeadFootArrays(), expected);
    EXPECT_FALSE(w->isVisible());
    // Saving must leave the busy state cleared.
    EXPECT_FALSE(IsBusy());
    // The next start-up keeps them.
    ASSERT_EQ(LoadHeaderFooter(dbs.main, dbs.print), "");
    EXPECT_EQ(read(dbs.print), expected);
}

TEST_F(HeadFootWindow, NoPassesTheLinesToPrintoutsOnlyAndWarns)
{
    auto w = open();
    typeInto(w->headerEdit(2), "For this run");
    // The second answer dismisses the warning that follows No.
    dialogs.answer(MsgAnswer::No).answer(MsgAnswer::Ok);
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 2);
    expectQuestion(dialogs.messages[0]);
    EXPECT_EQ(dialogs.messages[1].text,
              "WARNING CHANGES HAVE NOT BEEN SAVED BUT WILL STILL APPEAR ON PRINTOUTS UNTIL PROGRAMME IS EXITED ! ");
    EXPECT_EQ(dialogs.messages[1].title, "WARNING CHANGES");
    EXPECT_EQ(dialogs.messages[1].icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs.messages[1].buttons, MsgButtons::Ok);
    HeadFootLines edited = Saved();
    edited.header[2] = "For this run";
    EXPECT_EQ(read(dbs.print), edited);
    EXPECT_EQ(read(dbs.main), Saved());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(IsBusy());
    // Reopening shows the saved lines; the next start-up restores them for printouts.
    auto again = open();
    EXPECT_EQ(again->headerEdit(2)->text(), "");
    ASSERT_EQ(LoadHeaderFooter(dbs.main, dbs.print), "");
    // Because main was never written, a restart puts the saved lines back into the print database.
    EXPECT_EQ(read(dbs.print), Saved());
}

TEST_F(HeadFootWindow, CloseBoxClosesWithoutAQuestionAndWritesNothing)
{
    auto w = open();
    typeInto(w->headerEdit(0), " extra");
    // Closing the window directly skips the OK path, so there is no question and neither table is
    // touched.
    w->close();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(read(dbs.print), Saved());
    auto again = open();
    EXPECT_EQ(again->headerEdit(0)->text(), "Smith & Partners");
}

TEST_F(HeadFootWindow, EditsTakeNoMoreThanSixtyCharacters)
{
    auto w = open();
    w->headerEdit(1)->clear();
    // Seventy characters are typed, but maxLength drops the last ten, and the array receives the
    // same sixty.
    typeInto(w->headerEdit(1), QString(70, 'a'));
    EXPECT_EQ(w->headerEdit(1)->text(), QString(60, 'a'));
    EXPECT_EQ(rz::g.gHeaderLines[1].toString(), QString(60, 'a'));
}

TEST_F(HeadFootWindow, FailedSaveKeepsTheWindowOpenAndSaysWhy)
{
    auto w = open();
    typeInto(w->headerEdit(3), " North");
    // Removing the print database makes the second write fail after the main database has been
    // written.
    QFile::remove(dbs.print);
    // Yes answers the question; Ok dismisses the error message that explains the failure.
    dialogs.answer(MsgAnswer::Yes).answer(MsgAnswer::Ok);
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].title, "Header & Footer Not Saved");
    EXPECT_TRUE(dialogs.messages[1].text.contains("only after the program is started again"));
    EXPECT_TRUE(w->isVisible());
    // The edit is kept so that the user can retry.
    EXPECT_EQ(w->headerEdit(3)->text(), "Pretoria North");
    EXPECT_FALSE(IsBusy());
    EXPECT_EQ(read(dbs.main).header[3], "Pretoria North"); // the main database was written first
}

} // namespace
} // namespace rz
