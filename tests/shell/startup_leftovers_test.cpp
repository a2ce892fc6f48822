// What a start finds left by work cut short: a repair that left no file
// under the main database's name, the program's own work files beside the
// program's databases and those noted outside its folder, and a damaged
// database the user may not change.
#include "startup_fixture.h"

#include "platform/common/work_file_register.h"
#include "platform/db/file_maintenance.h"
#include "shell_test_support.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include <cctype>
#include <functional>
#include <unistd.h>

namespace rz::testing {
namespace {

class LeftoverStartTest : public StartupFolderTest {
protected:
    // A main database made by a start, with `assessments` saved in it.
    void startWith(int assessments)
    {
        main = mainDb();
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        ASSERT_EQ(StoreDisclaimerAcceptance(main), "");
        AddAssessments(main, 1, assessments);
        dialogs.messages.clear();
    }
    bool nextStart()
    {
        dialogs.messages.clear();
        gDisclaimerAccepted = 0;
        return RunStartupBeforeReset();
    }
    QStringList files(const QString &pattern) const
    {
        return QDir(dir.path()).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString told() const { return dialogs.messageTexts().join("\n"); }

    QString main;
};

// ---- a repair cut short with no file under the main database's name ----

// How an older repair was cut short between its two renames: the damaged
// file under ".damaged", the repaired one under ".repairing" (or not yet
// made), and an older, smaller backup beside them.
struct CutRepair {
    const char *name;
    bool repairedFileMade;
    const char *putBack; // the file the start must put back
};

std::ostream &operator<<(std::ostream &os, const CutRepair &c)
{
    return os << c.name;
}

class CutRepairTest : public LeftoverStartTest, public ::testing::WithParamInterface<CutRepair> {};

TEST_P(CutRepairTest, TheStartPutsBackTheMostCompleteFileAndMakesNoEmptyDatabase)
{
    startWith(100);
    ASSERT_TRUE(QFile::copy(main, dir.filePath("ZNVadid2020.bak")));
    AddAssessments(main, 101, 500);
    ASSERT_GT(DamageLeafPageOf(main, "Vadid2020"), 0);
    // The repair's result, made on a copy elsewhere.
    QTemporaryDir elsewhere;
    const QString repairedCopy = elsewhere.filePath("ZNVadid2020.Mdb");
    ASSERT_TRUE(QFile::copy(main, repairedCopy));
    ASSERT_TRUE(db::RepairFile(repairedCopy).wasDamaged);
    const int repaired = CountRows(repairedCopy, "Vadid2020");
    ASSERT_GT(repaired, 100);
    ASSERT_TRUE(QFile::rename(main, main + ".damaged"));
    if (GetParam().repairedFileMade) {
        ASSERT_TRUE(QFile::copy(repairedCopy, main + ".repairing"));
    }

    ASSERT_TRUE(nextStart()) << told().toStdString();
    EXPECT_EQ(repaired, CountRows(main, "Vadid2020"));
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(main));
    EXPECT_NE(0, gDisclaimerAccepted) << "the disclaimer would be asked again";
    EXPECT_FALSE(told().contains("new, empty database")) << told().toStdString();
    EXPECT_TRUE(told().contains("a repair of it was cut short")) << told().toStdString();
    EXPECT_TRUE(told().contains(QDir::toNativeSeparators(dir.filePath(GetParam().putBack)))) << told().toStdString();
    EXPECT_EQ(QStringList{}, db::RepairWorkFiles(main));
    EXPECT_EQ(1, db::DamagedCopies(main).size());
    EXPECT_EQ(100, CountRows(dir.filePath("ZNVadid2020.bak"), "Vadid2020")) << "the backup is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutRepairTest,
                         ::testing::Values(CutRepair{"BetweenTheTwoRenames", true, "ZNVadid2020.Mdb.repairing"},
                                           CutRepair{"BeforeTheRepairedFileWasWhole", false,
                                                     "ZNVadid2020.Mdb.damaged"}),
                         [](const auto &info) { return std::string(info.param.name); });

// An old damaged copy does not win over a newer backup holding more: the
// backup is offered, as for any missing database.
TEST_F(LeftoverStartTest, AnOldDamagedCopyGivesWayToANewerBackupHoldingMore)
{
    startWith(3);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::copy(main, elsewhere.filePath("old.Mdb")));
    AddAssessments(main, 4, 50);
    ASSERT_TRUE(QFile::rename(main, dir.filePath("ZNVadid2020.bak")));
    ASSERT_TRUE(QFile::copy(elsewhere.filePath("old.Mdb"), main + ".damaged"));
    dialogs.answer(MsgAnswer::Yes);
    ASSERT_TRUE(nextStart()) << told().toStdString();
    EXPECT_FALSE(told().contains("a repair of it was cut short")) << told().toStdString();
    EXPECT_EQ(53, CountRows(main, "Vadid2020"));
}

// ---- work files left beside the main database and outside its folder ----

struct Leftover {
    const char *name;
    // Leaves the work file(s) beside `main` (in `folder`); `outside` is a
    // folder of its own standing for a backup medium or an export folder.
    std::function<void(const QString &main, const QString &folder, const QString &outside)> leave;
    QStringList cleared;  // files gone after the start (relative to the folder or, "outside/...", to outside)
    QStringList stays;    // files that must stay
    bool heldRows;        // a file held rows the database lacks: kept under a new name and named
};

std::ostream &operator<<(std::ostream &os, const Leftover &l)
{
    return os << l.name;
}

void CopyOf(const QString &main, const QString &to)
{
    ASSERT_TRUE(QFile::copy(main, to));
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const Leftover kLeftovers[] = {
    {"ResortWork", [](auto &main, auto &folder, auto &) { CopyOf(main, folder + "/NEVadid2020.Mdb"); },
     {"NEVadid2020.Mdb"}, {}, false},
    {"BackupWork", [](auto &main, auto &folder, auto &) { CopyOf(main, folder + "/NEWZNVadid2020.Mdb"); },
     {"NEWZNVadid2020.Mdb"}, {}, false},
    {"BackupWorkCutShort",
     [](auto &main, auto &folder, auto &) { Write(folder + "/NEWZNVadid2020.Mdb", BytesOf(main).left(8192)); },
     {"NEWZNVadid2020.Mdb"}, {}, false},
    {"NextBackupStillASecondNameOfTheDatabase",
     [](auto &main, auto &folder, auto &) {
         ASSERT_EQ(0, ::link(QFile::encodeName(main).constData(),
                             QFile::encodeName(folder + "/ZNVadid2020.bak.new").constData()));
     },
     {"ZNVadid2020.bak.new"}, {}, false},
    {"RestoreWorkHoldingOtherAssessments",
     [](auto &main, auto &folder, auto &) {
         const QString other = folder + "/RESTOREZNVadid2020.Mdb";
         CopyOf(main, other);
         AddAssessments(other, 1001, 7);
     },
     {"RESTOREZNVadid2020.Mdb"}, {}, true},
    {"UnfinishedRepairBuild",
     [](auto &main, auto &folder, auto &) {
         CopyOf(main, folder + "/ZNVadid2020.Mdb.repairing");
         Write(folder + "/ZNVadid2020.Mdb.repairing-journal", QByteArray(4096, 'j'));
     },
     {"ZNVadid2020.Mdb.repairing", "ZNVadid2020.Mdb.repairing-journal"}, {}, false},
    {"MainIndexRebuildCutShort",
     [](auto &main, auto &, auto &) {
         CopyOf(main, main + ".reindexing");
         Write(main + ".reindexing-journal", QByteArray(4096, 'j'));
     },
     {"ZNVadid2020.Mdb.reindexing", "ZNVadid2020.Mdb.reindexing-journal"}, {}, false},
    {"SettingsRepairBuiltButNotPutInPlace",
     [](auto &, auto &folder, auto &) { CopyOf(folder + "/SETTINGS.Mdb", folder + "/SETTINGS.Mdb.repairing"); },
     {"SETTINGS.Mdb.repairing"}, {"SETTINGS.Mdb"}, false},
    {"PrintIndexRebuildCutShort",
     [](auto &, auto &folder, auto &) { CopyOf(folder + "/CRYSPRIN.mdb", folder + "/CRYSPRIN.mdb.reindexing"); },
     {"CRYSPRIN.mdb.reindexing"}, {"CRYSPRIN.mdb"}, false},
    {"SettingsRepairHoldingRatesTheSettingsLack",
     [](auto &, auto &folder, auto &) {
         const QString work = folder + "/SETTINGS.Mdb.repairing";
         CopyOf(folder + "/SETTINGS.Mdb", work);
         db::Database d = db::Database::open(work);
         d.execute("UPDATE Setup SET UIFLimit = 17712");
     },
     {"SETTINGS.Mdb.repairing"}, {"SETTINGS.Mdb"}, true},
    // The Backup's own part copy bears the program's mark; a ".part" beside
    // the target does not, and stays (it holds no database, so nothing is
    // said of it).
    {"PartCopyOnTheBackupMedium",
     [](auto &, auto &, auto &outside) {
         NoteWorkFilesFor(outside + "/ZNVadid2020.mdb");
         Write(outside + "/.ZNVadid2020.mdb.redozozav-part-Q1w2E3", "part of a copy");
         Write(outside + "/ZNVadid2020.mdb.part", "the user's own");
         Write(outside + "/ZNVadid2020.mdb", "the older backup");
     },
     {"outside/.ZNVadid2020.mdb.redozozav-part-Q1w2E3"}, {"outside/ZNVadid2020.mdb", "outside/ZNVadid2020.mdb.part"},
     false},
    {"HiddenWorkFileBesideAnExport",
     [](auto &, auto &, auto &outside) {
         NoteWorkFilesFor(outside + "/printout.pdf");
         Write(outside + "/.printout.pdf.redozozav-part-Ab12Cd", "%PDF-1.4 half");
         Write(outside + "/.printout.pdf.notes", "the user's own");
         // Shaped as an export's work file, but without the program's mark.
         Write(outside + "/.printout.pdf.Ab12Cd", "the user's own");
     },
     {"outside/.printout.pdf.redozozav-part-Ab12Cd"}, {"outside/.printout.pdf.notes", "outside/.printout.pdf.Ab12Cd"},
     false},
};

class LeftoverTest : public LeftoverStartTest, public ::testing::WithParamInterface<Leftover> {};

TEST_P(LeftoverTest, TheStartClearsWhatHoldsNothingAndNamesWhatHoldsRows)
{
    startWith(20);
    QTemporaryDir outside;
    GetParam().leave(main, dir.path(), outside.path());
    auto at = [&](const QString &name) {
        return name.startsWith("outside/") ? outside.filePath(name.mid(8)) : dir.filePath(name);
    };
    QHash<QString, QByteArray> before;
    for (const QString &name : GetParam().cleared) before.insert(name, BytesOf(at(name)));
    ASSERT_TRUE(nextStart()) << told().toStdString();
    EXPECT_EQ(20, CountRows(main, "Vadid2020"));
    for (const QString &name : GetParam().cleared) EXPECT_FALSE(QFileInfo::exists(at(name))) << name.toStdString();
    for (const QString &name : GetParam().stays) EXPECT_TRUE(QFileInfo::exists(at(name))) << name.toStdString();
    const QStringList kept = files("* work file kept *");
    if (GetParam().heldRows) {
        ASSERT_EQ(1, kept.size());
        EXPECT_EQ(before.value(GetParam().cleared.first()), BytesOf(dir.filePath(kept.first())));
        EXPECT_TRUE(told().contains(QDir::toNativeSeparators(dir.filePath(kept.first())))) << told().toStdString();
    } else {
        EXPECT_EQ(QStringList{}, kept);
        EXPECT_FALSE(told().contains("work file")) << told().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(BesideProgram(kWorkFileRegisterName)));
    // The next start finds nothing more to say of them.
    ASSERT_TRUE(nextStart());
    EXPECT_FALSE(told().contains("work file")) << told().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Leftovers, LeftoverTest, ::testing::ValuesIn(kLeftovers),
                         [](const auto &info) { return std::string(info.param.name); });

// A part copy without the program's mark beside a noted target (another
// computer's Backup to the same medium, cut short): it may be the only copy
// of what it holds, so it stays, byte for byte, and is named once; its
// whole or cut short alike.
class UnmarkedPartCopyTest : public LeftoverStartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnmarkedPartCopyTest, StaysAndIsNamedOnce)
{
    startWith(2);
    QTemporaryDir outside;
    const QString target = outside.filePath("ZNVadid2020.mdb"), part = target + ".part";
    CreateSmallMainDatabase(part, 300);
    if (GetParam()) {
        QByteArray bytes = BytesOf(part);
        bytes.truncate(bytes.size() / 2);
        Write(part, bytes);
    }
    const QByteArray before = BytesOf(part);
    ASSERT_EQ(QString(), NoteWorkFilesFor(target));
    ASSERT_TRUE(nextStart()) << told().toStdString();
    EXPECT_EQ(before, BytesOf(part));
    EXPECT_TRUE(told().contains(QDir::toNativeSeparators(part))) << told().toStdString();
    EXPECT_TRUE(told().contains("left as they are")) << told().toStdString();
    if (!GetParam()) {
        EXPECT_TRUE(told().contains("holds 300 assessments")) << told().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(BesideProgram(kWorkFileRegisterName)));
    ASSERT_TRUE(nextStart()) << told().toStdString();
    EXPECT_FALSE(told().contains(QDir::toNativeSeparators(part))) << told().toStdString();
    EXPECT_EQ(before, BytesOf(part));
}

INSTANTIATE_TEST_SUITE_P(Copies, UnmarkedPartCopyTest, ::testing::Bool(),
                         [](const auto &info) { return std::string(info.param ? "CutShort" : "Whole"); });

// A work file holding rates the settings lack survives a start stopped at
// any removal, rename or sync, or refused any one of them or any read while
// it is judged: after two more starts it stands, under its own name or the
// kept one, its rates whole, and the main database keeps every assessment.
struct FaultAt {
    const char *name;
    const char *calls;
    const char *fault;
    int last; // the highest step tried
};

std::ostream &operator<<(std::ostream &os, const FaultAt &f)
{
    return os << f.name;
}

// The calls that make, remove, rename and sync names.
constexpr const char *kFileSteps = "link,linkat,unlink,unlinkat,rename,renameat,renameat2,fsync,fdatasync";

class LeftoverFaultTest : public LeftoverStartTest, public ::testing::WithParamInterface<FaultAt> {};

TEST_P(LeftoverFaultTest, TheRatesFileSurvivesEveryStep)
{
    if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
    startWith(30);
    const QString rates = dir.filePath("SETTINGS.Mdb.repairing");
    CopyOf(settingsDb(), rates);
    run(rates, "UPDATE Setup SET UIFLimit = 17712");
    CopyOf(printDb(), printDb() + ".reindexing");
    const FolderFiles asFound = FilesIn(dir.path());
    const QString calls = QString::fromLatin1(GetParam().calls);
    for (int n = 1; n <= GetParam().last; ++n) {
        const std::string when = std::string(GetParam().name) + " at " + std::to_string(n);
        RestoreFolder(dir.path(), asFound);
        QProcess step;
        step.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                              QString("inject=%1:%2:when=%3").arg(calls, QString::fromLatin1(GetParam().fault)).arg(n),
                              DATABASE_SWAP_STEP, main, "startup", "-", "0"});
        ASSERT_TRUE(step.waitForFinished(60000)) << when;
        ASSERT_TRUE(nextStart()) << when << ": " << told().toStdString();
        ASSERT_TRUE(nextStart()) << when << ": " << told().toStdString();
        EXPECT_EQ(30, CountRows(main, "Vadid2020")) << when;
        QStringList kept = files("SETTINGS work file kept *");
        if (QFileInfo::exists(rates)) kept << "SETTINGS.Mdb.repairing";
        ASSERT_EQ(1, kept.size()) << when << ": " << kept.join(", ").toStdString();
        EXPECT_DOUBLE_EQ(17712, firstRow(dir.filePath(kept.first()), "Setup", "UIFLimit").toDouble()) << when;
        EXPECT_FALSE(QFileInfo::exists(printDb() + ".reindexing")) << when;
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LeftoverFaultTest,
    ::testing::Values(FaultAt{"Killed", kFileSteps, "signal=KILL", 16}, FaultAt{"WriteRefused", kFileSteps, "error=EIO", 16},
                      FaultAt{"ReadRefused", "read,pread64", "error=EIO", 130}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- a work file holding the only copy of rows, under read errors and kills ----

// What one start in a program of its own, run through `wrapper`, said; and
// whether strace's fault fired in it (its log names each injected call).
struct FaultedStart {
    int outcome = 0;
    QStringList told;
    bool injected = false;
};

FaultedStart StartFaulted(const QString &main, const QStringList &wrapper, const QString &log)
{
    FaultedStart run;
    QFile::remove(log);
    run.outcome = StartInAProgramOfItsOwn(main, 0, &run.told, wrapper);
    run.injected = BytesOf(log).contains("INJECTED");
    return run;
}

// strace's arguments to refuse the nth read of the files named.
QStringList ReadRefused(const QStringList &files, int n, const QString &log)
{
    QStringList wrapper{"strace", "-f", "-qq", "-o", log};
    for (const QString &file : files) wrapper << "-P" << file;
    return wrapper << "-e" << "trace=read,pread64" << "-e"
                   << QString("inject=read,pread64:error=EIO:when=%1").arg(n);
}

// The live database holds kLive assessments; a work file left beside it
// holds them and kMore besides, the only copy of those.
constexpr int kLive = 40;
constexpr int kMore = 6;

class HeldRowsTest : public LeftoverStartTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        LeftoverStartTest::SetUp();
        startWith(kLive);
        work = dir.filePath(GetParam());
        CopyOf(main, work);
        AddAssessments(work, kLive + 1, kMore);
        asFound = FilesIn(dir.path());
    }
    // After a start cut short (it said `toldFirst`) and two plain starts:
    // the live rows stand, the work file's rows stand in one file, under
    // a kept name that some start named, and the last start is quiet.
    void keptAndNamed(const QStringList &toldFirst, const std::string &when)
    {
        QStringList allTold = toldFirst;
        ASSERT_TRUE(nextStart()) << when << ": " << told().toStdString();
        allTold += dialogs.messageTexts();
        ASSERT_TRUE(nextStart()) << when << ": " << told().toStdString();
        EXPECT_FALSE(told().contains("work file")) << when << ": " << told().toStdString();
        EXPECT_EQ(kLive, CountRows(main, "Vadid2020")) << when;
        EXPECT_FALSE(QFileInfo::exists(work)) << when;
        const QStringList kept = files("* work file kept *");
        ASSERT_EQ(1, kept.size()) << when << ": " << kept.join(", ").toStdString();
        EXPECT_EQ(kLive + kMore, CountRows(dir.filePath(kept.first()), "Vadid2020")) << when;
        EXPECT_TRUE(allTold.join("\n").contains(QDir::toNativeSeparators(dir.filePath(kept.first()))))
            << when << ": " << allTold.join("\n").toStdString();
        EXPECT_FALSE(QFileInfo::exists(BesideProgram(kKeptFileRegisterName))) << when;
    }

    QString work;
    FolderFiles asFound;
};

// The disk refuses one read of the work file, at each read in turn, while
// a start judges it: the file is never removed, and it is named once read.
TEST_P(HeldRowsTest, AReadErrorAnywhereNeverRemovesIt)
{
    if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
    QTemporaryDir logs;
    const QString log = logs.filePath("strace.log");
    int n = 1;
    for (; n < 400; ++n) {
        RestoreFolder(dir.path(), asFound);
        const FaultedStart run = StartFaulted(main, ReadRefused({work}, n, log), log);
        const std::string when = "read #" + std::to_string(n) + " refused";
        ASSERT_TRUE(run.outcome == 0) << when << ": " << run.told.join("\n").toStdString();
        keptAndNamed(run.told, when);
        if (HasFailure() || !run.injected) break;
    }
    EXPECT_GT(n, 3);
    EXPECT_LT(n, 400);
}

// A start killed at each of its file steps in turn (just before or just
// after it): the file is named by one start or the next.
TEST_P(HeldRowsTest, AKillAtAnyStepLeavesItNamed)
{
    int step = 1;
    for (; step < 60; ++step) {
        RestoreFolder(dir.path(), asFound);
        QStringList toldFirst;
        const int outcome = StartInAProgramOfItsOwn(main, step, &toldFirst);
        const std::string when = "killed at step " + std::to_string(step);
        ASSERT_TRUE(outcome == 0 || outcome == -1) << when;
        keptAndNamed(toldFirst, when);
        if (HasFailure() || outcome == 0) break;
    }
    EXPECT_GT(step, 2);
    EXPECT_LT(step, 60);
}

INSTANTIATE_TEST_SUITE_P(WorkFiles, HeldRowsTest,
                         ::testing::Values("ZNVadid2020.Mdb.repairing", "ZNVadid2020.Mdb.reindexing",
                                           "ZNVadid2020.bak.new", "ZNVadid2020.Mdb.part", "NEWZNVadid2020.Mdb",
                                           "NEVadid2020.Mdb", "RESTOREZNVadid2020.Mdb"),
                         [](const auto &info) {
                             std::string name = info.param;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A work file read whole whose check fails (a damaged page) is kept and
// named as one whose rows cannot be told; one cut short (shorter than its
// header says) holds nothing and goes.
TEST_F(LeftoverStartTest, AWholeWorkFileThatFailsItsCheckIsKeptAndACopyCutShortGoes)
{
    startWith(300);
    const QString damaged = dir.filePath("NEWZNVadid2020.Mdb");
    CopyOf(main, damaged);
    ASSERT_GT(DamageLeafPageOf(damaged, "Vadid2020"), 0);
    const QByteArray whole = BytesOf(main);
    Write(dir.filePath("NEVadid2020.Mdb"), whole.left(whole.size() - 4096));
    ASSERT_TRUE(nextStart()) << told().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("NEVadid2020.Mdb")));
    const QStringList kept = files("* work file kept *");
    ASSERT_EQ(1, kept.size());
    EXPECT_TRUE(told().contains("could not be read in full")) << told().toStdString();
    EXPECT_TRUE(told().contains(QDir::toNativeSeparators(dir.filePath(kept.first())))) << told().toStdString();
    EXPECT_EQ(300, CountRows(main, "Vadid2020"));
}

// ---- no database, and the repair's files beside its name unreadable ----

// What a repair cut short left where the database stood (as in CutRepair).
struct LeftByRepair {
    const char *name;
    bool damagedCopy;
    bool repairedFile;
};

std::ostream &operator<<(std::ostream &os, const LeftByRepair &l)
{
    return os << l.name;
}

class UnreadRepairFileTest : public LeftoverStartTest, public ::testing::WithParamInterface<LeftByRepair> {};

// The disk refuses one read of those files, at each read in turn: the
// start either puts one back or stops saying the disk could not be read;
// it never makes a new, empty database, and two plain starts later the
// repaired assessments are live.
TEST_P(UnreadRepairFileTest, AReadErrorNeverMakesAnEmptyDatabase)
{
    if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
    startWith(150);
    ASSERT_GT(DamageLeafPageOf(main, "Vadid2020"), 0);
    QTemporaryDir elsewhere;
    const QString repairedCopy = elsewhere.filePath("ZNVadid2020.Mdb");
    CopyOf(main, repairedCopy);
    ASSERT_TRUE(db::RepairFile(repairedCopy).wasDamaged);
    const int repaired = CountRows(repairedCopy, "Vadid2020");
    ASSERT_GT(repaired, 100);
    const QString damagedCopy = main + ".damaged", repairedFile = main + ".repairing";
    if (GetParam().damagedCopy) CopyOf(main, damagedCopy);
    if (GetParam().repairedFile) CopyOf(repairedCopy, repairedFile);
    ASSERT_TRUE(QFile::remove(main));
    const FolderFiles asFound = FilesIn(dir.path());
    const QString log = elsewhere.filePath("strace.log");
    int n = 1;
    for (; n < 400; ++n) {
        RestoreFolder(dir.path(), asFound);
        const FaultedStart run = StartFaulted(main, ReadRefused({damagedCopy, repairedFile}, n, log), log);
        const std::string when = "read #" + std::to_string(n) + " refused";
        ASSERT_TRUE(run.outcome == 0 || run.outcome == 1) << when;
        // A start that stops says why: the disk.
        if (run.outcome == 1) {
            ASSERT_FALSE(run.told.isEmpty()) << when;
            EXPECT_TRUE(run.told.last().contains("disk could not be read", Qt::CaseInsensitive))
                << when << ": " << run.told.last().toStdString();
        }
        QStringList allTold = run.told;
        ASSERT_TRUE(nextStart()) << when << ": " << told().toStdString();
        allTold += dialogs.messageTexts();
        ASSERT_TRUE(nextStart()) << when << ": " << told().toStdString();
        allTold += dialogs.messageTexts();
        // Whatever read was refused (also one on the repair of the file put
        // back in the database's place), the repaired assessments are live
        // once the disk reads again, and nothing was made anew.
        EXPECT_EQ(repaired, CountRows(main, "Vadid2020")) << when;
        EXPECT_NE(0, gDisclaimerAccepted) << when << ": the disclaimer would be asked again";
        EXPECT_FALSE(allTold.join("\n").contains("new, empty database"))
            << when << ": " << allTold.join("\n").toStdString();
        if (HasFailure() || !run.injected) break;
    }
    EXPECT_GT(n, 2);
    EXPECT_LT(n, 400);
}

INSTANTIATE_TEST_SUITE_P(Leftovers, UnreadRepairFileTest,
                         ::testing::Values(LeftByRepair{"DamagedCopy", true, false},
                                           LeftByRepair{"DamagedCopyAndRepairedFile", true, true},
                                           LeftByRepair{"RepairedFileAlone", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- a damaged database the user may not change ----

TEST_F(LeftoverStartTest, ADamagedDatabaseReadOnlyForTheUserIsNeverReplaced)
{
    startWith(300);
    ASSERT_GT(DamageLeafPageOf(main, "Vadid2020"), 0);
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(main, readOnly));
    const QByteArray asFound = BytesOf(main);
    EXPECT_FALSE(nextStart());
    ASSERT_EQ(1, dialogs.messages.size()) << told().toStdString();
    EXPECT_TRUE(told().contains("read-only for you")) << told().toStdString();
    EXPECT_EQ(asFound, BytesOf(main));
    EXPECT_FALSE(QFile::permissions(main) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_EQ(QStringList{}, db::DamagedCopies(main));
    EXPECT_EQ(QStringList{}, db::RepairWorkFiles(main));
}

} // namespace
} // namespace rz::testing
