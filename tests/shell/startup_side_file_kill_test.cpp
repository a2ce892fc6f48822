// Start-up with a side file beside the main database, cut short at every
// file step (a helper program kills itself before or after step N), stopped
// by a full disk, or by a failed read, sync, open or write of the working
// copy: the next start must find every assessment live,
// never make a new database, name the copy as found when it finds damage,
// and never call the database's own unfinished write foreign.
#include "startup_fixture.h"

#include "platform/db/file_maintenance.h"
#include "shell_test_support.h"
#include "support/full_disk.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

namespace rz::testing {
namespace {

constexpr int kAssessments = 2000;

QString Saved(int n)
{
    return QString("Saved %1").arg(n);
}

int RowsWhere(const QString &path, const QString &condition)
{
    return db::Database::open(path).scalar("SELECT count(*) FROM Vadid2020 WHERE " + condition).toInt();
}

// The change counter in a database file's header.
quint32 ChangeCounter(const QString &path)
{
    const QByteArray h = BytesOf(path).left(28);
    return h.size() < 28 ? 0
                         : (quint32(uchar(h[24])) << 24) | (quint32(uchar(h[25])) << 16) |
                               (quint32(uchar(h[26])) << 8) | quint32(uchar(h[27]));
}

// One shape of side file: how it is left beside the main database (which
// holds kAssessments), and what the main database holds once start-up has
// dealt with it.
// Fills the small disk with a file "filler" until only `room` bytes are free.
void FillLeaving(test::SmallFileSystem &disk, qint64 room)
{
    QFile filler(disk.file("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const qint64 fill = QStorageInfo(disk.path()).bytesAvailable() - room;
    ASSERT_GT(fill, 0);
    const QByteArray block(1 << 16, 'x');
    for (qint64 at = 0; at < fill; at += block.size())
        ASSERT_GT(filler.write(block.left(int(std::min<qint64>(block.size(), fill - at)))), 0);
}

struct SideFileShape {
    const char *name;
    const char *suffix;
    bool own; // the database's own unfinished write
    std::function<void(const QString &main, const QString &folder)> leave;
    const char *afterwards; // a condition every assessment meets afterwards
};

std::ostream &operator<<(std::ostream &os, const SideFileShape &s)
{
    return os << s.name;
}

// Another copy of the database, its assessments renamed since, with the
// same change counter: the journal of a large write to it.
void ForeignJournal(const QString &main, const QString &folder)
{
    const QString other = folder + "/Other.Mdb";
    QFile::copy(main, other);
    db::Database::open(other).execute("UPDATE Vadid2020 SET PERS3 = 'Other ' || CAST(DCLNO AS INTEGER)");
    for (int i = 0; i < 5000 && ChangeCounter(main) != ChangeCounter(other); ++i) {
        db::Database d = db::Database::open(ChangeCounter(main) < ChangeCounter(other) ? main : other);
        d.execute("UPDATE DefInvOpt SET LoanThreshold = LoanThreshold + 1");
    }
    JournalOfAnInterruptedWrite(other, main + "-journal");
    QFile::remove(other);
}

// A WAL file written by an older copy of the same database, before the
// last two assessments were saved.
void OlderStateWal(const QString &main, const QString &folder)
{
    const QString older = folder + "/Older.Mdb";
    QFile::copy(main, older);
    {
        db::Database d = db::Database::open(older);
        d.execute("DELETE FROM Vadid2020 WHERE DCLNO > ?", {kAssessments - 2});
    }
    WalOfAnUnfinishedWrite(older, "UPDATE Vadid2020 SET PERS3 = 'older ' || PERS3", main + "-wal");
    QFile::remove(older);
}

// The database's own save, cut short with pages already in the file.
void OwnJournal(const QString &main, const QString &folder)
{
    const QString saved = folder + "/journal.saved";
    JournalOfAnInterruptedWrite(main, saved, "UPDATE Vadid2020 SET PERS3 = 'half saved'");
    QFile::rename(saved, main + "-journal");
}

// The database's own save cut short with pages already written into the
// file: the file as it stood then holds text never committed, which only
// its journal takes back.
void OwnJournalMidSave(const QString &main, const QString &folder)
{
    const QString journal = folder + "/journal.saved", file = folder + "/file.saved";
    JournalOfAnInterruptedWrite(main, journal, "UPDATE Vadid2020 SET PERS3 = 'half saved'", file);
    ASSERT_TRUE(BytesOf(file).contains("half saved")) << "the save reached the file";
    QFile::remove(main);
    QFile::rename(file, main);
    QFile::rename(journal, main + "-journal");
}

// The database put in WAL mode by another tool, its last write committed to
// the WAL file only.
void OwnWal(const QString &main, const QString &folder)
{
    const QString wal = folder + "/wal.saved", file = folder + "/file.saved";
    WalOfAnUnfinishedWrite(main, "UPDATE Vadid2020 SET PERS3 = 'committed ' || PERS3", wal, file);
    QFile::remove(main);
    QFile::rename(file, main);
    QFile::rename(wal, main + "-wal");
}

const SideFileShape kShapes[] = {
    {"ForeignJournal", "-journal", false, ForeignJournal, "PERS3 LIKE 'Saved %'"},
    {"OlderStateWal", "-wal", false, OlderStateWal, "PERS3 LIKE 'Saved %'"},
    {"OwnJournal", "-journal", true, OwnJournal, "PERS3 LIKE 'Saved %'"},
    {"OwnJournalMidSave", "-journal", true, OwnJournalMidSave, "PERS3 LIKE 'Saved %'"},
    {"OwnWal", "-wal", true, OwnWal, "PERS3 LIKE 'committed Saved %'"},
};

class SideFileStartTest : public StartupFolderTest {
protected:
    // The main database of kAssessments with the shape's side file beside
    // it, in `folder` (the program's folder from here on).
    void prepare(const SideFileShape &shape, const QString &folder)
    {
        for (const char *name : {"CRYSPRIN.mdb", "SETTINGS.Mdb"})
            if (folder != dir.path()) {
                ASSERT_TRUE(QFile::copy(dir.filePath(name), folder + "/" + name));
            }
        SetProgramFolder(folder);
        main = folder + "/ZNVadid2020.Mdb";
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        AddAssessments(main, 1, kAssessments, Saved);
        shape.leave(main, folder);
        ASSERT_TRUE(QFile::exists(main + shape.suffix));
        dialogs.messages.clear();
    }
    QStringList keptAsFound() const
    {
        QStringList found;
        const QFileInfo info(main);
        for (QDirIterator it(info.absolutePath(), {"ZNVadid2020 as found *.Mdb"}, QDir::Files); it.hasNext();)
            found << it.next();
        return found;
    }
    // A whole start in this process, as the user makes it next.
    void startsWithEveryAssessment(const SideFileShape &shape, const std::string &when)
    {
        dialogs.messages.clear();
        ASSERT_TRUE(RunStartupBeforeReset()) << when << ": " << dialogs.messageTexts().join("\n").toStdString();
        ASSERT_TRUE(RunStartupAfterReset()) << when;
        EXPECT_EQ(kAssessments, CountRows(main, "Vadid2020")) << when;
        EXPECT_EQ(kAssessments, RowsWhere(main, shape.afterwards)) << when;
        EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(main)) << when;
        const QStringList kept = keptAsFound();
        // One event, one copy as found, however often its keeping was cut short.
        EXPECT_LE(kept.size(), 1) << when << ": " << kept.join(", ").toStdString();
        for (const QString &told : dialogs.messageTexts()) {
            EXPECT_FALSE(told.contains("new, empty database")) << when << ": " << told.toStdString();
            if (shape.own) {
                EXPECT_FALSE(told.contains("did not belong")) << when << ": " << told.toStdString();
            }
            // A repair that lost rows names the copy as found as the best source.
            if (told.contains("missing from the repaired database") || told.contains("damaged both")) {
                const bool named = std::any_of(kept.begin(), kept.end(), [&](const QString &copy) {
                    return told.contains(QDir::toNativeSeparators(copy));
                });
                EXPECT_TRUE(named) << when << ": " << told.toStdString();
            }
        }
    }

    QString main;
};

class SideFileKillTest : public SideFileStartTest, public ::testing::WithParamInterface<SideFileShape> {};


TEST_P(SideFileKillTest, AStartCutShortAtAnyFileStepLosesNoAssessment)
{
    prepare(GetParam(), dir.path());
    // The folder as found, restored before each kill.
    const FolderFiles asFound = FilesIn(dir.path());
    int step = 1;
    for (; step < 200; ++step) {
        RestoreFolder(dir.path(), asFound);
        QStringList told;
        const int outcome = StartInAProgramOfItsOwn(main, step, &told);
        ASSERT_TRUE(outcome == 0 || outcome == -1) << "step " << step << ": " << outcome;
        // A side file taken away was told of before it went.
        if (!GetParam().own && !QFile::exists(main + GetParam().suffix)) {
            EXPECT_TRUE(told.join("\n").contains("did not belong"))
                << "step " << step << ": " << told.join("\n").toStdString();
        }
        startsWithEveryAssessment(GetParam(), "killed at step " + std::to_string(step));
        if (HasFatalFailure()) return;
        if (outcome == 0) break;
    }
    EXPECT_GT(step, 4); // the kills reached the side file's steps
    EXPECT_LT(step, 200);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SideFileKillTest, ::testing::ValuesIn(kShapes),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- a disk with room for the copies as found, not for the working copy ----

class SideFileFullDiskTest : public SideFileStartTest, public ::testing::WithParamInterface<SideFileShape> {};

// A side file that is played needs the working copy and stops; one set
// aside unplayed needs only the copies as found and goes on. Either way
// nothing is lost, and a stop says why.
TEST_P(SideFileFullDiskTest, StopsUntouchedOrGoesOnAndTheNextStartWithRoomKeepsEveryAssessment)
{
    test::SmallFileSystem disk("32m");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    prepare(GetParam(), disk.path());
    const QString side = main + GetParam().suffix;
    const QByteArray databaseBefore = BytesOf(main), sideBefore = BytesOf(side);
    // Room for one more copy of the database and its side file, not two.
    const qint64 room = databaseBefore.size() + sideBefore.size() + 64 * 1024;
    ASSERT_NO_FATAL_FAILURE(FillLeaving(disk, room));
    if (RunStartupBeforeReset()) {
        EXPECT_FALSE(GetParam().own) << "the database's own side file is played";
        EXPECT_EQ(kAssessments, RowsWhere(main, GetParam().afterwards));
    } else {
        EXPECT_TRUE(GetParam().own);
        ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
        EXPECT_TRUE(dialogs.messages[0].text.contains("full")) << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(databaseBefore, BytesOf(main)) << "nothing was played into the database";
        EXPECT_EQ(sideBefore, BytesOf(side));
    }
    ASSERT_TRUE(QFile::remove(disk.file("filler")));
    startsWithEveryAssessment(GetParam(), "with room again");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SideFileFullDiskTest, ::testing::ValuesIn(kShapes),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- a call on the working copy fails: read, sync, open or write ----

// One system call on the working copy of the database or of its journal
// made to fail by strace's fault injection.
struct InjectedFault {
    const char *name;
    const char *call;
    const char *error;
    const char *told; // what a start that stops says (a pattern)
};

std::ostream &operator<<(std::ostream &os, const InjectedFault &f)
{
    return os << f.name;
}

class SideFileFaultTest : public SideFileStartTest, public ::testing::WithParamInterface<InjectedFault> {
protected:
    // strace's arguments: the call traced on the working copy and its
    // journal only (they are named before they exist), and `inject` added.
    QStringList strace(const QString &log, const QString &inject = {}) const
    {
        QStringList args{"strace", "-f", "-qq", "-o", log, "-P", main + ".playing", "-P", main + ".playing-journal",
                         "-e", QString("trace=") + GetParam().call};
        if (!inject.isEmpty()) args << "-e" << inject;
        return args;
    }
};

// The database's own save, cut short with text never committed in the file:
// whichever call fails while its journal is played on the working copy, the start either leaves the database and
// its journal exactly as found (and says why it stops), or has undone the
// save; the next start keeps all 2,000 assessments and no uncommitted text.
TEST_P(SideFileFaultTest, OwnSaveIsUndoneOrLeftUntouchedWhateverCallFails)
{
    if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
    const SideFileShape &own = kShapes[3];
    ASSERT_STREQ("OwnJournalMidSave", own.name);
    prepare(own, dir.path());
    const QByteArray databaseBefore = BytesOf(main), journalBefore = BytesOf(main + "-journal");
    const FolderFiles asFound = FilesIn(dir.path());

    // How often a start makes the call on the working copy.
    QTemporaryDir logs;
    const QString log = logs.filePath("calls");
    ASSERT_EQ(0, StartInAProgramOfItsOwn(main, 0, nullptr, strace(log)));
    const int calls = QString::fromLocal8Bit(BytesOf(log)).count(QString(GetParam().call) + "(");
    ASSERT_GT(calls, 0) << "the start makes no " << GetParam().call << " call on the working copy";

    // Every call when they are few, else twelve spread over them.
    QList<int> points;
    for (int i = 0; i < std::min(calls, 12); ++i)
        points << (calls <= 12 ? i + 1 : 1 + int(qint64(i) * (calls - 1) / 11));
    for (const int n : points) {
        const std::string when = std::string(GetParam().call) + " #" + std::to_string(n) + " of " +
                                 std::to_string(calls);
        RestoreFolder(dir.path(), asFound);
        if (HasFatalFailure()) return;
        QStringList told;
        const int outcome = StartInAProgramOfItsOwn(
            main, 0, &told,
            strace(log, QString("inject=%1:error=%2:when=%3").arg(GetParam().call, GetParam().error).arg(n)));
        ASSERT_TRUE(outcome == 0 || outcome == 1) << when << ": " << outcome;
        if (QFile::exists(main + "-journal")) {
            // Stopped before the undo: nothing was changed, and the user told why.
            EXPECT_EQ(1, outcome) << when;
            EXPECT_EQ(databaseBefore, BytesOf(main)) << when;
            EXPECT_EQ(journalBefore, BytesOf(main + "-journal")) << when;
            EXPECT_TRUE(told.join("\n").contains(QRegularExpression(GetParam().told)))
                << when << ": " << told.join("\n").toStdString();
        } else {
            EXPECT_EQ(kAssessments, RowsWhere(main, own.afterwards)) << when << ": the save was undone";
        }
        startsWithEveryAssessment(own, "after " + when);
        EXPECT_EQ(0, RowsWhere(main, "PERS3 = 'half saved'")) << when;
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SideFileFaultTest,
    ::testing::Values(InjectedFault{"ReadOfSqlite", "pread64", "EIO", "could not be read or written"},
                      InjectedFault{"ReadOfTheCopyCheck", "read", "EIO", "could not be read or written"},
                      InjectedFault{"DataSync", "fdatasync", "EIO", "could not be read or written"},
                      InjectedFault{"Sync", "fsync", "EIO", "could not be read or written"},
                      InjectedFault{"Open", "openat", "EIO", "could not be read or written"},
                      InjectedFault{"Copy", "copy_file_range", "EIO", "could not be read or written"},
                      InjectedFault{"WriteOfSqlite", "pwrite64", "EIO", "could not be read or written"},
                      InjectedFault{"WriteOnAFullDisk", "pwrite64", "ENOSPC", "full"},
                      InjectedFault{"CopyOnAFullDisk", "copy_file_range", "ENOSPC", "full"},
                      // Only the copy's open makes a file; the others, refused so,
                      // say the disk could not be read.
                      InjectedFault{"OpenWithoutInodes", "openat", "ENOSPC", "full|could not be read or written"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- a huge sparse journal ----

// The database's own journal, made 1 GB long by a hole after its records.
class SparseJournalTest : public SideFileStartTest {
protected:
    static constexpr qint64 kJournalLength = qint64(1) << 30;
    void prepareSparse(const QString &folder)
    {
        prepare(kShapes[2], folder);
        ASSERT_TRUE(QFile::resize(main + "-journal", kJournalLength));
    }
    // What a file takes on the disk.
    static qint64 allocated(const QString &path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_blocks) * 512 : -1;
    }
};

TEST_F(SparseJournalTest, ItsCopiesCostItsDataNotItsLength)
{
    prepareSparse(dir.path());
    const qint64 data = allocated(main + "-journal");
    ASSERT_LT(data, 8 << 20) << "the file system keeps holes";

    QElapsedTimer took;
    took.start();
    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    // Its length is never read through (it once took minutes).
    EXPECT_LT(took.elapsed(), 20000);
    QStringList keptJournals;
    for (QDirIterator it(dir.path(), {"ZNVadid2020 as found *.Mdb-journal.kept"}, QDir::Files); it.hasNext();)
        keptJournals << it.next();
    ASSERT_EQ(1, keptJournals.size());
    EXPECT_EQ(kJournalLength, QFileInfo(keptJournals.first()).size()) << "kept whole";
    EXPECT_LE(allocated(keptJournals.first()), data + (1 << 20)) << "with its holes";
    EXPECT_EQ(kAssessments, RowsWhere(main, kShapes[2].afterwards));
    startsWithEveryAssessment(kShapes[2], "after the sparse journal");
}

// No room for the copy of the journal's data: the message names the journal.
TEST_F(SparseJournalTest, NoRoomForItsCopyNamesTheJournal)
{
    test::SmallFileSystem disk("32m");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    prepareSparse(disk.path());
    const QByteArray databaseBefore = BytesOf(main);
    // Room for the database's copy, not for the journal's data as well.
    const qint64 room = QFileInfo(main).size() + allocated(main + "-journal") / 2;
    ASSERT_NO_FATAL_FAILURE(FillLeaving(disk, room));
    EXPECT_FALSE(RunStartupBeforeReset());
    ASSERT_EQ(1, dialogs.messages.size()) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_TRUE(told.contains("the disk is full")) << told.toStdString();
    EXPECT_TRUE(told.contains("no room for a copy of the file " + QDir::toNativeSeparators(main + "-journal")))
        << told.toStdString();
    EXPECT_EQ(databaseBefore, BytesOf(main));
    EXPECT_EQ(kJournalLength, QFileInfo(main + "-journal").size());

    ASSERT_TRUE(QFile::remove(disk.file("filler")));
    startsWithEveryAssessment(kShapes[2], "with room again");
}

} // namespace
} // namespace rz::testing
