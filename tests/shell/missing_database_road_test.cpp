// Start-up with the main database missing and a backup beside it, stopped
// on the way: a read of a sound backup refused by the disk (EIO at every
// read, by strace's fault injection) makes no database and renames nothing,
// and says that the disk could not be read, so the next start brings the
// backup back; and a damaged backup kept under a name of its own is named
// at a later start whatever step the start was killed at (a file step of
// the program's seam, a rename, unlink or sync of the process, or while a
// message was up), or when the disk was full.
#include "startup_fixture.h"

#include "platform/common/work_file_mark.h"
#include "platform/common/work_file_register.h"
#include "platform/db/file_maintenance.h"
#include "shell_test_support.h"
#include "support/full_disk.h"
#include "support/injected_faults.h"

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace rz::testing {
namespace {

using test::CallsLogged;
using test::HelperRun;
using test::Points;
using test::RunHelper;
using test::Strace;
using test::StraceMissing;

constexpr int kSound = 300;
constexpr int kDamaged = 600;

class MissingDatabaseTest : public StartupFolderTest {
protected:
    void SetUp() override
    {
        StartupFolderTest::SetUp();
        main = mainDb();
        bak = dir.filePath("ZNVadid2020.bak");
    }

    // The backup of `assessments` made by the program, the database gone.
    void backupOnly(int assessments, const QString &folder)
    {
        SetProgramFolder(folder);
        main = folder + "/ZNVadid2020.Mdb";
        bak = folder + "/ZNVadid2020.bak";
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        ASSERT_EQ(StoreDisclaimerAcceptance(main), "");
        AddAssessments(main, 1, assessments);
        ASSERT_TRUE(QFile::rename(main, bak));
        dialogs.messages.clear();
    }
    void damagedBackupOnly(const QString &folder)
    {
        ASSERT_NO_FATAL_FAILURE(backupOnly(kDamaged, folder));
        ASSERT_GT(DamageLeafPageOf(bak, "Vadid2020"), 0);
        damagedBytes = BytesOf(bak);
    }

    QStringList kept() const
    {
        QStringList found;
        for (QDirIterator it(QFileInfo(main).absolutePath(), {"ZNVadid2020 kept *.bak"}, QDir::Files); it.hasNext();)
            found << it.next();
        return found;
    }

    // A later start in this process: the damaged backup stands under its
    // kept name only, and has been named to the user, by the stopped start
    // (`toldBefore`) or by this one; a start after it is quiet.
    void laterStartHasTheDamagedBackupNamed(const QStringList &toldBefore, const std::string &when)
    {
        dialogs.messages.clear();
        ASSERT_TRUE(RunStartupBeforeReset()) << when << ": " << dialogs.messageTexts().join("\n").toStdString();
        ASSERT_TRUE(RunStartupAfterReset()) << when;
        const QStringList copies = kept();
        ASSERT_EQ(1, copies.size()) << when;
        EXPECT_EQ(damagedBytes, BytesOf(copies.first())) << when;
        EXPECT_FALSE(QFile::exists(bak)) << when;
        const QString name = QDir::toNativeSeparators(copies.first());
        const bool named = toldBefore.join("\n").contains(name) || dialogs.messageTexts().join("\n").contains(name);
        EXPECT_TRUE(named) << when << ": never named; told before: " << toldBefore.join("\n").toStdString()
                           << "\nthen: " << dialogs.messageTexts().join("\n").toStdString();
        EXPECT_EQ(0, CountRows(main, "Vadid2020")) << when;
        EXPECT_EQ(QStringList{}, KeptFilesNotTold()) << when;
        dialogs.messages.clear();
        ASSERT_TRUE(RunStartupBeforeReset()) << when;
        EXPECT_EQ(QStringList{}, dialogs.messageTexts()) << when;
    }

    QString main, bak;
    QByteArray damagedBytes;
};

// Words a message may not use for a read the disk refused.
void BlamesNoDamage(const QString &said, const std::string &when)
{
    ExpectBlamesNoDamage(said, when, {"new, empty", "kept as"});
}

// ---- a read of a sound backup refused ----

class SoundBackupReadRefused : public MissingDatabaseTest, public ::testing::WithParamInterface<const char *> {};

// Every read of the backup in turn (spread over them when they are many):
// the start either brings the backup back whole or stops, saying that the
// disk could not be read, with no database made and every file as found;
// the next start brings back the backup's 300 assessments.
TEST_P(SoundBackupReadRefused, MakesNoDatabaseRenamesNothingAndTheNextStartBringsTheBackupBack)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    ASSERT_NO_FATAL_FAILURE(backupOnly(kSound, dir.path()));
    const FolderFiles asFound = FilesIn(dir.path());
    const QString call = GetParam();
    const QStringList args{"wholestart", main};
    const int calls = int(CallsLogged({bak}, call, args).size());
    ASSERT_GT(calls, 0) << "the start makes no " << call.toStdString() << " call on the backup";
    ASSERT_NO_FATAL_FAILURE(RestoreFolder(dir.path(), asFound));
    int refused = 0;
    for (const int n : Points(calls, 40, 30)) {
        const std::string when = call.toStdString() + " #" + std::to_string(n) + " of " + std::to_string(calls);
        ASSERT_NO_FATAL_FAILURE(RestoreFolder(dir.path(), asFound));
        QTemporaryDir logs;
        const HelperRun run = RunHelper(args, Strace({bak}, call, logs.filePath("log"), "EIO", n));
        ASSERT_TRUE(run.outcome == 0 || run.outcome == 1)
            << when << ": " << run.outcome << " " << run.said().toStdString() << run.errors.toStdString();
        if (run.outcome == 1) {
            ++refused;
            EXPECT_TRUE(run.said().contains("could not be read")) << when << ": " << run.said().toStdString();
            // The question that may come first names the new, empty database of its No.
            BlamesNoDamage(run.told.last(), when);
            EXPECT_FALSE(QFileInfo::exists(main)) << when << ": a database was made";
            EXPECT_EQ(asFound.keys().size(), FilesIn(dir.path()).size()) << when;
            EXPECT_EQ(asFound.value("ZNVadid2020.bak"), BytesOf(bak)) << when;
            EXPECT_EQ(QStringList{}, kept()) << when;
        } else {
            EXPECT_EQ(kSound, CountRows(main, "Vadid2020")) << when;
        }
        dialogs.messages.clear();
        ASSERT_TRUE(RunStartupBeforeReset()) << when << ": " << dialogs.messageTexts().join("\n").toStdString();
        EXPECT_EQ(kSound, CountRows(main, "Vadid2020")) << when;
        EXPECT_EQ(kSound, CountRows(bak, "Vadid2020")) << when;
        EXPECT_EQ(QStringList{}, kept()) << when;
        if (HasFailure()) return;
        ASSERT_TRUE(QFile::remove(main));
    }
    EXPECT_GT(refused, 0) << "no refused read stopped the start";
}

INSTANTIATE_TEST_SUITE_P(Calls, SoundBackupReadRefused, ::testing::Values("pread64", "read", "copy_file_range"),
                         [](const auto &info) { return std::string(info.param); });

// ---- a start with a damaged backup killed on the way ----

class DamagedBackupKillTest : public MissingDatabaseTest {
protected:
    // 0 completed, 1 refused, -1 killed, 2 hung; `told` gets what it said,
    // less a message it was killed under (never answered).
    int runKilled(const QString &at, QStringList *told, const QStringList &wrapper = {})
    {
        const int outcome = StartInAProgramOfItsOwn(main, at, told, wrapper);
        if (outcome == -1 && at.startsWith('m') && !told->isEmpty()) told->removeLast();
        return outcome;
    }

    void SetUp() override
    {
        MissingDatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(damagedBackupOnly(dir.path()));
        asFound = FilesIn(dir.path());
    }

    FolderFiles asFound;
};

// Killed at each file step of the seam before and after it, and while each
// message is up.
TEST_F(DamagedBackupKillTest, AKillAtAnyStepOrUnderAnyMessageLeavesTheKeptBackupNamed)
{
    for (const char *kind : {"", "m"}) {
        int n = 1;
        for (; n < 100; ++n) {
            const std::string when = std::string(*kind ? "killed under message " : "killed at step ") +
                                     std::to_string(n);
            ASSERT_NO_FATAL_FAILURE(RestoreFolder(dir.path(), asFound));
            QStringList told;
            const int outcome = runKilled(kind + QString::number(n), &told);
            ASSERT_TRUE(outcome == 0 || outcome == -1) << when << ": " << outcome;
            laterStartHasTheDamagedBackupNamed(told, when);
            if (HasFailure()) return;
            if (outcome == 0) break;
        }
        EXPECT_GT(n, 1) << kind;
        EXPECT_LT(n, 100) << kind;
    }
}

// Killed at the nth rename, unlink or sync the process makes, for every n
// until the start completes.
TEST_F(DamagedBackupKillTest, AKillAtAnyRenameUnlinkOrSyncLeavesTheKeptBackupNamed)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    for (const QString calls : {"rename,renameat,renameat2", "unlink,unlinkat", "fsync,fdatasync"}) {
        int n = 1;
        for (; n < 200; ++n) {
            const std::string when = "killed at " + calls.toStdString() + " #" + std::to_string(n);
            ASSERT_NO_FATAL_FAILURE(RestoreFolder(dir.path(), asFound));
            QStringList told;
            const int outcome = runKilled("0", &told,
                                          {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                                           QString("inject=%1:signal=KILL:when=%2").arg(calls).arg(n)});
            ASSERT_TRUE(outcome == 0 || outcome == -1) << when << ": " << outcome;
            laterStartHasTheDamagedBackupNamed(told, when);
            if (HasFailure()) return;
            if (outcome == 0) break;
        }
        EXPECT_GT(n, 1) << calls.toStdString();
        EXPECT_LT(n, 200) << calls.toStdString();
    }
}

// ---- a full disk ----

// No room even for the note of the kept name: the backup is not renamed,
// no database is made, and the message says why; with room again the
// next start keeps it and names it.
TEST_F(MissingDatabaseTest, NoRoomForTheNoteOfTheKeptNameLeavesTheDamagedBackupAsFound)
{
    test::SmallFileSystem disk("4m");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb"})
        ASSERT_TRUE(QFile::copy(dir.filePath(name), disk.file(name)));
    ASSERT_NO_FATAL_FAILURE(damagedBackupOnly(disk.path()));
    disk.fill();
    EXPECT_FALSE(RunStartupBeforeReset());
    const QString said = dialogs.messageTexts().join("\n");
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(disk.file(kKeptFileRegisterName)))) << said.toStdString();
    EXPECT_TRUE(said.contains("No new database was made")) << said.toStdString();
    EXPECT_EQ(damagedBytes, BytesOf(bak));
    EXPECT_EQ(QStringList{}, kept());
    EXPECT_FALSE(QFileInfo::exists(main));
    ASSERT_TRUE(QFile::remove(disk.file("filler")));
    laterStartHasTheDamagedBackupNamed({}, "with room again");
}

// A first start on a disk with no room, or one mounted read-only: no
// database can be made, and the message says why, not only that it could
// not be created; with room again the next start makes it.
TEST_F(MissingDatabaseTest, ADatabaseThatCannotBeMadeIsToldWithItsCause)
{
    for (const bool full : {true, false}) {
        const std::string when = full ? "a full disk" : "a read-only disk";
        test::SmallFileSystem disk("4m");
        if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
        for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb"})
            ASSERT_TRUE(QFile::copy(dir.filePath(name), disk.file(name)));
        SetProgramFolder(disk.path());
        main = disk.file("ZNVadid2020.Mdb");
        if (full) disk.fill();
        else ASSERT_TRUE(disk.makeReadOnly());
        dialogs.messages.clear();
        EXPECT_FALSE(RunStartupBeforeReset()) << when;
        const QString said = dialogs.messageTexts().join("\n");
        EXPECT_TRUE(said.contains("could not be created")) << when << ": " << said.toStdString();
        EXPECT_TRUE(said.contains(full ? "The disk is full" : "read-only")) << when << ": " << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(main)) << when;
        if (!full) continue;
        ASSERT_TRUE(QFile::remove(disk.file("filler")));
        dialogs.messages.clear();
        EXPECT_TRUE(RunStartupBeforeReset()) << "with room again";
        EXPECT_TRUE(QFileInfo::exists(main));
    }
}

// A full disk at each write of the new database, or of the copy brought
// back: the start stops saying the disk is full or goes on; the next start
// has the backup's assessments back, or the damaged backup kept and named.
struct FullDiskRoad {
    const char *name;
    bool damaged;
    const char *call;
};

std::ostream &operator<<(std::ostream &os, const FullDiskRoad &r)
{
    return os << r.name;
}

class FullDiskOnTheRoad : public MissingDatabaseTest, public ::testing::WithParamInterface<FullDiskRoad> {};

TEST_P(FullDiskOnTheRoad, StopsSayingTheDiskIsFullOrGoesOnAndTheNextStartKeepsEveryCopy)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    if (GetParam().damaged) {
        ASSERT_NO_FATAL_FAILURE(damagedBackupOnly(dir.path()));
    } else {
        ASSERT_NO_FATAL_FAILURE(backupOnly(kSound, dir.path()));
    }
    const FolderFiles asFound = FilesIn(dir.path());
    const QStringList written{main, main + "-journal", main + ".part"};
    const QString call = GetParam().call;
    const QStringList args{"wholestart", main};
    const int calls = int(CallsLogged(written, call, args).size());
    ASSERT_GT(calls, 0);
    for (const int n : Points(calls, 6, 14)) {
        const std::string when = call.toStdString() + " #" + std::to_string(n) + " of " + std::to_string(calls);
        ASSERT_NO_FATAL_FAILURE(RestoreFolder(dir.path(), asFound));
        QTemporaryDir logs;
        const HelperRun run = RunHelper(args, Strace(written, call, logs.filePath("log"), "ENOSPC", n));
        ASSERT_TRUE(run.outcome == 0 || run.outcome == 1) << when << ": " << run.said().toStdString();
        if (run.outcome == 1) {
            EXPECT_TRUE(run.said().contains("full")) << when << ": " << run.said().toStdString();
        }
        if (GetParam().damaged) {
            laterStartHasTheDamagedBackupNamed(run.told, when);
        } else {
            dialogs.messages.clear();
            ASSERT_TRUE(RunStartupBeforeReset()) << when << ": " << dialogs.messageTexts().join("\n").toStdString();
            EXPECT_EQ(kSound, CountRows(main, "Vadid2020")) << when;
            EXPECT_EQ(QStringList{}, kept()) << when;
        }
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, FullDiskOnTheRoad,
                         ::testing::Values(FullDiskRoad{"NewDatabaseBesideADamagedBackup", true, "pwrite64"},
                                           FullDiskRoad{"SoundBackupCopiedBack", false, "copy_file_range"}),
                         [](const auto &info) { return std::string(info.param.name); });


// ---- the temporary folder at fault ----

// What the temporary folder is at the start.
struct TemporaryFolderCase {
    const char *name;
    enum { Full, ReadOnly, Missing } fault;
};

std::ostream &operator<<(std::ostream &os, const TemporaryFolderCase &c)
{
    return os << c.name;
}

class TemporaryFolderFault : public MissingDatabaseTest, public ::testing::WithParamInterface<TemporaryFolderCase> {};

// The check of the copies needs nothing of the temporary folder: full to
// the last byte, read-only or not there at all, the start brings the sound
// backup's 300 assessments back, calls nothing damaged, renames nothing and
// does not so much as look into that folder.
TEST_P(TemporaryFolderFault, TheSoundBackupIsBroughtBackAndNothingIsCalledDamaged)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    test::SmallFileSystem temp("1m");
    if (!temp.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    ASSERT_NO_FATAL_FAILURE(backupOnly(kSound, dir.path()));
    const QByteArray backup = BytesOf(bak);
    QString folder = temp.path();
    switch (GetParam().fault) {
    case TemporaryFolderCase::Full:
        temp.fill();
        break;
    case TemporaryFolderCase::ReadOnly:
        ASSERT_TRUE(temp.makeReadOnly());
        break;
    case TemporaryFolderCase::Missing:
        folder = temp.file("gone");
        break;
    }
    const QStringList inTemp = QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QTemporaryDir logs;
    const QString log = logs.filePath("calls");
    const QByteArray tmpdirBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folder));
    const HelperRun run = RunHelper({"wholestart", main}, {"strace", "-f", "-qq", "-y", "-o", log, "-e", "trace=%file,%desc"});
    if (tmpdirBefore.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpdirBefore);
    ASSERT_EQ(0, run.outcome) << run.said().toStdString() << run.errors.toStdString();
    // The question names the new, empty database its No would make.
    ExpectBlamesNoDamage(run.said(), GetParam().name, {"kept as"});
    EXPECT_EQ(kSound, CountRows(main, "Vadid2020"));
    EXPECT_EQ(backup, BytesOf(bak));
    EXPECT_EQ(QStringList{}, kept());
    EXPECT_EQ(inTemp, QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QFile calls(log);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QString logged = QString::fromLocal8Bit(calls.readAll());
    EXPECT_FALSE(logged.contains(temp.path())) << "the start used the temporary folder";
}

INSTANTIATE_TEST_SUITE_P(Faults, TemporaryFolderFault,
                         ::testing::Values(TemporaryFolderCase{"Full", TemporaryFolderCase::Full},
                                           TemporaryFolderCase{"ReadOnly", TemporaryFolderCase::ReadOnly},
                                           TemporaryFolderCase{"Missing", TemporaryFolderCase::Missing}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- a copy that could not be checked ----

// Another program holds the sound backup locked while the start would
// check it: the check cannot be made, which says nothing of the copy. It is
// not called damaged, nothing is renamed or made, the message names the
// cause, and the next start, the lock gone, brings the 300 back.
TEST_F(MissingDatabaseTest, ABackupThatCouldNotBeCheckedIsNotCalledDamagedAndIsOfferedAgain)
{
    ASSERT_NO_FATAL_FAILURE(backupOnly(kSound, dir.path()));
    const FolderFiles asFound = FilesIn(dir.path());
    const QString holder = "another-program";
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", holder);
        other.setDatabaseName(bak);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        const HelperRun run = RunHelper({"wholestart", main});
        ASSERT_EQ(1, run.outcome) << run.said().toStdString() << run.errors.toStdString();
        ASSERT_FALSE(run.told.isEmpty());
        const QString said = run.told.last();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(bak) + ", which may hold the saved assessments, could not be "
                                                                  "checked"))
            << said.toStdString();
        EXPECT_TRUE(said.contains("database is locked")) << said.toStdString();
        EXPECT_TRUE(said.contains("the next start offers the copy again")) << said.toStdString();
        ExpectBlamesNoDamage(run.said(), "locked", {"new, empty", "kept as"});
        EXPECT_FALSE(QFileInfo::exists(main));
        EXPECT_EQ(asFound, FilesIn(dir.path()));
        q.exec("ROLLBACK");
        other.close();
    }
    QSqlDatabase::removeDatabase(holder);
    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(kSound, CountRows(main, "Vadid2020"));
    EXPECT_EQ(QStringList{}, kept());
}

// ---- the cause of a first start that cannot make the database ----

// Room for two pages only: the database layer meets the full disk first and
// frees what it took, so a later probe would find room. The message names
// the full disk, never an empty line; with room again the next start makes
// the database.
TEST_F(MissingDatabaseTest, AFirstStartWithEightKilobytesFreeSaysTheDiskIsFull)
{
    test::SmallFileSystem disk("4m");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb"})
        ASSERT_TRUE(QFile::copy(dir.filePath(name), disk.file(name)));
    SetProgramFolder(disk.path());
    main = disk.file("ZNVadid2020.Mdb");
    disk.fill();
    QFile filler(disk.file("filler"));
    ASSERT_TRUE(filler.resize(filler.size() - 8192));
    dialogs.messages.clear();
    EXPECT_FALSE(RunStartupBeforeReset());
    const QString said = dialogs.messageTexts().join("\n");
    EXPECT_TRUE(said.contains("could not be created.\nThe disk is full.")) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(main));
    ASSERT_TRUE(filler.remove());
    dialogs.messages.clear();
    EXPECT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_TRUE(QFileInfo::exists(main));
}

// Each read of the new file refused once (EIO) on a first start: the start
// goes on, or ends saying the disk could not be read, never with an empty
// line for its cause nor with a file left under the database's name; the
// next start makes the database.
TEST_F(MissingDatabaseTest, AReadOfTheNewDatabaseRefusedOnAFirstStartIsToldAsSuch)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QStringList args{"wholestart", main};
    const int calls = int(CallsLogged({main}, "pread64", args).size());
    ASSERT_GT(calls, 0);
    ASSERT_TRUE(QFile::remove(main));
    int refused = 0;
    for (const int n : Points(calls, 6, 6)) {
        const std::string when = "pread64 #" + std::to_string(n) + " of " + std::to_string(calls);
        QTemporaryDir logs;
        const HelperRun run = RunHelper(args, Strace({main}, "pread64", logs.filePath("log"), "EIO", n));
        ASSERT_TRUE(run.outcome == 0 || run.outcome == 1) << when << ": " << run.said().toStdString();
        if (run.outcome == 1) {
            ++refused;
            EXPECT_TRUE(run.said().contains("could not be read")) << when << ": " << run.said().toStdString();
            EXPECT_FALSE(run.said().contains("created.\n\n")) << when << ": " << run.said().toStdString();
            ExpectBlamesNoDamage(run.said(), when);
        }
        dialogs.messages.clear();
        ASSERT_TRUE(RunStartupBeforeReset()) << when << ": " << dialogs.messageTexts().join("\n").toStdString();
        ExpectBlamesNoDamage(dialogs.messageTexts().join("\n"), when + ", next start");
        EXPECT_EQ(0, CountRows(main, "Vadid2020")) << when;
        if (HasFailure()) return;
        ASSERT_TRUE(QFile::remove(main));
    }
    EXPECT_GT(refused, 0) << "no refused read stopped the start";
}

// The probe of the folder, killed at each of its writes and syncs, or
// where the file system has no files without a name: nothing is left
// under the database's name, and the next start makes the database with no
// word of a file it could not read.
TEST_F(MissingDatabaseTest, AProbeOfTheFolderKilledLeavesNothingUnderTheDatabasesName)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QStringList args{"roomprobe", dir.path()};
    ASSERT_EQ(0, RunHelper(args).outcome);
    const int unnamed = test::FirstCallHolding(CallsLogged({}, "openat", args), "O_TMPFILE");
    ASSERT_GT(unnamed, 0);
    for (const bool named : {false, true}) {
        int n = 1;
        for (; n < 20; ++n) {
            const std::string when = std::string(named ? "named probe" : "unnamed probe") + ", killed at #" +
                                     std::to_string(n);
            QStringList strace{"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=openat,write,fsync",
                               "-e", QString("inject=write,fsync:signal=KILL:when=%1").arg(n)};
            if (named) strace << "-e" << QString("inject=openat:error=EOPNOTSUPP:when=%1").arg(unnamed);
            const HelperRun run = RunHelper(args, strace);
            ASSERT_TRUE(run.outcome == 0 || run.outcome == -1) << when << ": " << run.said().toStdString();
            EXPECT_FALSE(QFileInfo::exists(main)) << when;
            if (!named) {
                EXPECT_EQ(FilesIn(dir.path()).keys().size(), QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size())
                    << when;
            }
            if (run.outcome == 0) break;
        }
        EXPECT_GT(n, 1) << named;
        EXPECT_LT(n, 20) << named;
    }
    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_FALSE(dialogs.messageTexts().join("\n").contains("could not be read")) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(0, CountRows(main, "Vadid2020"));
}
// Where the file system has no files without a name, a probe killed before
// it removed its hidden file leaves one that bears the program's work-file
// mark: a later probe passes over that name, and a start clears it.
TEST_F(MissingDatabaseTest, AProbeKilledLeavesAMarkedFileThatNoStartStumblesOnAndTheNextClears)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QStringList args{"roomprobe", dir.path()};
    const int unnamed = test::FirstCallHolding(CallsLogged({}, "openat", args), "O_TMPFILE");
    ASSERT_GT(unnamed, 0);
    auto named = [&](const QString &more) {
        QStringList strace{"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=openat,write,fsync",
                           "-e", QString("inject=openat:error=EOPNOTSUPP:when=%1").arg(unnamed)};
        if (!more.isEmpty()) strace << "-e" << more;
        return RunHelper(args, strace);
    };
    auto leftByProbes = [&] {
        return QDir(dir.path()).entryList({".Redozozav 2020 room probe*"}, QDir::Files | QDir::Hidden);
    };
    for (int killed = 0; killed < 2; ++killed) {
        const HelperRun run = named("inject=fsync:signal=KILL:when=1");
        ASSERT_EQ(-1, run.outcome) << run.said().toStdString();
    }
    const QStringList left = leftByProbes();
    ASSERT_EQ(2, left.size()) << left.join(", ").toStdString();
    for (const QString &name : left) EXPECT_TRUE(IsMarkedWorkFileName(name)) << name.toStdString();
    const HelperRun next = named({});
    EXPECT_EQ(0, next.outcome) << next.said().toStdString();
    EXPECT_EQ(left, leftByProbes()) << "a probe removes only its own file";
    ClearUnfinishedSmallFileWritesBesideProgram();
    EXPECT_EQ(QStringList{}, leftByProbes());
}
} // namespace
} // namespace rz::testing
