// The file commands reaching real windows through the frame's registry:
// where windows open, an import window whose load gives up, and the frame's
// close sequence.
#include "shell/ui/file_command_windows.h"

#include "engine/redozozav_engine.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/window_registry.h"
#include "shell/shell_variables.h"
#include "shell/file_command_hooks.h"
#include "shell/file_commands.h"
#include "support/qt_printers.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace rz::testing {
namespace {

// The one ordered record of loads, unloads and commits that every test compares whole. It is a
// function-local static, so it outlives each fixture, and SetUp must clear it before each test.
QStringList &journal()
{
    static QStringList lines;
    return lines;
}

// A child window that only writes its load and unload into the journal. With giveUp set, it
// unloads itself from inside its own load.
class Probe : public ChildWindow {
public:
    explicit Probe(bool giveUp = false)
        : giveUp_(giveUp)
    {
        resize(300, 200);
    }

protected:
    void onLoad() override
    {
        journal() << "load " + windowName();
        // Unloading during onLoad is the giving-up path: the journal then holds "load X" straight
        // after "unload X", and the registry is expected to report no loaded window of that name.
        if (giveUp_) unloadMe();
    }
    void onUnload() override { journal() << "unload " + windowName(); }

private:
    bool giveUp_;
};

class FileCommandWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal().clear();
        frame.resize(1000, 800);
        frame.setCentralWidget(area);
        frame.show();
        // The registry is parented to the frame, so it lives as long as the frame. Its windows
        // open inside the MDI area.
        registry = new WindowRegistry(area, &frame);
        // frmDelete is left out on purpose, so the Delete command finds no window to open.
        for (const char *name : {"frmBrowse", "frmRetrieve", "frmSaveFileAs", "frmPersDetails", "frmImport"})
            registry->registerWindow(name, [] { return new Probe; });
        registry->registerWindow("frmImpQYAss", [] { return new Probe(true); });
        InstallFileCommandWindowHooks(*registry);
        // The itemise commit is replaced so that it can be seen in the journal. It also clears
        // gItemiseOpen, as the close sequence needs that flag to drop once the commit is done.
        InstalledFileCommandHooks().commitItemise = [] {
            journal() << "commit itemise";
            g.gItemiseOpen = 0;
        };
        // The assessment hooks, the assessment state and the no-prompt flag are all globals, so
        // each test starts from their reset values.
        SetAssessmentDisplayHooks({});
        Calculations::ResetAssessment();
        gExitNoPrompt = 0;
    }
    void TearDown() override
    {
        // The hooks hold lambdas that write into this file's journal, so they are cleared before
        // the next test runs.
        SetFileCommandHooks({});
        gExitNoPrompt = 0;
    }
    // This reads the window's frame position inside the MDI area. It dereferences without a check,
    // so the window must already be loaded.
    QPoint placeOf(const QString &name) const { return registry->loadedWindow(name)->frameWidget()->pos(); }

    ScriptedDialogs dialogs;
    QMainWindow frame;
    // After setCentralWidget the frame owns the area and deletes it.
    QMdiArea *area = new QMdiArea;
    WindowRegistry *registry = nullptr;
};

TEST_F(FileCommandWindowsTest, CommandsOpenTheirWindowsWhereTheyBelong)
{
    OpenBrowse();
    Retrieve_Click();
    SavefileAs_Click();
    EXPECT_EQ(placeOf("frmBrowse"), QPoint(0, 0));
    // The offsets follow 15 twips to a pixel: 600 / 15 = 40 and 1200 / 15 = 80, stacked under the
    // browse window at (0, 0).
    EXPECT_EQ(placeOf("frmRetrieve"), QPoint(0, 40));    // 600 twips
    EXPECT_EQ(placeOf("frmSaveFileAs"), QPoint(0, 80));  // 1200 twips
    EXPECT_TRUE(registry->loadedWindow("frmRetrieve")->frameWidget()->isVisible());
    // Delete's window is not built yet: nothing happens.
    DelRecord_Click();
    EXPECT_EQ(registry->loadedWindow("frmDelete"), nullptr);
}

TEST_F(FileCommandWindowsTest, ImportWindowThatGivesUpIsNotShown)
{
    OpenSisterImport();
    EXPECT_EQ(journal(), (QStringList{"load frmImpQYAss", "unload frmImpQYAss"}));
    EXPECT_EQ(registry->loadedWindow("frmImpQYAss"), nullptr);
    OpenImportPreviousYear();
    ASSERT_NE(registry->loadedWindow("frmImport"), nullptr);
    EXPECT_EQ(placeOf("frmImport"), QPoint(0, 0));
    EXPECT_TRUE(registry->loadedWindow("frmImport")->frameWidget()->isVisible());
}

TEST_F(FileCommandWindowsTest, NewClosesOpenDataWindowsAndShowsPersonalDetails)
{
    OpenBrowse();
    registry->show("frmImport");
    journal().clear();
    NEW_SUB();
    EXPECT_EQ(registry->loadedWindow("frmBrowse"), nullptr);
    EXPECT_NE(registry->loadedWindow("frmImport"), nullptr); // New leaves the import windows
    ASSERT_NE(registry->loadedWindow("frmPersDetails"), nullptr);
    EXPECT_EQ(placeOf("frmPersDetails"), QPoint(0, 0));
}

TEST_F(FileCommandWindowsTest, CloseCommitsWhileChildrenAreOpenThenAsks)
{
    OpenBrowse();
    g.gItemiseOpen = 1;
    journal().clear();
    // The commit and the unloading of child windows happen before the exit question, so they have
    // already happened even though No keeps the frame.
    dialogs.answer(MsgAnswer::No); // "Are you sure you want to exit ?"
    EXPECT_FALSE(RunFrameCloseSequence(*registry));
    EXPECT_EQ(journal(), (QStringList{"commit itemise", "unload frmBrowse"}));
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"EXIT ?"});
    // The frame stays, without its child windows.
    EXPECT_TRUE(registry->loadedNames().isEmpty());
}

TEST_F(FileCommandWindowsTest, CloseWithoutPromptAsksNothing)
{
    OpenBrowse();
    gExitNoPrompt = 1;
    g.gDataChanged = 1;
    // With gExitNoPrompt set, even changed data brings up no exit or save question.
    EXPECT_TRUE(RunFrameCloseSequence(*registry));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
} // namespace rz::testing
