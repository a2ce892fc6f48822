// The intermediary setup window driven as a user drives it: typing, OK,
// Cancel on the confirmation, the close box, and where it opens.
#include "shell/ui/frm_vh_intermediary_setup.h"

#include "engine/assessment_variables.h"
#include "platform/db/database.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/window_registry.h"
#include "shell/file_command_hooks.h"
#include "shell/intermediary_setup.h"
#include "shell/ui/file_command_windows.h"
#include "support/qt_printers.h"
#include "shell/shell_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rz::testing {
namespace {

// Builds a bare main window with an MDI area and a registry holding only the shell file windows,
// without the full frame.
class IntermediaryWindowTest : public ::testing::Test {
protected:
    // The main database goes inside the temporary directory, so each test starts with an empty
    // intermediary table.
    void SetUp() override
    {
        g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        CreateSmallMainDatabase(g.gMainDbPath, 0);
        setVariables("", "", "");
        frame.resize(900, 700);
        // setCentralWidget takes ownership of the area, which is destroyed with the frame.
        frame.setCentralWidget(area);
        frame.show();
        // The registry is parented to the frame, so Qt deletes it when the frame is destroyed.
        registry = new WindowRegistry(area, &frame);
        RegisterShellFileWindows(*registry);
        InstallFileCommandWindowHooks(*registry);
    }
    // The intermediary details are globals and the hooks are process-wide, so both are cleared to
    // keep tests apart.
    void TearDown() override
    {
        SetFileCommandHooks({});
        setVariables("", "", "");
    }
    static void setVariables(const QString &initials, const QString &surname, const QString &code)
    {
        gIntermediaryInitials = initials;
        gIntermediarySurname = surname;
        gIntermediaryCode = code;
    }
    // Writes the given values through the same routine the window's OK uses. The assert requires
    // an empty string back, which the test treats as success.
    void storeRow(const QString &initials, const QString &surname, const QString &code)
    {
        setVariables(initials, surname, code);
        ASSERT_EQ(StoreIntermediaryDetails(), "");
    }
    // Goes through the shell's show routine, which loads the window if needed. get then returns it
    // as its concrete type.
    frmVHIntermediarySetup *open()
    {
        ShowIntermediarySetup(*registry);
        return registry->get<frmVHIntermediarySetup>(frmVHIntermediarySetup::kName);
    }
    // Only looks up a loaded window and never loads one, so it yields null once the window has
    // unloaded.
    frmVHIntermediarySetup *loaded() const
    {
        return qobject_cast<frmVHIntermediarySetup *>(registry->loadedWindow(frmVHIntermediarySetup::kName));
    }
    int storedRowCount() const { return CountRows(g.gMainDbPath, "VHIntermediarySetup"); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QMainWindow frame;
    QMdiArea *area = new QMdiArea;
    WindowRegistry *registry = nullptr;
};

// The window must read the stored row when it opens rather than trust the globals. Pressing OK
// then rewrites that single row and puts the values back in the globals.
TEST_F(IntermediaryWindowTest, OpensWithTheStoredRowNotWithStaleVariables)
{
    storeRow("JP", "Botha", "INT123");
    setVariables("", "", ""); // as when start-up did not read the row
    frmVHIntermediarySetup *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Text1->text(), "JP");
    EXPECT_EQ(w->Text2->text(), "Botha");
    EXPECT_EQ(w->Text3->text(), "INT123");
    dialogs.answer(MsgAnswer::Ok);
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    EXPECT_EQ(storedRowCount(), 1);
    EXPECT_EQ(gIntermediarySurname, "Botha");
}

// Each keystroke updates the matching global at once, before OK is pressed. OK shows one OK/Cancel
// question, and answering OK stores the row and unloads the window.
TEST_F(IntermediaryWindowTest, TypedDetailsAreStoredInOneRowOnOk)
{
    frmVHIntermediarySetup *w = open();
    QTest::keyClicks(w->Text1, "AB");
    QTest::keyClicks(w->Text2, "Smith");
    QTest::keyClicks(w->Text3, "C-1");
    EXPECT_EQ(gIntermediaryInitials, "AB");
    EXPECT_EQ(gIntermediarySurname, "Smith");
    EXPECT_EQ(gIntermediaryCode, "C-1");
    dialogs.answer(MsgAnswer::Ok);
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Changes will now be saved!");
    EXPECT_EQ(dialogs.messages[0].title, "Intermediary Setup !");
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(loaded(), nullptr);
    EXPECT_EQ(storedRowCount(), 1);

    // A second OK with other values edits the same row.
    w = open();
    // The reopened window still holds "AB" and "Smith" from the globals. Selecting all first makes
    // "Jones" replace the surname rather than add to it.
    w->Text2->selectAll();
    QTest::keyClicks(w->Text2, "Jones");
    dialogs.answer(MsgAnswer::Ok);
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    EXPECT_EQ(storedRowCount(), 1);
    // Clearing the globals and loading again proves the values came from the database, not from
    // memory.
    setVariables("", "", "");
    ASSERT_EQ(LoadIntermediaryDetails(), StoredIntermediary::Loaded);
    EXPECT_EQ(gIntermediaryInitials, "AB");
    EXPECT_EQ(gIntermediarySurname, "Jones");
}

// Cancel on the question keeps the window loaded and unsaved. Focus goes back to the initials box.
TEST_F(IntermediaryWindowTest, CancelOnTheConfirmationStoresNothingAndReturnsToTheInitials)
{
    frmVHIntermediarySetup *w = open();
    QTest::keyClicks(w->Text3, "C-1");
    dialogs.answer(MsgAnswer::Cancel);
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    EXPECT_EQ(loaded(), w);
    EXPECT_EQ(storedRowCount(), 0);
    // Any of three ways of asking for focus counts, so the check holds whether or not the window
    // is the active one.
    EXPECT_TRUE(w->Text1->hasFocus() || QApplication::focusWidget() == w->Text1 || w->focusWidget() == w->Text1);
}

// The close box unloads the window without a question and without a row. Because typing already
// wrote the global, reopening shows "Smith" again.
TEST_F(IntermediaryWindowTest, CloseBoxStoresNothingButTheTypedTextComesBack)
{
    frmVHIntermediarySetup *w = open();
    QTest::keyClicks(w->Text2, "Smith");
    w->subWindow()->close();
    EXPECT_EQ(loaded(), nullptr);
    EXPECT_EQ(storedRowCount(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    w = open();
    EXPECT_EQ(w->Text2->text(), "Smith");
}

TEST_F(IntermediaryWindowTest, LayoutLimitsAndCaptions)
{
    frmVHIntermediarySetup *w = open();
    EXPECT_EQ(w->windowTitle(), "Varnholt Intermediary Setup");
    // The limits are 20 characters for initials, 50 for surname and 15 for code.
    EXPECT_EQ(w->Text1->maxLength(), 20);
    EXPECT_EQ(w->Text2->maxLength(), 50);
    EXPECT_EQ(w->Text3->maxLength(), 15);
    EXPECT_EQ(w->cmdOk->text(), "&OK");
    // Each of the three edit boxes must have a label buddied to it, so its mnemonic moves focus
    // there.
    int buddies = 0;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->buddy()) ++buddies;
    EXPECT_EQ(buddies, 3);
    EXPECT_FALSE(w->subWindow()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Placement example: in the 900-pixel-wide frame, a 300-pixel window sits at x = (900 - 300) / 2 =
// 300. Its top is a quarter of the spare height down.
TEST_F(IntermediaryWindowTest, OpensCentredAcrossAndAQuarterDown)
{
    frmVHIntermediarySetup *w = open();
    QWidget *sub = w->frameWidget();
    EXPECT_EQ(sub->x(), (frame.width() - sub->width()) / 2);
    EXPECT_EQ(sub->y(), (frame.height() - sub->height()) / 4);
    EXPECT_TRUE(sub->isVisible());
}

// An OK answer is queued for the scripted dialogs before the start-up routine runs. With no stored
// row, start-up must leave the window loaded, shown and empty.
TEST_F(IntermediaryWindowTest, StartUpOpensTheWindowWhenNothingIsStored)
{
    dialogs.answer(MsgAnswer::Ok);
    VH_Intermediary_Setup();
    ASSERT_NE(loaded(), nullptr);
    EXPECT_TRUE(loaded()->frameWidget()->isVisible());
    EXPECT_EQ(loaded()->Text1->text(), "");
}

} // namespace
} // namespace rz::testing
