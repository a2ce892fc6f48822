// An unfinished write beside a database at start-up (a hot rollback
// journal, a WAL file with frames), the database's own or one left by
// another copy of it: before SQLite plays it into the file, the database
// and the side file are kept aside byte for byte and the user is told
// where; when no copy can be made, the database is not opened at all.
#include "startup_fixture.h"

#include "platform/db/file_maintenance.h"
#include "shell/database_file_swap.h"
#include "platform/db/unfinished_write.h"
#include "shell/unfinished_write_copy.h"
#include "shell_test_support.h"

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

namespace rz::testing {
namespace {

QStringList Surnames(const QString &path)
{
    QStringList names;
    db::Database d = db::Database::open(path);
    for (const QSqlRecord &r : d.select("SELECT Surname FROM Vadid2020 ORDER BY DCLNO")) names << r.value(0).toString();
    return names;
}

const QStringList kOriginalSurnames{"Adams", "Botha", "Cele"};

class UnfinishedWriteTest : public StartupFolderTest {
protected:
    void TearDown() override
    {
        SetFileOperations(nullptr);
        StartupFolderTest::TearDown();
    }
    QStringList matching(const QString &pattern) const
    {
        QStringList found;
        for (QDirIterator it(dir.path(), {pattern}, QDir::Files); it.hasNext();) found << it.next();
        found.sort();
        return found;
    }
    // A main database as the program leaves it, with three assessments.
    void programDatabase()
    {
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        db::Database d = db::Database::open(mainDb());
        d.inTransaction([&] {
            for (int n = 1; n <= kOriginalSurnames.size(); ++n)
                d.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2) VALUES (?, ?, 'AB')",
                          {n, kOriginalSurnames[n - 1]});
        });
        d.close();
        dialogs.messages.clear();
    }
    // That database with the journal of an interrupted save of it beside it.
    void interruptedSave()
    {
        programDatabase();
        JournalOfAnInterruptedWrite(mainDb(), mainDb() + ".saved");
        ASSERT_TRUE(QFile::rename(mainDb() + ".saved", mainDb() + "-journal"));
    }

public:
    // Another copy of the main database whose assessments were renamed.
    QString renamedCopy()
    {
        const QString other = dir.filePath("elsewhere.Mdb");
        EXPECT_TRUE(QFile::copy(mainDb(), other));
        run(other, "UPDATE Vadid2020 SET Surname = 'Renamed ' || CAST(DCLNO AS INTEGER)");
        return other;
    }
    // The copy kept of `path` (read from a scratch copy: opening the kept
    // file itself would change it).
    QStringList surnamesKeptIn(const QString &kept)
    {
        const QString scratch = dir.filePath("scratch read.Mdb");
        QFile::remove(scratch);
        EXPECT_TRUE(QFile::copy(kept, scratch));
        return Surnames(scratch);
    }
};

// ---- each unfinished write: the copy, the side file and the message ----

struct UnfinishedWrite {
    const char *name;
    // Leaves the side file beside the main database; returns its name's end.
    std::function<QString(UnfinishedWriteTest &, const QString &main)> leave;
    // The surnames the main database holds after start-up.
    QStringList afterStart;
};

class UnfinishedWriteCaseTest : public UnfinishedWriteTest,
                                public ::testing::WithParamInterface<UnfinishedWrite> {};

TEST_P(UnfinishedWriteCaseTest, TheDatabaseAndTheSideFileAreKeptAsTheyWereAndTheUserIsToldWhere)
{
    programDatabase();
    const QString side = mainDb() + GetParam().leave(*this, mainDb());
    ASSERT_TRUE(QFile::exists(side));
    const QByteArray databaseBefore = BytesOf(mainDb());
    const QByteArray sideBefore = BytesOf(side);

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());

    const QStringList kept = matching("ZNVadid2020 as found *.Mdb");
    const QStringList keptSide = matching("ZNVadid2020 as found *.Mdb" + side.mid(mainDb().size()) + ".kept");
    ASSERT_EQ(1, kept.size());
    ASSERT_EQ(1, keptSide.size());
    EXPECT_EQ(databaseBefore, BytesOf(kept.first())) << "the copy is the database exactly as it was";
    EXPECT_EQ(sideBefore, BytesOf(keptSide.first()));
    EXPECT_EQ(kOriginalSurnames, surnamesKeptIn(kept.first())) << "no row is lost";

    ASSERT_EQ(1, dialogs.messages.size());
    const MessageRequest &told = dialogs.messages[0];
    EXPECT_EQ(MsgIcon::Exclamation, told.icon);
    EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(mainDb())));
    EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(kept.first()))) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(keptSide.first())));

    EXPECT_EQ(GetParam().afterStart, Surnames(mainDb())) << told.text.toStdString();
    EXPECT_TRUE(db::UnfinishedWriteFiles(mainDb()).isEmpty());

    // The next start finds nothing left to keep.
    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(1, matching("ZNVadid2020 as found *.Mdb").size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnfinishedWriteCaseTest,
    ::testing::Values(
        UnfinishedWrite{"OwnJournal",
                        [](UnfinishedWriteTest &, const QString &main) {
                            const QString saved = main + ".saved";
                            JournalOfAnInterruptedWrite(main, saved, "UPDATE Vadid2020 SET Surname = 'Half done'");
                            EXPECT_TRUE(QFile::copy(saved, main + "-journal"));
                            QFile::remove(saved);
                            return QString("-journal");
                        },
                        kOriginalSurnames},
        // Another copy of this database: the same page size and count, so
        // its header does not tell it from the database's own journal; the
        // result does (its rows disagree with the database's indexes), and
        // the database stays as it was found.
        UnfinishedWrite{"StaleJournalOfAnotherCopy",
                        [](UnfinishedWriteTest &t, const QString &main) {
                            const QString other = t.renamedCopy();
                            // The same number of writes, so the change counters agree.
                            db::Database d = db::Database::open(main);
                            d.execute("UPDATE DefInvOpt SET LoanThreshold = LoanThreshold + 1");
                            d.close();
                            JournalOfAnInterruptedWrite(other, main + "-journal");
                            EXPECT_TRUE(db::JournalMatches(main));
                            return QString("-journal");
                        },
                        kOriginalSurnames},
        UnfinishedWrite{"OwnWal",
                        [](UnfinishedWriteTest &, const QString &main) {
                            const QString wal = main + ".wal", file = main + ".file";
                            WalOfAnUnfinishedWrite(main, "UPDATE Vadid2020 SET Surname = 'Committed ' || CAST(DCLNO AS INTEGER)", wal,
                                                   file);
                            // The moment of the crash: the file before the checkpoint, the WAL beside it.
                            EXPECT_TRUE(QFile::remove(main));
                            EXPECT_TRUE(QFile::rename(file, main));
                            EXPECT_TRUE(QFile::rename(wal, main + "-wal"));
                            return QString("-wal");
                        },
                        {"Committed 1", "Committed 2", "Committed 3"}},
        UnfinishedWrite{"StaleWalOfAnotherCopy",
                        [](UnfinishedWriteTest &t, const QString &main) {
                            const QString other = t.renamedCopy();
                            WalOfAnUnfinishedWrite(other, "UPDATE Vadid2020 SET PERS2 = 'XY'", main + "-wal");
                            return QString("-wal");
                        },
                        kOriginalSurnames}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the settings, print and form-generator databases too ----

class ShippedDatabaseTest : public UnfinishedWriteTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(ShippedDatabaseTest, AHotJournalBesideItIsKeptWithACopyFirst)
{
    programDatabase();
    const QString path = dir.filePath(GetParam());
    if (!QFile::exists(path)) CreateSmallMainDatabase(path, 0);
    JournalOfAnInterruptedWrite(path, path + ".saved", {});
    ASSERT_TRUE(QFile::rename(path + ".saved", path + "-journal"));
    const QByteArray before = BytesOf(path);

    ASSERT_TRUE(RunStartupBeforeReset());
    const QFileInfo info(path);
    const QStringList kept = matching(info.completeBaseName() + " as found *." + info.suffix());
    ASSERT_EQ(1, kept.size());
    EXPECT_EQ(before, BytesOf(kept.first()));
    EXPECT_EQ(1, matching(info.completeBaseName() + " as found *." + info.suffix() + "-journal.kept").size());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(kept.first())));
    EXPECT_FALSE(db::IsHotJournal(path + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedDatabaseTest, ::testing::Values("SETTINGS.Mdb", "CRYSPRIN.mdb", "FormGen.mdb"),
                         [](const auto &info) {
                             return QString(info.param).section('.', 0, 0).toStdString();
                         });

// ---- a second copy never replaces the first, and the same files are kept once ----

TEST_F(UnfinishedWriteTest, ASecondCopyOfChangedFilesGetsANameOfItsOwn)
{
    interruptedSave();
    QString why;
    const KeptCopies first = KeepCopiesBeforeUndo(mainDb(), why);
    ASSERT_FALSE(first.database.isEmpty()) << why.toStdString();
    const QByteArray firstBytes = BytesOf(first.database);
    {
        // The journal as another start of the write would leave it.
        QFile journal(mainDb() + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::Append));
        journal.write(QByteArray(512, 'x'));
    }
    const KeptCopies second = KeepCopiesBeforeUndo(mainDb(), why);
    ASSERT_FALSE(second.database.isEmpty()) << why.toStdString();
    EXPECT_NE(first.database, second.database);
    EXPECT_NE(first.sideFiles, second.sideFiles);
    EXPECT_EQ(firstBytes, BytesOf(first.database));
    EXPECT_EQ(BytesOf(mainDb()), BytesOf(second.database));
    EXPECT_EQ(BytesOf(mainDb() + "-journal"), BytesOf(second.sideFiles.value(0)));
}

TEST_F(UnfinishedWriteTest, FilesAlreadyKeptUnchangedAreNotCopiedAgain)
{
    interruptedSave();
    QString why;
    const KeptCopies first = KeepCopiesBeforeUndo(mainDb(), why);
    ASSERT_FALSE(first.database.isEmpty()) << why.toStdString();
    const KeptCopies again = KeepCopiesBeforeUndo(mainDb(), why);
    EXPECT_EQ(first.database, again.database);
    EXPECT_EQ(first.sideFiles, again.sideFiles);
    EXPECT_EQ(2, matching("ZNVadid2020 as found *").size()) << "one pair: the database and its journal";
}

// ---- no copy can be made: the database is not opened ----

class FailingCopies : public FileOperations {
public:
    int copy(const QString &from, const QString &to) override
    {
        if (++copies >= failAt) return error;
        return FileOperations::copy(from, to);
    }
    int error = kErrDiskFull;
    int failAt = 1;
    int copies = 0;
};

struct CopyFailure {
    const char *name;
    int error;
    int failAt; // 1: the database's copy fails, 2: the side file's
    const char *told;
};

class CopyFailureTest : public UnfinishedWriteTest, public ::testing::WithParamInterface<CopyFailure> {};

TEST_P(CopyFailureTest, TheDatabaseIsNotOpenedAndTheUserIsToldWhy)
{
    programDatabase();
    const QString other = renamedCopy();
    db::Database d = db::Database::open(mainDb());
    d.execute("UPDATE DefInvOpt SET LoanThreshold = LoanThreshold + 1");
    d.close();
    JournalOfAnInterruptedWrite(other, mainDb() + "-journal");
    const QByteArray databaseBefore = BytesOf(mainDb());
    const QByteArray journalBefore = BytesOf(mainDb() + "-journal");

    FailingCopies failing;
    failing.error = GetParam().error;
    failing.failAt = GetParam().failAt;
    SetFileOperations(&failing);
    EXPECT_FALSE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size());
    const MessageRequest &told = dialogs.messages[0];
    EXPECT_EQ(MsgIcon::Critical, told.icon);
    EXPECT_EQ(QString(kStartupFailureTitle), told.title);
    EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(mainDb())));
    EXPECT_TRUE(told.text.contains("has not been opened")) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(GetParam().told)) << told.text.toStdString();
    EXPECT_EQ(databaseBefore, BytesOf(mainDb())) << "nothing was undone";
    EXPECT_EQ(journalBefore, BytesOf(mainDb() + "-journal"));
    EXPECT_TRUE(matching("* as found *").isEmpty()) << "no part copy is left";

    // With room again, the next start keeps the copy and goes on.
    SetFileOperations(nullptr);
    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    ASSERT_EQ(1, dialogs.messages.size());
    const QStringList kept = matching("ZNVadid2020 as found *.Mdb");
    ASSERT_EQ(1, kept.size());
    EXPECT_EQ(databaseBefore, BytesOf(kept.first()));
    EXPECT_EQ(kOriginalSurnames, surnamesKeptIn(kept.first()));
}

INSTANTIATE_TEST_SUITE_P(Failures, CopyFailureTest,
                         ::testing::Values(CopyFailure{"DiskFull", kErrDiskFull, 1, "the disk is full"},
                                           CopyFailure{"FolderReadOnly", kErrPermissionDenied, 1,
                                                       "cannot be written to"},
                                           CopyFailure{"DiskFullAtTheJournal", kErrDiskFull, 2, "the disk is full"}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- what counts as an unfinished write ----

struct SideFile {
    const char *name;
    const char *suffix;
    QByteArray bytes;
    bool unfinished;
};

class SideFileTest : public StartupFolderTest, public ::testing::WithParamInterface<SideFile> {};

TEST_P(SideFileTest, IsToldApart)
{
    CreateSmallMainDatabase(mainDb(), 1);
    QFile f(mainDb() + GetParam().suffix);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().bytes);
    f.close();
    EXPECT_EQ(GetParam().unfinished, !db::UnfinishedWriteFiles(mainDb()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SideFileTest,
    ::testing::Values(SideFile{"EmptyJournal", "-journal", {}, false},
                      SideFile{"ZeroedJournalHeader", "-journal", QByteArray(512, '\0'), false},
                      SideFile{"JournalWithAHeader", "-journal",
                               QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, '\0'), true},
                      SideFile{"RubbishJournal", "-journal", QByteArray(40, 'x'), true},
                      SideFile{"WalHeaderOnly", "-wal", QByteArray(32, 'w'), false},
                      SideFile{"WalWithAFrame", "-wal", QByteArray(32 + 24 + 4096, 'w'), true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
