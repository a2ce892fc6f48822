// A side file beside a database at start-up that does not belong to it (a
// WAL file or a journal of another, unrelated database), another program's
// write under way, a read-only database with a journal, and indexes that
// disagree with their tables: judged by the result, no saved assessment of
// the file as found is lost, and the next start is quiet.
#include "startup_fixture.h"

#include "platform/db/file_maintenance.h"
#include "platform/db/unfinished_write.h"
#include "shell_test_support.h"
#include "support/full_disk.h"

#include <QDateTime>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>

#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz::testing {
namespace {

// The change counter in a database file's header.
quint32 ChangeCounter(const QString &path)
{
    const QByteArray header = BytesOf(path).left(28);
    if (header.size() < 28) return 0;
    return (quint32(uchar(header[24])) << 24) | (quint32(uchar(header[25])) << 16) |
           (quint32(uchar(header[26])) << 8) | quint32(uchar(header[27]));
}

class SideFileResultTest : public StartupFolderTest {
protected:
    QStringList matching(const QString &pattern) const
    {
        QStringList found;
        for (QDirIterator it(dir.path(), {pattern}, QDir::Files); it.hasNext();) found << it.next();
        found.sort();
        return found;
    }
    QString otherDb() const { return dir.filePath("Unrelated.Mdb"); }
    static void addAssessments(const QString &path, int count)
    {
        AddAssessments(path, 1, count, [&](int n) { return QString("Surname %1 of %2").arg(n).arg(count); });
    }
    // The main database as the program makes it with `main` assessments, and
    // an unrelated database of the program with `other`.
    void twoDatabases(int main, int other)
    {
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        ASSERT_TRUE(QFile::copy(mainDb(), otherDb()));
        addAssessments(mainDb(), main);
        addAssessments(otherDb(), other);
        dialogs.messages.clear();
    }
    // A second start, as the user would try it: no message, no new copy.
    void startsAgainQuietly()
    {
        const QStringList before = matching("* as found *");
        dialogs.messages.clear();
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
        EXPECT_EQ(before, matching("* as found *"));
    }
public:
    // No-op writes to the one behind until both files' change counters agree.
    static void equalChangeCounters(const QString &a, const QString &b)
    {
        for (int i = 0; i < 1000 && ChangeCounter(a) != ChangeCounter(b); ++i)
            run(ChangeCounter(a) < ChangeCounter(b) ? a : b, "UPDATE DefInvOpt SET UpDateDB = UpDateDB");
        EXPECT_EQ(ChangeCounter(a), ChangeCounter(b));
    }

protected:
    void nothingStaleBeside(const QString &path) const
    {
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFile::exists(path + suffix)) << suffix;
    }
};

// ---- a side file of an unrelated database ----

struct ForeignSideFile {
    const char *name;
    int mainAssessments;
    int otherAssessments;
    // Leaves the other database's side file beside the main one; returns the
    // side file's name ending.
    std::function<QString(SideFileResultTest &, const QString &main, const QString &other)> leave;
};

class ForeignSideFileTest : public SideFileResultTest, public ::testing::WithParamInterface<ForeignSideFile> {};

TEST_P(ForeignSideFileTest, TheDatabaseAsFoundIsKeptWithEveryAssessmentAndTheUserToldWhereTheFileWent)
{
    const ForeignSideFile &c = GetParam();
    twoDatabases(c.mainAssessments, c.otherAssessments);
    const QString suffix = c.leave(*this, mainDb(), otherDb());
    ASSERT_TRUE(QFile::exists(mainDb() + suffix));
    const QByteArray databaseBefore = BytesOf(mainDb());
    const QByteArray sideBefore = BytesOf(mainDb() + suffix);

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());

    EXPECT_EQ(c.mainAssessments, CountRows(mainDb(), "Vadid2020")) << "every assessment of the file as found";
    EXPECT_EQ(databaseBefore, BytesOf(mainDb()));
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(mainDb()));
    nothingStaleBeside(mainDb());
    const QStringList keptSide = matching("ZNVadid2020 as found *.Mdb" + suffix + ".kept");
    ASSERT_EQ(1, keptSide.size());
    EXPECT_EQ(sideBefore, BytesOf(keptSide.first()));
    ASSERT_EQ(1, dialogs.messages.size());
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("did not belong to it")) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(keptSide.first()))) << told.toStdString();

    startsAgainQuietly();
    EXPECT_EQ(c.mainAssessments, CountRows(mainDb(), "Vadid2020"));
}

// The other database's write in WAL mode, committed to its WAL and never
// written into it.
QString LeaveOtherWal(SideFileResultTest &, const QString &main, const QString &other)
{
    WalOfAnUnfinishedWrite(other, "UPDATE Vadid2020 SET PERS3 = 'changed ' || PERS3", main + "-wal");
    return "-wal";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignSideFileTest,
    ::testing::Values(
        ForeignSideFile{"SmallerDatabasesWal", 600, 90, LeaveOtherWal},
        ForeignSideFile{"LargerDatabasesWal", 90, 600, LeaveOtherWal},
        // The same file's WAL from before its last saves (its rows 1 and 2
        // saved since): played, it would pass every check and undo them.
        ForeignSideFile{"OlderStateOfTheSameFilesWal", 300, 0,
                        [](SideFileResultTest &, const QString &main, const QString &other) {
                            QFile::remove(other);
                            EXPECT_TRUE(QFile::copy(main, other));
                            db::Database::open(main).execute(
                                "UPDATE Vadid2020 SET PERS3 = 'saved later' WHERE DCLNO <= 2");
                            WalOfAnUnfinishedWrite(other, "UPDATE Vadid2020 SET INC1 = 1", main + "-wal");
                            return QString("-wal");
                        }},
        // Equal change counters and a smaller file: the journal's header
        // cannot tell it from the database's own.
        ForeignSideFile{"SmallerDatabasesJournalThatMatchesByItsHeader", 600, 90,
                        [](SideFileResultTest &, const QString &main, const QString &other) {
                            SideFileResultTest::equalChangeCounters(main, other);
                            JournalOfAnInterruptedWrite(other, main + "-journal");
                            EXPECT_TRUE(db::JournalMatches(main));
                            return QString("-journal");
                        }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- damaged with the side file and without it ----

TEST_F(SideFileResultTest, DamagedBothWaysIsRepairedAndTheCopyAsFoundNamedAsTheBestSource)
{
    twoDatabases(600, 90);
    ASSERT_NE(0, DamageLeafPageOf(mainDb(), "Vadid2020"));
    // A journal its header cannot tell from the database's own, so it is
    // played (a WAL file beside this file would never be).
    equalChangeCounters(mainDb(), otherDb());
    JournalOfAnInterruptedWrite(otherDb(), mainDb() + "-journal");

    ASSERT_TRUE(RunStartupBeforeReset());
    const QStringList kept = matching("ZNVadid2020 as found *.Mdb");
    ASSERT_EQ(1, kept.size());
    ASSERT_EQ(2, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages[0].text.contains("damaged both with")) << dialogs.messages[0].text.toStdString();
    const QString repaired = dialogs.messages[1].text;
    EXPECT_TRUE(repaired.contains("has been repaired")) << repaired.toStdString();
    EXPECT_TRUE(repaired.contains(QDir::toNativeSeparators(kept.first()))) << repaired.toStdString() << dialogs.messages[0].text.toStdString();
    EXPECT_FALSE(repaired.contains("last backup")) << repaired.toStdString();
    EXPECT_TRUE(dialogs.progressWords.join("\n").contains("Repairing the database"))
        << dialogs.progressWords.join("\n").toStdString();
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(mainDb()));
    nothingStaleBeside(mainDb());
    ASSERT_TRUE(RunStartupAfterReset());
    startsAgainQuietly();
}

// A later start that finds damage names the copy as found an earlier start
// kept, whatever that start went on to do.
TEST_F(SideFileResultTest, DamageFoundLaterNamesTheCopyAsFoundKeptBeside)
{
    twoDatabases(600, 0);
    const QString kept = dir.filePath("ZNVadid2020 as found 20200301-090000.Mdb");
    ASSERT_TRUE(QFile::copy(mainDb(), kept));
    ASSERT_NE(0, DamageLeafPageOf(mainDb(), "Vadid2020"));

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("has been repaired")) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(kept))) << dialogs.messages[0].text.toStdString();
}

// ---- another program's write under way ----

struct OtherWriter {
    const char *name;
    const char *begin;  // what the other program does before start-up
    const char *end;    // how it finishes
    const char *suffix; // its side file
};

class OtherWriterTest : public SideFileResultTest, public ::testing::WithParamInterface<OtherWriter> {};

TEST_P(OtherWriterTest, IsToldAsInUseAndNothingIsCopiedOrUndone)
{
    const QString sqlite = QStandardPaths::findExecutable("sqlite3");
    if (sqlite.isEmpty()) GTEST_SKIP() << "the sqlite3 program is not installed";
    twoDatabases(200, 0);
    QProcess other;
    other.start(sqlite, {mainDb()});
    ASSERT_TRUE(other.waitForStarted(5000));
    other.write(QByteArray(GetParam().begin) + "SELECT 'written';\n");
    QByteArray said;
    while (!said.contains("written") && other.waitForReadyRead(10000)) said += other.readAll();
    ASSERT_TRUE(said.contains("written")) << said.toStdString();
    const QString side = mainDb() + GetParam().suffix;
    // (A journal whose header the writer has not completed yet is not one
    // SQLite would play, but it is the other program's all the same.)
    ASSERT_TRUE(QFileInfo(side).isFile()) << "the other program's side file lies beside";
    const QByteArray sideBefore = BytesOf(side);
    EXPECT_TRUE(db::SideFilesInUse(mainDb()));

    dialogs.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size());
    const MessageRequest &told = dialogs.messages[0];
    EXPECT_TRUE(told.text.contains("in use by another program")) << told.text.toStdString();
    EXPECT_FALSE(told.text.contains("undone")) << told.text.toStdString();
    EXPECT_EQ(MsgButtons::RetryCancel, told.buttons);
    EXPECT_TRUE(matching("* as found *").isEmpty()) << "no copy";
    EXPECT_EQ(sideBefore, BytesOf(side)) << "the other program's side file is left to it";

    // The other program's own change is its to finish.
    other.write(QByteArray(GetParam().end) + ".quit\n");
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_FALSE(db::SideFilesInUse(mainDb()));
    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
    EXPECT_EQ(200, CountRows(mainDb(), "Vadid2020"));
    EXPECT_EQ(200, db::Database::open(mainDb()).scalar("SELECT count(*) FROM Vadid2020 WHERE PERS3 = 'theirs'").toInt());
}

INSTANTIATE_TEST_SUITE_P(
    Writers, OtherWriterTest,
    ::testing::Values(OtherWriter{"OpenTransaction", "BEGIN IMMEDIATE;\nUPDATE Vadid2020 SET PERS3 = 'theirs';\n",
                                  "COMMIT;\n", "-journal"},
                      OtherWriter{"OpenWalConnection",
                                  "PRAGMA journal_mode = WAL;\nPRAGMA wal_autocheckpoint = 0;\n"
                                  "UPDATE Vadid2020 SET PERS3 = 'theirs';\n",
                                  "", "-wal"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- a read-only database with a journal ----

// The file read-only through a bind mount of its own (root only): its
// folder stays writable, and root cannot write through it either.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString &path) : name_(QFile::encodeName(path))
    {
        if (::geteuid() != 0) return;
        if (::mount(name_.constData(), name_.constData(), nullptr, MS_BIND, nullptr) != 0) return;
        mounted_ = true;
        readOnly_ = ::mount(nullptr, name_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFile()
    {
        if (mounted_) ::umount2(name_.constData(), MNT_DETACH);
    }
    bool readOnly() const { return readOnly_; }

private:
    QByteArray name_;
    bool mounted_ = false;
    bool readOnly_ = false;
};

TEST_F(SideFileResultTest, AReadOnlyDatabaseWithAJournalIsToldOnceAtEachStartAndCopiedOnce)
{
    twoDatabases(50, 0);
    JournalOfAnInterruptedWrite(mainDb(), dir.filePath("saved-journal"));
    ASSERT_TRUE(QFile::copy(dir.filePath("saved-journal"), mainDb() + "-journal"));
    const QByteArray before = BytesOf(mainDb());
    ReadOnlyFile readOnly(mainDb());
    if (!readOnly.readOnly()) GTEST_SKIP() << "a read-only file in a writable folder can be made only by root";

    for (int start = 1; start <= 3; ++start) {
        dialogs.messages.clear();
        EXPECT_FALSE(RunStartupBeforeReset()) << start;
        ASSERT_EQ(1, dialogs.messages.size()) << start;
        const QString told = dialogs.messages[0].text;
        EXPECT_TRUE(told.contains("cannot be written to")) << told.toStdString();
        EXPECT_FALSE(told.contains("undone.")) << told.toStdString();
        EXPECT_EQ(1, matching("ZNVadid2020 as found *.Mdb").size()) << start;
        EXPECT_EQ(1, matching("ZNVadid2020 as found *.Mdb-journal.kept").size()) << start;
    }
    EXPECT_EQ(before, BytesOf(mainDb()));
    EXPECT_TRUE(QFile::exists(mainDb() + "-journal"));
}

// ---- indexes that disagree with their tables ----

TEST_F(SideFileResultTest, ARowMissingFromAnIndexIsMendedByRebuildingTheIndexAndToldBriefly)
{
    twoDatabases(40, 0);
    RowMissingFromIndex(mainDb(), "Vadid2020");
    const QStringList problems = db::IntegrityCheck(mainDb());
    ASSERT_TRUE(problems.value(0).contains("missing from index")) << problems.join("\n").toStdString();
    ASSERT_EQ("ok", db::Database::openOutside(mainDb()).scalar("PRAGMA quick_check").toString())
        << "the quick check does not see it";

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages[0].text.contains("missing from its indexes")) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("nothing was lost"));
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(mainDb()));
    EXPECT_EQ(41, CountRows(mainDb(), "Vadid2020"));
    EXPECT_TRUE(matching("*.damaged").isEmpty()) << "no repair was needed";
    startsAgainQuietly();
}

// More problems than the check lists (150 rows missing from an index of
// each of two tables), so the list names one index only: every index is
// rebuilt in place, told once, and nothing goes to a repair.
TEST_F(SideFileResultTest, TwoDamagedIndexesAreRebuiltInPlaceWhateverTheCheckListed)
{
    twoDatabases(40, 0);
    RowsMissingFromIndex(mainDb(), "Vadid2020", 150,
                         "INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3) VALUES (%1, 'ZZ', 'Unindexed')");
    RowsMissingFromIndex(mainDb(), "Vadid2020Cont", 150, "INSERT INTO Vadid2020Cont (DCLNO) VALUES (%1)");
    QSet<QString> named;
    for (const QString &problem : db::IntegrityCheck(mainDb())) named << problem.section(' ', -1);
    ASSERT_EQ(1, named.size()) << "the list names one index only";

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("nothing was lost")) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(mainDb()));
    EXPECT_EQ(190, CountRows(mainDb(), "Vadid2020"));
    EXPECT_EQ(150, CountRows(mainDb(), "Vadid2020Cont"));
    EXPECT_TRUE(matching("*.damaged").isEmpty()) << "no repair was needed";
    // While it ran, the frame said so in words, and took them back after.
    EXPECT_TRUE(dialogs.progressWords.join("\n").contains("Rebuilding the indexes of the database"))
        << dialogs.progressWords.join("\n").toStdString();
    EXPECT_EQ(QString(), dialogs.progressWords.value(dialogs.progressWords.size() - 1, "none"));
    startsAgainQuietly();
}

TEST_F(SideFileResultTest, AReadOnlyDatabaseWithIndexDamageOpensForLookingAndSaysItsIndexesNeedMending)
{
    twoDatabases(40, 0);
    RowMissingFromIndex(mainDb(), "Vadid2020");
    const QByteArray before = BytesOf(mainDb());
    ReadOnlyFile readOnly(mainDb());
    if (!readOnly.readOnly()) GTEST_SKIP() << "a read-only file in a writable folder can be made only by root";

    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("indexes need mending")) << told.toStdString();
    EXPECT_TRUE(told.contains("folder that can be written to")) << told.toStdString();
    EXPECT_EQ(41, CountRows(mainDb(), "Vadid2020"));
    EXPECT_EQ(before, BytesOf(mainDb()));
}

// ---- the file an index rebuild puts in place ----

struct RebuiltFile {
    const char *name;
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool linked; // the database is a link to a file in another folder
    bool mended; // false: a file the user may not change, opened for looking
};

std::ostream &operator<<(std::ostream &os, const RebuiltFile &f)
{
    return os << f.name;
}

class IndexRebuildFileTest : public SideFileResultTest, public ::testing::WithParamInterface<RebuiltFile> {
protected:
    // The database file itself: where the link points, or the name.
    QString prepare()
    {
        twoDatabases(40, 0);
        QFile::remove(otherDb());
        RowMissingFromIndex(mainDb(), "Vadid2020");
        QString file = mainDb();
        if (GetParam().linked) {
            file = elsewhere.filePath("ZNVadid2020.Mdb");
            EXPECT_TRUE(QFile::rename(mainDb(), file));
            EXPECT_TRUE(QFile::link(file, mainDb()));
        }
        const QByteArray name = QFile::encodeName(file);
        EXPECT_EQ(0, ::chown(name.constData(), GetParam().owner, GetParam().group));
        EXPECT_EQ(0, ::chmod(name.constData(), GetParam().mode));
        return file;
    }
    QStringList workFiles() const
    {
        QStringList found;
        for (const QString &folder : {dir.path(), elsewhere.path()})
            for (QDirIterator it(folder, {"*.reindexing*", "*.damaged"}, QDir::Files); it.hasNext();) found << it.next();
        return found;
    }
    QTemporaryDir elsewhere;
};

TEST_P(IndexRebuildFileTest, TheFileKeepsItsOwnerGroupModeAndLink)
{
    const RebuiltFile &c = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "files of other owners can be made only by root";
    const QString file = prepare();
    if (HasFatalFailure()) return;
    const QByteArray before = BytesOf(file);

    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(file).constData(), &st));
    EXPECT_EQ(c.mode, st.st_mode & 07777);
    EXPECT_EQ(c.owner, st.st_uid);
    EXPECT_EQ(c.group, st.st_gid);
    if (c.linked) {
        EXPECT_TRUE(QFileInfo(mainDb()).isSymLink()) << "the link became a file of its own";
        EXPECT_EQ(QFileInfo(file).canonicalFilePath(), QFileInfo(mainDb()).canonicalFilePath());
    }
    if (c.mended) {
        EXPECT_TRUE(told.contains("nothing was lost")) << told.toStdString();
        EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(file));
    } else {
        EXPECT_TRUE(told.contains("indexes need mending")) << told.toStdString();
        EXPECT_EQ(before, BytesOf(file)) << "a file the user may not change was replaced";
    }
    EXPECT_EQ(41, CountRows(mainDb(), "Vadid2020"));
    EXPECT_EQ(QStringList{}, workFiles());
}

INSTANTIATE_TEST_SUITE_P(
    Files, IndexRebuildFileTest,
    ::testing::Values(RebuiltFile{"ReadOnlyForEveryone", 0444, 0, 0, false, false},
                      RebuiltFile{"SharedByAGroupOfAnotherOwner", 0660, 1234, 2345, false, true},
                      RebuiltFile{"LinkedFromAnotherFolder", 0640, 1234, 2345, true, true},
                      RebuiltFile{"LinkedAndReadOnlyForEveryone", 0444, 1234, 2345, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A disk without room for the rebuild's copy: the database is opened as it
// stands (its assessments can be looked up), the full disk is named once,
// and the start after room was made rebuilds the indexes.
TEST_F(SideFileResultTest, AnIndexRebuildWithoutRoomOpensTheDatabaseAsFoundAndSaysTheDiskIsFull)
{
    test::SmallFileSystem disk("4m");
    if (!disk.mounted()) GTEST_SKIP() << "only root may mount a small file system";
    twoDatabases(40, 0);
    QFile::remove(otherDb());
    RowMissingFromIndex(mainDb(), "Vadid2020");
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(dir.filePath(name), disk.file(name))) << name.toStdString();
    SetProgramFolder(disk.path());
    const QString main = disk.file("ZNVadid2020.Mdb");
    const QByteArray before = BytesOf(main);
    disk.fill();

    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("disk that holds it is full")) << told.toStdString();
    EXPECT_TRUE(told.contains("opened as it is")) << told.toStdString();
    EXPECT_FALSE(told.contains("damaged")) << told.toStdString();
    EXPECT_EQ(before, BytesOf(main));
    EXPECT_EQ(41, CountRows(main, "Vadid2020"));
    EXPECT_EQ("Surname 7 of 40", db::Database::open(main).scalar("SELECT PERS3 FROM Vadid2020 WHERE DCLNO = 7").toString());

    ASSERT_TRUE(QFile::remove(disk.file("filler")));
    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("nothing was lost")) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(main));
}

// A refused write, sync, rename or change of owner anywhere in the rebuild
// (strace's fault injection, in a start of its own): nothing of the
// database changes, and the start says what happened. A full disk or an
// owner that cannot be given leaves the database open as found.
struct RebuildFault {
    const char *name;
    const char *calls;
    const char *error;
    const char *when; // which of the calls are refused
    int outcome;      // of the start: 0 went on, 1 ended
    const char *told; // a part of its one message
};

std::ostream &operator<<(std::ostream &os, const RebuildFault &f)
{
    return os << f.name;
}

class IndexRebuildFaultTest : public SideFileResultTest, public ::testing::WithParamInterface<RebuildFault> {};

TEST_P(IndexRebuildFaultTest, LeavesTheDatabaseAsFoundAndNamesTheCause)
{
    const RebuildFault &c = GetParam();
    if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
    if (QByteArray(c.error) == "EPERM" && ::geteuid() != 0) GTEST_SKIP() << "files of other owners need root";
    twoDatabases(40, 0);
    QFile::remove(otherDb());
    RowMissingFromIndex(mainDb(), "Vadid2020");
    // Shared by a group of another owner: the owner is given in the rebuild.
    if (::geteuid() == 0) {
        ASSERT_EQ(0, ::chown(QFile::encodeName(mainDb()).constData(), 1234, 2345));
        ASSERT_EQ(0, ::chmod(QFile::encodeName(mainDb()).constData(), 0660));
    }
    const QByteArray before = BytesOf(mainDb());
    const QString work = mainDb() + ".reindexing";
    QStringList told;
    const int outcome = StartInAProgramOfItsOwn(
        mainDb(), 0, &told,
        {"strace", "-f", "-qq", "-o", "/dev/null", "-P", work, "-e", QString("trace=%1").arg(c.calls), "-e",
         QString("inject=%1:error=%2:when=%3").arg(c.calls, c.error, c.when)});
    EXPECT_EQ(c.outcome, outcome) << told.join("\n").toStdString();
    ASSERT_EQ(1, told.size()) << told.join("\n").toStdString();
    EXPECT_TRUE(told[0].contains(c.told)) << told[0].toStdString();
    EXPECT_FALSE(told[0].contains("nothing was lost")) << told[0].toStdString();
    EXPECT_EQ(before, BytesOf(mainDb()));
    EXPECT_TRUE(matching("*.reindexing*").isEmpty()) << matching("*.reindexing*").join(" ").toStdString();

    // The next start, unhindered, mends it.
    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_TRUE(dialogs.messageTexts().join("\n").contains("nothing was lost")) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(41, CountRows(mainDb(), "Vadid2020"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, IndexRebuildFaultTest,
    ::testing::Values(
        RebuildFault{"CopyFindsTheDiskFull", "copy_file_range,pwrite64,write", "ENOSPC", "1+", 0,
                     "disk that holds it is full"},
        RebuildFault{"CopyCannotBeWritten", "copy_file_range,pwrite64,write", "EIO", "1+", 1,
                     "could not be read or written"},
        // SQLite syncs the rebuild with fdatasync; the copy is synced once
        // more before it takes the database's place.
        RebuildFault{"RebuildCannotBeSynced", "fdatasync", "EIO", "1+", 1, "could not be read or written"},
        RebuildFault{"RebuiltCopyCannotBeSynced", "fsync", "EIO", "1+", 1, "could not be written to the disk"},
        RebuildFault{"RebuiltCopyCannotBeRenamed", "rename,renameat,renameat2", "EIO", "1+", 1,
                     "could not be put in its place"},
        RebuildFault{"RebuiltCopyFindsTheDiskFullAtItsRename", "rename,renameat,renameat2", "ENOSPC", "1+", 1,
                     "could not be put in its place"},
        RebuildFault{"OwnerCannotBeGiven", "chown,fchownat,lchown", "EPERM", "1+", 0, "owner, group and permissions"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- a journal SQLite would not play ----

// The database's own save stopped at its first sync: the journal's header
// (its first bytes) was never completed, so SQLite ignores the journal and
// nothing of the save reached the file.
TEST_F(SideFileResultTest, AJournalWhoseHeaderWasNeverCompletedIsRemovedWithoutAWord)
{
    twoDatabases(30, 0);
    JournalOfAnInterruptedWrite(mainDb(), dir.filePath("saved-journal"), {});
    QByteArray journal = BytesOf(dir.filePath("saved-journal"));
    journal.replace(0, 8, QByteArray(8, '\0'));
    QFile f(mainDb() + "-journal");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(journal);
    f.close();

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.value(0).text.toStdString();
    EXPECT_FALSE(QFile::exists(mainDb() + "-journal"));
    EXPECT_TRUE(matching("* as found *").isEmpty());
    EXPECT_EQ(30, CountRows(mainDb(), "Vadid2020"));
}

// ---- side files that are not files ----

struct OddSideFile {
    const char *name;
    const char *suffix;
    std::function<bool(const QString &side)> make;
    const char *kind;
};

class OddSideFileTest : public SideFileResultTest, public ::testing::WithParamInterface<OddSideFile> {};

TEST_P(OddSideFileTest, IsNamedWithWhatTheUserCanDoAndTheDatabaseIsLeftAlone)
{
    twoDatabases(25, 0);
    const QString side = mainDb() + GetParam().suffix;
    ASSERT_TRUE(GetParam().make(side));
    const QByteArray before = BytesOf(mainDb());

    EXPECT_FALSE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size());
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(side))) << told.toStdString();
    EXPECT_TRUE(told.contains(GetParam().kind)) << told.toStdString();
    EXPECT_TRUE(told.contains("Move")) << told.toStdString();
    EXPECT_FALSE(told.contains("lock file")) << told.toStdString();
    EXPECT_EQ(before, BytesOf(mainDb()));
    EXPECT_TRUE(QFileInfo::exists(side) || QFileInfo(side).isSymLink());
    EXPECT_TRUE(matching("* as found *").isEmpty());

    // Moved away, the next start is quiet.
    QDir(side).removeRecursively();
    QFile::remove(side);
    startsAgainQuietly();
    EXPECT_EQ(25, CountRows(mainDb(), "Vadid2020"));
}

TEST_F(SideFileResultTest, AFolderNamedAsTheJournalOfAMissingDatabaseIsNamedBeforeOneIsMade)
{
    ASSERT_TRUE(QDir().mkdir(mainDb() + "-journal"));
    EXPECT_FALSE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(mainDb() + "-journal")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(mainDb()));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OddSideFileTest,
    ::testing::Values(
        OddSideFile{"JournalFolder", "-journal", [](const QString &s) { return QDir().mkdir(s); }, "a folder"},
        OddSideFile{"WalFolder", "-wal", [](const QString &s) { return QDir().mkdir(s); }, "a folder"},
        OddSideFile{"WalLinkToADevice", "-wal", [](const QString &s) { return QFile::link("/dev/zero", s); },
                    "a link to"},
        OddSideFile{"JournalLinkToADevice", "-journal",
                    [](const QString &s) { return QFile::link("/dev/null", s); }, "a link to"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the form generator's database ----

// Its forms are the program's own text: a damaged file is made again whole
// from it, not rescued row by row.
TEST_F(SideFileResultTest, ADamagedFormGeneratorDatabaseIsMadeAgainWholeFromTheProgramsOwnText)
{
    twoDatabases(5, 0);
    const QString shipped = QDir(REDOZOZAV_PROGRAM_DIR).filePath("FormGen.mdb");
    const QString formGen = dir.filePath("FormGen.mdb");
    ASSERT_TRUE(QFile::copy(shipped, formGen));
    QFile::setPermissions(formGen, QFile::ReadOwner | QFile::WriteOwner);
    QHash<QString, int> rows;
    for (const QString &table : db::Database::openOutside(shipped).tables()) rows.insert(table, CountRows(shipped, table));
    int root = 0, pageSize = 0;
    {
        db::Database d = db::Database::open(formGen);
        root = d.scalar("SELECT rootpage FROM sqlite_schema WHERE name = 'AckowledgementOfDebt'").toInt();
        pageSize = d.scalar("PRAGMA page_size").toInt();
    }
    ASSERT_GT(root, 1);
    {
        QFile f(formGen);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(qint64(root - 1) * pageSize);
        f.write(QByteArray(pageSize, char(0xA5)));
    }
    ASSERT_NE(QStringList{"ok"}, db::IntegrityCheck(formGen));

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("made again")) << told.toStdString();
    const QStringList damaged = matching("FormGen damaged *.mdb");
    ASSERT_EQ(1, damaged.size());
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(damaged.first()))) << told.toStdString();
    EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(formGen));
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) EXPECT_EQ(it.value(), CountRows(formGen, it.key())) << it.key().toStdString();
    ASSERT_TRUE(RunStartupAfterReset());
    startsAgainQuietly();
}

// ---- side files that change nothing ----

struct IgnoredSideFile {
    const char *name;
    std::function<void(const QString &main)> leave; // leaves "<main>-journal"
};

std::ostream &operator<<(std::ostream &os, const IgnoredSideFile &f)
{
    return os << f.name;
}

void WriteJournal(const QString &main, const QByteArray &bytes)
{
    QFile f(main + "-journal");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(bytes.size(), f.write(bytes));
}

// A journal header as SQLite writes one for the file as it stands (its page
// size and page count), followed by one record of zeros: the header is
// read, and the playing stops at the record.
void JournalWithZeroedRecords(const QString &main)
{
    const QByteArray header = BytesOf(main).left(100);
    const quint32 pageSize = (quint32(uchar(header[16])) << 8) | quint32(uchar(header[17]));
    QByteArray journal = QByteArray::fromHex("d9d505f920a163d7");
    for (const quint32 field : {1u, 0x5eedu, quint32(QFileInfo(main).size() / pageSize), 512u, pageSize})
        for (int shift = 24; shift >= 0; shift -= 8) journal.append(char((field >> shift) & 0xff));
    journal.append(QByteArray(512 - journal.size(), '\0'));
    journal.append(QByteArray(4 + int(pageSize) + 4, '\0'));
    WriteJournal(main, journal);
}

class IgnoredSideFileTest : public SideFileResultTest, public ::testing::WithParamInterface<IgnoredSideFile> {};

TEST_P(IgnoredSideFileTest, IsTakenAwayAndNothingIsSaidToBeUndone)
{
    twoDatabases(50, 0);
    GetParam().leave(mainDb());
    ASSERT_FALSE(db::UnfinishedWriteFiles(mainDb()).isEmpty()) << "SQLite would open it";
    const QByteArray before = BytesOf(mainDb());

    ASSERT_TRUE(RunStartupBeforeReset());
    EXPECT_EQ(before, BytesOf(mainDb()));
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("Nothing has been undone or changed")) << told.toStdString();
    EXPECT_FALSE(told.contains("That change has been undone")) << told.toStdString();
    nothingStaleBeside(mainDb());
    const QStringList kept = matching("ZNVadid2020 as found *.Mdb-journal.kept");
    ASSERT_EQ(1, kept.size());
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(kept.first()))) << told.toStdString();
    ASSERT_TRUE(RunStartupAfterReset());
    EXPECT_EQ(50, CountRows(mainDb(), "Vadid2020"));
    startsAgainQuietly();
}

INSTANTIATE_TEST_SUITE_P(
    Files, IgnoredSideFileTest,
    ::testing::Values(IgnoredSideFile{"RandomBytes",
                                      [](const QString &main) {
                                          QByteArray bytes(4096, '\0');
                                          QRandomGenerator random(48);
                                          for (char &c : bytes) c = char(random.bounded(1, 256));
                                          WriteJournal(main, bytes);
                                      }},
                      IgnoredSideFile{"ZeroedRecords", JournalWithZeroedRecords},
                      IgnoredSideFile{"HardLinkToTheDatabase",
                                      [](const QString &main) {
                                          ASSERT_EQ(0, ::link(QFile::encodeName(main).constData(),
                                                              QFile::encodeName(main + "-journal").constData()));
                                      }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the indexes' rebuild cut short ----

// A start that rebuilds the indexes of 2,000 assessments, killed at each of
// its file steps or at a write or sync of the rebuild itself: the next start
// rebuilds them again, keeps every row, and never calls anything of the
// program's own rebuild foreign or damaged.
TEST_F(SideFileResultTest, AnIndexRebuildCutShortAnywhereIsDoneAgainByTheNextStart)
{
    twoDatabases(2000, 0);
    RowMissingFromIndex(mainDb(), "Vadid2020");
    QFile::remove(otherDb());
    const FolderFiles asFound = FilesIn(dir.path());
    auto restore = [&] { RestoreFolder(dir.path(), asFound); };
    auto nextStartMends = [&](const QStringList &toldBefore, const std::string &when) {
        dialogs.messages.clear();
        ASSERT_TRUE(RunStartupBeforeReset()) << when << ": " << dialogs.messageTexts().join("\n").toStdString();
        for (const QString &told : toldBefore + dialogs.messageTexts()) {
            EXPECT_FALSE(told.contains("did not belong")) << when << ": " << told.toStdString();
            EXPECT_FALSE(told.contains("damaged")) << when << ": " << told.toStdString();
            EXPECT_FALSE(told.contains("repaired")) << when << ": " << told.toStdString();
        }
        EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(mainDb())) << when;
        EXPECT_EQ(2001, CountRows(mainDb(), "Vadid2020")) << when;
        EXPECT_TRUE(matching("* as found *").isEmpty()) << when;
    };

    int step = 1;
    for (; step < 100; ++step) {
        restore();
        QStringList told;
        const int outcome = StartInAProgramOfItsOwn(mainDb(), step, &told);
        ASSERT_TRUE(outcome == 0 || outcome == -1) << "step " << step << ": " << outcome;
        nextStartMends(told, "killed at file step " + std::to_string(step));
        if (HasFatalFailure()) return;
        if (outcome == 0) break;
    }
    EXPECT_GT(step, 3) << "the kills reached the rebuild's steps";

    if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
    const QString work = mainDb() + ".reindexing";
    for (const char *call : {"pwrite64", "fdatasync"}) {
        for (int n = 1; n <= 6; ++n) {
            restore();
            QStringList told;
            const int outcome = StartInAProgramOfItsOwn(
                mainDb(), 0, &told,
                {"strace", "-f", "-qq", "-o", "/dev/null", "-P", work, "-P", work + "-journal", "-e",
                 QString("trace=%1").arg(call), "-e", QString("inject=%1:signal=KILL:when=%2").arg(call).arg(n)});
            ASSERT_TRUE(outcome == 0 || outcome == -1) << call << " #" << n << ": " << outcome;
            nextStartMends(told, std::string("killed at ") + call + " #" + std::to_string(n));
            if (HasFatalFailure()) return;
        }
    }
}

// ---- which copy a repair names ----

struct OlderCopies {
    const char *name;
    int asFoundDaysOld; // a copy as found, of 10 assessments, kept by an earlier start
    int backupDaysOld;  // ZNVadid2020.bak, of all 600
    bool backupNamed;
};

std::ostream &operator<<(std::ostream &os, const OlderCopies &c)
{
    return os << c.name;
}

class RepairNamesTest : public SideFileResultTest, public ::testing::WithParamInterface<OlderCopies> {
protected:
    static void age(const QString &path, int days)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime));
    }
    QString asFound() const { return dir.filePath("ZNVadid2020 as found 20190301-090000.Mdb"); }
    QString backup() const { return dir.filePath("ZNVadid2020.bak"); }
    void olderCopies()
    {
        twoDatabases(600, 0);
        ASSERT_TRUE(QFile::copy(mainDb(), asFound()));
        run(asFound(), "DELETE FROM Vadid2020 WHERE DCLNO > 10");
        ASSERT_TRUE(QFile::copy(mainDb(), backup()));
        age(asFound(), GetParam().asFoundDaysOld);
        age(backup(), GetParam().backupDaysOld);
    }
};

TEST_P(RepairNamesTest, RowsLostNameTheNewerCopyWithItsDate)
{
    olderCopies();
    ASSERT_NE(0, DamageLeafPageOf(mainDb(), "Vadid2020"));

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("missing from the repaired database")) << told.toStdString();
    const QString named = GetParam().backupNamed ? backup() : asFound();
    const QString other = GetParam().backupNamed ? asFound() : backup();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(named) + " (last changed " +
                              QFileInfo(named).lastModified().toString("dd/MM/yyyy hh:mm") + ")"))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QDir::toNativeSeparators(other))) << told.toStdString();
}

// Damage that costs no row (a page that belongs to nothing): nothing was
// lost, and no copy is held up for comparing.
TEST_P(RepairNamesTest, EveryRowReadSaysNothingWasLost)
{
    olderCopies();
    {
        QFile f(mainDb());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray header = f.read(100);
        const quint32 pageSize = (quint32(uchar(header[16])) << 8) | quint32(uchar(header[17]));
        const quint32 pages = quint32(f.size() / pageSize) + 1;
        ASSERT_TRUE(f.seek(f.size()));
        f.write(QByteArray(int(pageSize), '\0'));
        ASSERT_TRUE(f.seek(28));
        for (int shift = 24; shift >= 0; shift -= 8) f.putChar(char((pages >> shift) & 0xff));
    }
    ASSERT_NE(QStringList{"ok"}, db::IntegrityCheck(mainDb()));

    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("has been repaired")) << told.toStdString();
    EXPECT_TRUE(told.contains("nothing was lost")) << told.toStdString();
    EXPECT_FALSE(told.contains("compare", Qt::CaseInsensitive)) << told.toStdString();
    EXPECT_FALSE(told.contains(QDir::toNativeSeparators(asFound()))) << told.toStdString();
    EXPECT_EQ(600, CountRows(mainDb(), "Vadid2020"));
}

INSTANTIATE_TEST_SUITE_P(Copies, RepairNamesTest,
                         ::testing::Values(OlderCopies{"YearsOldCopyAsFoundAndANewerBackup", 2000, 1, true},
                                           OlderCopies{"NewerCopyAsFoundThanTheBackup", 1, 2000, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
