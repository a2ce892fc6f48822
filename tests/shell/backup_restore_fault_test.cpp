// Backup's and Restore's file steps under a refused call (strace's fault
// injection) and as a second user (setpriv): every message names the real
// cause (a read the disk refused, a file or folder the user may not read or
// write, a write refused in the temporary folder), a refused step is told
// once and never turns into a refusal of every later file, and the files
// stay as found.
#include "platform/db/file_maintenance.h"
#include "shell/backup_restore.h"
#include "shell_test_support.h"
#include "support/injected_faults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace rz::testing {
namespace {

using test::CallsLogged;
using test::HelperRun;
using test::Points;
using test::RunHelper;
using test::Strace;
using test::StraceMissing;

constexpr uid_t kOtherUser = 1235;

// setpriv's arguments to run the helper as another user without groups.
QStringList AsOtherUser()
{
    return {"setpriv", QString("--reuid=%1").arg(kOtherUser), QString("--regid=%1").arg(kOtherUser),
            "--clear-groups"};
}

class CopyFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The second user must reach the folders made below.
        ASSERT_EQ(0, ::chmod(QFile::encodeName(dir.path()).constData(), 0755));
        for (const char *folder : {"program", "shared", "media"}) ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        main = dir.filePath("program/ZNVadid2020.Mdb");
        target = dir.filePath("media/ZNVadid2020.mdb");
    }
    // The folder, and everything in it, given to the second user.
    void giveToOtherUser(const QString &folder)
    {
        ASSERT_EQ(0, ::chown(QFile::encodeName(folder).constData(), kOtherUser, kOtherUser));
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::System))
            ASSERT_EQ(0, ::lchown(QFile::encodeName(QDir(folder).filePath(name)).constData(), kOtherUser, kOtherUser));
    }
    QStringList namesIn(const QString &folder) const
    {
        return QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // The files of a folder under `dir`, by name, and the folder put back
    // to hold just those.
    QHash<QString, QByteArray> folderFiles(const QString &folder) const
    {
        QHash<QString, QByteArray> files;
        for (const QString &name : namesIn(folder)) files.insert(name, BytesOf(dir.filePath(folder + "/" + name)));
        return files;
    }
    void putBack(const QString &folder, const QHash<QString, QByteArray> &files)
    {
        for (const QString &name : namesIn(folder)) QFile::remove(dir.filePath(folder + "/" + name));
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile f(dir.filePath(folder + "/" + it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
    }

    QTemporaryDir dir;
    QString main, target;
};

// ---- Restore's check of the chosen file ----

// A read of the chosen file refused anywhere in its check: told as a disk
// that could not be read, never as a damaged file or no database; the same
// check without the fault accepts it.
TEST_F(CopyFaultTest, ARefusedReadOfTheChosenFileIsToldAsSuchAndTheNextCheckAcceptsIt)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QString chosen = dir.filePath("media/chosen.mdb");
    CreateSmallMainDatabase(chosen, 300);
    const QStringList args{"checkcopy", chosen};
    const int calls = int(CallsLogged({chosen}, "pread64", args).size());
    ASSERT_GT(calls, 4);
    const QByteArray asFound = BytesOf(chosen);
    for (const int n : Points(calls, 4, 8)) {
        const std::string when = "pread64 #" + std::to_string(n) + " of " + std::to_string(calls);
        QTemporaryDir logs;
        const HelperRun run = RunHelper(args, Strace({chosen}, "pread64", logs.filePath("log"), "EIO", n));
        ASSERT_TRUE(run.outcome == 0 || run.outcome == 1) << when << ": " << run.outcome << run.errors.toStdString();
        ASSERT_EQ(2, run.told.size()) << when << ": " << run.said().toStdString();
        EXPECT_TRUE(run.told.contains("accepted")) << when << ": " << run.said().toStdString();
        for (const QString &answer : run.told) {
            if (answer == "accepted") continue;
            EXPECT_TRUE(answer.contains("could not be read")) << when << ": " << answer.toStdString();
            ExpectBlamesNoDamage(answer, when);
        }
        EXPECT_EQ(asFound, BytesOf(chosen)) << when;
        if (HasFailure()) return;
    }
}

// The check compares the chosen file with a database it makes in memory:
// every write the process would make refused, or the temporary folder full
// or missing, refuses no file.
TEST_F(CopyFaultTest, NoWriteAndNoTemporaryFolderIsNeededToCheckAFile)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QString chosen = dir.filePath("media/chosen.mdb");
    CreateSmallMainDatabase(chosen, 3);
    const QByteArray tmpdirBefore = qgetenv("TMPDIR");
    for (const char *error : {"ENOSPC", "EIO"}) {
        for (const bool noTemporaryFolder : {false, true}) {
            const std::string when = std::string(error) + (noTemporaryFolder ? ", no temporary folder" : "");
            QTemporaryDir logs;
            const QString log = logs.filePath("log");
            if (noTemporaryFolder) qputenv("TMPDIR", QFile::encodeName(dir.filePath("gone")));
            const HelperRun run = RunHelper({"checkcopy", chosen}, Strace({}, "pwrite64", log, error));
            if (tmpdirBefore.isNull()) qunsetenv("TMPDIR");
            else qputenv("TMPDIR", tmpdirBefore);
            ASSERT_EQ(0, run.outcome) << when << ": " << run.said().toStdString() << run.errors.toStdString();
            EXPECT_EQ((QStringList{"accepted", "accepted"}), run.told) << when << ": " << run.said().toStdString();
        }
    }
}

// A file the user may not read: said so, not a disk that could not be read.
TEST_F(CopyFaultTest, AChosenFileTheUserMayNotReadIsToldAsSuch)
{
    const QString chosen = dir.filePath("media/chosen.mdb");
    CreateSmallMainDatabase(chosen, 3);
    ASSERT_EQ(0, ::chmod(QFile::encodeName(chosen).constData(), 0600));
    const HelperRun run = RunHelper({"checkcopy", chosen}, AsOtherUser());
    ASSERT_EQ(1, run.outcome) << run.said().toStdString() << run.errors.toStdString();
    ASSERT_FALSE(run.told.isEmpty());
    EXPECT_TRUE(run.told[0].contains("you may not read it")) << run.told[0].toStdString();
    EXPECT_FALSE(run.told[0].contains("the disk")) << run.told[0].toStdString();
    ExpectBlamesNoDamage(run.told[0], "unreadable");
}

// ---- a sync refused on Backup's way ----

// Every sync Backup makes (of the compacted file, of the program's folder
// after its last rename, of the list of work files, of the copy and of the
// medium's folder) refused in turn (EIO): never "completed". The failure is
// told, or what may not be safely on the disk, with the cause (a copy of
// the medium's whose own sync failed is made again at the user's word);
// the database keeps its assessments, and a Backup without the fault
// completes.
TEST_F(CopyFaultTest, ARefusedSyncAnywhereInBackupIsNeverToldAsCompleted)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    CreateSmallMainDatabase(main, 300);
    const QStringList args{"backupclick", main, target};
    const auto program = folderFiles("program");
    int refused = 0;
    // strace counts each call on its own.
    for (const QString call : {"fsync", "fdatasync"}) {
        QTemporaryDir logs;
        RunHelper(args, {"strace", "-f", "-qq", "-y", "-o", logs.filePath("calls"), "-e", "trace=" + call});
        ASSERT_NO_FATAL_FAILURE(putBack("program", program));
        ASSERT_NO_FATAL_FAILURE(putBack("media", {}));
        QFile logged(logs.filePath("calls"));
        ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
        QStringList calls;
        for (const QString &line : QString::fromLocal8Bit(logged.readAll()).split('\n'))
            if (line.contains(call + "(")) calls << line;
        const int syncs = int(calls.size());
        ASSERT_GT(syncs, 0) << call.toStdString();
        for (int n = 1; n <= syncs; ++n) {
            const std::string when = call.toStdString() + " #" + std::to_string(n) + " of " + std::to_string(syncs);
            // SQLite's own sync of a folder once it has made a journal there:
            // SQLite passes over its failure by design, and Backup syncs the
            // work file and then its folder itself.
            if (call == "fdatasync" && (calls[n - 1].contains("/program>") || calls[n - 1].contains("/media>")))
                continue;
            ASSERT_NO_FATAL_FAILURE(putBack("program", program));
            ASSERT_NO_FATAL_FAILURE(putBack("media", {}));
            QTemporaryDir runLogs;
            const HelperRun run = RunHelper(args, Strace({}, call, runLogs.filePath("log"), "EIO", n));
            ASSERT_EQ(0, run.outcome) << when << ": " << run.said().toStdString() << run.errors.toStdString();
            ASSERT_FALSE(run.told.isEmpty()) << when;
            const QString last = run.told.last();
            // A copy whose own sync failed was never put in place: the user
            // was asked to try again, and the next copy went whole to the disk.
            if (run.told.contains(BackupMediaFaultyMessage()) && last == kBackupCompletedMessage) {
                EXPECT_EQ(300, CountRows(target, "Vadid2020")) << when;
                continue;
            }
            EXPECT_FALSE(run.said().contains(kBackupCompletedMessage)) << when << ": " << run.said().toStdString();
            if (last.contains("may not be safely on the disk")) {
                ++refused;
                EXPECT_TRUE(last.contains("input/output error") || last.contains("the disk could not be written"))
                    << when << ": " << last.toStdString();
            } else {
                EXPECT_TRUE(last.contains("could not")) << when << ": " << run.said().toStdString();
            }
            EXPECT_EQ(300, CountRows(main, "Vadid2020")) << when;
            EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(main)) << when;
            if (QFileInfo::exists(target)) {
                EXPECT_EQ(300, CountRows(target, "Vadid2020")) << when;
            }
            if (HasFailure()) return;
        }
        ASSERT_NO_FATAL_FAILURE(putBack("program", program));
        ASSERT_NO_FATAL_FAILURE(putBack("media", {}));
    }
    EXPECT_GT(refused, 2) << "no sync after a rename was refused";
    ASSERT_NO_FATAL_FAILURE(putBack("program", program));
    ASSERT_NO_FATAL_FAILURE(putBack("media", {}));
    const HelperRun run = RunHelper(args);
    ASSERT_EQ(0, run.outcome);
    EXPECT_EQ(kBackupCompletedMessage, run.told.value(run.told.size() - 1)) << run.said().toStdString();
}

// ---- a sync refused on Restore's way ----

// Every sync Restore makes (of its copy, of the program's folder, of the
// clearing of the Temp rows the copy brought) refused in turn (EIO): never
// "completed", never blamed on the chosen media; what was not done, or may
// not be on the disk, is told with its cause, the Temp rows left in the
// database among it. The database holds its own assessments or the
// copy's, whole; a Restore without the fault completes and clears them.
TEST_F(CopyFaultTest, ARefusedSyncAnywhereInRestoreIsToldAsWhatItIs)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QString source = dir.filePath("media/source.mdb");
    CreateSmallMainDatabase(main, 3);
    db::Database emptied = db::Database::open(main);
    emptied.execute("DELETE FROM TempInvestInterest");
    emptied.close();
    CreateSmallMainDatabase(source, 7); // with two Temp rows of an unsaved assessment
    const QByteArray mainBytes = BytesOf(main);
    const QStringList args{"restoreclick", main, source};
    auto layProgram = [&] {
        for (const QString &name : namesIn("program")) QFile::remove(dir.filePath("program/" + name));
        QFile f(main);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mainBytes);
    };
    int refused = 0, notCleared = 0, programDisk = 0;
    for (const QString call : {"fsync", "fdatasync"}) {
        ASSERT_NO_FATAL_FAILURE(layProgram());
        QTemporaryDir logs;
        RunHelper(args, {"strace", "-f", "-qq", "-y", "-o", logs.filePath("calls"), "-e", "trace=" + call});
        QFile logged(logs.filePath("calls"));
        ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
        QStringList calls;
        for (const QString &line : QString::fromLocal8Bit(logged.readAll()).split('\n'))
            if (line.contains(call + "(")) calls << line;
        for (int n = 1; n <= int(calls.size()); ++n) {
            const std::string when = call.toStdString() + " #" + std::to_string(n) + " of " +
                                     std::to_string(calls.size()) + " " + calls[n - 1].toStdString();
            // SQLite's own sync of a folder once it has made a journal there,
            // whose failure it passes over by design.
            if (call == "fdatasync" && calls[n - 1].contains("/program>")) continue;
            ASSERT_NO_FATAL_FAILURE(layProgram());
            QTemporaryDir runLogs;
            const HelperRun run = RunHelper(args, Strace({}, call, runLogs.filePath("log"), "EIO", n));
            ASSERT_EQ(0, run.outcome) << when << ": " << run.said().toStdString() << run.errors.toStdString();
            const QString said = run.said();
            EXPECT_FALSE(said.contains(kRestoreCompletedMessage)) << when << ": " << said.toStdString();
            EXPECT_FALSE(said.contains("There is a problem Coping?")) << when << ": " << said.toStdString();
            EXPECT_TRUE(said.contains("input/output error") || said.contains("could not be read or written") ||
                        said.contains("could not be written to the disk"))
                << when << ": " << said.toStdString();
            ++refused;
            EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(main)) << when;
            const int rows = CountRows(main, "Vadid2020");
            EXPECT_TRUE(rows == 3 || rows == 7) << when << ": " << rows;
            if (CountRows(main, "TempInvestInterest") > 0) {
                EXPECT_TRUE(said.contains("could not be cleared")) << when << ": " << said.toStdString();
                ++notCleared;
            }
            if (said.contains("the fault lies with the disk of the program's folder")) ++programDisk;
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(refused, 2);
    EXPECT_GT(notCleared, 0) << "no sync of the clearing of the Temp rows was refused";
    EXPECT_GT(programDisk, 0) << "no sync of the new copy was refused";
    ASSERT_NO_FATAL_FAILURE(layProgram());
    const HelperRun run = RunHelper(args);
    ASSERT_EQ(0, run.outcome);
    EXPECT_EQ(kRestoreCompletedMessage, run.told.value(run.told.size() - 1)) << run.said().toStdString();
    EXPECT_EQ(7, CountRows(main, "Vadid2020"));
    EXPECT_EQ(0, CountRows(main, "TempInvestInterest"));
}


// ---- a read refused while a copy is judged ----

// The copy holds Smith under number 3 with zeros for an ID number; the
// database holds Jones under it with the same zeros. A read of the copy
// refused anywhere while a command judges it (Backup's target, or the
// backup beside the database under Backup, Re-sort and Restore): the copy
// is asked about (that it could not be compared, never as a file of another
// kind, or who is concerned), never replaced at the default answer, and
// "completed" is never said.
struct JudgedCopy {
    const char *name;
    const char *command;
    bool onMedium; // else the backup beside the database
};

std::ostream &operator<<(std::ostream &os, const JudgedCopy &c)
{
    return os << c.name;
}

class JudgedCopyReadRefused : public CopyFaultTest, public ::testing::WithParamInterface<JudgedCopy> {};

TEST_P(JudgedCopyReadRefused, NeverLosesThePersonOnIt)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QString copy = GetParam().onMedium ? target : dir.filePath("program/ZNVadid2020.bak");
    const QString source = dir.filePath("media/source.mdb");
    CreateSmallMainDatabase(main, 3);
    CreateSmallMainDatabase(source, 5);
    db::Database::open(main).execute(
        "UPDATE Vadid2020 SET Surname = 'Smith', IDNumSelf = '0000000000000' WHERE DCLNO = 3");
    ASSERT_TRUE(QFile::copy(main, copy));
    db::Database::open(main).execute("UPDATE Vadid2020 SET Surname = 'Jones' WHERE DCLNO = 3");
    const QString command = GetParam().command;
    const QStringList args{command, main, command == "restoreclick" ? source : target};
    const auto program = folderFiles("program"), media = folderFiles("media");
    const QByteArray asFound = BytesOf(copy);
    const int calls = int(CallsLogged({copy}, "pread64", args).size());
    ASSERT_GT(calls, 4);
    for (const int n : Points(calls, 4, 8)) {
        const std::string when = "pread64 #" + std::to_string(n) + " of " + std::to_string(calls);
        ASSERT_NO_FATAL_FAILURE(putBack("program", program));
        ASSERT_NO_FATAL_FAILURE(putBack("media", media));
        QTemporaryDir logs;
        const HelperRun run = RunHelper(args, Strace({copy}, "pread64", logs.filePath("log"), "EIO", n));
        ASSERT_EQ(0, run.outcome) << when << ": " << run.said().toStdString() << run.errors.toStdString();
        for (const char *done : {kBackupCompletedMessage, kResortCompletedMessage, kRestoreCompletedMessage})
            EXPECT_FALSE(run.told.contains(done)) << when << ": " << run.said().toStdString();
        EXPECT_TRUE(run.said().contains("could not be compared") || run.said().contains("No. 3, Smith"))
            << when << ": " << run.said().toStdString();
        ExpectBlamesNoDamage(run.said(), when, {"could not be read as an assessment database"});
        EXPECT_EQ(asFound, BytesOf(copy)) << when;
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, JudgedCopyReadRefused,
                         ::testing::Values(JudgedCopy{"BackupsTarget", "backupclick", true},
                                           JudgedCopy{"BackupBesideUnderBackup", "backupclick", false},
                                           JudgedCopy{"BackupBesideUnderResort", "resortclick", false},
                                           JudgedCopy{"BackupBesideUnderRestore", "restoreclick", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Restore into a database linked into a folder the user may not write ----

class RestoreIntoReadOnlyFolder : public CopyFaultTest, public ::testing::WithParamInterface<const char *> {};

// The whole command (refused before anything is dropped) and its copy step.
TEST_P(RestoreIntoReadOnlyFolder, NamesThatFolderAndNotTheLookInPath)
{
    const QString shared = dir.filePath("shared/ZNVadid2020.Mdb"), source = dir.filePath("media/source.mdb");
    CreateSmallMainDatabase(shared, 3);
    CreateSmallMainDatabase(source, 5);
    ASSERT_EQ(0, ::chmod(QFile::encodeName(shared).constData(), 0666));
    ASSERT_TRUE(QFile::link(shared, main));
    giveToOtherUser(dir.filePath("program"));
    const QByteArray before = BytesOf(shared);
    const HelperRun run = RunHelper({GetParam(), main, source}, AsOtherUser());
    ASSERT_TRUE(run.outcome == 0 || run.outcome == 1) << run.said().toStdString() << run.errors.toStdString();
    ASSERT_EQ(1, run.told.size()) << run.said().toStdString();
    EXPECT_TRUE(run.said().contains(QDir::toNativeSeparators(dir.filePath("shared")) + " is read-only for you"))
        << run.said().toStdString();
    EXPECT_FALSE(run.said().contains("Look in")) << run.said().toStdString();
    EXPECT_EQ(before, BytesOf(shared));
    EXPECT_EQ(namesIn("shared"), QStringList{"ZNVadid2020.Mdb"});
    EXPECT_EQ(namesIn("program"), QStringList{"ZNVadid2020.Mdb"});
}

INSTANTIATE_TEST_SUITE_P(Steps, RestoreIntoReadOnlyFolder, ::testing::Values("restoreclick", "restorecopy"));

// ---- Backup as a second user ----

struct OtherUsersBackup {
    const char *name;
    bool linkedIntoReadOnlyFolder; // the database: a link into a folder the user may not write
    bool mediumReadOnly;           // the medium's folder: one the user may not write
    const char *toldLast;          // the start of the last message
    const char *cause;             // what the last message names
    bool databaseUnreadable = false; // the database: another's, 0600
};

std::ostream &operator<<(std::ostream &os, const OtherUsersBackup &b)
{
    return os << b.name;
}

class OtherUsersBackupTest : public CopyFaultTest, public ::testing::WithParamInterface<OtherUsersBackup> {};

// Backup only has to read the database: one in a folder the user may not
// write is still copied to the medium (not compacted, and said so); a
// medium the user may not write is told at once, once, with why.
TEST_P(OtherUsersBackupTest, TellsTheRealCauseOnceAndKeepsEveryFile)
{
    const QString live = GetParam().linkedIntoReadOnlyFolder ? dir.filePath("shared/ZNVadid2020.Mdb") : main;
    CreateSmallMainDatabase(live, 3);
    ASSERT_EQ(0, ::chmod(QFile::encodeName(live).constData(), 0666));
    if (GetParam().linkedIntoReadOnlyFolder) {
        ASSERT_TRUE(QFile::link(live, main));
    }
    giveToOtherUser(dir.filePath("program"));
    if (!GetParam().mediumReadOnly) giveToOtherUser(dir.filePath("media"));
    if (GetParam().databaseUnreadable) {
        ASSERT_EQ(0, ::chown(QFile::encodeName(live).constData(), 0, 0));
        ASSERT_EQ(0, ::chmod(QFile::encodeName(live).constData(), 0600));
    }
    const QByteArray before = BytesOf(live);

    const HelperRun run = RunHelper({"backupclick", main, target}, AsOtherUser());
    ASSERT_EQ(0, run.outcome) << run.said().toStdString() << run.errors.toStdString();
    ASSERT_FALSE(run.told.isEmpty());
    const QString last = run.told.last();
    EXPECT_TRUE(last.startsWith(GetParam().toldLast)) << run.said().toStdString();
    EXPECT_TRUE(last.contains(GetParam().cause)) << run.said().toStdString();
    for (const QString &text : run.told) {
        EXPECT_NE(text, BackupMediaFaultyMessage()) << "asked to try again";
        EXPECT_FALSE(text.contains("damaged")) << text.toStdString();
    }
    // Only read: a file the user may not change stays as it was.
    if (GetParam().linkedIntoReadOnlyFolder || GetParam().databaseUnreadable) {
        EXPECT_EQ(before, BytesOf(live));
    }
    if (GetParam().databaseUnreadable) {
        EXPECT_EQ(namesIn("media"), QStringList{});
        EXPECT_EQ(namesIn("program"), QStringList{"ZNVadid2020.Mdb"});
        return;
    }
    EXPECT_EQ(CountRows(main, "Vadid2020"), 3);
    if (GetParam().linkedIntoReadOnlyFolder) {
        EXPECT_EQ(namesIn("shared"), QStringList{"ZNVadid2020.Mdb"});
    }
    if (GetParam().mediumReadOnly) {
        EXPECT_EQ(namesIn("media"), QStringList{});
    } else {
        EXPECT_EQ(CountRows(target, "Vadid2020"), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Users, OtherUsersBackupTest,
    ::testing::Values(OtherUsersBackup{"LinkedIntoAReadOnlyFolder", true, false, "The backup copy was written to",
                                       "is read-only for you, so the database"},
                      OtherUsersBackup{"ToAReadOnlyMedium", false, true, "The backup copy could not be written.",
                                       "media is read-only for you"},
                      OtherUsersBackup{"OfADatabaseTheUserMayNotRead", false, false, "The backup could not be made.",
                                       "could not be read: you may not read it", true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
