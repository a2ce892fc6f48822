// The full repair of a damaged main database, at start-up and in Backup's
// compaction, cut short at every file step: through the project's file
// seam (a helper program kills itself before or after step N) and at every
// rename, link, unlink and sync the process makes (strace's fault
// injection, which reaches SQLite's own steps too). After each kill the
// next start must find the repaired assessments live, make no empty
// database, ask no disclaimer again and leave one damaged copy and no
// repair work file.
#include "startup_fixture.h"

#include "platform/db/file_maintenance.h"
#include "shell_test_support.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

namespace rz::testing {
namespace {

constexpr int kAssessments = 600;

struct RepairRun {
    const char *name;
    const char *command; // the helper's command: the start-up checks or Backup's compaction
};

std::ostream &operator<<(std::ostream &os, const RepairRun &r)
{
    return os << r.name;
}

class RepairKillTest : public StartupFolderTest, public ::testing::WithParamInterface<RepairRun> {
protected:
    void SetUp() override
    {
        StartupFolderTest::SetUp();
        main = mainDb();
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        ASSERT_EQ(StoreDisclaimerAcceptance(main), "");
        AddAssessments(main, 1, kAssessments);
        ASSERT_GT(DamageLeafPageOf(main, "Vadid2020"), 0);
        repaired = RowsACleanRepairKeeps(main, "Vadid2020");
        ASSERT_GT(repaired, 0);
        ASSERT_LT(repaired, kAssessments);
        asFound = FilesIn(dir.path());
    }

    void restoreFolder() { RestoreFolder(dir.path(), asFound); }

    // 0 completed, 1 refused, -1 killed, 2 did not finish.
    static int finished(QProcess &child)
    {
        if (!child.waitForFinished(120000)) return 2;
        if (child.exitStatus() == QProcess::CrashExit) return -1;
        return child.exitCode();
    }
    int runKilledAtStep(int step)
    {
        QProcess child;
        child.start(DATABASE_SWAP_STEP, {main, GetParam().command, "-", QString::number(step)});
        return finished(child);
    }
    // Killed at the nth call of one of the system calls named (strace counts
    // each on its own).
    int runKilledAtCall(const QString &calls, int n)
    {
        QProcess child;
        child.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                               QString("inject=%1:signal=KILL:when=%2").arg(calls).arg(n), DATABASE_SWAP_STEP, main,
                               GetParam().command, "-", "0"});
        return finished(child);
    }

    // The start the user makes next, in this process.
    void nextStartHasTheRepairedAssessments(const std::string &when)
    {
        dialogs.messages.clear();
        gDisclaimerAccepted = 0;
        ASSERT_TRUE(RunStartupBeforeReset()) << when << ": " << dialogs.messageTexts().join("\n").toStdString();
        EXPECT_EQ(repaired, CountRows(main, "Vadid2020")) << when;
        EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(main)) << when;
        EXPECT_NE(0, gDisclaimerAccepted) << when << ": the disclaimer would be asked again";
        for (const QString &told : dialogs.messageTexts())
            EXPECT_FALSE(told.contains("new, empty database")) << when << ": " << told.toStdString();
        EXPECT_EQ(QStringList{}, db::RepairWorkFiles(main)) << when;
        EXPECT_EQ(1, db::DamagedCopies(main).size()) << when;
        for (const char *work : {"NEWZNVadid2020.Mdb", "ZNVadid2020.bak.new", "ZNVadid2020.Mdb.part"})
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(work))) << when << ": " << work;
    }

    QString main;
    int repaired = 0;
    FolderFiles asFound;
};

TEST_P(RepairKillTest, AKillAtAnyStepOfTheSeamLeavesTheRepairedAssessmentsLive)
{
    int step = 1;
    for (; step < 300; ++step) {
        restoreFolder();
        const int outcome = runKilledAtStep(step);
        ASSERT_TRUE(outcome == 0 || outcome == -1) << "step " << step << ": " << outcome;
        nextStartHasTheRepairedAssessments("killed at step " + std::to_string(step));
        if (HasFailure()) return;
        if (outcome == 0) break;
    }
    EXPECT_GT(step, 8); // the kills reached the repair's steps
    EXPECT_LT(step, 300);
}

// Each group of system calls on its own: the nth call of it kills the
// process, for every n until the run completes.
TEST_P(RepairKillTest, AKillAtAnyRenameLinkUnlinkOrSyncLeavesTheRepairedAssessmentsLive)
{
    if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
    for (const QString calls : {"rename,renameat,renameat2", "link,linkat", "unlink,unlinkat", "fsync,fdatasync"}) {
        int n = 1;
        for (; n < 400; ++n) {
            restoreFolder();
            const int outcome = runKilledAtCall(calls, n);
            ASSERT_TRUE(outcome == 0 || outcome == -1) << calls.toStdString() << " #" << n << ": " << outcome;
            nextStartHasTheRepairedAssessments("killed at " + calls.toStdString() + " #" + std::to_string(n));
            if (HasFailure()) return;
            if (outcome == 0) break;
        }
        EXPECT_GT(n, 1) << calls.toStdString();
        EXPECT_LT(n, 400) << calls.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Repairs, RepairKillTest,
                         ::testing::Values(RepairRun{"AtStart", "startup"}, RepairRun{"InBackup", "backup"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
