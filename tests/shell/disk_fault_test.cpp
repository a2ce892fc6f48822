// Start-up, Backup and Save with one call refused by the disk (strace's
// fault injection, in a program of its own): a read refused (EIO) at reads
// spread over a sound database's start, the form generator's database, or a
// damaged database while it is repaired; a full disk (ENOSPC) when the
// database or its journal is opened for writing, or under a repair. No
// error escapes, the message names the real cause, and the files stay as
// found or as a run without the fault leaves them.
#include "startup_fixture.h"

#include "platform/db/file_maintenance.h"
#include "shell_test_support.h"
#include "support/full_disk.h"
#include "support/injected_faults.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

namespace rz::testing {
namespace {

using test::CallsLogged;
using test::FirstCallHolding;
using test::HelperRun;
using test::Points;
using test::RunHelper;
using test::Strace;
using test::StraceMissing;

constexpr int kAssessments = 300;

// Words a message may not use for a fault of the disk.
void BlamesNoDamage(const QString &said, const std::string &when)
{
    ExpectBlamesNoDamage(said, when, {"new, empty", "missing from the repaired"});
}

class DiskFaultTest : public StartupFolderTest {
protected:
    void SetUp() override
    {
        StartupFolderTest::SetUp();
        if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
        ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath("FormGen.mdb"), formGenDb()));
        main = mainDb();
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        ASSERT_EQ(StoreDisclaimerAcceptance(main), "");
        AddAssessments(kAssessments);
        dialogs.messages.clear();
    }

    QString formGenDb() const { return dir.filePath("FormGen.mdb"); }

    void AddAssessments(int count)
    {
        db::Database d = db::Database::open(main);
        d.inTransaction([&] {
            for (int n = 1; n <= count; ++n)
                d.execute("INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3, INC1) VALUES (?, ?, ?, ?)",
                          {n, "AB", QString("Saved %1 %2").arg(n).arg(QString(40, 'x')), 1000.0 * n});
        });
    }

    void keepAsFound()
    {
        asFound.clear();
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            asFound.insert(name, BytesOf(dir.filePath(name)));
    }
    void restoreAsFound()
    {
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(name));
        for (auto it = asFound.cbegin(); it != asFound.cend(); ++it) {
            QFile f(dir.filePath(it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
    }
    QStringList namesNow() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QStringList namesAsFound() const
    {
        QStringList names = asFound.keys();
        names.sort();
        return names;
    }

    // The start the user makes next, in this process, without a fault.
    void nextStartKeeps(int assessments, const std::string &when)
    {
        dialogs.messages.clear();
        gDisclaimerAccepted = 0;
        ASSERT_TRUE(RunStartupBeforeReset()) << when << ": " << dialogs.messageTexts().join("\n").toStdString();
        EXPECT_EQ(assessments, CountRows(main, "Vadid2020")) << when;
        EXPECT_NE(0, gDisclaimerAccepted) << when << ": the disclaimer would be asked again";
    }

    QString main;
    QHash<QString, QByteArray> asFound;
};

// ---- a read refused while a sound database starts ----

class SoundStartReadRefused : public DiskFaultTest, public ::testing::WithParamInterface<const char *> {};

// The first reads (the file's header, read by every open) each, then reads
// spread over the whole start: the start goes on, or ends saying that the
// disk could not be read, with every file as found; never an error that
// ends the program, and never the file called damaged or not a database.
TEST_P(SoundStartReadRefused, IsToldAsADiskThatCouldNotBeReadWithTheFilesAsFound)
{
    keepAsFound();
    const QString call = GetParam();
    const QStringList args{"wholestart", main};
    const int calls = int(CallsLogged({main}, call, args).size());
    ASSERT_GT(calls, 0) << "the start makes no " << call.toStdString() << " call on the database";
    for (const int n : Points(calls, 6, 14)) {
        const std::string when = call.toStdString() + " #" + std::to_string(n) + " of " + std::to_string(calls);
        restoreAsFound();
        QTemporaryDir logs;
        const HelperRun run = RunHelper(args, Strace({main}, call, logs.filePath("log"), "EIO", n));
        ASSERT_TRUE(run.outcome == 0 || run.outcome == 1) << when << ": " << run.outcome << " " << run.said().toStdString() << run.errors.toStdString();
        BlamesNoDamage(run.said(), when);
        if (run.outcome == 1) {
            EXPECT_TRUE(run.said().contains("could not be read")) << when << ": " << run.said().toStdString();
            EXPECT_EQ(asFound.value("ZNVadid2020.Mdb"), BytesOf(main)) << when;
            EXPECT_EQ(namesAsFound(), namesNow()) << when;
        } else {
            EXPECT_EQ(kAssessments, CountRows(main, "Vadid2020")) << when;
        }
        nextStartKeeps(kAssessments, when);
        BlamesNoDamage(dialogs.messageTexts().join("\n"), when + ", next start");
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, SoundStartReadRefused, ::testing::Values("pread64", "read"),
                         [](const auto &info) { return std::string(info.param); });

// ---- a read refused while the form generator's database is checked ----

TEST_F(DiskFaultTest, AReadOfTheFormGeneratorsDatabaseRefusedIsToldAsSuchAndLeavesItAsFound)
{
    keepAsFound();
    const QString formGen = formGenDb();
    const QStringList args{"wholestart", main};
    const int calls = int(CallsLogged({formGen}, "pread64", args).size());
    ASSERT_GT(calls, 0);
    bool told = false;
    for (const int n : Points(calls, 3, 9)) {
        const std::string when = "pread64 #" + std::to_string(n) + " of " + std::to_string(calls);
        restoreAsFound();
        QTemporaryDir logs;
        const HelperRun run = RunHelper(args, Strace({formGen}, "pread64", logs.filePath("log"), "EIO", n));
        ASSERT_EQ(0, run.outcome) << when << ": " << run.said().toStdString();
        for (const QString &text : run.told) {
            if (!text.contains("FormGen.mdb")) continue;
            told = true;
            EXPECT_TRUE(text.contains("could not be read: the disk refused a read")) << when << ": " << text.toStdString();
            BlamesNoDamage(text, when);
        }
        EXPECT_EQ(asFound.value("FormGen.mdb"), BytesOf(formGen)) << when;
        EXPECT_EQ(namesAsFound(), namesNow()) << when;
        if (HasFailure()) return;
    }
    EXPECT_TRUE(told) << "no refused read reached the check of the file";
}

// ---- a full disk when the database or its journal is opened for writing ----

TEST_F(DiskFaultTest, AFullDiskWhenTheStartTriesItsJournalIsToldAsFullNotReadOnly)
{
    keepAsFound();
    const QString journal = main + "-journal";
    QTemporaryDir logs;
    const HelperRun run = RunHelper({"wholestart", main}, Strace({journal}, "openat", logs.filePath("log"), "ENOSPC"));
    ASSERT_EQ(0, run.outcome) << run.said().toStdString();
    EXPECT_TRUE(run.said().contains(QString("The disk that holds the database %1 is full").arg(QDir::toNativeSeparators(main))))
        << run.said().toStdString();
    EXPECT_FALSE(run.said().contains("read-only")) << run.said().toStdString();
    EXPECT_EQ(kAssessments, CountRows(main, "Vadid2020"));
}

TEST_F(DiskFaultTest, AFullDiskWhenSaveOpensTheDatabaseIsToldAsFull)
{
    keepAsFound();
    const QStringList args{"save", main};
    // The open for writing, not the look at the file's first bytes before it.
    const int n = FirstCallHolding(CallsLogged({main}, "openat", args), "O_RDWR");
    ASSERT_GT(n, 0);
    restoreAsFound();
    QTemporaryDir logs;
    const HelperRun run = RunHelper(args, Strace({main}, "openat", logs.filePath("log"), "ENOSPC", n));
    ASSERT_EQ(1, run.outcome) << run.said().toStdString();
    ASSERT_EQ(1, run.told.size()) << run.said().toStdString();
    EXPECT_TRUE(run.told[0].startsWith("The assessment could not be saved.")) << run.said().toStdString();
    EXPECT_TRUE(run.told[0].contains("the disk is full")) << run.said().toStdString();
    EXPECT_FALSE(run.told[0].contains("readonly")) << run.said().toStdString();
    EXPECT_EQ(kAssessments, CountRows(main, "Vadid2020"));
    // Without the fault the same run saves.
    EXPECT_EQ(0, RunHelper(args).outcome);
    EXPECT_EQ(kAssessments + 1, CountRows(main, "Vadid2020"));
}

// ---- a read refused while a damaged database is repaired ----

struct RepairRun {
    const char *name;
    const char *command;
};

std::ostream &operator<<(std::ostream &os, const RepairRun &r)
{
    return os << r.name;
}

class RepairReadRefused : public DiskFaultTest, public ::testing::WithParamInterface<RepairRun> {};

// A refused read anywhere in the check and the repair either stops it with
// every file as found and the disk named, or is met by a second reading: the
// repaired database never holds a row less than a repair without the fault.
// Where in the file the table's pages lie.
QSet<qint64> PageOffsetsOf(const QString &path, const QString &table)
{
    db::Database d = db::Database::open(path);
    const qint64 pageSize = d.scalar("PRAGMA page_size").toLongLong();
    QSet<qint64> offsets;
    for (const QSqlRecord &r : d.select("SELECT pageno FROM dbstat WHERE name = ?", {table}))
        offsets << (r.value(0).toLongLong() - 1) * pageSize;
    return offsets;
}

// The logged reads (indexes from 1) of those pages made after each was
// read once already: the repair's reading, after the check's.
QList<int> Rereads(const QStringList &calls, const QSet<qint64> &offsets)
{
    static const QRegularExpression at(", (\\d+)\\) += ");
    QSet<qint64> seen;
    QList<int> rereads;
    for (int i = 0; i < calls.size(); ++i) {
        const QRegularExpressionMatch m = at.match(calls[i]);
        if (!m.hasMatch()) continue;
        const qint64 offset = m.captured(1).toLongLong();
        if (!offsets.contains(offset)) continue;
        if (seen.contains(offset)) rereads << i + 1;
        seen << offset;
    }
    return rereads;
}

TEST_P(RepairReadRefused, StopsTheRepairWithTheFilesAsFoundOrLosesNothing)
{
    const QSet<qint64> rowPages = PageOffsetsOf(main, "Vadid2020");
    ASSERT_GT(DamageLeafPageOf(main, "Vadid2020"), 0);
    const int repaired = RowsACleanRepairKeeps(main, "Vadid2020");
    ASSERT_GT(repaired, 0);
    ASSERT_LT(repaired, kAssessments);
    keepAsFound();
    const QStringList args{GetParam().command, main};
    const QStringList logged = CallsLogged({main}, "pread64", args);
    const int calls = int(logged.size());
    ASSERT_GT(calls, 50);
    // Reads spread over the whole run, and each read of the rows the
    // repair makes (a page given once may be given the next time).
    QList<int> points = Points(calls, 2, 8);
    const QList<int> rowReads = Rereads(logged, rowPages);
    ASSERT_GT(rowReads.size(), 3);
    for (const int n : rowReads)
        if (!points.contains(n)) points << n;
    for (const int n : points) {
        const std::string when = "pread64 #" + std::to_string(n) + " of " + std::to_string(calls);
        restoreAsFound();
        QTemporaryDir logs;
        const HelperRun run = RunHelper(args, Strace({main}, "pread64", logs.filePath("log"), "EIO", n));
        ASSERT_TRUE(run.outcome == 0 || run.outcome == 1) << when << ": " << run.outcome << " " << run.said().toStdString() << run.errors.toStdString();
        if (BytesOf(main) == asFound.value("ZNVadid2020.Mdb")) {
            EXPECT_EQ(1, run.outcome) << when << ": the damaged file was left as it was";
            EXPECT_TRUE(run.said().contains("could not be read")) << when << ": " << run.said().toStdString();
            EXPECT_FALSE(run.said().contains("Some rows")) << when << ": " << run.said().toStdString();
            EXPECT_EQ(namesAsFound(), namesNow()) << when;
        } else {
            EXPECT_EQ(repaired, CountRows(main, "Vadid2020")) << when << ": " << run.said().toStdString();
            EXPECT_EQ(1, db::DamagedCopies(main).size()) << when;
        }
        EXPECT_EQ(QStringList{}, db::RepairWorkFiles(main)) << when;
        nextStartKeeps(repaired, when);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Repairs, RepairReadRefused,
                         ::testing::Values(RepairRun{"AtStart", "wholestart"}, RepairRun{"InBackup", "backup"}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- a read refused while the indexes are checked and rebuilt ----

// Rows missing from an index (more problems than the check lists, so they
// are listed again whole), and each read of the check and of the rebuild
// refused once (EIO): the indexes are rebuilt, or the start says the disk
// could not be read with the file as found. A read error is never taken
// for damage: no repair, no damaged copy, no row lost.
TEST_F(DiskFaultTest, AReadRefusedWhileTheIndexesAreCheckedIsToldAsOneAndRepairsNothing)
{
    constexpr int kUnindexed = 150;
    RowsMissingFromIndex(main, "Vadid2020", kUnindexed,
                         "INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3) VALUES (%1, 'ZZ', 'Unindexed')");
    keepAsFound();
    const QStringList args{"wholestart", main};
    const QStringList read{main, main + ".reindexing"};
    const int calls = int(CallsLogged(read, "pread64", args).size());
    ASSERT_GT(calls, 10);
    int toldUnread = 0;
    for (const int n : Points(calls, 60, 60)) {
        const std::string when = "pread64 #" + std::to_string(n) + " of " + std::to_string(calls);
        restoreAsFound();
        QTemporaryDir logs;
        const HelperRun run = RunHelper(args, Strace(read, "pread64", logs.filePath("log"), "EIO", n));
        ASSERT_TRUE(run.outcome == 0 || run.outcome == 1) << when << ": " << run.said().toStdString() << run.errors.toStdString();
        EXPECT_FALSE(run.said().contains("has been repaired")) << when << ": " << run.said().toStdString();
        EXPECT_EQ(QStringList{}, db::DamagedCopies(main)) << when;
        if (run.outcome == 1) {
            ++toldUnread;
            EXPECT_TRUE(run.said().contains("could not be read")) << when << ": " << run.said().toStdString();
        }
        // Changed only by a rebuild of the indexes, and then told so.
        if (BytesOf(main) != asFound.value("ZNVadid2020.Mdb")) {
            EXPECT_TRUE(run.said().contains("nothing was lost")) << when << ": " << run.said().toStdString();
        }
        EXPECT_EQ(kAssessments + kUnindexed, CountRows(main, "Vadid2020")) << when;
        nextStartKeeps(kAssessments + kUnindexed, when);
        EXPECT_FALSE(dialogs.messageTexts().join("\n").contains("has been repaired")) << when;
        EXPECT_EQ(QStringList{}, db::DamagedCopies(main)) << when;
        if (HasFailure()) return;
    }
    EXPECT_GT(toldUnread, 0) << "no refused read stopped the start";
}

// ---- a damaged table page on a full disk ----

// The repair needs room the disk does not have: the start says the disk is
// full, calls the damage no index damage, and leaves the file as found; with
// room again, the next start repairs it.
TEST_F(StartupFolderTest, ADamagedTablePageOnAFullDiskIsToldAsAFullDiskNotAsIndexDamage)
{
    test::SmallFileSystem disk("16m");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb"})
        ASSERT_TRUE(QFile::copy(dir.filePath(name), disk.file(name)));
    SetProgramFolder(disk.path());
    const QString main = disk.file("ZNVadid2020.Mdb");
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    {
        db::Database d = db::Database::open(main);
        d.inTransaction([&] {
            for (int n = 1; n <= kAssessments; ++n)
                d.execute("INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3) VALUES (?, 'AB', ?)",
                          {n, QString("Saved %1 %2").arg(n).arg(QString(200, 'x'))});
        });
    }
    ASSERT_GT(DamageLeafPageOf(main, "Vadid2020"), 0);
    const QByteArray asFound = BytesOf(main);
    disk.fill();
    dialogs.messages.clear();
    EXPECT_FALSE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("The disk is full")) << told.toStdString();
    EXPECT_FALSE(told.contains("index")) << told.toStdString();
    EXPECT_EQ(asFound, BytesOf(main));
    EXPECT_EQ(QStringList{}, db::RepairWorkFiles(main));
    EXPECT_EQ(QStringList{}, db::DamagedCopies(main));

    ASSERT_TRUE(QFile::remove(disk.file("filler")));
    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(1, db::DamagedCopies(main).size());
    EXPECT_GT(CountRows(main, "Vadid2020"), 0);
}

} // namespace
} // namespace rz::testing
