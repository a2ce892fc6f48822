// The database side of start-up on a worker thread: the same steps and
// results as on the frame's thread, each half's questions answered on the
// thread that serves them, a failed first half ending the road, and no
// database left open.
#include "startup_fixture.h"

#include "platform/db/file_maintenance.h"
#include "shell/background_startup_road.h"

#include <QDir>

namespace rz::testing {
namespace {

using BackgroundStartupRoadTest = StartupFolderTest;

TEST_F(BackgroundStartupRoadTest, BothHalvesRunOnTheWorkerWithTheResultsOfTheRoad)
{
    g.gSaveDone = 1;
    g.gAssessmentSaved = 1;
    {
        BackgroundStartupRoad road;
        EXPECT_EQ(dir.filePath("ZNVadid2020.Mdb"), g.gMainDbPath) << "the paths are set before the worker starts";
        EXPECT_EQ(dir.filePath("CRYSPRIN.mdb"), g.gPrintDbPath);
        ASSERT_TRUE(road.finishBeforeReset());
        ASSERT_TRUE(road.finishAfterReset());
    }
    EXPECT_TRUE(QFile::exists(mainDb()));
    EXPECT_EQ(3, firstRow(mainDb(), "DefInvOpt", "UpDateDB").toInt());
    EXPECT_EQ(120, gStoredVerNum);
    EXPECT_EQ(0, gDisclaimerAccepted);
    EXPECT_EQ(0, g.gSaveDone);
    EXPECT_EQ(0, g.gAssessmentSaved);
    EXPECT_EQ(std::optional<bool>(true), gViewAbout);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("\n").toStdString();
    for (const QString &file : {mainDb(), g.gPrintDbPath, g.gSettingsDbPath})
        EXPECT_FALSE(db::IsHeldByThisProgram(file)) << file.toStdString();
}

TEST_F(BackgroundStartupRoadTest, AFailedFirstHalfEndsTheRoadWithItsMessageAndRunsNothingAfter)
{
    // A folder where the main database should be: the steps refuse it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("ZNVadid2020.Mdb"));
    ASSERT_TRUE(QFile::remove(dir.filePath("SETTINGS.Mdb")));
    BackgroundStartupRoad road;
    EXPECT_FALSE(road.finishBeforeReset());
    EXPECT_FALSE(road.finishAfterReset());
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(QString(kStartupFailureTitle), dialogs.messages[0].title);
    EXPECT_TRUE(dialogs.messages[0].text.contains("ZNVadid2020.Mdb"));
    EXPECT_FALSE(dialogs.messages[0].text.contains("SETTINGS.Mdb")) << "the steps after the reset must not run";
}

TEST_F(BackgroundStartupRoadTest, EachHalfsQuestionsComeOnlyWhenThatHalfIsServed)
{
    // The options row goes (said before the reset); the settings database
    // goes (said after it).
    {
        BackgroundStartupRoad road;
        ASSERT_TRUE(road.finishAfterReset());
    }
    run(mainDb(), "DELETE FROM DefInvOpt");
    ASSERT_TRUE(QFile::remove(dir.filePath("SETTINGS.Mdb")));
    dialogs.messages.clear();
    BackgroundStartupRoad road;
    EXPECT_TRUE(road.finishBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size()) << "the question after the reset must wait for its half";
    EXPECT_TRUE(dialogs.messages[0].text.contains("options row"));
    EXPECT_TRUE(road.finishAfterReset());
    ASSERT_EQ(2, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages[1].text.contains("SETTINGS.Mdb"));
}

} // namespace
} // namespace rz::testing
