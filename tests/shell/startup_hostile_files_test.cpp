// Start-up meets main databases that are missing, damaged, doctored or
// foreign: each is reported, no row of the original is lost (kept aside or
// kept in place) and the program starts again afterwards.
#include "startup_fixture.h"

#include "platform/application/program_folder.h"
#include "platform/db/file_maintenance.h"
#include "shell/database_file_swap.h"
#include "shell_test_support.h"
#include "support/full_disk.h"

#include <QDateTime>
#include <QDirIterator>

#include <functional>
#include <ostream>
#include <sys/stat.h>

namespace rz::testing {
namespace {

class StartupHostileTest : public StartupFolderTest {
protected:
    // Backup beside the main database in the fixture's folder; the missing-database tests build it
    // while no main database exists, so start-up finds it as the only copy.
    QString bak() const { return dir.filePath("ZNVadid2020.bak"); }
    // Files in the program's folder whose names match.
    QStringList matching(const QString &pattern) const
    {
        QStringList found;
        // QDir::System also lists special entries such as pipes and sockets, so a kept-aside entry
        // of that kind is still counted.
        for (QDirIterator it(dir.path(), {pattern}, QDir::Files | QDir::System); it.hasNext();) found << it.next();
        // QDirIterator gives no fixed order, so the list is sorted to make first() the same entry
        // on every run.
        found.sort();
        return found;
    }
    // A main database as the program leaves it, with `assessments` saved.
    void programDatabase(int assessments)
    {
        // Both halves of start-up run so the file is made the way the program makes it, not by a
        // test helper.
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        // The lambda turns each assessment's number into its text, so assessment 3 gets "Surname
        // 3".
        AddAssessments(mainDb(), 1, assessments, [](int n) { return QString("Surname %1").arg(n); });
        // Messages from making the database are dropped, so later size checks count only what the
        // start under test said.
        dialogs.messages.clear();
    }
    // A second start of the program, as the user would try it.
    void startsAgainQuietly()
    {
        // Cleared first, so any earlier message cannot make this start look noisy.
        dialogs.messages.clear();
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        // gtest streams this message only when the check fails, that is when the list is not
        // empty, so first() always has an element.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.first().text.toStdString();
    }
};

// ---- the main database missing, a complete copy beside it ----

TEST_F(StartupHostileTest, MissingDatabaseWithABackupBesideItIsOfferedBackSayingWhatItHoldsAndFromWhen)
{
    // Only the backup exists here, with 4 rows; the main database's name is still free.
    CreateSmallMainDatabase(bak(), 4);
    {
        QFile f(bak());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // A fixed modification time lets the message's day-first date and time be matched exactly
        // below.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 3, 1), QTime(9, 5)), QFileDevice::FileModificationTime));
    }
    // The answer is queued before the start, so the Yes/No question is accepted without a person.
    dialogs.answer(MsgAnswer::Yes);
    ASSERT_TRUE(RunStartupBeforeReset());
    // Exactly one message: the offer itself, with nothing said before or after it.
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_EQ(MsgButtons::YesNo, dialogs.messages[0].buttons);
    const QString asked = dialogs.messages[0].text;
    EXPECT_TRUE(asked.contains(QDir::toNativeSeparators(bak())));
    EXPECT_TRUE(asked.contains("(last changed 01/03/2020 09:05), which holds 4 assessments")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("work saved after 01/03/2020 09:05 is not in it")) << asked.toStdString();
    // The offer must not claim the copy holds every assessment, since work saved after its time is
    // missing.
    EXPECT_FALSE(asked.contains("every assessment")) << asked.toStdString();
    EXPECT_EQ(4, CountRows(mainDb(), "Vadid2020"));
    // Taking the copy back leaves the backup itself whole, with all 4 rows.
    EXPECT_EQ(4, CountRows(bak(), "Vadid2020"));
    ASSERT_TRUE(RunStartupAfterReset());
    // A further start finds a sound database and asks nothing more.
    startsAgainQuietly();
    EXPECT_EQ(4, CountRows(mainDb(), "Vadid2020"));
}

TEST_F(StartupHostileTest, MissingDatabaseWithAWorkFileOfACutShortResortIsOfferedBack)
{
    // The work file is the only copy on disk; it is offered the same way a backup would be.
    CreateSmallMainDatabase(dir.filePath("NEVadid2020.Mdb"), 2);
    dialogs.answer(MsgAnswer::Yes);
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages[0].text.contains("NEVadid2020.Mdb"));
    // Accepting the offer makes its 2 rows the main database's rows.
    EXPECT_EQ(2, CountRows(mainDb(), "Vadid2020"));
}

// A damaged backup read whole may still hold saved rows that a repair can
// take back: it is kept under a name of its own and named, so neither the
// new database's first Backup nor a Re-sort replaces it; a sound copy beside
// it is still offered back.
TEST_F(StartupHostileTest, MissingDatabaseWithADamagedBackupKeepsAndNamesIt)
{
    // One pass with the damaged backup alone and one with a sound work file beside it; both passes
    // share one folder.
    for (const bool soundCopyBeside : {false, true}) {
        SCOPED_TRACE(soundCopyBeside ? "with a sound work copy beside it" : "alone");
        // Files from the previous pass are removed, so each pass starts from the same folder.
        for (const QString &name : QDir(dir.path()).entryList({"ZNVadid2020*", "NEVadid2020*"}, QDir::Files))
            ASSERT_TRUE(QFile::remove(dir.filePath(name)));
        CreateSmallMainDatabase(bak(), 300);
        // The helper must report a positive result, or the backup would be sound and the test
        // would prove nothing.
        ASSERT_GT(DamageLeafPageOf(bak(), "Vadid2020"), 0);
        // The damaged bytes are taken now, so the kept file can be compared with them byte for
        // byte.
        const QByteArray damaged = BytesOf(bak());
        if (soundCopyBeside) CreateSmallMainDatabase(dir.filePath("NEVadid2020.Mdb"), 2);
        dialogs.messages.clear();
        dialogs.answer(MsgAnswer::Yes);
        ASSERT_TRUE(RunStartupBeforeReset());
        // One message in both passes: it names the kept file and, with a sound copy, also offers
        // that copy.
        ASSERT_EQ(1, dialogs.messages.size());
        const QStringList kept = matching("ZNVadid2020 kept *.bak");
        ASSERT_EQ(1, kept.size());
        // The kept file is the damaged backup unchanged, not a repaired or partial copy of it.
        EXPECT_EQ(damaged, BytesOf(kept.first()));
        // The backup's own name is freed, so a later Backup writes there without touching the kept
        // file.
        EXPECT_FALSE(QFile::exists(bak()));
        const QString told = dialogs.messages[0].text;
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(kept.first()))) << told.toStdString();
        // Either wording is accepted, depending on whether a sound copy was offered too.
        EXPECT_TRUE(told.contains("may hold saved assessments") || told.contains("may still hold saved assessments"))
            << told.toStdString();
        // With the sound copy accepted its 2 rows are live; alone, a new database with no rows is
        // made.
        EXPECT_EQ(soundCopyBeside ? 2 : 0, CountRows(mainDb(), "Vadid2020"));
        ASSERT_TRUE(RunStartupAfterReset());
        startsAgainQuietly();
        // The kept file is removed so that the next pass's matching() finds exactly one kept file.
        ASSERT_TRUE(QFile::remove(kept.first()));
    }
}

TEST_F(StartupHostileTest, DecliningTheCopyKeepsItUnderANewNameBeforeANewDatabaseIsMade)
{
    CreateSmallMainDatabase(bak(), 4);
    // Declining the offer makes start-up go on to make a new database.
    dialogs.answer(MsgAnswer::No);
    ASSERT_TRUE(RunStartupBeforeReset());
    // Two messages: the declined offer, then one naming where the copy was kept.
    ASSERT_EQ(2, dialogs.messages.size());
    const QStringList kept = matching("ZNVadid2020 kept *.bak");
    ASSERT_EQ(1, kept.size());
    EXPECT_TRUE(dialogs.messages[1].text.contains(QDir::toNativeSeparators(kept.first())));
    // The kept file still holds all 4 rows of the declined copy.
    EXPECT_EQ(4, CountRows(kept.first(), "Vadid2020"));
    EXPECT_FALSE(QFile::exists(bak()));
    // The new database starts with no assessments.
    EXPECT_EQ(0, CountRows(mainDb(), "Vadid2020"));
}

TEST_F(StartupHostileTest, DamagedCopiesAreNotOffered)
{
    QFile f(bak());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A few bytes of text are not a database, so start-up has nothing it could offer back.
    f.write("half a file");
    f.close();
    ASSERT_TRUE(RunStartupBeforeReset());
    // Nothing is offered or reported for it.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The unreadable file is left untouched under its own name.
    EXPECT_EQ(QByteArray("half a file"), BytesOf(bak()));
}

// ---- code stored in the main database ----

struct StoredCode {
    // Parameter name, also used as the test's name.
    const char *name;
    // One or more SQL statements, separated by " | ".
    const char *sql;
    const char *named; // what the message names
};

// Lets gtest print a parameter by its name in failure output instead of its raw bytes.
std::ostream &operator<<(std::ostream &os, const StoredCode &c)
{
    return os << c.name;
}

class StoredCodeTest : public StartupHostileTest, public ::testing::WithParamInterface<StoredCode> {};

TEST_P(StoredCodeTest, IsReportedKeptAsideAndRemovedBeforeAnythingRuns)
{
    CreateSmallMainDatabase(mainDb(), 3);
    // Runs before the stored code is added; once DefInvOpt has been turned into a view, this
    // UPDATE would no longer reach a table.
    run(mainDb(), "UPDATE DefInvOpt SET DisclaimerYesNo = -1, VerNum = 120");
    // Splitting on " | " lets one parameter carry several statements, as the rename-then-view case
    // needs.
    for (const QString &sql : QString(GetParam().sql).split(" | ")) run(mainDb(), sql);
    // Snapshot of the file with the stored code in it, compared with the copy kept aside.
    const QByteArray original = BytesOf(mainDb());

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    ASSERT_FALSE(dialogs.messages.isEmpty());
    const QStringList aside = matching("ZNVadid2020 as found *.Mdb");
    ASSERT_EQ(1, aside.size());
    // The copy set aside is byte-identical, so it was taken before start-up changed anything.
    EXPECT_EQ(original, BytesOf(aside.first()));
    EXPECT_TRUE(dialogs.messages[0].text.contains(GetParam().named)) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(aside.first())));
    // Clearing the Temp tables and the rest of start-up ran no stored code.
    EXPECT_EQ(3, CountRows(mainDb(), "Vadid2020"));
    db::Database d = db::Database::open(mainDb());
    // No trigger or view is left in the main database after start-up.
    EXPECT_TRUE(d.triggersAndViews().isEmpty());
    // Closed before the next start opens the same file.
    d.close();
    startsAgainQuietly();
}

// The last argument names each instance after its parameter; gtest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Code, StoredCodeTest,
    ::testing::Values(
        StoredCode{"TriggerOnATempTable",
                   "CREATE TRIGGER Wipe AFTER DELETE ON TempInvestInterest BEGIN DELETE FROM Vadid2020; END",
                   "trigger named \"Wipe\""},
        StoredCode{"View", "CREATE VIEW Everyone AS SELECT * FROM Vadid2020", "view named \"Everyone\""},
        StoredCode{"OptionsTableReplacedByAView",
                   "ALTER TABLE DefInvOpt RENAME TO Opts | CREATE VIEW DefInvOpt AS SELECT * FROM Opts",
                   "view named \"DefInvOpt\""}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- damaged databases ----

TEST_F(StartupHostileTest, DamagedMainDatabaseIsRepairedBeforeStartUpWritesAndTheDamagedFileKept)
{
    // 300 rows fill several leaf pages, so damaging one of them loses only part of the table.
    programDatabase(300);
    ASSERT_GT(DamageLeafPageOf(mainDb(), "Vadid2020"), 0);
    const QByteArray damaged = BytesOf(mainDb());
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    ASSERT_EQ(1, dialogs.messages.size());
    const QString kept = mainDb() + ".damaged";
    // The damaged file is kept beside the main database under ".damaged".
    EXPECT_EQ(damaged, BytesOf(kept)) << "kept whole, before anything was written";
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(kept)));
    EXPECT_TRUE(dialogs.messages[0].text.contains("Vadid2020")) << "names the table that lost rows";
    // After the repair, SQLite's integrity check returns the single row "ok".
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(mainDb()));
    const int rescued = CountRows(mainDb(), "Vadid2020");
    // Some rows are lost with the damaged page, but most survive: more than 200 and fewer than
    // 300.
    EXPECT_GT(rescued, 200);
    EXPECT_LT(rescued, 300);
    startsAgainQuietly();
}

TEST_F(StartupHostileTest, AnOlderDamagedCopyIsNeverOverwritten)
{
    // A ".damaged" file already exists before the database is damaged.
    QFile older(mainDb() + ".damaged");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an older damaged copy");
    older.close();
    programDatabase(300);
    ASSERT_GT(DamageLeafPageOf(mainDb(), "Vadid2020"), 0);
    ASSERT_TRUE(RunStartupBeforeReset());
    // The existing file keeps its contents.
    EXPECT_EQ(QByteArray("an older damaged copy"), BytesOf(mainDb() + ".damaged"));
    // The new damaged copy takes the next numbered name instead.
    EXPECT_TRUE(QFile::exists(mainDb() + ".2.damaged"));
}

TEST_F(StartupHostileTest, DamagedSettingsDatabaseIsRepairedAndSaidSo)
{
    programDatabase(1);
    {
        // Scoped so that d's lifetime ends before the file is damaged.
        db::Database d = db::Database::open(settingsDb());
        d.execute("CREATE TABLE Filler (N INTEGER, T TEXT)");
        d.inTransaction([&] {
            // 400 rows of 200 characters each spread Filler over many pages, giving
            // DamageLeafPageOf a leaf page to damage.
            for (int i = 0; i < 400; ++i) d.execute("INSERT INTO Filler VALUES (?, ?)", {i, QString(200, 'x')});
        });
    }
    ASSERT_GT(DamageLeafPageOf(settingsDb(), "Filler"), 0);
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size());
    // The message names the damaged settings file kept beside the repaired one.
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(settingsDb() + ".damaged")));
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(settingsDb()));
}

// ---- names that are not ordinary files ----

struct OddFile {
    const char *name;
    // Creates the odd entry at the main database's path; the second path lies outside the
    // program's folder.
    std::function<void(const QString &main, const QString &elsewhere)> make;
    // Text the message must contain to describe the entry.
    const char *told;
};

std::ostream &operator<<(std::ostream &os, const OddFile &f)
{
    return os << f.name;
}

class OddFileTest : public StartupHostileTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddFileTest, IsRefusedWithAMessageAndNothingIsMadeThroughIt)
{
    // A folder of its own, outside the program's folder, so that anything made through a link can
    // be seen there.
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath("ZNVadid2020.Mdb");
    GetParam().make(mainDb(), elsewhere);
    // Start-up must return false rather than open or create through the entry.
    EXPECT_FALSE(RunStartupBeforeReset()); // a pipe used to hang here for ever
    ASSERT_EQ(1, dialogs.messages.size());
    // A critical message, because start-up stops here.
    EXPECT_EQ(MsgIcon::Critical, dialogs.messages[0].icon);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(mainDb())));
    EXPECT_TRUE(dialogs.messages[0].text.contains(GetParam().told)) << dialogs.messages[0].text.toStdString();
    // For the dangling link, opening through it would have created the file at its target.
    EXPECT_FALSE(QFile::exists(elsewhere)) << "no database was made outside the program's folder";

    // Once the user has moved it away, the program starts again.
    if (QFileInfo(mainDb()).isDir()) ASSERT_TRUE(QDir(mainDb()).removeRecursively());
    else ASSERT_TRUE(QFile::remove(mainDb()));
    // With an ordinary free name again, both halves of start-up succeed.
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    startsAgainQuietly();
}

INSTANTIATE_TEST_SUITE_P(
    Names, OddFileTest,
    ::testing::Values(OddFile{"NamedPipe",
                              [](const QString &main, const QString &) {
                                  // A FIFO with owner read and write; mkfifo returns 0 on success.
                                  ASSERT_EQ(0, ::mkfifo(QFile::encodeName(main).constData(), 0600));
                              },
                              "a named pipe"},
                      OddFile{"DanglingLink",
                              [](const QString &main, const QString &elsewhere) {
                                  // QFile::link(target, name) makes the main path a symbolic link
                                  // to a file that does not exist.
                                  ASSERT_TRUE(QFile::link(elsewhere, main));
                              },
                              "which does not exist"},
                      OddFile{"Folder", [](const QString &main, const QString &) { ASSERT_TRUE(QDir().mkdir(main)); },
                              "a folder"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- a journal left beside the main database ----

TEST_F(StartupHostileTest, AJournalOfAnotherDatabaseIsKeptAsideUnplayed)
{
    // The main database holds 3 rows before the foreign journal appears.
    programDatabase(3);
    const QByteArray original = BytesOf(mainDb());
    // A second, unrelated database in the same folder.
    const QString other = dir.filePath("other.mdb");
    CreateSmallMainDatabase(other, 40);
    // Each no-op UPDATE still commits a write transaction to the other file.
    for (int i = 0; i < 7; ++i) run(other, "UPDATE DefInvOpt SET UpDateDB = UpDateDB");
    // The journal written under the main database's "-journal" name comes from the other file's
    // write, not from the main database's.
    JournalOfAnInterruptedWrite(other, mainDb() + "-journal");

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    ASSERT_EQ(1, dialogs.messages.size());
    // The journal is kept aside under an "as found" name ending ".Mdb-journal.kept".
    const QStringList aside = matching("ZNVadid2020 as found *.Mdb-journal.kept");
    ASSERT_EQ(1, aside.size());
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(aside.first())));
    EXPECT_TRUE(dialogs.messages[0].text.contains("did not belong to it")) << dialogs.messages[0].text.toStdString();
    // Nothing is left under the journal name that a later open could play back.
    EXPECT_FALSE(QFile::exists(mainDb() + "-journal"));
    // Byte for byte the same, so no page of the other file reached the main database.
    EXPECT_EQ(original, BytesOf(mainDb())) << "nothing of the other file was played into the database";
    EXPECT_EQ(3, CountRows(mainDb(), "Vadid2020"));
    startsAgainQuietly();
}

TEST_F(StartupHostileTest, TheDatabasesOwnJournalIsLeftForItsRollbackAfterACopyIsKept)
{
    programDatabase(3);
    const QString saved = dir.filePath("saved-journal");
    // The journal of the main database's own interrupted write is saved elsewhere first, so its
    // bytes can be compared later.
    JournalOfAnInterruptedWrite(mainDb(), saved);
    ASSERT_TRUE(QFile::copy(saved, mainDb() + "-journal"));
    // Confirms the setup: this journal does belong to the main database.
    ASSERT_TRUE(db::JournalMatches(mainDb()));
    // The state before rollback, compared with the kept copy.
    const QByteArray before = BytesOf(mainDb());
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size());
    const QStringList kept = matching("ZNVadid2020 as found *.Mdb");
    const QStringList keptJournal = matching("ZNVadid2020 as found *.Mdb-journal.kept");
    ASSERT_EQ(1, kept.size());
    ASSERT_EQ(1, keptJournal.size());
    // The database was kept before the rollback changed it.
    EXPECT_EQ(before, BytesOf(kept.first()));
    // The journal was kept as it was found.
    EXPECT_EQ(BytesOf(saved), BytesOf(keptJournal.first()));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(kept.first())));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(keptJournal.first())));
    // The journal is used up by the rollback and does not remain beside the database.
    EXPECT_FALSE(QFile::exists(mainDb() + "-journal"));
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(mainDb()));
    // The rollback leaves a sound database that still holds the 3 saved rows.
    EXPECT_EQ(3, CountRows(mainDb(), "Vadid2020"));
}

// ---- a start that has nothing to change writes nothing ----

TEST_F(StartupHostileTest, AStartWithEmptyTempTablesLeavesTheFileUntouched)
{
    programDatabase(2);
    // The first extra start may still have work to do, so the baseline is taken only after it.
    startsAgainQuietly();
    const QByteArray before = BytesOf(mainDb());
    const QDateTime modified = QFileInfo(mainDb()).lastModified();
    startsAgainQuietly();
    EXPECT_EQ(before, BytesOf(mainDb())) << "the file's change counter moved";
    // The modification time is unchanged too, so the file was not even rewritten with the same
    // bytes.
    EXPECT_EQ(modified, QFileInfo(mainDb()).lastModified());
}

// ---- a full disk at the first start, then a start with space ----

using test::FileSizeLimit;
using test::SmallFileSystem;

TEST_F(StartupHostileTest, FullDiskAtTheFirstStartSaysSoAndTheNextStartWithSpaceWorks)
{
    // A file system too small to hold a new main database.
    SmallFileSystem disk("64k");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system can be made only by root";
    // Start-up is pointed at a main database inside the small file system.
    g.gMainDbPath = disk.file("ZNVadid2020.Mdb");
    EXPECT_FALSE(OpenOrCreateMainDatabase());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages[0].text.contains("The disk is full")) << dialogs.messages[0].text.toStdString();
    // The message speaks of the disk, not of a table that could not be made.
    EXPECT_FALSE(dialogs.messages[0].text.contains("DefInvOpt"));
    // No partly made file is left behind.
    EXPECT_FALSE(QFile::exists(g.gMainDbPath));

    // With room made, the same steps are retried in start-up's order.
    ASSERT_TRUE(disk.grow());
    dialogs.messages.clear();
    ASSERT_TRUE(OpenOrCreateMainDatabase());
    SetPrintDatabasePaths();
    ASSERT_TRUE(ReadOptionsRow());
    ASSERT_TRUE(UpgradeMainDatabase());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // After the upgrade the options row reads 3, the same value as after an ordinary first start.
    EXPECT_EQ(3, firstRow(g.gMainDbPath, "DefInvOpt", "UpDateDB").toInt());
}

TEST_F(StartupHostileTest, AnUpgradeOnAFullDiskSaysTheDiskIsFull)
{
    SmallFileSystem disk("64k");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system can be made only by root";
    // Grown first, so the database can be made and upgraded before space runs out.
    ASSERT_TRUE(disk.grow());
    g.gMainDbPath = disk.file("ZNVadid2020.Mdb");
    ASSERT_TRUE(OpenOrCreateMainDatabase());
    SetPrintDatabasePaths();
    ASSERT_TRUE(ReadOptionsRow());
    ASSERT_TRUE(UpgradeMainDatabase());
    // Sets UpDateDB back and drops a column, so the next UpgradeMainDatabase has work to do.
    run(g.gMainDbPath, "UPDATE DefInvOpt SET UpDateDB = 2");
    run(g.gMainDbPath, "ALTER TABLE TempOtherDed DROP COLUMN Amount");
    const QByteArray before = BytesOf(g.gMainDbPath);
    {
        QFile filler(disk.file("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // 4096-byte blocks are written until a write or flush fails, leaving no free space.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    dialogs.messages.clear();
    // The upgrade fails once the disk is full.
    EXPECT_FALSE(UpgradeMainDatabase());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages[0].text.contains("The disk is full")) << dialogs.messages[0].text.toStdString();
    // The failed upgrade leaves the file byte for byte as it was.
    EXPECT_EQ(before, BytesOf(g.gMainDbPath));
}

TEST_F(StartupHostileTest, ReadOnlyMainDatabaseIsToldAndLeftAsItWas)
{
    SmallFileSystem disk("64k");
    if (!disk.mounted()) GTEST_SKIP() << "a read-only file system can be made only by root";
    ASSERT_TRUE(disk.grow());
    g.gMainDbPath = disk.file("ZNVadid2020.Mdb");
    ASSERT_TRUE(OpenOrCreateMainDatabase());
    // Creating the database on the grown file system raises no message.
    ASSERT_TRUE(dialogs.messages.isEmpty());
    const QByteArray before = BytesOf(g.gMainDbPath);
    // The whole file system becomes read-only after the database exists.
    ASSERT_TRUE(disk.makeReadOnly());
    // Opening still succeeds; the user is told the database cannot be written.
    ASSERT_TRUE(OpenOrCreateMainDatabase());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages[0].text.contains("can be read but not written"))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(g.gMainDbPath)));
    // Nothing was written to the file.
    EXPECT_EQ(before, BytesOf(g.gMainDbPath));
}

TEST_F(StartupHostileTest, WriteErrorsAtTheFirstStartAreToldAndTheNextStartWorks)
{
    {
        // The limit lasts only for this block, so the next start writes freely.
        FileSizeLimit limit(16 * 1024); // every write beyond it fails
        EXPECT_FALSE(RunStartupBeforeReset());
    }
    ASSERT_EQ(1, dialogs.messages.size());
    // The message says the database could not be created and gives the disk as the reason, not a
    // table name.
    EXPECT_TRUE(dialogs.messages[0].text.contains("could not be created")) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("The disk could not be read or written"));
    EXPECT_FALSE(dialogs.messages[0].text.contains("DefInvOpt"));
    // No partly made database is left under the main name.
    EXPECT_FALSE(QFile::exists(mainDb()));

    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The retried start creates the database fully, with UpDateDB at 3.
    EXPECT_EQ(3, firstRow(mainDb(), "DefInvOpt", "UpDateDB").toInt());
    ASSERT_TRUE(RunStartupAfterReset());
    startsAgainQuietly();
}

// ---- a full disk is told as one ----

struct FullDisk {
    const char *name;
    // Mount options handed to the small file system.
    const char *mount; // the small file system's options
    // True fills the disk with empty files until no inode is left; false fills its bytes.
    bool inodes;       // filled with files (no inode left) rather than bytes
};

std::ostream &operator<<(std::ostream &os, const FullDisk &d)
{
    return os << d.name;
}

class FullDiskTest : public StartupHostileTest, public ::testing::WithParamInterface<FullDisk> {};

// The database on a disk with no room or no inode left: the folder probe
// (no inode) and the start's write probe (which makes the journal) say the
// disk is full, not that the file or folder is read-only.
TEST_P(FullDiskTest, IsToldAsAFullDiskNotAsReadOnly)
{
    // Uses this parameter's mount options.
    test::SmallFileSystem disk(GetParam().mount);
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    // The print and settings databases are copied in, so start-up finds them beside the main
    // database.
    for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb"})
        ASSERT_TRUE(QFile::copy(dir.filePath(name), disk.file(name)));
    // From here on, start-up works inside the small file system.
    SetProgramFolder(disk.path());
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    // One saved row, checked after the disk has filled.
    run(g.gMainDbPath, "INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3) VALUES (1, 'AB', 'Saved 1')");
    dialogs.messages.clear();
    if (GetParam().inodes) {
        // Empty files are made until one cannot be opened, stopping at 100000 in any case.
        for (int n = 0; n < 100000; ++n) {
            QFile f(disk.file(QString("inode %1").arg(n)));
            if (!f.open(QIODevice::WriteOnly)) break;
        }
    } else {
        // Fills the disk's bytes while inodes stay free.
        disk.fill();
    }

    // Without inodes no file can be made at all (without room, an empty one can).
    if (GetParam().inodes) {
        QString why;
        // With no inode left, the folder probe fails and gives the full disk as its reason.
        EXPECT_FALSE(CanWriteProgramFolder(&why));
        EXPECT_TRUE(why.contains("is full")) << why.toStdString();
        EXPECT_FALSE(why.contains("cannot be written to")) << why.toStdString();
    }

    // Start-up still goes on and reports the problem instead of stopping.
    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("is full")) << told.toStdString();
    EXPECT_FALSE(told.contains("read-only")) << told.toStdString();
    // The saved row is still there.
    EXPECT_EQ(1, CountRows(g.gMainDbPath, "Vadid2020"));
}

// nr_inodes caps how many files the small file system can hold, so the inode loop stops after a
// few files.
INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest,
                         ::testing::Values(FullDisk{"NoRoom", "8m", false},
                                           FullDisk{"NoInodes", "8m,nr_inodes=64", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- main databases without the program's tables ----

struct TablelessFile {
    const char *name;
    // Writes the file at the main database's path.
    std::function<void(const QString &path)> make;
    // True when the file is set aside under a "not Redozozav" name and a new database is made.
    bool foreign;         // kept aside and a new database made
    // Rows expected in Vadid2020 after the start.
    int assessmentsKept;  // in the main database afterwards
};

std::ostream &operator<<(std::ostream &os, const TablelessFile &f)
{
    return os << f.name;
}

class TablelessFileTest : public StartupHostileTest, public ::testing::WithParamInterface<TablelessFile> {};

TEST_P(TablelessFileTest, IsReportedAndTheProgramStartsAgain)
{
    GetParam().make(mainDb());
    const QByteArray original = BytesOf(mainDb());
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    ASSERT_FALSE(dialogs.messages.isEmpty());
    // The message carries no raw "3011" text.
    EXPECT_FALSE(dialogs.messages[0].text.contains("3011"));
    if (GetParam().foreign) {
        // A foreign database is set aside byte for byte, and the message names where it went.
        const QStringList aside = matching("ZNVadid2020 not Redozozav *.Mdb");
        ASSERT_EQ(1, aside.size());
        EXPECT_EQ(original, BytesOf(aside.first()));
        EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(aside.first())));
    } else {
        // Otherwise the message names the missing options table.
        EXPECT_TRUE(dialogs.messages[0].text.contains("DefInvOpt")) << dialogs.messages[0].text.toStdString();
    }
    EXPECT_EQ(GetParam().assessmentsKept, CountRows(mainDb(), "Vadid2020"));
    // Either way the database ends up with one options row.
    EXPECT_EQ(1, CountRows(mainDb(), "DefInvOpt"));
    startsAgainQuietly();
}

void MakeWithoutOptions(const QString &path)
{
    // A normal database with 2 rows whose options table is then dropped.
    CreateSmallMainDatabase(path, 2);
    db::Database d = db::Database::open(path);
    d.execute("DROP TABLE DefInvOpt");
}

INSTANTIATE_TEST_SUITE_P(
    Files, TablelessFileTest,
    ::testing::Values(TablelessFile{"EmptySqliteFile",
                                    [](const QString &p) { db::Database::create(p).close(); }, false, 0},
                      TablelessFile{"OtherProgramsDatabase",
                                    [](const QString &p) {
                                        // A database holding only another program's table and one
                                        // row.
                                        db::Database d = db::Database::create(p);
                                        d.createTable("Customers", {db::ColumnDef::text("Name", 50)});
                                        d.execute("INSERT INTO Customers (Name) VALUES ('Ndlovu')");
                                    },
                                    true, 0},
                      TablelessFile{"OptionsTableDropped", MakeWithoutOptions, false, 2},
                      TablelessFile{"OptionsTableRenamed",
                                    [](const QString &p) {
                                        // Like the dropped case, except the options table is kept
                                        // under another name.
                                        CreateSmallMainDatabase(p, 2);
                                        db::Database d = db::Database::open(p);
                                        d.execute("ALTER TABLE DefInvOpt RENAME TO OldOptions");
                                    },
                                    false, 2}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
