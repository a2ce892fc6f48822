// Backup, Re-sort and Restore killed at every file step: a helper program
// runs the command and kills itself just before or just after step N, for
// every N until the command completes; and each refused (EIO, ENOSPC) at
// every rename, link, unlink, sync and change of owner or mode the process
// makes (strace's fault injection). After each the main database
// must be whole and hold every assessment, a database that is a link must
// still be one, and the same command run again must complete.
#include "platform/db/file_maintenance.h"
#include "shell_test_support.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace rz::testing {
namespace {

struct KilledCommand {
    const char *name;
    const char *command;
    bool linked = false; // the database is a link to a file in another folder
};

std::ostream &operator<<(std::ostream &os, const KilledCommand &c)
{
    return os << c.name;
}

class SwapKillTest : public ::testing::TestWithParam<KilledCommand> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
        main = dir.filePath("program/ZNVadid2020.Mdb");
        linkedTo = dir.filePath("shared/ZNVadid2020.Mdb");
        source = dir.filePath("source.mdb");
    }
    // A fresh main database of 3 assessments (and a source of 5 to restore).
    void freshFiles()
    {
        for (const char *folder : {"program", "shared"}) {
            QDir d(dir.filePath(folder));
            for (const QString &f : d.entryList(QDir::Files | QDir::System | QDir::Hidden)) ASSERT_TRUE(d.remove(f));
        }
        QFile::remove(source);
        CreateSmallMainDatabase(GetParam().linked ? linkedTo : main, 3);
        if (GetParam().linked) {
            ASSERT_TRUE(QFile::link(linkedTo, main));
        }
        CreateSmallMainDatabase(source, 5);
    }
    // 0 completed, 1 failed, -1 killed.
    int runKilledAt(int step, const QStringList &wrapper = {})
    {
        QProcess child;
        QStringList arguments{main, GetParam().command, source, QString::number(step)};
        QString program = DATABASE_SWAP_STEP;
        if (!wrapper.isEmpty()) {
            arguments = wrapper.mid(1) + QStringList{program} + arguments;
            program = wrapper.first();
        }
        child.start(program, arguments);
        if (!child.waitForFinished(60000)) return 2;
        if (child.exitStatus() == QProcess::CrashExit || child.exitCode() == 128 + 9) return -1;
        return child.exitCode();
    }
    // The assessments the main database holds, or -1 when it is not whole
    // (or no longer the link it was).
    int assessmentsInMain() const
    {
        if (!QFileInfo(main).isFile()) return -1;
        if (QFileInfo(main).isSymLink() != GetParam().linked) return -1;
        if (db::IntegrityCheck(main) != QStringList{"ok"}) return -1;
        return CountRows(main, "Vadid2020");
    }
    // How many of these system calls an unhindered run makes.
    int callsMade(const QString &calls)
    {
        QTemporaryFile log;
        if (!log.open()) return 0;
        freshFiles();
        runKilledAt(0, {"strace", "-f", "-qq", "-o", log.fileName(), "-e", "trace=" + calls});
        int n = 0;
        for (const QByteArray &line : log.readAll().split('\n'))
            if (line.contains('(') && !line.contains("resumed>")) ++n;
        return n;
    }
    // The backup kept, when there is one, is a file of its own, never a
    // second name of the database.
    void backupIsAFileOfItsOwn(const std::string &when) const
    {
        const QByteArray backup = QFile::encodeName(dir.filePath("program/ZNVadid2020.bak"));
        struct stat b {}, m {};
        if (::lstat(backup.constData(), &b) != 0) return;
        ASSERT_EQ(0, ::stat(QFile::encodeName(main).constData(), &m));
        EXPECT_TRUE(S_ISREG(b.st_mode)) << when;
        EXPECT_FALSE(b.st_dev == m.st_dev && b.st_ino == m.st_ino) << when;
    }

    QTemporaryDir dir;
    QString main, linkedTo, source;
};

TEST_P(SwapKillTest, EveryKillLeavesAWholeMainDatabaseAndTheCommandRunsAgain)
{
    const bool restore = QByteArray(GetParam().command) == "restore";
    int step = 1;
    for (; step < 200; ++step) {
        freshFiles();
        const int outcome = runKilledAt(step);
        ASSERT_NE(outcome, 2) << "step " << step;
        ASSERT_NE(outcome, 1) << "step " << step;
        const int rows = assessmentsInMain();
        if (restore) EXPECT_TRUE(rows == 3 || rows == 5) << "killed at step " << step << ": " << rows;
        else EXPECT_EQ(rows, 3) << "killed at step " << step;
        // The program goes on: the same command, not killed, completes.
        ASSERT_EQ(runKilledAt(0), 0) << "after a kill at step " << step;
        EXPECT_EQ(assessmentsInMain(), restore ? 5 : 3) << "after a kill at step " << step;
        if (outcome == 0) break;
    }
    EXPECT_GT(step, 4); // the kills did reach the swap's steps
    EXPECT_LT(step, 200);
}

TEST_P(SwapKillTest, EveryRefusedFileStepLeavesAWholeMainDatabaseAndTheCommandRunsAgain)
{
    if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
    const bool restore = QByteArray(GetParam().command) == "restore";
    int refused = 0;
    for (const QString calls : {"rename,renameat,renameat2", "link,linkat", "unlink,unlinkat", "fsync,fdatasync",
                                "chown,fchownat,fchown,chmod,fchmodat,fchmod"}) {
        // Restore removes nothing, for one.
        const int made = callsMade(calls);
        refused += made;
        for (const char *error : {"EIO", "ENOSPC"}) {
            for (int n = 1; n <= made; ++n) {
                const std::string when = calls.toStdString() + " #" + std::to_string(n) + " " + error;
                freshFiles();
                const int outcome = runKilledAt(
                    0, {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                        QString("inject=%1:error=%2:when=%3").arg(calls, error).arg(n)});
                ASSERT_TRUE(outcome == 0 || outcome == 1) << when << ": " << outcome;
                const int rows = assessmentsInMain();
                if (restore) EXPECT_TRUE(rows == 3 || rows == 5) << when << ": " << rows;
                else EXPECT_EQ(rows, 3) << when;
                backupIsAFileOfItsOwn(when);
                ASSERT_EQ(runKilledAt(0), 0) << "after " << when;
                EXPECT_EQ(assessmentsInMain(), restore ? 5 : 3) << "after " << when;
                backupIsAFileOfItsOwn("after " + when);
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_GT(refused, 6);
}

INSTANTIATE_TEST_SUITE_P(Commands, SwapKillTest,
                         ::testing::Values(KilledCommand{"Backup", "backup"}, KilledCommand{"Resort", "resort"},
                                           KilledCommand{"Restore", "restore"},
                                           KilledCommand{"LinkedBackup", "backup", true},
                                           KilledCommand{"LinkedResort", "resort", true},
                                           KilledCommand{"LinkedRestore", "restore", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
