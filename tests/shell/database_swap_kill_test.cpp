// Backup, Re-sort and Restore killed at every file step: a helper program
// runs the command and kills itself just before or just after step N, for
// every N until the command completes; and each refused (EIO, ENOSPC) at
// every rename, link, unlink, sync and change of owner or mode the process
// makes (strace's fault injection). After each the main database
// must be whole and hold every assessment, a database that is a link must
// still be one, and the same command run again must complete.
#include "platform/db/file_maintenance.h"
#include "shell/database_file_swap.h"
#include "shell_test_support.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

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
    // 0 completed, 1 failed, -1 killed; what it said in `told`.
    int runKilledAt(int step, const QStringList &wrapper = {}, QStringList *told = nullptr,
                    const QByteArray &command = {})
    {
        QProcess child;
        QStringList arguments{main, command.isEmpty() ? GetParam().command : command.constData(), source,
                              QString::number(step)};
        QString program = DATABASE_SWAP_STEP;
        if (!wrapper.isEmpty()) {
            arguments = wrapper.mid(1) + QStringList{program} + arguments;
            program = wrapper.first();
        }
        child.start(program, arguments);
        if (!child.waitForFinished(60000)) return 2;
        if (told)
            for (const QString &text : QString::fromLocal8Bit(child.readAllStandardOutput()).split("\n\f\n"))
                if (!text.isEmpty()) *told << text;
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

// The shipped databases a start needs beside the main database.
void CopyShippedDatabases(const QString &folder)
{
    for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb"})
        ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), QDir(folder).filePath(name))) << name;
}

// A start after a kill at any step of the swap (with or without an older
// backup) never goes on with the backup as a second name of the database,
// which every save would change too.
TEST_P(SwapKillTest, AfterAKillAtAnyStepTheNextStartLeavesTheBackupAFileOfItsOwn)
{
    const bool restore = QByteArray(GetParam().command) == "restore";
    for (const bool olderBackup : {false, true}) {
        int step = 1;
        for (; step < 200; ++step) {
            const std::string when =
                "killed at step " + std::to_string(step) + (olderBackup ? " with an older backup" : "");
            freshFiles();
            CopyShippedDatabases(dir.filePath("program"));
            if (olderBackup) {
                ASSERT_TRUE(QFile::copy(main, dir.filePath("program/ZNVadid2020.bak")));
            }
            const int outcome = runKilledAt(step);
            QStringList told;
            ASSERT_EQ(0, runKilledAt(0, {}, &told, "startup")) << when << ": " << told.join("\n").toStdString();
            backupIsAFileOfItsOwn(when);
            const int rows = assessmentsInMain();
            if (restore) EXPECT_TRUE(rows == 3 || rows == 5) << when << ": " << rows;
            else EXPECT_EQ(rows, 3) << when;
            if (HasFailure() || outcome == 0) break;
        }
        EXPECT_GT(step, 4);
        EXPECT_LT(step, 200);
    }
}

// ---- a file left under a command's work name ----

// What a start that could not clear them left: under the command's work
// name a file of 9 assessments (6 in no other file) with the journal of a
// change cut short beside it, and under the next backup's name one of 11.
class WorkNameLeftoverSwapTest : public SwapKillTest {
protected:
    void leaveLeftovers(bool journalBeside = true)
    {
        CopyShippedDatabases(dir.filePath("program"));
        const MainDatabaseFiles files = MainDatabaseFiles::beside(main);
        const QByteArray command = GetParam().command;
        workName = command == "backup" ? files.backupWork : command == "resort" ? files.resortWork : files.restoreWork;
        CreateSmallMainDatabase(workName, 9);
        CreateSmallMainDatabase(files.backupNew, 11);
        leftovers.clear();
        if (journalBeside) {
            QFile journal(workName + "-journal");
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
            journal.write(QByteArray(4096, 'j'));
            journal.close();
            leftovers.insert(journal.fileName(), BytesOf(journal.fileName()));
        }
        for (const QString &file : {workName, files.backupNew}) leftovers.insert(file, BytesOf(file));
    }
    // Every file of the two folders, by path.
    QHash<QString, QByteArray> allFiles() const
    {
        QHash<QString, QByteArray> out;
        for (const char *folder : {"program", "shared"}) {
            QDir d(dir.filePath(folder));
            for (const QString &f : d.entryList(QDir::Files | QDir::Hidden)) out.insert(d.filePath(f), BytesOf(d.filePath(f)));
        }
        return out;
    }
    // Each leftover stands whole in one file that is no work name of a
    // command, and that file was named in what was said.
    void keptAndNamed(const QStringList &told, const std::string &when)
    {
        const QHash<QString, QByteArray> now = allFiles();
        const QString said = told.join("\n");
        for (auto it = leftovers.cbegin(); it != leftovers.cend(); ++it) {
            QString holder;
            for (auto f = now.cbegin(); f != now.cend(); ++f)
                if (f.value() == it.value() && QFileInfo(f.key()).fileName().startsWith("ZNVadid2020 work file kept "))
                    holder = f.key();
            ASSERT_FALSE(holder.isEmpty()) << when << ": " << it.key().toStdString() << " is not kept whole";
            // A journal kept with its file goes by the file's name.
            QString named = holder;
            if (named.endsWith("-journal") && QFileInfo::exists(named.chopped(8))) named.chop(8);
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(named)))
                << when << ": " << holder.toStdString() << " never named: " << said.toStdString();
        }
        const bool restore = QByteArray(GetParam().command) == "restore";
        EXPECT_EQ(assessmentsInMain(), restore ? 5 : 3) << when;
        backupIsAFileOfItsOwn(when);
    }
    // The command under one fault, a start, and the command again.
    void faultedThenStartedThenRunAgain(const QStringList &wrapper, const std::string &when)
    {
        freshFiles();
        leaveLeftovers();
        QStringList told;
        const int outcome = faultOutcome = runKilledAt(wrapper.isEmpty() ? faultStep : 0, wrapper, &told);
        ASSERT_TRUE(outcome == 0 || outcome == 1 || outcome == -1) << when << ": " << outcome;
        // A refusal to go on names the file and why (the notice of files
        // kept is no refusal: the command went on, and a later step failed).
        if (outcome == 1 && !told.isEmpty() && told.last().contains("earlier run") &&
            !told.last().contains("have been kept under names of their own")) {
            EXPECT_TRUE(told.last().contains("could not be")) << when << ": " << told.last().toStdString();
        }
        ASSERT_EQ(0, runKilledAt(0, {}, &told, "startup")) << when << ": " << told.join("\n").toStdString();
        ASSERT_EQ(0, runKilledAt(0, {}, &told)) << when << ": " << told.join("\n").toStdString();
        keptAndNamed(told, when);
    }
    // How many of these calls a run with the leftovers makes.
    int callsWithLeftovers(const QString &calls)
    {
        QTemporaryFile log;
        if (!log.open()) return 0;
        freshFiles();
        leaveLeftovers();
        runKilledAt(0, {"strace", "-f", "-qq", "-o", log.fileName(), "-e", "trace=" + calls});
        int n = 0;
        for (const QByteArray &line : log.readAll().split('\n'))
            if (line.contains('(') && !line.contains("resumed>")) ++n;
        return n;
    }

    QString workName;
    QHash<QString, QByteArray> leftovers;
    int faultStep = 0;
    int faultOutcome = 0;
};

TEST_P(WorkNameLeftoverSwapTest, AKillAtAnyStepLosesNothingAndLeavesItNamed)
{
    int step = 1;
    for (; step < 200; ++step) {
        faultStep = step;
        faultedThenStartedThenRunAgain({}, "killed at step " + std::to_string(step));
        if (HasFailure()) return;
        // Not killed: the command ran to its end.
        if (faultOutcome == 0) break;
    }
    EXPECT_GT(step, 6);
    EXPECT_LT(step, 200);
}

TEST_P(WorkNameLeftoverSwapTest, ARefusedFileStepLosesNothingAndLeavesItNamed)
{
    if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
    int refused = 0;
    // The first writes are the note of the kept names (the next is the
    // step program's own report of its message, no file step).
    const std::pair<QString, int> faults[] = {
        {"rename,renameat,renameat2", 99}, {"link,linkat", 99}, {"unlink,unlinkat", 99}, {"fsync,fdatasync", 99},
        {"write,pwrite64", 2}};
    for (const auto &[calls, most] : faults) {
        const int made = std::min(most, callsWithLeftovers(calls));
        refused += made;
        for (const char *error : {"EIO", "ENOSPC"}) {
            for (int n = 1; n <= made; ++n) {
                faultedThenStartedThenRunAgain(
                    {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                     QString("inject=%1:error=%2:when=%3").arg(calls, error).arg(n)},
                    calls.toStdString() + " #" + std::to_string(n) + " " + error);
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_GT(refused, 8);
}

// Another user's file (0600) under the work name: the start, run by this
// user, cannot read it and leaves it; the command keeps and names it, and
// it stays the other user's, whole.
TEST_P(WorkNameLeftoverSwapTest, AnotherUsersFileIsKeptAndNamed)
{
    if (GetParam().linked) GTEST_SKIP() << "one folder is enough";
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "needs root and setpriv to act as two users";
    freshFiles();
    // No journal beside it: the start would keep that by its name alone.
    leaveLeftovers(false);
    const QStringList asUser{"setpriv", "--reuid=1234", "--regid=1234", "--clear-groups"};
    auto owner = [](const QString &path, uid_t uid, mode_t mode = 0) {
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(0, ::chown(name.constData(), uid, uid)) << path.toStdString();
        if (mode != 0) {
            ASSERT_EQ(0, ::chmod(name.constData(), mode)) << path.toStdString();
        }
    };
    owner(dir.path(), 1234, 0755);
    for (const char *folder : {"program", "shared"}) owner(dir.filePath(folder), 1234, 0755);
    for (const QString &f : allFiles().keys()) owner(f, 1234);
    owner(source, 1234);
    owner(workName, 1235, 0600);
    QStringList told;
    ASSERT_EQ(0, runKilledAt(0, asUser, &told, "startup")) << told.join("\n").toStdString();
    ASSERT_EQ(leftovers.value(workName), BytesOf(workName)) << "the start leaves what it cannot read";
    ASSERT_EQ(0, runKilledAt(0, asUser, &told)) << told.join("\n").toStdString();
    keptAndNamed(told, "as a second user");
    QString holder;
    for (const QString &f : allFiles().keys())
        if (QFileInfo(f).fileName().startsWith("ZNVadid2020 work file kept ") && BytesOf(f) == leftovers.value(workName))
            holder = f;
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(holder).constData(), &st));
    EXPECT_EQ(1235u, st.st_uid);
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

INSTANTIATE_TEST_SUITE_P(Commands, WorkNameLeftoverSwapTest,
                         ::testing::Values(KilledCommand{"Backup", "backup"}, KilledCommand{"Resort", "resort"},
                                           KilledCommand{"Restore", "restore"},
                                           KilledCommand{"LinkedBackup", "backup", true}),
                         [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Commands, SwapKillTest,
                         ::testing::Values(KilledCommand{"Backup", "backup"}, KilledCommand{"Resort", "resort"},
                                           KilledCommand{"Restore", "restore"},
                                           KilledCommand{"LinkedBackup", "backup", true},
                                           KilledCommand{"LinkedResort", "resort", true},
                                           KilledCommand{"LinkedRestore", "restore", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
