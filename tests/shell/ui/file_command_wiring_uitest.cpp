// The file commands in the real frame: its menu items and toolbar run them,
// and closing the frame asks the exit and save questions.
#include "shell/ui/file_command_windows.h"

#include "app/window_catalogue.h"
#include "engine/schema/make_new_db.h"
#include "platform/ui/window_registry.h"
#include "shell/backup_restore.h"
#include "shell/file_command_hooks.h"
#include "shell/file_commands.h"
#include "shell/intermediary_setup.h"
#include "shell/ui/frm_vh_intermediary_setup.h"
#include "frame_fixture.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiSubWindow>

namespace rz::testing {
namespace {

// Each test gets a fresh main database in the temporary folder. The file commands are then
// installed and availability is refreshed, so the menu and toolbar states reflect the installed
// commands.
class FileCommandFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
        g.gMainDbPath = dir.filePath("ZNVadid2020.Mdb");
        // MAKENEWDB reports success as 0.
        ASSERT_EQ(MAKENEWDB(g.gMainDbPath), 0);
        InstallFileCommands(*frame);
        frame->refreshAvailability();
    }
    void TearDown() override
    {
        SetFileCommandHooks({});
        // The intermediary setup globals persist across tests, so they are emptied before the base
        // fixture tears down.
        gIntermediaryInitials.clear();
        gIntermediarySurname.clear();
        gIntermediaryCode.clear();
        FrameTest::TearDown();
    }
};

TEST_F(FileCommandFrameTest, FileMenuItemsAreAvailable)
{
    for (const char *name : {"New", "Save", "ResortData", "mnuBackup", "mnuRestore", "VHIntermediarySetup"})
        EXPECT_TRUE(frame->item(name)->isEnabled()) << name;
    EXPECT_TRUE(frame->toolbarButton("new")->isEnabled());
    EXPECT_TRUE(frame->toolbarButton("save")->isEnabled());
}

// An item whose routine is installed but whose window is not built would
// ask the save question and then open nothing: it stays grey until the
// window is there too.
struct WindowItemCase {
    // The name of the menu item that is looked up in the frame.
    const char *item;
    // The window name that the item needs registered before it turns on.
    const char *window;
};
std::ostream &operator<<(std::ostream &os, const WindowItemCase &c)
{
    return os << c.item;
}

// A frame whose windows are not built yet: only the file commands stand.
class BareFileCommandFrameTest : public FileCommandFrameTest {
protected:
    void SetUp() override
    {
        // The catalogue is emptied before the base SetUp builds the frame, so the frame starts
        // with no windows. TearDown restores the full catalogue only after the base teardown.
        SetWindowCatalogue({});
        ASSERT_NO_FATAL_FAILURE(FileCommandFrameTest::SetUp());
    }
    void TearDown() override
    {
        FileCommandFrameTest::TearDown();
        InstallWindowCatalogue();
    }
};

class FileWindowItemTest : public BareFileCommandFrameTest, public ::testing::WithParamInterface<WindowItemCase> {};

TEST_P(FileWindowItemTest, GreyUntilItsWindowIsRegistered)
{
    const WindowItemCase c = GetParam();
    QAction *item = frame->item(QString::fromLatin1(c.item));
    EXPECT_FALSE(item->isEnabled());
    // Changed data would make any live command ask the save question first. An empty message list
    // therefore proves the grey item did nothing at all.
    g.gDataChanged = 1;
    item->trigger(); // a grey item does nothing, not even the save question
    EXPECT_TRUE(dialogs.messages.isEmpty());

    registerProbe(QString::fromLatin1(c.window));
    // Registering the window is enough to turn the item on, with no further refresh call.
    EXPECT_TRUE(item->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(FileWindows, FileWindowItemTest,
                         ::testing::Values(WindowItemCase{"BROWSE", "frmBrowse"},
                                           WindowItemCase{"Retrieve", "frmRetrieve"},
                                           WindowItemCase{"SavefileAs", "frmSaveFileAs"},
                                           WindowItemCase{"DelRecord", "frmDelete"},
                                           WindowItemCase{"mnuImport", "frmImport"},
                                           WindowItemCase{"mnuImpQYAss", "frmImpQYAss"}));

TEST_F(BareFileCommandFrameTest, BrowseButtonFollowsTheBrowseWindow)
{
    EXPECT_FALSE(frame->toolbarButton("browse")->isEnabled());
    registerProbe("frmBrowse");
    EXPECT_TRUE(frame->toolbarButton("browse")->isEnabled());
}

TEST_F(FileCommandFrameTest, ResortFromTheMenuCompactsTheMainDatabase)
{
    frame->item("ResortData")->trigger();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kResortCompletedMessage});
    // Resort leaves a backup beside the main database with the extension swapped: ZNVadid2020.Mdb
    // gives ZNVadid2020.bak.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ZNVadid2020.bak")));
}

TEST_F(FileCommandFrameTest, NewFromTheToolbarStartsAFreshAssessment)
{
    g.gSurname = "Smith";
    g.gDataChanged = 1;
    // Answering No to "NEW ?" discards the changes and goes ahead, so the surname is cleared and
    // gDataChanged drops to 0.
    dialogs.answer(MsgAnswer::No);
    frame->toolbarButton("new")->trigger();
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"NEW ?"});
    EXPECT_EQ(g.gSurname, "");
    EXPECT_EQ(g.gDataChanged, 0);
}

TEST_F(FileCommandFrameTest, NewMenuItemShowsTheSummaryPanelEvenAfterCancel)
{
    g.gSurname = "Smith";
    g.gDataChanged = 1;
    ChildWindow *panel = windows().window("frmAutoSummary");
    panel->frameWidget()->hide();
    // Cancel keeps the current data (the surname stays Smith), yet the summary panel is still
    // shown again.
    dialogs.answer(MsgAnswer::Cancel);
    frame->item("New")->trigger();
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"NEW ?"});
    EXPECT_EQ(g.gSurname, "Smith");
    EXPECT_TRUE(panel->frameWidget()->isVisible());
}

TEST_F(FileCommandFrameTest, IntermediaryItemOpensTheSetupWindow)
{
    frame->item("VHIntermediarySetup")->trigger();
    ChildWindow *w = windows().loadedWindow(frmVHIntermediarySetup::kName);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->frameWidget()->isVisible());
}

TEST_F(FileCommandFrameTest, ClosingAsksToExitAndStaysOpenOnNo)
{
    dialogs.answer(MsgAnswer::No);
    // No keeps the frame open. A second close answered Yes lets it go.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"EXIT ?"});
    dialogs.answer(MsgAnswer::Yes);
    EXPECT_TRUE(frame->close());
}

TEST_F(FileCommandFrameTest, ClosingWithUnsavedChangesKeepsTheFrameWhenTheSaveFails)
{
    g.gDataChanged = 1;
    // gSaveDone is set to show that a save made before this close is not enough when the data has
    // changed since.
    g.gSaveDone = 1; // an earlier save does not count
    InstalledFileCommandHooks().saveNew = [] { return false; };
    // The first Yes answers "EXIT ?" and the second answers "CLOSE ?" by asking to save. Because
    // the save then fails, close returns false.
    dialogs.answer(MsgAnswer::Yes).answer(MsgAnswer::Yes);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogs.messageTitles(), (QStringList{"EXIT ?", "CLOSE ?"}));
}

} // namespace
} // namespace rz::testing
