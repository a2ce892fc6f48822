// Backup, Restore and Re-sort on a small main database in a temporary
// folder: what the user is told, and that the main database comes through
// every failure intact.
#include "shell/backup_restore.h"

#include "platform/application/program_folder.h"
#include "platform/db/file_maintenance.h"
#include "shell/file_commands.h"
#include "shell_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <ostream>
#include <sys/stat.h>

namespace rz::testing {
namespace {

// Real file operations, except those a test makes fail.
class FaultyFiles : public FileOperations {
public:
    // Each of rename, replace and link asks the test's predicate with bare file names, so folders
    // play no part: a target of "ZNVadid2020.bak" matches whichever folder it sits in. With no
    // predicate set, every call goes straight to the real operation.
    bool rename(const QString &from, const QString &to) override
    {
        // Fails once: the steps that put files back must still work.
        if (failRename && !renameFailed && failRename(QFileInfo(from).fileName(), QFileInfo(to).fileName())) {
            // The latch is shared by rename, replace and link, so only one failure happens per
            // test. Later calls, such as those that move the main database back, reach the real
            // file system.
            renameFailed = true;
            return false;
        }
        return FileOperations::rename(from, to);
    }
    // Fails in the same way as rename and draws on the same single failure. If a command replaces
    // a file before it renames one, the replace takes the failure and the rename then succeeds.
    bool replace(const QString &from, const QString &to) override
    {
        if (failRename && !renameFailed && failRename(QFileInfo(from).fileName(), QFileInfo(to).fileName())) {
            renameFailed = true;
            return false;
        }
        return FileOperations::replace(from, to);
    }
    // The BackupMainLinked case fails here, on the link whose target is named
    // "ZNVadid2020.bak.new". The swap then has to finish without that second name.
    bool link(const QString &from, const QString &to) override
    {
        if (failRename && !renameFailed && failRename(QFileInfo(from).fileName(), QFileInfo(to).fileName())) {
            renameFailed = true;
            return false;
        }
        return FileOperations::link(from, to);
    }
    // The first copyFailures calls return copyError and copy nothing; every call after that copies
    // for real. With copyFailures set to 1, the first attempt fails and a retry succeeds, which is
    // how the retry tests reach "completed".
    int copy(const QString &from, const QString &to) override
    {
        if (copyFailures > 0) {
            --copyFailures;
            return copyError;
        }
        return FileOperations::copy(from, to);
    }

    // Given the file names of source and target, it returns true for the one call that should
    // fail. An empty function means no rename, replace or link ever fails.
    std::function<bool(const QString &from, const QString &to)> failRename;
    bool renameFailed = false;
    // The count goes down by one with each failed copy. The code a copy returns when it fails is
    // copyError, kErrDiskFull unless a test picks another.
    int copyFailures = 0;
    int copyError = kErrDiskFull;
};

// Each test gets a fresh temporary folder that holds a "program" folder with a main database of 3
// assessments, and an empty "media" folder. The main database's bytes are saved in originalMain
// before any command runs, so tests can prove a file was left byte for byte as it was.
class DatabaseFileTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that the globals and dialog stubs exist before the main
        // database path is written into g.
        FileCommandTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("media"));
        // The main database has the extension ".Mdb" in this case, while copies on the medium use
        // ".mdb". The expected folder listings below depend on that exact case.
        g.gMainDbPath = programFile("ZNVadid2020.Mdb");
        // Its three assessments are numbered 1 to 3. Several tests rely on those numbers when they
        // delete, edit or add one.
        CreateSmallMainDatabase(g.gMainDbPath, 3);
        // Taken after the database is built and before any command, so it is the only record of
        // the untouched file.
        originalMain = BytesOf(g.gMainDbPath);
        // The itemised-row store's own routine empties the Temp tables.
        InstalledFileCommandHooks().clearTempItemise = nullptr;
    }

    QString programFile(const QString &name) const { return dir.filePath("program/" + name); }
    QString mediaFile(const QString &name) const { return dir.filePath("media/" + name); }
    bool exists(const QString &path) const { return QFileInfo::exists(path); }
    // Counts a file as sound only when the integrity check returns exactly one line, "ok". An
    // empty list, an error or several lines all count as damaged, as does a file that is not a
    // database.
    bool healthy(const QString &path) const { return db::IntegrityCheck(path) == QStringList{"ok"}; }
    // Files only, sorted by name and case-sensitive, so "ZNVadid2020.Mdb" (capital M) comes before
    // "ZNVadid2020.bak". Any leftover work, part or temporary file shows up here and fails the
    // exact comparisons.
    QStringList programFolder() const { return QDir(dir.filePath("program")).entryList(QDir::Files, QDir::Name); }

    // QTemporaryDir deletes the whole folder, with every file the test made, when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QByteArray originalMain;
    // Has no effect until a test passes it to SetFileOperations. Until then the commands use the
    // normal file operations.
    FaultyFiles faulty;
};

// ---- Backup ----

TEST_F(DatabaseFileTest, BackupKeepsThePreviousFileAndCopiesTheCompactedOne)
{
    // Queues the path the Save dialog returns. The dialog itself is expected to suggest the
    // lower-case name shown below.
    dialogs.chooseFile(mediaFile("ZNVadid2020.mdb"));
    mnuBackup_Click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kBackupCompletedMessage});
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests[0].kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(dialogs.fileRequests[0].title, kBackupTargetTitle);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "ZNVadid2020.mdb");
    // The backup beside the database holds the bytes the main database had before the command. The
    // previous file was kept as the backup, and the compacted one took the main name.
    EXPECT_EQ(BytesOf(programFile("ZNVadid2020.bak")), originalMain);
    EXPECT_TRUE(healthy(g.gMainDbPath));
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 3);
    // The copy on the medium is the compacted main database, byte for byte, not the previous file.
    EXPECT_EQ(BytesOf(mediaFile("ZNVadid2020.mdb")), BytesOf(g.gMainDbPath));
    EXPECT_EQ(programFolder(), (QStringList{"ZNVadid2020.Mdb", "ZNVadid2020.bak"}));
    // Exactly one file on the medium: no part or temporary copy is left behind.
    EXPECT_EQ(QDir(dir.filePath("media")).entryList(QDir::Files), QStringList{"ZNVadid2020.mdb"});
    // The busy state set while the command runs has been cleared when it returns.
    EXPECT_FALSE(IsBusy());
}

// Files that cannot be read as assessment databases: each is asked about
// first, and replaced at the user's Yes.
TEST_F(DatabaseFileTest, BackupReplacesAnExistingTargetAndAnOlderBackup)
{
    // Neither file is a readable assessment database: one is the chosen target, the other sits
    // where the backup beside the database goes. The two Yes answers are used in the order the
    // questions are asked, one for each file.
    QFile old(mediaFile("old.mdb"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older backup");
    old.close();
    QFile bak(programFile("ZNVadid2020.bak"));
    ASSERT_TRUE(bak.open(QIODevice::WriteOnly));
    bak.write("the backup before");
    bak.close();
    dialogs.answer(MsgAnswer::Yes).answer(MsgAnswer::Yes).chooseFile(mediaFile("old.mdb"));
    mnuBackup_Click();
    // Both questions come before the final message, which appears under the program's title rather
    // than a Backup title.
    EXPECT_EQ(dialogs.messageTitles(), (QStringList{kReplaceCopyTitle, kReplaceCopyTitle, kProgramTitle}));
    EXPECT_EQ(dialogs.messageTexts().value(2), kBackupCompletedMessage);
    EXPECT_EQ(CountRows(mediaFile("old.mdb"), "Vadid2020"), 3);
    // The text written to ZNVadid2020.bak is gone. The previous main database now stands in its
    // place.
    EXPECT_EQ(BytesOf(programFile("ZNVadid2020.bak")), originalMain);
}

// The copy goes to the medium; the file the user may not change is neither
// compacted nor replaced, and the message says so instead of "completed".
TEST_F(DatabaseFileTest, BackupOfADatabaseReadOnlyForTheUserWritesItsCopyButNeverReplacesIt)
{
    // Read permission only, for owner, group and others. The process cannot write the main
    // database, but the copy to the medium can still be made.
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(g.gMainDbPath, readOnly));
    dialogs.chooseFile(mediaFile("ZNVadid2020.mdb"));
    mnuBackup_Click();
    // Exactly one message, and it takes the place of the completion message rather than following
    // it.
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_NE(told, kBackupCompletedMessage);
    EXPECT_TRUE(told.contains("read-only for you")) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(mediaFile("ZNVadid2020.mdb")))) << told.toStdString();
    EXPECT_EQ(BytesOf(g.gMainDbPath), originalMain);
    // The command leaves the file's permissions as it found them and never makes the file writable
    // to get its work done.
    EXPECT_FALSE(QFile::permissions(g.gMainDbPath) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    // No backup beside it: nothing was swapped, so there was no previous file to keep.
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
    // The medium gets the uncompacted bytes, because the file it copies was never compacted.
    EXPECT_EQ(BytesOf(mediaFile("ZNVadid2020.mdb")), originalMain);
}

TEST_F(DatabaseFileTest, BackupCancelledInTheDialogKeepsTheCompaction)
{
    // The Save dialog comes after compaction and the swap, so cancelling it there leaves the new
    // backup and the compacted database in place.
    dialogs.cancelFile();
    mnuBackup_Click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kBackupCancelledMessage});
    EXPECT_EQ(BytesOf(programFile("ZNVadid2020.bak")), originalMain);
    EXPECT_TRUE(healthy(g.gMainDbPath));
    EXPECT_FALSE(IsBusy());
}

TEST_F(DatabaseFileTest, BackupSavesFirstWhenAskedTo)
{
    // Unsaved changes make the command ask the save question before anything else. The scripted
    // Yes runs the save hook, and the file dialog that follows is cancelled.
    g.gDataChanged = 1;
    dialogs.answer(MsgAnswer::Yes).cancelFile();
    mnuBackup_Click();
    EXPECT_TRUE(called("saveNew"));
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{kSaveQuestion, kBackupCancelledMessage}));
}

TEST_F(DatabaseFileTest, BackupWithAFailedSaveTouchesNoFile)
{
    g.gDataChanged = 1;
    // Makes the save hook report failure. The command must stop before compaction and before the
    // file dialog, as the assertions below check.
    saveSucceeds = false;
    dialogs.answer(MsgAnswer::Yes);
    mnuBackup_Click();
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
    EXPECT_EQ(BytesOf(g.gMainDbPath), originalMain);
    EXPECT_FALSE(exists(programFile("ZNVadid2020.bak")));
}

TEST_F(DatabaseFileTest, BackupOfADatabaseInUseTouchesNoFile)
{
    // An open connection holds the database in use. The check comes before the file dialog and
    // before any file is touched, and the holder is closed before the assertions so later steps
    // can read the file.
    db::Database holder = db::Database::open(g.gMainDbPath);
    mnuBackup_Click();
    holder.close();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kBackupInUseMessage});
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
    EXPECT_EQ(BytesOf(g.gMainDbPath), originalMain);
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
}

TEST_F(DatabaseFileTest, BackupToATargetThatCannotBeWrittenAsksUntilCancel)
{
    // The folder does not exist, so every copy attempt fails. Ok asks for a retry and Cancel ends
    // the command, which gives exactly two identical "media faulty" messages.
    dialogs.chooseFile(dir.filePath("no such folder/ZNVadid2020.mdb"));
    dialogs.answer(MsgAnswer::Ok).answer(MsgAnswer::Cancel);
    mnuBackup_Click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    for (const MessageRequest &m : dialogs.messages) {
        EXPECT_EQ(m.text, BackupMediaFaultyMessage());
        EXPECT_EQ(m.title, kMediaFaultyTitle);
        EXPECT_EQ(m.buttons, MsgButtons::OkCancel);
    }
    // The window stub counts one event pump across both attempts, not one per message.
    EXPECT_EQ(windows.eventPumps, 1);
    // Compaction has already happened, but the main database is still sound and the busy state has
    // been cleared, even though the command ended at Cancel.
    EXPECT_TRUE(healthy(g.gMainDbPath));
    EXPECT_FALSE(IsBusy());
}

TEST_F(DatabaseFileTest, BackupRetriedAfterAFailedCopyCompletes)
{
    SetFileOperations(&faulty);
    // One failed copy: Ok brings the retry, and the second copy succeeds.
    faulty.copyFailures = 1;
    dialogs.chooseFile(mediaFile("ZNVadid2020.mdb"));
    dialogs.answer(MsgAnswer::Ok);
    mnuBackup_Click();
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{BackupMediaFaultyMessage(), kBackupCompletedMessage}));
    EXPECT_EQ(CountRows(mediaFile("ZNVadid2020.mdb"), "Vadid2020"), 3);
}

TEST_F(DatabaseFileTest, BackupOverTheMainDatabaseIsRefused)
{
    // The chosen target is the main database itself. The command must refuse it rather than copy
    // the file over itself.
    dialogs.chooseFile(g.gMainDbPath);
    mnuBackup_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, kBackupFailedTitle);
    EXPECT_TRUE(healthy(g.gMainDbPath));
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 3);
}

TEST_F(DatabaseFileTest, BackupOfAFileThatIsNotADatabaseLeavesIt)
{
    // Truncates the main database and writes plain text over it, so it cannot be opened or
    // compacted.
    QFile junk(g.gMainDbPath);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("not a database at all");
    junk.close();
    mnuBackup_Click();
    // Only the failure message: no file dialog is scripted, and none is expected to be used.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, kBackupFailedTitle);
    // The command leaves an unreadable main database as it is; it neither repairs it nor moves it
    // aside as a backup.
    EXPECT_EQ(BytesOf(g.gMainDbPath), QByteArray("not a database at all"));
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
}

// ---- a failure between compaction and the swap, for both commands ----

struct SwapFault {
    // Each case is one step of the swap that is made to fail. `command` is the menu handler to
    // run, and `failedTitle` is the title its single message must carry.
    const char *name;
    std::function<void()> command;
    const char *failedTitle;
    const char *renameThatFails; // target name of the rename or link that fails
    bool backupKept;             // false: the backup already holds the main database
};

// Lets GoogleTest print a case by its name in failure output instead of dumping the struct's
// bytes.
std::ostream &operator<<(std::ostream &os, const SwapFault &f)
{
    return os << f.name;
}

class SwapFaultTest : public DatabaseFileTest, public ::testing::WithParamInterface<SwapFault> {};

TEST_P(SwapFaultTest, MainDatabaseComesThroughIntact)
{
    // An older backup, of the first two assessments.
    CreateSmallMainDatabase(programFile("ZNVadid2020.bak"), 2);
    // Two assessments against the main database's three. Its bytes show below whether the swap
    // left this backup alone.
    const QByteArray backupBefore = BytesOf(programFile("ZNVadid2020.bak"));
    const QString failing = GetParam().renameThatFails;
    // `failing` is captured by value, so the predicate keeps its own copy of the name after
    // GetParam's value goes out of scope.
    faulty.failRename = [failing](const QString &, const QString &to) { return to == failing; };
    // Installed only after both databases exist, so building them cannot spend the one failure.
    SetFileOperations(&faulty);
    dialogs.chooseFile(mediaFile("ZNVadid2020.mdb"));
    GetParam().command();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, GetParam().failedTitle);
    // Whichever step failed, the user is told the main database was left as it was.
    EXPECT_TRUE(dialogs.messages[0].text.contains("left as it was"));
    // No file dialog: the swap fails before Backup reaches its dialog. Re-sort has no dialog at
    // all.
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
    EXPECT_EQ(BytesOf(g.gMainDbPath), originalMain);
    // Where the failure comes after the main database was already kept as the backup, that backup
    // holds the main database's previous bytes. Otherwise the older two-assessment backup stays.
    EXPECT_EQ(BytesOf(programFile("ZNVadid2020.bak")),
              GetParam().backupKept ? backupBefore : originalMain);
    // A file of its own, not a second name of the main database.
    struct stat backupFile {}, mainFile {};
    // Compares inode numbers: a hard link to the main database would share its inode, so different
    // numbers prove the backup is a separate file.
    ASSERT_EQ(0, ::stat(QFile::encodeName(programFile("ZNVadid2020.bak")).constData(), &backupFile));
    ASSERT_EQ(0, ::stat(QFile::encodeName(g.gMainDbPath).constData(), &mainFile));
    EXPECT_NE(backupFile.st_ino, mainFile.st_ino);
    // Only the two names are left. No ".bak.new" or work file remains after the failure.
    EXPECT_EQ(programFolder(), (QStringList{"ZNVadid2020.Mdb", "ZNVadid2020.bak"}));
    EXPECT_FALSE(IsBusy());
}

// The last argument turns each case's name into the test's name suffix, so names must stay valid
// identifiers. Re-sort has only two cases because the link step is Backup's alone.
INSTANTIATE_TEST_SUITE_P(
    Renames, SwapFaultTest,
    ::testing::Values(SwapFault{"BackupMainToBak", mnuBackup_Click, kBackupFailedTitle, "ZNVadid2020.bak", true},
                      SwapFault{"BackupWorkToMain", mnuBackup_Click, kBackupFailedTitle, "ZNVadid2020.Mdb", false},
                      SwapFault{"BackupMainLinked", mnuBackup_Click, kBackupFailedTitle, "ZNVadid2020.bak.new", true},
                      SwapFault{"ResortMainToBak", ResortData_Click, kResortFailedTitle, "ZNVadid2020.bak", true},
                      SwapFault{"ResortWorkToMain", ResortData_Click, kResortFailedTitle, "ZNVadid2020.Mdb", false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Re-sort ----

TEST_F(DatabaseFileTest, ResortCompactsInPlaceWithoutTouchingTheAssessment)
{
    // Assessment state that Re-sort must leave alone: unsaved changes, the surname on screen and
    // an open itemised-row window.
    g.gDataChanged = 1;
    g.gSurname = "Smith";
    g.gItemiseOpen = 1;
    ResortData_Click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kResortCompletedMessage});
    // The only hook called is the commit of the open itemised rows. There is no save question and
    // no save, even though gDataChanged is set.
    EXPECT_EQ(calls, QStringList{"commitItemise"});
    EXPECT_EQ(g.gDataChanged, 1);
    EXPECT_EQ(g.gSurname, "Smith");
    // The previous main database is kept as the backup, exactly as Backup keeps it.
    EXPECT_EQ(BytesOf(programFile("ZNVadid2020.bak")), originalMain);
    EXPECT_TRUE(healthy(g.gMainDbPath));
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 3);
    EXPECT_EQ(programFolder(), (QStringList{"ZNVadid2020.Mdb", "ZNVadid2020.bak"}));
}

TEST_F(DatabaseFileTest, ResortOfADamagedDatabaseSaysWhatWasRepairedAndWhereTheDamagedFileIs)
{
    // 300 rows fill enough pages for one leaf page of Vadid2020 to be damaged without the whole
    // file being lost. The big file then replaces the small main database.
    CreateSmallMainDatabase(programFile("big.mdb"), 300);
    ASSERT_TRUE(QFile::remove(g.gMainDbPath));
    ASSERT_TRUE(QFile::rename(programFile("big.mdb"), g.gMainDbPath));
    // The helper has to report a positive result. Otherwise the repair below would have nothing to
    // find.
    ASSERT_GT(DamageLeafPageOf(g.gMainDbPath, "Vadid2020"), 0);
    ResortData_Click();
    // The repair report comes first, then the completion message. Re-sort still completes, using
    // the repaired file.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0].title, kDatabaseRepairedTitle);
    // The damaged file stays beside the database under the main name plus ".damaged", and the
    // message gives its full native path.
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(programFile("ZNVadid2020.Mdb.damaged"))));
    // The message names the table in which rows were lost.
    EXPECT_TRUE(dialogs.messages[0].text.contains("Vadid2020"));
    // No backup stood: the damaged file is what still holds the rows lost
    // (a backup named here would be the repaired file once the swap is done).
    EXPECT_TRUE(dialogs.messages[0].text.contains("keep the damaged file")) << dialogs.messages[0].text.toStdString();
    EXPECT_FALSE(dialogs.messages[0].text.contains("backup")) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.messages[1].text, kResortCompletedMessage);
    EXPECT_TRUE(healthy(g.gMainDbPath));
}

// A repair that could not read every row stops Backup and Re-sort before
// their swap makes the repaired file the backup: the backup before, which
// may hold the rows lost, is kept and named with its date, with how to bring
// them back. Run again, the command asks before it replaces that backup (No
// keeps it); answered Yes it goes through.
struct KeptBackup {
    // `notDone` is a phrase the first message must contain, `completed` is the command's normal
    // completion text, and `keptSaid` begins the message that follows a No.
    const char *name;
    std::function<void()> command;
    const char *notDone;
    QString completed;
    const char *keptSaid; // the first words once the backup was kept
};

std::ostream &operator<<(std::ostream &os, const KeptBackup &k)
{
    return os << k.name;
}

class KeptBackupTest : public DatabaseFileTest, public ::testing::WithParamInterface<KeptBackup> {};

// Runs the command three times on one damaged database: first with a sound backup of every row
// beside it, then again answered by defaults, then answered Yes.
TEST_P(KeptBackupTest, ARepairThatLostRowsKeepsTheBackupBefore)
{
    CreateSmallMainDatabase(programFile("big.mdb"), 300);
    ASSERT_TRUE(QFile::remove(g.gMainDbPath));
    ASSERT_TRUE(QFile::rename(programFile("big.mdb"), g.gMainDbPath));
    const QString bak = programFile("ZNVadid2020.bak");
    // Copied before the damage, so this backup holds all 300 rows, including those the repair will
    // lose.
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, bak));
    const QByteArray backupBefore = BytesOf(bak);
    ASSERT_GT(DamageLeafPageOf(g.gMainDbPath, "Vadid2020"), 0);
    dialogs.chooseFile(mediaFile("ZNVadid2020.mdb"));

    GetParam().command();
    // Only the repair report is shown: no file dialog, no completion message, and no replace
    // question, since nothing is replaced.
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messageTexts().join("\n").toStdString();
    const QString told = dialogs.messages[0].text;
    EXPECT_EQ(dialogs.messages[0].title, kDatabaseRepairedTitle);
    EXPECT_TRUE(told.contains("could not be read")) << told.toStdString();
    // CopyWithDate gives the text the messages use for a file and its date. The kept backup has to
    // appear in exactly that form.
    EXPECT_TRUE(told.contains(CopyWithDate(bak))) << told.toStdString();
    EXPECT_TRUE(told.contains(GetParam().notDone)) << told.toStdString();
    EXPECT_TRUE(told.contains("restore from that copy")) << told.toStdString();
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
    // The backup beside the database is still byte for byte the one made before the damage.
    EXPECT_EQ(BytesOf(bak), backupBefore);
    EXPECT_TRUE(healthy(g.gMainDbPath));
    // The repair kept some rows but lost others. Both bounds matter, because the counts in the
    // later questions are worked out from `kept`.
    const int kept = CountRows(g.gMainDbPath, "Vadid2020");
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 300);
    // Three files: the repaired main database, the damaged file kept beside it, and the untouched
    // backup.
    EXPECT_EQ(programFolder(), (QStringList{"ZNVadid2020.Mdb", "ZNVadid2020.Mdb.damaged", "ZNVadid2020.bak"}));
    EXPECT_FALSE(IsBusy());

    // Again, answered by the default button: the backup is asked about,
    // named with its date and what only it holds, and kept.
    const QString named = CopyWithDate(bak);
    // Clears what was said so far; file requests and calls are left as they are. No answer is
    // scripted for the questions this round.
    dialogs.messages.clear();
    dialogs.chooseFile(mediaFile("ZNVadid2020.mdb"));
    GetParam().command();
    ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messageTexts().join("\n").toStdString();
    const MessageRequest &asked = dialogs.messages[0];
    EXPECT_EQ(asked.title, kReplaceCopyTitle);
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    // Button 2 of Yes/No is No, so the default keeps the backup.
    EXPECT_EQ(asked.defaultButton, 2);
    EXPECT_TRUE(asked.text.contains(named)) << asked.text.toStdString();
    // The backup holds 300 assessments and the repaired database `kept` of them. If 280 were kept,
    // the question would read "holds 20 assessments that the database".
    EXPECT_TRUE(asked.text.contains(QString("holds %1 assessments that the database").arg(300 - kept)))
        << asked.text.toStdString();
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(GetParam().keptSaid)) << dialogs.messages[1].text.toStdString();
    EXPECT_TRUE(dialogs.messages[1].text.contains(named)) << dialogs.messages[1].text.toStdString();
    // The run ends without claiming completion, because the backup was kept.
    EXPECT_NE(dialogs.messages[1].text, GetParam().completed);
    EXPECT_EQ(BytesOf(bak), backupBefore);
    // The second run repairs nothing further: the row count is the same as after the first.
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), kept);

    // Answered Yes, the command goes through.
    dialogs.messages.clear();
    // The Yes answers the replace question, and the file is then chosen for Backup. Re-sort uses
    // no dialog and leaves the queued file unused.
    dialogs.answer(MsgAnswer::Yes).chooseFile(mediaFile("ZNVadid2020.mdb"));
    GetParam().command();
    ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(dialogs.messages[0].title, kReplaceCopyTitle);
    EXPECT_EQ(dialogs.messages[1].text, GetParam().completed);
    // Once the swap goes through, the previous file, the repaired database, becomes the backup, so
    // the backup now holds `kept` rows.
    EXPECT_EQ(CountRows(bak, "Vadid2020"), kept);
}

// For Re-sort the words for "not done" and for "kept" are the same sentence, and the check for
// "not done" needs no full stop while the check for "kept" includes it.
INSTANTIATE_TEST_SUITE_P(
    Commands, KeptBackupTest,
    ::testing::Values(KeptBackup{"Backup", mnuBackup_Click, "The backup was not made", kBackupCompletedMessage,
                                 "The backup copy was written to"},
                      KeptBackup{"Resort", ResortData_Click, "The data was not re-sorted", kResortCompletedMessage,
                                 "The data was not re-sorted."}),
    [](const auto &info) { return std::string(info.param.name); });

// Two Backups of a damaged database in a row, every question answered by
// its default button: some file that can be read still holds every
// assessment the database had, whichever fuller copy stood beside it or on
// the medium; and "completed" is never said.
struct TwoBackups {
    const char *name;
    // When set, a full copy is made beside the database before the damage.
    bool backupBeside; // a sound ZNVadid2020.bak of every assessment
    // When set, the chosen target on the medium is a full copy made before the damage.
    bool onMedium;     // the chosen target holds every assessment
};

std::ostream &operator<<(std::ostream &os, const TwoBackups &t)
{
    return os << t.name;
}

class TwoBackupsTest : public DatabaseFileTest, public ::testing::WithParamInterface<TwoBackups> {};

TEST_P(TwoBackupsTest, LeaveEveryAssessmentInAFileThatCanBeRead)
{
    CreateSmallMainDatabase(programFile("big.mdb"), 300);
    ASSERT_TRUE(QFile::remove(g.gMainDbPath));
    ASSERT_TRUE(QFile::rename(programFile("big.mdb"), g.gMainDbPath));
    const QString bak = programFile("ZNVadid2020.bak"), target = mediaFile("ZNVadid2020.mdb");
    // Both copies are taken from the undamaged 300-row database, before the leaf page is damaged.
    if (GetParam().backupBeside) {
        ASSERT_TRUE(QFile::copy(g.gMainDbPath, bak));
    }
    if (GetParam().onMedium) {
        ASSERT_TRUE(QFile::copy(g.gMainDbPath, target));
    }
    ASSERT_GT(DamageLeafPageOf(g.gMainDbPath, "Vadid2020"), 0);
    // The names are worked out before either run, from the files as they stand then.
    const QString namedBak = CopyWithDate(bak), namedTarget = CopyWithDate(target);

    // Two Backups in a row with only the file choice scripted. Every question goes to its default,
    // and the second run finds what the first one left.
    for (int run = 1; run <= 2; ++run) {
        dialogs.chooseFile(target);
        mnuBackup_Click();
    }
    // The repair must have lost rows, or no copy would be fuller and the checks below would prove
    // nothing.
    const int kept = CountRows(g.gMainDbPath, "Vadid2020");
    ASSERT_LT(kept, 300);
    bool whole = false;
    // Passes if any one of the backup, the target or the main database is sound and still holds
    // all 300 rows.
    for (const QString &file : {bak, target, g.gMainDbPath})
        if (healthy(file) && CountRows(file, "Vadid2020") == 300) whole = true;
    EXPECT_TRUE(whole) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_FALSE(dialogs.messageTexts().contains(kBackupCompletedMessage)) << dialogs.messageTexts().join("\n").toStdString();
    // Each fuller file was asked about by name, with No as the default.
    QStringList askedAbout;
    // Only replace questions are checked. Each must default to No and count the assessments only
    // the copy holds: with 290 kept, "holds 10 assessments that the database".
    for (const MessageRequest &m : dialogs.messages) {
        if (m.title != kReplaceCopyTitle) continue;
        EXPECT_EQ(m.defaultButton, 2);
        EXPECT_TRUE(m.text.contains(QString("holds %1 assessments that the database").arg(300 - kept)))
            << m.text.toStdString();
        askedAbout << m.text;
    }
    // A full backup beside the database keeps all 300 rows and was asked about under its dated
    // name.
    if (GetParam().backupBeside) {
        EXPECT_EQ(CountRows(bak, "Vadid2020"), 300);
        EXPECT_TRUE(askedAbout.join("\n").contains(namedBak)) << askedAbout.join("\n").toStdString();
    }
    // Likewise for a full copy on the medium.
    if (GetParam().onMedium) {
        EXPECT_EQ(CountRows(target, "Vadid2020"), 300);
        EXPECT_TRUE(askedAbout.join("\n").contains(namedTarget)) << askedAbout.join("\n").toStdString();
    }
    EXPECT_FALSE(IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Copies, TwoBackupsTest,
                         ::testing::Values(TwoBackups{"OnTheMedium", false, true},
                                           TwoBackups{"BesideTheDatabase", true, false},
                                           TwoBackups{"BesideAndOnTheMedium", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A sound database: Backup and Re-sort ask before they replace a backup
// that holds an assessment the database lacks, judged by its number and
// who is under it: never for one that holds the same assessments as they
// stood before an edit, or for an empty file; always for a file that
// cannot be read as an assessment database.
struct BackupBeside {
    const char *name;
    // Builds the backup beside the database, and may change the main database after the copy,
    // before the command runs.
    std::function<void(const QString &bak, const QString &main)> leave;
    // A phrase the question must contain.
    const char *asked; // words of the question; empty: not asked
};

std::ostream &operator<<(std::ostream &os, const BackupBeside &b)
{
    return os << b.name;
}

// Runs statements (separated by " | ") on the database at `path`.
void RunSql(const QString &path, const QString &statements)
{
    db::Database d = db::Database::open(path);
    for (const QString &sql : statements.split(" | ")) d.execute(sql);
}

// The backup holds the database as it stood after `before`; the database
// then changes by `after`.
std::function<void(const QString &, const QString &)> Copied(const QString &before, const QString &after)
{
    // Captures both statement lists by value, so the function can run after the caller's strings
    // are gone.
    return [before, after](const QString &bak, const QString &main) {
        // Runs `before` on the main database only when it is given, then copies the file, then
        // runs `after`. The backup therefore has the changes from `before` but not those from
        // `after`.
        if (!before.isEmpty()) RunSql(main, before);
        // QFile::copy does not overwrite an existing file, so whoever calls this must remove the
        // backup first.
        QFile::copy(main, bak);
        RunSql(main, after);
    };
}

// Last year's database: the same shape under other table names, with
// other people under numbers 1 to 3.
void MakeLastYearsDatabase(const QString &path)
{
    // Tables named for the earlier year, each with three rows. The question below lists them as
    // "(3 rows)" each.
    db::Database d = db::Database::create(path);
    d.execute("CREATE TABLE Vadid2019 (DCLNO REAL, Surname TEXT, PERS2 TEXT, PERS3 TEXT, IDNumSelf TEXT)");
    d.execute("CREATE TABLE Vadid2019Cont (DCLNO REAL, Item TEXT, Amount REAL)");
    for (int n = 1; n <= 3; ++n) {
        // Numbers 1 to 3 hold other people than the test database's, so only the table names
        // differ from this year's file, not the numbering.
        d.execute("INSERT INTO Vadid2019 VALUES (?, 'Naidoo', 'Ms K', ?, '')", {n, QString("Client %1").arg(n)});
        d.execute("INSERT INTO Vadid2019Cont VALUES (?, 'Interest', ?)", {n, 100.0 * n});
    }
}

class BackupBesideTest : public DatabaseFileTest, public ::testing::WithParamInterface<BackupBeside> {};

TEST_P(BackupBesideTest, IsAskedAboutOnlyWhenItHoldsAnAssessmentTheDatabaseLacks)
{
    // The phrase the case expects in the question; for the cases that are not asked it is empty.
    const QString bak = programFile("ZNVadid2020.bak");
    const QString asked = GetParam().asked;
    // Runs the same case under Backup, then under Re-sort. Each pass starts from a fresh
    // 3-assessment main database, so the first pass's swap leaves nothing behind for the second.
    for (const bool backup : {true, false}) {
        const std::string when = backup ? "Backup" : "Re-sort";
        ASSERT_TRUE(QFile::remove(g.gMainDbPath));
        CreateSmallMainDatabase(g.gMainDbPath, 3);
        // Removed before `leave` runs, because a copy into an existing file would fail.
        QFile::remove(bak);
        GetParam().leave(bak, g.gMainDbPath);
        // Snapshots taken after `leave`, so they show the files as the command finds them.
        const QByteArray bakBefore = BytesOf(bak), mainBefore = BytesOf(g.gMainDbPath);
        const int assessments = CountRows(g.gMainDbPath, "Vadid2020");
        dialogs.messages.clear();
        // A different target for each command. Re-sort opens no file dialog, so its queued choice
        // goes unused.
        dialogs.chooseFile(mediaFile(backup ? "backup.mdb" : "unused.mdb"));
        if (backup) mnuBackup_Click();
        else ResortData_Click();
        if (asked.isEmpty()) {
            EXPECT_EQ(dialogs.messageTexts(), QStringList{backup ? kBackupCompletedMessage : kResortCompletedMessage})
                << when;
            // Not asked: the swap went through, and the backup now holds the main database's bytes
            // from before the command.
            EXPECT_EQ(BytesOf(bak), mainBefore) << when;
            continue;
        }
        // Asked: the question first, then the message saying what was kept.
        ASSERT_EQ(dialogs.messages.size(), 2) << when << dialogs.messageTexts().join("\n").toStdString();
        EXPECT_EQ(dialogs.messages[0].title, kReplaceCopyTitle) << when;
        EXPECT_TRUE(dialogs.messages[0].text.contains(asked)) << when << ": " << dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(dialogs.messages[0].text.contains(CopyWithDate(bak))) << when;
        EXPECT_EQ(dialogs.messages[0].defaultButton, 2) << when;
        EXPECT_NE(dialogs.messages[1].text, backup ? kBackupCompletedMessage : kResortCompletedMessage) << when;
        // No was the default and was taken, so the backup beside the database is unchanged.
        EXPECT_EQ(BytesOf(bak), bakBefore) << when;
        // The main database was not compacted either. The command stopped before its swap.
        EXPECT_EQ(BytesOf(g.gMainDbPath), mainBefore) << when << ": not compacted";
        if (backup) {
            // Backup still writes its copy to the medium, with every assessment the database has,
            // while keeping the backup beside it.
            EXPECT_EQ(CountRows(mediaFile("backup.mdb"), "Vadid2020"), assessments);
        }
    }
}

// The cases show how a backup is judged. Edits to the same people are never asked about, and
// neither are ID numbers that differ only by spaces or dashes, or details filled in since. A
// deleted assessment, or a number now holding another person, is asked about, and so is a
// placeholder ID such as all zeros, "n/a" or "-", which does not make two people one. Last year's
// tables, a file that is not a database and another program's database are all asked about. An
// empty file is replaced without a question.
INSTANTIATE_TEST_SUITE_P(
    Files, BackupBesideTest,
    ::testing::Values(
        BackupBeside{"HoldingADeletedAssessment", Copied({}, "DELETE FROM Vadid2020 WHERE DCLNO = 2"),
                     "holds 1 assessment that the database"},
        BackupBeside{"HoldingAnAssessmentBeforeAnEdit",
                     Copied({}, "UPDATE Vadid2020 SET INC1 = 5 WHERE DCLNO = 2 | INSERT INTO Donation (DCLNO, "
                                "\"Fund/Organisation\", Donation) VALUES (2, 'Red Cross', 500)"),
                     ""},
        BackupBeside{"HoldingAnAssessmentBeforeItsOnlyDonationRowWasRemoved",
                     Copied("INSERT INTO Donation (DCLNO, \"Fund/Organisation\", Donation) VALUES (2, 'Red Cross', 500)",
                            "DELETE FROM Donation WHERE DCLNO = 2"),
                     ""},
        BackupBeside{"HoldingAnAssessmentBeforeItsNameWasCorrectedUnderTheSameIdNumber",
                     Copied("UPDATE Vadid2020 SET Surname = 'Smit', IDNumSelf = '8001015009087' WHERE DCLNO = 2",
                            "UPDATE Vadid2020 SET Surname = 'Smith', PERS2 = 'Mr J', FNameSelf = 'John', IDNumSelf = "
                            "'800101 5009 087' WHERE DCLNO = 2"),
                     ""},
        BackupBeside{"HoldingAnAssessmentWhoseNumberWasGivenToAnotherPerson",
                     Copied({}, "DELETE FROM Vadid2020 WHERE DCLNO = 3 | INSERT INTO Vadid2020 (DCLNO, Surname, PERS2, "
                                "PERS3) VALUES (3, 'Botha', 'Mrs M', 'Another person')"),
                     "holds 1 assessment that the database"},
        BackupBeside{"HoldingAnAssessmentRenamedWithoutAnIdNumber",
                     Copied({}, "UPDATE Vadid2020 SET PERS3 = 'Edited' WHERE DCLNO = 2"),
                     "another person under its number"},
        BackupBeside{"HoldingASaveAsCopyAndItsOriginal",
                     Copied("INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3, INC1) VALUES (4, 'AB', 'Surname 2', 2000)",
                            "DELETE FROM Vadid2020 WHERE DCLNO IN (2, 4)"),
                     "holds 2 assessments that the database"},
        BackupBeside{"HoldingTheOriginalOfASaveAsCopy",
                     Copied("INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3, INC1) VALUES (4, 'AB', 'Surname 2', 2000)",
                            "DELETE FROM Vadid2020 WHERE DCLNO = 2"),
                     "holds 1 assessment that the database"},
        BackupBeside{"HoldingAnAssessmentBeforeItsIdNumberWasFilledIn",
                     Copied({}, "UPDATE Vadid2020 SET IDNumSelf = '8001015009087' WHERE DCLNO = 2"), ""},
        BackupBeside{"HoldingAnAssessmentBeforeItsNamesWereFilledIn",
                     Copied({}, "UPDATE Vadid2020 SET Surname = 'Smith', FNameSelf = 'John Peter' WHERE DCLNO = 2"), ""},
        BackupBeside{"HoldingAnAssessmentBeforeItsIdNumberWasWrittenWithDashes",
                     Copied("UPDATE Vadid2020 SET IDNumSelf = '8001015009087' WHERE DCLNO = 2",
                            "UPDATE Vadid2020 SET IDNumSelf = '800101-5009-087' WHERE DCLNO = 2"),
                     ""},
        BackupBeside{"HoldingAPersonWhoseNumberWentToAnotherUnderZerosForAnIdNumber",
                     Copied("UPDATE Vadid2020 SET Surname = 'Smith', IDNumSelf = '0000000000000' WHERE DCLNO = 3",
                            "DELETE FROM Vadid2020 WHERE DCLNO = 3 | INSERT INTO Vadid2020 (DCLNO, Surname, PERS2, "
                            "PERS3, IDNumSelf) VALUES (3, 'Jones', 'AB', 'Surname 3', '0000000000000')"),
                     "the surname differs"},
        BackupBeside{"HoldingAPersonWhoseNumberWentToAnotherUnderNotApplicableAndOneDescription",
                     Copied("UPDATE Vadid2020 SET Surname = 'Smith', IDNumSelf = 'n/a', \"DESC\" = 'Estate' WHERE "
                            "DCLNO = 3",
                            "DELETE FROM Vadid2020 WHERE DCLNO = 3 | INSERT INTO Vadid2020 (DCLNO, Surname, PERS2, "
                            "PERS3, IDNumSelf, \"DESC\") VALUES (3, 'Jones', 'AB', 'Surname 3', 'N/A', 'Estate')"),
                     "another person under its number"},
        BackupBeside{"HoldingAPersonWhoseNumberWentToAnotherUnderADash",
                     Copied("UPDATE Vadid2020 SET Surname = 'Smith', IDNumSelf = '-' WHERE DCLNO = 3",
                            "DELETE FROM Vadid2020 WHERE DCLNO = 3 | INSERT INTO Vadid2020 (DCLNO, Surname, PERS2, "
                            "PERS3, IDNumSelf) VALUES (3, 'Jones', 'AB', 'Surname 3', '-')"),
                     "another person under its number"},
        BackupBeside{"HoldingAnotherAssessmentOfThePersonUnderItsNumber",
                     Copied("UPDATE Vadid2020 SET IDNumSelf = '8001015009087', \"DESC\" = 'Provisional' WHERE DCLNO = 2",
                            "UPDATE Vadid2020 SET \"DESC\" = 'Final' WHERE DCLNO = 2"),
                     "the same person under that number with another description (\"Final\" in the database, "
                     "\"Provisional\" in the file)"},
        BackupBeside{"ThatIsLastYearsDatabase",
                     [](const QString &bak, const QString &) { MakeLastYearsDatabase(bak); },
                     "holds rows in tables that this year's database does not have: Vadid2019 (3 rows), Vadid2019Cont "
                     "(3 rows)."},
        BackupBeside{"ThatIsNoDatabase",
                     [](const QString &bak, const QString &) {
                         // Writes plain text of a few bytes. If the file cannot be opened, nothing
                         // is written and the backup is simply absent.
                         QFile f(bak);
                         if (f.open(QIODevice::WriteOnly)) f.write("an old letter");
                     },
                     "could not be read as an assessment database"},
        BackupBeside{"ThatIsAnotherProgramsDatabase",
                     [](const QString &bak, const QString &) {
                         // A valid database whose only table has nothing to do with assessments.
                         db::Database other = db::Database::create(bak);
                         other.createTable("Customers", {db::ColumnDef::text("Name", 50)});
                     },
                     "could not be read as an assessment database"},
        BackupBeside{"ThatIsEmpty",
                     [](const QString &bak, const QString &) {
                         // Opening it write-only creates a file of zero bytes, which the command
                         // replaces without a question.
                         QFile f(bak);
                         if (f.open(QIODevice::WriteOnly)) f.close();
                     },
                     ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Saves a new assessment as the program numbers it, the highest number + 1,
// and returns its number.
int SaveNewAssessment(const QString &path, const QString &surname)
{
    db::Database d = db::Database::open(path);
    // coalesce turns the maximum of an empty table into 0, so the first number is 1. With
    // assessments numbered 1 to 300 the next is 301. A deleted highest number is given out again.
    const int number = d.scalar("SELECT coalesce(max(DCLNO), 0) + 1 FROM Vadid2020").toInt();
    d.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2, INC1) VALUES (?, ?, 'Mr A', 1500)", {number, surname});
    return number;
}

QStringList SurnamesFrom(const QString &path, int first)
{
    // Surnames of the assessments numbered `first` and above, in number order.
    QStringList names;
    for (const QSqlRecord &r :
         db::Database::open(path).select("SELECT Surname FROM Vadid2020 WHERE DCLNO >= ? ORDER BY DCLNO", {first}))
        names << r.value(0).toString();
    return names;
}

// A new assessment takes the highest number + 1, so numbers come back after
// a Restore: the backup beside the database then holds two people under
// numbers the database gives to two others, and Re-sort asks before it
// replaces it. Every answer but the Restore's own Yes is the default.
TEST_F(DatabaseFileTest, PeopleUnderNumbersGivenAgainAfterARestoreAreKept)
{
    ASSERT_TRUE(QFile::remove(g.gMainDbPath));
    CreateSmallMainDatabase(g.gMainDbPath, 300);
    const QString medium = mediaFile("ZNVadid2020.mdb"), bak = programFile("ZNVadid2020.bak");
    dialogs.chooseFile(medium);
    // The medium now holds 300 assessments, numbered 1 to 300.
    mnuBackup_Click();
    ASSERT_EQ(dialogs.messageTexts(), QStringList{kBackupCompletedMessage});
    // Two saves after the backup take the next numbers, 301 and 302.
    EXPECT_EQ(SaveNewAssessment(g.gMainDbPath, "Dlamini"), 301);
    EXPECT_EQ(SaveNewAssessment(g.gMainDbPath, "Pillay"), 302);

    dialogs.messages.clear();
    // The Yes answers Restore's question, and the medium's 300-row file is then chosen as the
    // source.
    dialogs.answer(MsgAnswer::Yes).chooseFile(medium);
    mnuRestore_Click();
    ASSERT_EQ(dialogs.messageTexts(), (QStringList{RestoreQuestion(), kRestoreCompletedMessage}));
    // The restored database goes up to number 300, so the next two saves take 301 and 302 again
    // for two other people.
    EXPECT_EQ(SaveNewAssessment(g.gMainDbPath, "Van Wyk"), 301);
    EXPECT_EQ(SaveNewAssessment(g.gMainDbPath, "Mokoena"), 302);

    dialogs.messages.clear();
    // The backup beside the database is the database as it stood before the Restore, and it holds
    // the first pair under 301 and 302.
    const QString named = CopyWithDate(bak);
    ResortData_Click();
    ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messageTexts().join("\n").toStdString();
    const MessageRequest &asked = dialogs.messages[0];
    EXPECT_EQ(asked.title, kReplaceCopyTitle);
    EXPECT_EQ(asked.defaultButton, 2);
    // The backup holds the two people now lacking from the database, out of 302 assessments in
    // all, and the question says the database holds other people under their numbers.
    EXPECT_TRUE(asked.text.contains(named + " holds 2 assessments that the database")) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains("(302 assessments in all)")) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains("other people under their numbers")) << asked.text.toStdString();
    EXPECT_TRUE(dialogs.messages[1].text.startsWith("The data was not re-sorted.")) << dialogs.messages[1].text.toStdString();
    // The default No kept both sides: the first pair in the backup, the second pair in the
    // database.
    EXPECT_EQ(SurnamesFrom(bak, 301), (QStringList{"Dlamini", "Pillay"}));
    EXPECT_EQ(SurnamesFrom(g.gMainDbPath, 301), (QStringList{"Van Wyk", "Mokoena"}));
    EXPECT_FALSE(IsBusy());
}

// Another practice's backup numbers from 1 as this one does, with other
// people under the same numbers: every command that would replace it asks
// first, and the default No keeps it.
enum class OtherPracticeAt { Medium, BackupUnderBackup, BackupUnderResort, BackupUnderRestore };

// `at` says where the other practice's file is and which command meets it. `keptSaid` gives the
// opening words of the message that follows the No.
struct OtherPractice {
    const char *name;
    OtherPracticeAt at;
    const char *keptSaid; // how the message after the No begins
};

std::ostream &operator<<(std::ostream &os, const OtherPractice &o)
{
    return os << o.name;
}

class OtherPracticeTest : public DatabaseFileTest, public ::testing::WithParamInterface<OtherPractice> {};

TEST_P(OtherPracticeTest, ItsBackupIsAskedAboutAndKept)
{
    // A 300-assessment database here, and another of 300 at `other`, so both number 1 to 300.
    ASSERT_TRUE(QFile::remove(g.gMainDbPath));
    CreateSmallMainDatabase(g.gMainDbPath, 300);
    const OtherPracticeAt at = GetParam().at;
    const QString other = at == OtherPracticeAt::Medium ? mediaFile("ZNVadid2020.mdb") : programFile("ZNVadid2020.bak");
    CreateSmallMainDatabase(other, 300);
    // Every row of the other file gets a new surname, title and initials, and a reference built
    // from its own number, so each number holds another person.
    RunSql(other, "UPDATE Vadid2020 SET Surname = 'Naidoo', PERS2 = 'Ms K', PERS3 = 'Client ' || DCLNO");
    const QByteArray otherBefore = BytesOf(other);
    const QString named = CopyWithDate(other);
    // Medium and the backup beside the database share the Backup path. Only the chosen target
    // differs: the other file itself, or a fresh name on the medium.
    switch (at) {
    case OtherPracticeAt::Medium:
    case OtherPracticeAt::BackupUnderBackup:
        dialogs.chooseFile(at == OtherPracticeAt::Medium ? other : mediaFile("backup.mdb"));
        mnuBackup_Click();
        break;
    case OtherPracticeAt::BackupUnderResort:
        ResortData_Click();
        break;
    case OtherPracticeAt::BackupUnderRestore:
        // Restore needs a source: a 5-assessment file on the medium. The Yes answers Restore's own
        // question.
        CreateSmallMainDatabase(mediaFile("source.mdb"), 5);
        dialogs.answer(MsgAnswer::Yes).chooseFile(mediaFile("source.mdb"));
        mnuRestore_Click();
        break;
    }
    QStringList texts = dialogs.messageTexts();
    // Restore asks its own question first. Taking it out leaves the two messages every case
    // shares.
    if (at == OtherPracticeAt::BackupUnderRestore) {
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.takeFirst(), RestoreQuestion());
    }
    ASSERT_EQ(texts.size(), 2) << texts.join("\n").toStdString();
    // The replace question is always second to last, however many messages came before it.
    const MessageRequest &asked = dialogs.messages[dialogs.messages.size() - 2];
    EXPECT_EQ(asked.title, kReplaceCopyTitle);
    EXPECT_EQ(asked.defaultButton, 2);
    // Every one of the 300 assessments counts as lacking, because each number in the database
    // holds another person.
    EXPECT_TRUE(asked.text.contains(named + " holds 300 assessments that the database")) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains("other people under their numbers")) << asked.text.toStdString();
    EXPECT_TRUE(texts[1].startsWith(GetParam().keptSaid)) << texts[1].toStdString();
    // No completion message of any of the three commands appears.
    for (const char *done : {kBackupCompletedMessage, kResortCompletedMessage, kRestoreCompletedMessage})
        EXPECT_FALSE(texts.contains(done)) << texts.join("\n").toStdString();
    EXPECT_EQ(BytesOf(other), otherBefore);
    // The main database still has 300 assessments. No Restore or swap replaced it.
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 300);
    EXPECT_FALSE(IsBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Places, OtherPracticeTest,
    ::testing::Values(OtherPractice{"OnTheMedium", OtherPracticeAt::Medium, "The backup was not made"},
                      OtherPractice{"BesideUnderBackup", OtherPracticeAt::BackupUnderBackup,
                                    "The backup copy was written to"},
                      OtherPractice{"BesideUnderResort", OtherPracticeAt::BackupUnderResort, "The data was not re-sorted"},
                      OtherPractice{"BesideUnderRestore", OtherPracticeAt::BackupUnderRestore,
                                    "The file " /* the kept backup named first */}),
    [](const auto &info) { return std::string(info.param.name); });

// The medium holds Smith under number 3 with zeros for an ID number; Smith
// is deleted, and Jones, saved with the same zeros, takes number 3. The
// next Backup asks before it replaces the medium, naming who is concerned
// on each side; the default No keeps Smith on it.
TEST_F(DatabaseFileTest, APlaceholderIdNumberMakesNoTwoPeopleOne)
{
    const QString medium = mediaFile("ZNVadid2020.mdb");
    // Number 3 gets a real-looking surname, a title and a placeholder ID of all zeros before the
    // first Backup. Both the medium and the backup beside the database then hold that person.
    RunSql(g.gMainDbPath, "UPDATE Vadid2020 SET Surname = 'Smith', PERS2 = 'Mr J', IDNumSelf = '0000000000000' WHERE "
                          "DCLNO = 3");
    dialogs.chooseFile(medium);
    mnuBackup_Click();
    ASSERT_EQ(dialogs.messageTexts(), QStringList{kBackupCompletedMessage});
    // After number 3 is deleted, the highest number is 2, so the next save takes 2 + 1 = 3.
    RunSql(g.gMainDbPath, "DELETE FROM Vadid2020 WHERE DCLNO = 3");
    ASSERT_EQ(SaveNewAssessment(g.gMainDbPath, "Jones"), 3);
    // The new person at number 3 gets the same all-zero ID. A match on ID alone would wrongly
    // treat the two as one person.
    RunSql(g.gMainDbPath, "UPDATE Vadid2020 SET IDNumSelf = '0000000000000' WHERE DCLNO = 3");

    // The backup beside the database, made by the first Backup, holds
    // Smith too: each copy is asked about in turn.
    dialogs.messages.clear();
    dialogs.chooseFile(medium);
    mnuBackup_Click();
    // Two questions, then the final message under the Backup title rather than the program's
    // title, because nothing completed.
    ASSERT_EQ(dialogs.messageTitles(), (QStringList{kReplaceCopyTitle, kReplaceCopyTitle, kBackupTitle}))
        << dialogs.messageTexts().join("\n").toStdString();
    for (const QString &copy : {programFile("ZNVadid2020.bak"), medium}) {
        // The backup beside the database is asked about first and the medium second.
        const MessageRequest &asked = dialogs.messages[copy == medium ? 1 : 0];
        EXPECT_EQ(asked.defaultButton, 2);
        // Each question names its file by native path followed by when it was last changed.
        EXPECT_TRUE(asked.text.contains(QDir::toNativeSeparators(copy) + " (last changed")) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.contains("holds 1 assessment that the database")) << asked.text.toStdString();
        // The line gives number, name, title and initials, reference and ID on the file's side,
        // then who the database holds under that number and which fields differ. It ends with a CR
        // LF pair.
        EXPECT_TRUE(asked.text.contains("\nNo. 3, Smith Mr J, reference Surname 3, ID number 0000000000000: the "
                                        "database holds Jones Mr A, ID number 0000000000000 under that number (the "
                                        "surname and the title and initials differ).\r\n"))
            << asked.text.toStdString();
    }
    EXPECT_EQ(SurnamesFrom(programFile("ZNVadid2020.bak"), 3), QStringList{"Smith"});
    EXPECT_EQ(SurnamesFrom(medium, 3), QStringList{"Smith"});
    EXPECT_EQ(SurnamesFrom(g.gMainDbPath, 3), QStringList{"Jones"});
    EXPECT_FALSE(IsBusy());
}

// Seven assessments the database lacks: the question names the first five
// by number and person, and counts the rest.
TEST_F(DatabaseFileTest, TheQuestionNamesUpToFiveAssessments)
{
    ASSERT_TRUE(QFile::remove(g.gMainDbPath));
    // Eight assessments are copied to the medium before all but number 1 are deleted, so the
    // medium holds 8 - 1 = 7 that the database lacks.
    CreateSmallMainDatabase(g.gMainDbPath, 8);
    const QString medium = mediaFile("ZNVadid2020.mdb");
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, medium));
    RunSql(g.gMainDbPath, "DELETE FROM Vadid2020 WHERE DCLNO > 1");
    dialogs.chooseFile(medium);
    mnuBackup_Click();
    ASSERT_EQ(dialogs.messageTitles(), (QStringList{kReplaceCopyTitle, kBackupTitle}));
    // Lines may end in CR LF or in LF alone, and both are split the same way.
    const QStringList lines = dialogs.messages[0].text.split(QRegularExpression("\r?\n"));
    QStringList named;
    for (const QString &line : lines)
        if (line.startsWith("No. ")) named << line.section(',', 0, 0);
    // Numbers 2 to 6 are listed and 7 and 8 are not: five named, 7 - 5 = 2 counted.
    EXPECT_EQ(named, (QStringList{"No. 2", "No. 3", "No. 4", "No. 5", "No. 6"})) << lines.join("\n").toStdString();
    // A row with no surname shows only its title and initials and reference, and the database has
    // nothing under that number.
    EXPECT_TRUE(lines.contains("No. 2, AB, reference Surname 2: the database holds nothing under that number."))
        << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("... and 2 more.")) << lines.join("\n").toStdString();
    // The default No kept all 8 assessments on the medium.
    EXPECT_EQ(CountRows(medium, "Vadid2020"), 8);
}

// The file on the medium is judged as the one beside the database is: one
// that cannot be read as an assessment database (another program's
// database at the medium's default name) is asked about, No the default;
// an empty file or an older backup of the same people is replaced.
struct MediumTarget {
    const char *name;
    // Puts a file at the target path before the command runs; it may put nothing there.
    std::function<void(const QString &target)> leave;
    // A phrase the question must contain.
    const char *asked; // words of the question; empty: not asked
};

std::ostream &operator<<(std::ostream &os, const MediumTarget &m)
{
    return os << m.name;
}

class MediumTargetTest : public DatabaseFileTest, public ::testing::WithParamInterface<MediumTarget> {};

TEST_P(MediumTargetTest, IsAskedAboutWhenWhatItHoldsCannotBeTold)
{
    const QString target = mediaFile("ZNVadid2020.mdb");
    GetParam().leave(target);
    const QByteArray before = BytesOf(target);
    dialogs.chooseFile(target);
    mnuBackup_Click();
    const QString asked = GetParam().asked;
    if (asked.isEmpty()) {
        EXPECT_EQ(dialogs.messageTexts(), QStringList{kBackupCompletedMessage});
        // The 3 assessments of the main database replaced whatever was there.
        EXPECT_EQ(CountRows(target, "Vadid2020"), 3);
        return;
    }
    ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(dialogs.messages[0].title, kReplaceCopyTitle);
    EXPECT_EQ(dialogs.messages[0].defaultButton, 2);
    // The question gives the dated name of the file followed at once by the reason.
    EXPECT_TRUE(dialogs.messages[0].text.contains(CopyWithDate(target) + " " + asked))
        << dialogs.messages[0].text.toStdString();
    // The exact closing message, with the target's native path.
    EXPECT_EQ(dialogs.messages[1].text,
              "The backup was not made: " + QDir::toNativeSeparators(target) + " was kept as it was.");
    EXPECT_EQ(BytesOf(target), before);
    // No copy was written beside the kept file on the medium.
    EXPECT_EQ(QDir(dir.filePath("media")).entryList(QDir::Files), QStringList{"ZNVadid2020.mdb"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, MediumTargetTest,
    ::testing::Values(MediumTarget{"AnAccessDatabase",
                                   [](const QString &target) {
                                       // Writes one page of 4096 bytes: a fixed 19-byte header,
                                       // then zeros. This is not a database the program can read.
                                       QFile f(target);
                                       if (!f.open(QIODevice::WriteOnly)) return;
                                       QByteArray page(4096, '\0');
                                       page.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
                                       f.write(page);
                                   },
                                   "could not be read as an assessment database"},
                      MediumTarget{"LastYearsDatabase", MakeLastYearsDatabase,
                                   "holds rows in tables that this year's database does not have: Vadid2019 (3 "
                                   "rows), Vadid2019Cont (3 rows)."},
                      MediumTarget{"AnEmptyFile",
                                   [](const QString &target) {
                                       // A file of zero bytes, which the command replaces without
                                       // a question.
                                       QFile f(target);
                                       if (f.open(QIODevice::WriteOnly)) f.close();
                                   },
                                   ""},
                      MediumTarget{"AnOlderBackupOfTheSamePeople",
                                   [](const QString &target) { CreateSmallMainDatabase(target, 2); }, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Scripted answers, with a step run as each message is asked: what the
// user does with the medium while a question is up.
class MediumChangingDialogs : public ScriptedDialogs {
public:
    // Runs the test's step before taking the scripted answer. Whatever the step changes is in
    // place when the command resumes after the answer.
    MsgAnswer message(const MessageRequest &request) override
    {
        if (onMessage) onMessage(request);
        return ScriptedDialogs::message(request);
    }
    // When empty, no step runs and the stub behaves like ScriptedDialogs.
    std::function<void(const MessageRequest &)> onMessage;
};

// Backup's retry after "Chosen Media Faulty!" judges the file it is about
// to replace again: another medium put in, holding what the database
// lacks, is asked about anew (No the default keeps it); the very file the
// Yes was for, unchanged after a failed copy, is not asked about twice.
struct RetriedTarget {
    const char *name;
    // When false, the medium stays in place and only the first copy fails.
    bool anotherMedium; // else the copy fails once on the same medium
};

std::ostream &operator<<(std::ostream &os, const RetriedTarget &r)
{
    return os << r.name;
}

class RetriedTargetTest : public DatabaseFileTest, public ::testing::WithParamInterface<RetriedTarget> {};

TEST_P(RetriedTargetTest, IsJudgedOnEveryAttempt)
{
    const QString target = mediaFile("ZNVadid2020.mdb");
    // The target holds all 3 assessments, and the database then loses number 3, so the target is
    // the fuller file and is asked about.
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, target));
    RunSql(g.gMainDbPath, "DELETE FROM Vadid2020 WHERE DCLNO = 3");
    const QString takenOut = dir.filePath("medium taken out");
    MediumChangingDialogs prompts;
    if (GetParam().anotherMedium) {
        // At the first replace question the medium folder is moved away, so the copy fails. At the
        // "media faulty" message a new folder with another 3-assessment file is put in. The exists
        // check makes the move happen once.
        prompts.onMessage = [&](const MessageRequest &m) {
            if (m.title == kReplaceCopyTitle && !QFileInfo::exists(takenOut)) {
                ASSERT_TRUE(QDir().rename(dir.filePath("media"), takenOut));
            } else if (m.title == kMediaFaultyTitle) {
                ASSERT_TRUE(QDir(dir.path()).mkdir("media"));
                CreateSmallMainDatabase(target, 3);
            }
        };
    } else {
        // One copy fails on the same medium while the file stays unchanged.
        SetFileOperations(&faulty);
        faulty.copyFailures = 1;
    }
    // Yes for the first replace question, Ok for the retry. No answer is scripted for any later
    // question.
    prompts.answer(MsgAnswer::Yes).answer(MsgAnswer::Ok).chooseFile(target);
    mnuBackup_Click();
    if (!GetParam().anotherMedium) {
        EXPECT_EQ(prompts.messageTitles(), (QStringList{kReplaceCopyTitle, kMediaFaultyTitle, kProgramTitle}));
        EXPECT_EQ(prompts.messageTexts().value(2), kBackupCompletedMessage);
        // The unchanged file is not asked about again. The retry writes the database's 2
        // assessments over it.
        EXPECT_EQ(CountRows(target, "Vadid2020"), 2);
        return;
    }
    // The new medium's file is asked about anew, No is the default, and the run ends without
    // completing.
    ASSERT_EQ(prompts.messageTitles(),
              (QStringList{kReplaceCopyTitle, kMediaFaultyTitle, kReplaceCopyTitle, kBackupTitle}));
    EXPECT_TRUE(prompts.messages[2].text.contains("holds 1 assessment that the database"))
        << prompts.messages[2].text.toStdString();
    EXPECT_EQ(prompts.messages[2].defaultButton, 2);
    EXPECT_TRUE(prompts.messages[3].text.startsWith("The backup was not made")) << prompts.messages[3].text.toStdString();
    // The new medium keeps its 3 assessments, and the file moved away still holds its own 3.
    EXPECT_EQ(CountRows(target, "Vadid2020"), 3);
    EXPECT_EQ(CountRows(takenOut + "/ZNVadid2020.mdb", "Vadid2020"), 3);
    EXPECT_FALSE(IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Attempts, RetriedTargetTest,
                         ::testing::Values(RetriedTarget{"AnotherMediumPutIn", true},
                                           RetriedTarget{"TheSameFileAfterAFailedCopy", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A medium put in after "Chosen Media Faulty!" may carry a part copy an
// earlier Backup left there: it is kept under a name of its own and named,
// as on the first medium, never written over by this copy.
TEST_F(DatabaseFileTest, APartCopyOnTheMediumPutInAfterAFaultIsKeptAndNamed)
{
    const QString target = mediaFile("ZNVadid2020.mdb");
    SetFileOperations(&faulty);
    faulty.copyFailures = 1;
    MediumChangingDialogs prompts;
    // At the "media faulty" message a part file appears next to the target, as if an earlier
    // Backup had left it.
    prompts.onMessage = [&](const MessageRequest &m) {
        if (m.title == kMediaFaultyTitle) {
            QFile part(target + ".part");
            ASSERT_TRUE(part.open(QIODevice::WriteOnly));
            part.write("what an earlier backup left");
        }
    };
    prompts.answer(MsgAnswer::Ok).chooseFile(target);
    mnuBackup_Click();
    // Puts back the normal file operations so the listing and row counts below read the files for
    // real.
    SetFileOperations(nullptr);
    QStringList kept = QDir(dir.filePath("media")).entryList(QDir::Files);
    // Apart from the target, exactly one file remains on the medium: the part file under a new
    // name that no longer ends in ".part".
    kept.removeAll("ZNVadid2020.mdb");
    ASSERT_EQ(kept.size(), 1) << kept.join(", ").toStdString();
    EXPECT_FALSE(kept.first().endsWith(".part")) << kept.first().toStdString();
    EXPECT_EQ(BytesOf(dir.filePath("media/" + kept.first())), QByteArray("what an earlier backup left"));
    // The messages name the file the part copy was kept as.
    EXPECT_TRUE(prompts.messageTexts().join("\n").contains(kept.first()))
        << prompts.messageTexts().join("\n").toStdString();
    EXPECT_EQ(prompts.messageTexts().last(), kBackupCompletedMessage);
    // The retried copy completed, and the target holds as many assessments as the database.
    EXPECT_EQ(CountRows(target, "Vadid2020"), CountRows(g.gMainDbPath, "Vadid2020"));
    EXPECT_FALSE(IsBusy());
}

// A target the user may not write is told at once, with why, and the
// question to try again is never asked.
TEST_F(DatabaseFileTest, BackupToAReadOnlyTargetSaysSoAtOnce)
{
    const QString target = mediaFile("ZNVadid2020.mdb");
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, target));
    // The target exists but is read-only for everyone, so it cannot be written over.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = BytesOf(target);
    dialogs.chooseFile(target);
    mnuBackup_Click();
    // One failure message naming the file and why. There is no "media faulty" question to retry.
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(dialogs.messages[0].title, kBackupFailedTitle);
    EXPECT_TRUE(dialogs.messages[0].text.contains("read-only for you")) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains(QDir::toNativeSeparators(target)));
    EXPECT_EQ(BytesOf(target), before);
    // No extra file was written on the medium next to the read-only target.
    EXPECT_EQ(QDir(dir.filePath("media")).entryList(QDir::Files), QStringList{"ZNVadid2020.mdb"});
    EXPECT_FALSE(IsBusy());
}

// A Backup whose repair could not read every row never writes over a file
// on the medium that holds rows its result lacks, or one it cannot compare
// with its result: that file may be the only home of the rows lost. It is
// named with its date and count, and nothing is written; a file that holds
// nothing more is replaced as any target is.
struct MediumFile {
    const char *name;
    // Leaves the chosen target: `before` is the database before it was
    // damaged, `repaired` what a repair keeps of it.
    std::function<void(const QString &target, const QString &before, const QString &repaired)> leave;
    // A phrase the final message must contain.
    const char *why; // empty: the backup is written
};

std::ostream &operator<<(std::ostream &os, const MediumFile &m)
{
    return os << m.name;
}

class BackupOverMediumTest : public DatabaseFileTest, public ::testing::WithParamInterface<MediumFile> {};

TEST_P(BackupOverMediumTest, ARepairThatLostRowsNeverReplacesAFullerFile)
{
    CreateSmallMainDatabase(programFile("big.mdb"), 300);
    ASSERT_TRUE(QFile::remove(g.gMainDbPath));
    ASSERT_TRUE(QFile::rename(programFile("big.mdb"), g.gMainDbPath));
    const QString before = dir.filePath("before.mdb"), repaired = dir.filePath("repaired.mdb");
    // The undamaged 300-row database, copied before the leaf page is damaged.
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, before));
    ASSERT_GT(DamageLeafPageOf(g.gMainDbPath, "Vadid2020"), 0);
    // The damaged file, copied and then repaired on its own. This gives a file with exactly what
    // the command's own repair will keep.
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, repaired));
    // The assertion needs the repair to report damage, so that `repaired` really lacks rows.
    ASSERT_TRUE(db::RepairFile(repaired).wasDamaged);
    const QString target = mediaFile("ZNVadid2020.mdb");
    GetParam().leave(target, before, repaired);
    const QByteArray targetBefore = BytesOf(target);
    const QString named = CopyWithDate(target);
    dialogs.chooseFile(target);

    mnuBackup_Click();
    // The repair report, then the outcome for the target.
    ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("could not be read")) << dialogs.messages[0].text.toStdString();
    const QString told = dialogs.messages[1].text;
    const int kept = CountRows(g.gMainDbPath, "Vadid2020");
    EXPECT_LT(kept, 300);
    // An empty `why` means the target holds nothing the repaired database lacks, or is absent, so
    // the backup is written over it.
    if (QString(GetParam().why).isEmpty()) {
        EXPECT_EQ(told, kBackupCompletedMessage);
        EXPECT_EQ(CountRows(target, "Vadid2020"), kept);
        return;
    }
    EXPECT_EQ(dialogs.messages[1].title, kDatabaseRepairedTitle);
    EXPECT_TRUE(told.contains(named)) << told.toStdString();
    EXPECT_TRUE(told.contains(GetParam().why)) << told.toStdString();
    EXPECT_TRUE(told.contains("The backup was not made")) << told.toStdString();
    // The target is untouched: the command wrote nothing to it and no part file is left beside it.
    EXPECT_EQ(BytesOf(target), targetBefore);
    EXPECT_EQ(QDir(dir.filePath("media")).entryList(QDir::Files), QStringList{"ZNVadid2020.mdb"});
    EXPECT_FALSE(IsBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BackupOverMediumTest,
    ::testing::Values(
        MediumFile{"HoldingEveryAssessment",
                   [](const QString &target, const QString &before, const QString &) { QFile::copy(before, target); },
                   "which holds 300 assessments"},
        MediumFile{"HoldingOneAssessmentTheRepairLost",
                   [](const QString &target, const QString &before, const QString &repaired) {
                       // Starts from the repaired rows, then adds from the undamaged copy,
                       // attached read-only as "b", the lowest-numbered assessment it has that
                       // this file lacks. The target then holds exactly one assessment the repair
                       // lost.
                       QFile::copy(repaired, target);
                       db::Database d = db::Database::open(target);
                       d.attach(before, "b", db::AttachMode::ReadOnly);
                       d.execute("INSERT INTO Vadid2020 SELECT * FROM b.Vadid2020 WHERE DCLNO = (SELECT min(DCLNO) "
                                 "FROM b.Vadid2020 WHERE DCLNO NOT IN (SELECT DCLNO FROM main.Vadid2020))");
                   },
                   "rows of Vadid2020 (1)"},
        MediumFile{"ThatIsNoDatabase",
                   [](const QString &target, const QString &, const QString &) {
                       // 8192 bytes of one letter that no database can open, so the target cannot
                       // be compared with the repaired result.
                       QFile f(target);
                       if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(8192, 'x'));
                   },
                   "could not be compared"},
        MediumFile{"HoldingNothingTheRepairLost",
                   [](const QString &target, const QString &, const QString &repaired) { QFile::copy(repaired, target); },
                   ""},
        MediumFile{"Missing", [](const QString &, const QString &, const QString &) {}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- a database that is a link ----

// Backup, Re-sort and Restore on a database that is a link to a file in
// another folder: the link stays, the work is done beside the file it
// points to, and the previous file is kept as the backup where the program
// looks for it, a file of its own.
enum class Swap { Backup, Resort, Restore };

struct LinkedSwap {
    const char *name;
    // The command to run. `completed` is the last message expected, and `rows` is the number of
    // assessments the link's target holds after the command.
    Swap command;
    const char *completed;
    int rows;
};

std::ostream &operator<<(std::ostream &os, const LinkedSwap &l)
{
    return os << l.name;
}

class LinkedDatabaseTest : public DatabaseFileTest, public ::testing::WithParamInterface<LinkedSwap> {
protected:
    void SetUp() override
    {
        // Runs the base SetUp first, so the 3-assessment main database exists before it is moved.
        DatabaseFileTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
        target = dir.filePath("shared/ZNVadid2020.Mdb");
        // Moves the database into another folder, then puts a symbolic link to it at the main
        // path. The commands see the main path as a link.
        ASSERT_TRUE(QFile::rename(g.gMainDbPath, target));
        ASSERT_TRUE(QFile::link(target, g.gMainDbPath));
    }
    void run()
    {
        // Re-sort needs no setup. Restore needs a 5-assessment source and a Yes to its question.
        switch (GetParam().command) {
        case Swap::Backup:
            dialogs.chooseFile(mediaFile("ZNVadid2020.mdb"));
            mnuBackup_Click();
            break;
        case Swap::Resort:
            ResortData_Click();
            break;
        case Swap::Restore:
            CreateSmallMainDatabase(mediaFile("source.mdb"), 5);
            dialogs.answer(MsgAnswer::Yes).chooseFile(mediaFile("source.mdb"));
            mnuRestore_Click();
            break;
        }
    }
    QString target;
};

TEST_P(LinkedDatabaseTest, StaysALinkWithTheWorkDoneInItsTarget)
{
    run();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last().text, GetParam().completed) << dialogs.messageTexts().join("\n").toStdString();
    // The main path is still a symbolic link after the command and has not become a regular file.
    EXPECT_TRUE(QFileInfo(g.gMainDbPath).isSymLink()) << "the link was replaced by a file of its own";
    // Through the link, the main path still resolves to the file in the other folder.
    EXPECT_EQ(QFileInfo(target).canonicalFilePath(), QFileInfo(g.gMainDbPath).canonicalFilePath());
    EXPECT_TRUE(healthy(target));
    EXPECT_EQ(CountRows(target, "Vadid2020"), GetParam().rows);
    const QFileInfo bak(programFile("ZNVadid2020.bak"));
    // The backup is a regular file in the program folder, not a link, and holds the previous 3
    // assessments.
    EXPECT_TRUE(bak.isFile() && !bak.isSymLink());
    EXPECT_EQ(CountRows(bak.filePath(), "Vadid2020"), 3);
    EXPECT_EQ(programFolder(), (QStringList{"ZNVadid2020.Mdb", "ZNVadid2020.bak"}));
    // Nothing was left beside the link's target; the work files were all cleared away.
    EXPECT_EQ(QDir(dir.filePath("shared")).entryList(QDir::Files), QStringList{"ZNVadid2020.Mdb"});
    // Work saved afterwards reaches the file the link points to.
    db::Database::open(g.gMainDbPath).execute("INSERT INTO Vadid2020 (DCLNO, PERS2, PERS3) VALUES (77, 'AB', 'Later')");
    EXPECT_EQ(CountRows(target, "Vadid2020"), GetParam().rows + 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, LinkedDatabaseTest,
                         ::testing::Values(LinkedSwap{"Backup", Swap::Backup, kBackupCompletedMessage, 3},
                                           LinkedSwap{"Resort", Swap::Resort, kResortCompletedMessage, 3},
                                           LinkedSwap{"Restore", Swap::Restore, kRestoreCompletedMessage, 5}),
                         [](const auto &info) { return std::string(info.param.name); });

// While "Replace a Fuller Copy?" is up, another file is put at the name of
// the copy asked about (Backup's target, or the backup beside the
// database), holding a person found nowhere else: the Yes was given for the
// file before it, so Backup, Re-sort and Restore judge the new file anew
// just before their copy or swap replaces it, and the default No keeps it.
struct SwappedCopy {
    const char *name;
    Swap command;
    // When false, the copy in question is the backup beside the database rather than Backup's
    // target.
    bool onMedium; // else the backup beside the database
};

std::ostream &operator<<(std::ostream &os, const SwappedCopy &c)
{
    return os << c.name;
}

class SwappedCopyTest : public DatabaseFileTest, public ::testing::WithParamInterface<SwappedCopy> {};

TEST_P(SwappedCopyTest, IsJudgedAnewBeforeItIsReplaced)
{
    const QString copy = GetParam().onMedium ? mediaFile("ZNVadid2020.mdb") : programFile("ZNVadid2020.bak");
    const QString other = dir.filePath("other.mdb");
    // The copy holds all 3 assessments, and the database then loses number 3, so the first
    // question is about this copy.
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, copy));
    RunSql(g.gMainDbPath, "DELETE FROM Vadid2020 WHERE DCLNO = 3");
    // The replacement file holds 2 assessments plus a number 4 that neither the database nor the
    // first copy has.
    CreateSmallMainDatabase(other, 2);
    RunSql(other, "INSERT INTO Vadid2020 (DCLNO, Surname, PERS2) VALUES (4, 'Naidoo', 'Ms K')");
    MediumChangingDialogs prompts;
    // At the first replace question, the other file is put at the copy's name. Once it has been
    // renamed away, the exists check stops any later question from swapping again.
    prompts.onMessage = [&](const MessageRequest &m) {
        if (m.title == kReplaceCopyTitle && QFileInfo::exists(other)) {
            ASSERT_TRUE(QFile::remove(copy));
            ASSERT_TRUE(QFile::rename(other, copy));
        }
    };
    switch (GetParam().command) {
    case Swap::Backup:
        // The Yes answers the first question. A second question gets no scripted answer.
        prompts.answer(MsgAnswer::Yes).chooseFile(GetParam().onMedium ? copy : mediaFile("backup.mdb"));
        mnuBackup_Click();
        break;
    case Swap::Resort:
        prompts.answer(MsgAnswer::Yes);
        ResortData_Click();
        break;
    case Swap::Restore:
        // Installs a do-nothing hook in place of the null the fixture set.
        InstalledFileCommandHooks().clearTempItemise = [] {};
        CreateSmallMainDatabase(mediaFile("source.mdb"), 5);
        // Two Yes answers, one for Restore's question and one for the first replace question.
        prompts.answer(MsgAnswer::Yes).answer(MsgAnswer::Yes).chooseFile(mediaFile("source.mdb"));
        mnuRestore_Click();
        break;
    }
    QList<MessageRequest> asked;
    for (const MessageRequest &m : prompts.messages)
        if (m.title == kReplaceCopyTitle) asked << m;
    // Exactly two questions: the first about the file as it was, the second about the file put in
    // its place.
    ASSERT_EQ(asked.size(), 2) << prompts.messageTexts().join("\n").toStdString();
    // The second question names the person found nowhere else.
    EXPECT_TRUE(asked[1].text.contains("No. 4, Naidoo Ms K: the database holds nothing under that number."))
        << asked[1].text.toStdString();
    EXPECT_EQ(asked[1].defaultButton, 2);
    for (const char *done : {kBackupCompletedMessage, kResortCompletedMessage, kRestoreCompletedMessage})
        EXPECT_FALSE(prompts.messageTexts().contains(done)) << prompts.messageTexts().join("\n").toStdString();
    // The default No kept the new file with its number 4.
    EXPECT_EQ(SurnamesFrom(copy, 4), QStringList{"Naidoo"});
    // The main database still has 2 assessments. No swap or Restore replaced it.
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 2);
    EXPECT_EQ(programFolder(), (QStringList{"ZNVadid2020.Mdb", "ZNVadid2020.bak"}));
    if (GetParam().onMedium) {
        EXPECT_EQ(QDir(dir.filePath("media")).entryList(QDir::Files), QStringList{"ZNVadid2020.mdb"});
    }
    EXPECT_FALSE(IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Commands, SwappedCopyTest,
                         ::testing::Values(SwappedCopy{"BackupsTarget", Swap::Backup, true},
                                           SwappedCopy{"BackupBesideUnderBackup", Swap::Backup, false},
                                           SwappedCopy{"BackupBesideUnderResort", Swap::Resort, false},
                                           SwappedCopy{"BackupBesideUnderRestore", Swap::Restore, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// It was not made by this run, so it is not Re-sort's to remove.
TEST_F(DatabaseFileTest, ResortKeepsAWorkFileLeftFromAnEarlierRunAndNamesIt)
{
    // Points the program folder at the test's program folder. The Reset object's destructor puts
    // back the empty setting when the test ends, even after a failed ASSERT returns early.
    SetProgramFolder(programFile(""));
    struct Reset {
        ~Reset() { SetProgramFolder({}); }
    } reset;
    // A file left at the name Re-sort uses for its work file, holding a few bytes of text.
    QFile stale(programFile("NEVadid2020.Mdb"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over");
    stale.close();
    ResortData_Click();
    const QStringList texts = dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1], kResortCompletedMessage);
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 3);
    // The left-over file is kept under a name starting with the database's base name and "work
    // file kept". Exactly one such file must exist.
    const QStringList kept = QDir(programFile("")).entryList({"ZNVadid2020 work file kept *"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    // The kept file holds the left-over bytes unchanged. Re-sort did its work in a file of its
    // own.
    EXPECT_EQ(BytesOf(programFile(kept[0])), "left over");
    EXPECT_TRUE(texts[0].contains(QDir::toNativeSeparators(programFile(kept[0])))) << texts[0].toStdString();
    // A space sorts before the dot, so the kept file comes first in the listing.
    EXPECT_EQ(programFolder(), (QStringList{kept[0], "ZNVadid2020.Mdb", "ZNVadid2020.bak"}));
}

TEST_F(DatabaseFileTest, ResortOfADatabaseReadOnlyForTheUserIsRefusedAndTouchesNoFile)
{
    // Read-only for everyone. Unlike Backup, Re-sort has no copy to make, so it refuses outright.
    ASSERT_TRUE(QFile::setPermissions(g.gMainDbPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ResortData_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, kResortFailedTitle);
    EXPECT_TRUE(dialogs.messages[0].text.contains("read-only for you")) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(BytesOf(g.gMainDbPath), originalMain);
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
}

TEST_F(DatabaseFileTest, ResortOfADatabaseInUseTouchesNoFile)
{
    // The open connection holds the database in use. Re-sort checks this before it changes any
    // file.
    db::Database holder = db::Database::open(g.gMainDbPath);
    ResortData_Click();
    holder.close();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kResortInUseMessage});
    EXPECT_EQ(BytesOf(g.gMainDbPath), originalMain);
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
}

// ---- Restore ----

class RestoreTest : public DatabaseFileTest {
protected:
    void SetUp() override
    {
        // Runs the base SetUp first, so the main database exists before the source is made.
        DatabaseFileTest::SetUp();
        source = mediaFile("ZNVadid2020.mdb");
        CreateSmallMainDatabase(source, 5); // with two Temp rows numbered 999999
        // An assessment on screen with unsaved changes. Tests check whether a Restore drops it.
        g.gSurname = "Smith";
        g.gDataChanged = 1;
    }
    // New has emptied its Temp rows, so compare what it holds.
    bool isOriginalMain() const
    {
        // Sound and holding its 3 assessments.
        return healthy(g.gMainDbPath) && CountRows(g.gMainDbPath, "Vadid2020") == 3;
    }
    QString source;
};

TEST_F(RestoreTest, AnsweredNoChangesNothing)
{
    // Marks the capital gains window as open. That window's rows are committed even when the user
    // then answers No.
    g.gCGTWindowOpen = 1;
    dialogs.answer(MsgAnswer::No);
    mnuRestore_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, RestoreQuestion());
    EXPECT_EQ(dialogs.messages[0].title, kRestoreTitle);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.messages[0].defaultButton, 2);
    // The capital gains commit is the only hook called: there is no save, and the assessment is
    // not dropped.
    EXPECT_EQ(calls, QStringList{"commitCapitalGains"});
    EXPECT_EQ(g.gSurname, "Smith");
    // The flag that marks a Restore in progress is cleared again on the No path.
    EXPECT_EQ(gRestoreRunning, 0);
    EXPECT_EQ(BytesOf(g.gMainDbPath), originalMain);
    EXPECT_FALSE(IsBusy());
}

TEST_F(RestoreTest, CancelInTheDialogLeavesTheDatabaseButNotTheAssessment)
{
    dialogs.answer(MsgAnswer::Yes).cancelFile();
    mnuRestore_Click();
    // No save question: the changes are dropped.
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{RestoreQuestion(), kRestoreCancelledMessage}));
    EXPECT_EQ(dialogs.fileRequests.value(0).title, kRestoreSourceTitle);
    EXPECT_EQ(dialogs.fileRequests.value(0).kind, FileDialogRequest::Kind::Open);
    // The Yes to Restore's question cleared the assessment on screen before the file dialog
    // opened, so cancelling there does not bring it back.
    EXPECT_EQ(g.gSurname, "");
    EXPECT_EQ(g.gDataChanged, 0);
    // The personal details window is not shown after the cancel.
    EXPECT_FALSE(called("show frmPersDetails 0 0"));
    EXPECT_EQ(gRestoreRunning, 0);
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 3);
}

TEST_F(RestoreTest, RestoredFileBecomesTheMainDatabaseWithEmptyTempTables)
{
    dialogs.answer(MsgAnswer::Yes).chooseFile(source);
    mnuRestore_Click();
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{RestoreQuestion(), kRestoreCompletedMessage}));
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 5);
    // The main database's Temp rows were emptied after the copy, while the source keeps its 2. The
    // emptying touches only the copy, never the file restored from.
    EXPECT_EQ(CountRows(g.gMainDbPath, "TempInvestInterest"), 0);
    EXPECT_EQ(CountRows(source, "TempInvestInterest"), 2);
    // The previous main database, as New left it.
    EXPECT_EQ(CountRows(programFile("ZNVadid2020.bak"), "Vadid2020"), 3);
    // Only the new main database and its backup remain. No work file was left.
    EXPECT_EQ(programFolder(), (QStringList{"ZNVadid2020.Mdb", "ZNVadid2020.bak"}));
    EXPECT_EQ(gRestoreRunning, 0);
    EXPECT_FALSE(IsBusy());
}

// The swap makes the database as it stands the backup: a backup holding an
// assessment the database lacks is replaced only at the user's Yes (No the
// default), and not asked about when it is the file restored from.
struct FullerBackup {
    const char *name;
    // The answer to the replace question, if it is asked; it comes after the Yes to Restore's
    // question.
    MsgAnswer answer;  // to the question, if asked
    bool fromTheBackup; // the backup itself chosen to restore from
};

std::ostream &operator<<(std::ostream &os, const FullerBackup &f)
{
    return os << f.name;
}

class FullerBackupTest : public RestoreTest, public ::testing::WithParamInterface<FullerBackup> {};

TEST_P(FullerBackupTest, IsReplacedOnlyAtTheUsersYes)
{
    const FullerBackup &c = GetParam();
    const QString bak = programFile("ZNVadid2020.bak");
    // The backup holds assessment 2, which the database no longer has.
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, bak));
    db::Database::open(g.gMainDbPath).execute("DELETE FROM Vadid2020 WHERE DCLNO = 2");
    const QByteArray bakBefore = BytesOf(bak);
    dialogs.answer(MsgAnswer::Yes).answer(c.answer).chooseFile(c.fromTheBackup ? bak : source);
    mnuRestore_Click();

    // Restoring from the backup itself asks no replace question: the backup's assessments become
    // the database's, and the database as it stood becomes the backup.
    if (c.fromTheBackup) {
        EXPECT_EQ(dialogs.messageTexts(), (QStringList{RestoreQuestion(), kRestoreCompletedMessage}));
        EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 3) << "the backup's assessments are the database's";
        EXPECT_EQ(CountRows(bak, "Vadid2020"), 2) << "the database as it stood";
        return;
    }
    // At least Restore's question, the replace question and one closing message.
    ASSERT_GE(dialogs.messages.size(), 3) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(dialogs.messages[1].title, kReplaceCopyTitle);
    EXPECT_TRUE(dialogs.messages[1].text.contains("holds 1 assessment that the database"));
    EXPECT_TRUE(dialogs.messages[1].text.contains(CopyWithDate(bak)));
    EXPECT_EQ(dialogs.messages[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.messages[1].defaultButton, 2);
    // Yes: the 5-assessment source becomes the database, and the backup is replaced by the
    // 2-assessment database as it stood.
    if (c.answer == MsgAnswer::Yes) {
        EXPECT_EQ(dialogs.messages[2].text, kRestoreCompletedMessage);
        EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 5);
        EXPECT_EQ(CountRows(bak, "Vadid2020"), 2) << "the database as it stood";
        return;
    }
    // No: exactly three messages, the last a Restore failure saying nothing was restored.
    EXPECT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages[2].title, kRestoreFailedTitle);
    EXPECT_TRUE(dialogs.messages[2].text.contains("was not restored"));
    EXPECT_EQ(BytesOf(bak), bakBefore);
    // The database keeps its 2 assessments. Its Temp rows were already emptied, so its bytes are
    // not compared.
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 2) << "the database as it stood (its Temp rows emptied)";
    EXPECT_EQ(programFolder(), (QStringList{"ZNVadid2020.Mdb", "ZNVadid2020.bak"})) << "no work file left";
    EXPECT_EQ(gRestoreRunning, 0);
    EXPECT_FALSE(IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Answers, FullerBackupTest,
                         ::testing::Values(FullerBackup{"AnsweredNo", MsgAnswer::No, false},
                                           FullerBackup{"AnsweredYes", MsgAnswer::Yes, false},
                                           FullerBackup{"RestoredFromTheBackupItself", MsgAnswer::No, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Restore judges the backup beside the database by who is in it: details
// filled in since it was made are an edit, and it is replaced without a
// question; a person whose number went to another under the same
// placeholder ID number is asked about, and the default No keeps it.
struct RestoredOver {
    const char *name;
    // Statements run on the main database before the backup is copied and after it; each is a
    // single statement.
    const char *before, *after; // run on the database before and after the backup was made
    // Whether the replace question is expected.
    bool asked;
};

std::ostream &operator<<(std::ostream &os, const RestoredOver &r)
{
    return os << r.name;
}

class RestoredOverTest : public RestoreTest, public ::testing::WithParamInterface<RestoredOver> {};

TEST_P(RestoredOverTest, TheBackupIsJudgedByWhoIsInIt)
{
    const QString bak = programFile("ZNVadid2020.bak");
    // Runs `before`, copies the file to the backup, then runs `after`, so only the database gets
    // the `after` changes.
    RunSql(g.gMainDbPath, GetParam().before);
    ASSERT_TRUE(QFile::copy(g.gMainDbPath, bak));
    RunSql(g.gMainDbPath, GetParam().after);
    const QByteArray bakBefore = BytesOf(bak);
    dialogs.answer(MsgAnswer::Yes).chooseFile(source);
    mnuRestore_Click();
    // Not asked: Restore went ahead, and the database has the source's 5 assessments.
    if (!GetParam().asked) {
        EXPECT_EQ(dialogs.messageTexts(), (QStringList{RestoreQuestion(), kRestoreCompletedMessage}));
        EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 5);
        return;
    }
    // Restore's question, the replace question, then the Restore failure that follows the default
    // No.
    ASSERT_EQ(dialogs.messageTitles(), (QStringList{kRestoreTitle, kReplaceCopyTitle, kRestoreFailedTitle}))
        << dialogs.messageTexts().join("\n").toStdString();
    // The question names number 3 with the surname the backup holds and the title and initials the
    // fixture gave that row.
    EXPECT_TRUE(dialogs.messages[1].text.contains("No. 3, Smith AB")) << dialogs.messages[1].text.toStdString();
    EXPECT_EQ(BytesOf(bak), bakBefore);
    // The database kept its 3 assessments, because Restore did not go through.
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Backups, RestoredOverTest,
    ::testing::Values(RestoredOver{"DetailsFilledInSince", "UPDATE Vadid2020 SET Surname = 'Smith' WHERE DCLNO = 3",
                                   "UPDATE Vadid2020 SET IDNumSelf = '800101 5009 087', FNameSelf = 'John' WHERE "
                                   "DCLNO = 3",
                                   false},
                      RestoredOver{"ANumberGivenToAnotherUnderZeros",
                                   "UPDATE Vadid2020 SET Surname = 'Smith', IDNumSelf = '0000000000000' WHERE DCLNO = 3",
                                   "UPDATE Vadid2020 SET Surname = 'Jones' WHERE DCLNO = 3", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RestoreTest, ReadOnlySourceGivesAWritableMainDatabase)
{
    // The source is readable but not writable. The result of setting permissions is not checked.
    QFile(source).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    dialogs.answer(MsgAnswer::Yes).chooseFile(source);
    mnuRestore_Click();
    // The restored main database can be written by its owner even though the source could not, so
    // its permissions were not taken from the source.
    EXPECT_TRUE(QFileInfo(g.gMainDbPath).permissions() & QFileDevice::WriteOwner);
    // Emptying the Temp rows worked on the copy, which shows it could be written.
    EXPECT_EQ(CountRows(g.gMainDbPath, "TempInvestInterest"), 0);
}

// Refused before the question: the assessment on screen is not dropped
// for a Restore that cannot be done.
TEST_F(RestoreTest, ADatabaseReadOnlyForTheUserIsRefusedBeforeAnythingIsDropped)
{
    // Read-only for everyone. Restore checks this before its question, so nothing on screen is
    // dropped.
    ASSERT_TRUE(QFile::setPermissions(g.gMainDbPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    dialogs.chooseFile(source);
    mnuRestore_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, kRestoreFailedTitle);
    EXPECT_TRUE(dialogs.messages[0].text.contains("read-only for you")) << dialogs.messages[0].text.toStdString();
    // No question was answered Yes, and the file dialog was never opened.
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
    EXPECT_EQ(g.gSurname, "Smith");
    EXPECT_EQ(g.gDataChanged, 1);
    EXPECT_EQ(BytesOf(g.gMainDbPath), originalMain);
    // Still not writable for anyone: the refusal changed no permissions.
    EXPECT_FALSE(QFile::permissions(g.gMainDbPath) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
    EXPECT_EQ(gRestoreRunning, 0);
    EXPECT_FALSE(IsBusy());
}

// A database shared by a group stays the group's: the file that Re-sort,
// Backup or Restore puts in its place takes its permissions.
TEST_F(RestoreTest, EveryFileThatReplacesTheDatabaseKeepsItsPermissions)
{
    // No unsaved changes, so none of the three commands asks the save question first.
    g.gDataChanged = 0;
    const mode_t shared = 0660;
    ASSERT_EQ(0, ::chmod(QFile::encodeName(g.gMainDbPath).constData(), shared));
    // Returns the file's permission bits, masked to 07777 so the file type bits are left out. If
    // stat fails it returns mode_t(-1), which can never equal 0660.
    auto mode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(g.gMainDbPath).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
    };
    // The three commands run in turn on the same file, and each must leave its replacement at
    // 0660.
    ResortData_Click();
    EXPECT_EQ(mode(), shared) << "Re-sort";
    dialogs.chooseFile(mediaFile("backup.mdb"));
    mnuBackup_Click();
    EXPECT_EQ(mode(), shared) << "Backup";
    dialogs.answer(MsgAnswer::Yes).chooseFile(source);
    mnuRestore_Click();
    EXPECT_EQ(mode(), shared) << "Restore";
    // Each command completed, in order, with only Restore asking its question.
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{kResortCompletedMessage, kBackupCompletedMessage, RestoreQuestion(), kRestoreCompletedMessage}));
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 5);
}

TEST_F(RestoreTest, AnOlderFileWithoutAColumnTheUpgradeAddsIsRestored)
{
    {
        // The braces close the connection before Restore opens the file.
        db::Database d = db::Database::open(source);
        // The source is left without the VerNum column of its options table, as an older file
        // would be.
        d.execute("ALTER TABLE DefInvOpt DROP COLUMN VerNum");
    }
    dialogs.answer(MsgAnswer::Yes).chooseFile(source);
    mnuRestore_Click();
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{RestoreQuestion(), kRestoreCompletedMessage}));
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 5);
}

TEST_F(RestoreTest, TheMainDatabaseItselfIsRefused)
{
    // The Yes answers Restore's question. The main database itself is then chosen as the source.
    dialogs.answer(MsgAnswer::Yes).chooseFile(g.gMainDbPath);
    mnuRestore_Click();
    // Restore's question, then the failure. No backup is made, because no swap began.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].title, kRestoreFailedTitle);
    EXPECT_EQ(CountRows(g.gMainDbPath, "Vadid2020"), 3);
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
}

// Runs statements (separated by " | ") on a small program database at p;
// "{DefInvOpt}" stands for the options table's own CREATE statement.
void Doctored(const QString &p, const QString &statements)
{
    // Starts from a valid one-assessment program database.
    CreateSmallMainDatabase(p, 1);
    db::Database d = db::Database::open(p);
    // Reads the options table's CREATE statement from the schema table.
    const QString options = d.scalar("SELECT sql FROM sqlite_schema WHERE name = 'DefInvOpt'").toString();
    // The loop takes each statement by value, so replace changes only its own copy. chopped(1)
    // drops the closing parenthesis, so "{DefInvOpt}, CHECK (...))" gives the original definition
    // with the CHECK clause added before a new closing parenthesis.
    for (QString sql : statements.split(" | ")) d.execute(sql.replace("{DefInvOpt}", options.chopped(1)));
    d.close();
}

struct BadSource {
    const char *name;
    // Builds the file at the given path that Restore must refuse.
    std::function<void(const QString &path)> make;
};

std::ostream &operator<<(std::ostream &os, const BadSource &b)
{
    return os << b.name;
}

class BadSourceTest : public RestoreTest, public ::testing::WithParamInterface<BadSource> {};

TEST_P(BadSourceTest, IsRefusedAndTheDatabaseStays)
{
    const QString bad = mediaFile("bad.mdb");
    // Each case builds a different file that Restore must refuse.
    GetParam().make(bad);
    dialogs.answer(MsgAnswer::Yes).chooseFile(bad);
    mnuRestore_Click();
    // Restore's question, then the failure.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].title, kRestoreFailedTitle);
    // Every refusal uses the critical icon.
    EXPECT_EQ(dialogs.messages[1].icon, MsgIcon::Critical);
    // The main database is unchanged, no backup or work file remains, and the running flag is
    // cleared.
    EXPECT_TRUE(isOriginalMain());
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
    EXPECT_EQ(gRestoreRunning, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSourceTest,
    ::testing::Values(BadSource{"TextFile",
                                [](const QString &p) {
                                    // Plain text: not a database at all.
                                    QFile f(p);
                                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                    f.write("Dear executor, this is a letter, not a database.");
                                }},
                      BadSource{"EmptyFile",
                                [](const QString &p) {
                                    // Opened write-only and closed when the file object goes out
                                    // of scope, leaving zero bytes.
                                    QFile f(p);
                                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                }},
                      BadSource{"OtherDatabase",
                                [](const QString &p) {
                                    // Opens as a database but has no assessment tables.
                                    db::Database other = db::Database::create(p);
                                    other.createTable("Customers", {db::ColumnDef::text("Name", 50)});
                                    other.close();
                                }},
                      BadSource{"WithTrigger",
                                [](const QString &p) {
                                    // A sound program database with one addition: a trigger that
                                    // deletes the options rows whenever an assessment is inserted.
                                    CreateSmallMainDatabase(p, 1);
                                    db::Database other = db::Database::open(p);
                                    other.execute("CREATE TRIGGER Wipe AFTER INSERT ON Vadid2020 "
                                                  "BEGIN DELETE FROM DefInvOpt; END");
                                    other.close();
                                }},
                      BadSource{"NamedPipe",
                                [](const QString &p) {
                                    // A named pipe (FIFO) takes the place of a regular file at the
                                    // source path.
                                    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(p).constData(), 0600));
                                }},
                      BadSource{"OptionsWithACheck",
                                [](const QString &p) {
                                    // The options table is rebuilt with a CHECK constraint added.
                                    Doctored(p, "DROP TABLE DefInvOpt | {DefInvOpt}, CHECK (UpDateDB < 100))");
                                }},
                      BadSource{"OptionsWithAHugeDefault",
                                [](const QString &p) {
                                    // Adds a column whose default value is 100000 characters long.
                                    Doctored(p, "ALTER TABLE DefInvOpt ADD COLUMN Pad TEXT DEFAULT '" +
                                                    QString(100000, 'x') + "'");
                                }},
                      BadSource{"OptionsWithAChangedDefault",
                                [](const QString &p) {
                                    // The options table is rebuilt from its own CREATE statement
                                    // with the zero default changed. The assertion makes sure the
                                    // text to change is there, or the case would test nothing.
                                    CreateSmallMainDatabase(p, 1);
                                    db::Database d = db::Database::open(p);
                                    QString sql = d.scalar("SELECT sql FROM sqlite_schema WHERE name = 'DefInvOpt'")
                                                      .toString();
                                    ASSERT_TRUE(sql.contains("DEFAULT 0"));
                                    sql.replace("DEFAULT 0", "DEFAULT 1e308");
                                    d.execute("DROP TABLE DefInvOpt");
                                    // Recreated empty: DROP TABLE removed its rows along with the
                                    // old definition.
                                    d.execute(sql);
                                }},
                      BadSource{"OptionsWithoutRowid",
                                [](const QString &p) {
                                    // The options table is rebuilt as a WITHOUT ROWID table with a
                                    // primary key.
                                    Doctored(p, "DROP TABLE DefInvOpt | {DefInvOpt}, PRIMARY KEY (\"UpDateDB\")) "
                                                "WITHOUT ROWID");
                                }},
                      BadSource{"HeaderFooterNotNullAndCheck",
                                [](const QString &p) {
                                    // The header and footer table is rebuilt with one column that
                                    // is NOT NULL and has a CHECK.
                                    Doctored(p, "DROP TABLE HeadFoot | CREATE TABLE HeadFoot (\"HEADERV0\" TEXT NOT NULL "
                                                "CHECK (length(HEADERV0) > 5))");
                                }},
                      BadSource{"HeaderFooterVirtual",
                                [](const QString &p) {
                                    // The header and footer table is rebuilt as an FTS5 virtual
                                    // table.
                                    Doctored(p, "DROP TABLE HeadFoot | CREATE VIRTUAL TABLE HeadFoot USING fts5(HEADERV0, footv0)");
                                }},
                      BadSource{"WithView",
                                [](const QString &p) {
                                    // A sound program database with a view added.
                                    CreateSmallMainDatabase(p, 1);
                                    db::Database other = db::Database::open(p);
                                    other.execute("CREATE VIEW Everyone AS SELECT * FROM Vadid2020");
                                    other.close();
                                }}),
    [](const auto &info) { return std::string(info.param.name); });

struct CopyFault {
    const char *name;
    // The code the faulty copy returns. `title` and `firstLine` are what the second message must
    // show for it.
    int error;
    const char *title;
    const char *firstLine;
};

std::ostream &operator<<(std::ostream &os, const CopyFault &c)
{
    return os << c.name;
}

class RestoreCopyFaultTest : public RestoreTest, public ::testing::WithParamInterface<CopyFault> {};

TEST_P(RestoreCopyFaultTest, IsReportedOnceAndTheDatabaseStays)
{
    // Only the first copy fails, returning the case's error code. Restore must not retry it.
    SetFileOperations(&faulty);
    faulty.copyFailures = 1;
    faulty.copyError = GetParam().error;
    dialogs.answer(MsgAnswer::Yes).chooseFile(source);
    mnuRestore_Click();
    // Restore's question, then exactly one failure message.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].title, GetParam().title);
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(GetParam().firstLine));
    EXPECT_EQ(dialogs.messages[1].icon, MsgIcon::Critical);
    // The main database is unchanged and no backup or work file remains.
    EXPECT_TRUE(isOriginalMain());
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
    EXPECT_EQ(gRestoreRunning, 0);
    // The window stub counts one event pump.
    EXPECT_EQ(windows.eventPumps, 1);
}

// Each error code is paired with the title and the first line expected for it. Two of the three
// appear under the media faulty title; the other appears under the path error title.
INSTANTIATE_TEST_SUITE_P(Errors, RestoreCopyFaultTest,
                         ::testing::Values(CopyFault{"PermissionDenied", 70, kPathErrorTitle, "There is a problem Restoring?\r\n"},
                                           CopyFault{"DiskNotReady", 71, kMediaFaultyTitle, "There is a problem Coping?\r\n"},
                                           CopyFault{"DeviceIO", 57, kMediaFaultyTitle, "There is a problem Coping?\r\n"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RestoreTest, AFullProgramDiskIsBlamedAndNotTheSourceMedia)
{
    SetFileOperations(&faulty);
    faulty.copyFailures = 1;
    // A failed copy reported as a full disk.
    faulty.copyError = kErrDiskFull;
    dialogs.answer(MsgAnswer::Yes).chooseFile(source);
    mnuRestore_Click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].title, kRestoreFailedTitle);
    // The message names the disk of the main database, using the program's full-disk wording.
    EXPECT_TRUE(dialogs.messages[1].text.contains(ProgramDiskFullMessage(g.gMainDbPath)));
    // The source medium is not blamed.
    EXPECT_FALSE(dialogs.messages[1].text.contains("Device"));
    EXPECT_TRUE(isOriginalMain());
    EXPECT_EQ(programFolder(), QStringList{"ZNVadid2020.Mdb"});
}

// ---- the main database locked by another program ----

struct LockedCommand {
    const char *name;
    std::function<void(ScriptedDialogs &dialogs, const QString &source)> run;
    const char *command;
};

std::ostream &operator<<(std::ostream &os, const LockedCommand &c)
{
    return os << c.name;
}

class OtherProgramLockTest : public RestoreTest, public ::testing::WithParamInterface<LockedCommand> {};

TEST_P(OtherProgramLockTest, IsToldAsAnotherProgramAndNotAsOpenWindows)
{
    // Uses the sqlite3 command-line program as another process holding the database. The test is
    // skipped when that program cannot be found.
    const QString sqlite = QStandardPaths::findExecutable("sqlite3");
    if (sqlite.isEmpty()) GTEST_SKIP() << "the sqlite3 program is not installed";
    QProcess other;
    other.start(sqlite, {g.gMainDbPath});
    ASSERT_TRUE(other.waitForStarted(5000));
    // An exclusive transaction takes the lock at BEGIN. The output of the SELECT shows the lock is
    // held before the command runs.
    other.write("BEGIN EXCLUSIVE;\nSELECT 'locked';\n");
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_TRUE(other.readAll().contains("locked"));

    // Runs the command while the other process holds the database.
    GetParam().run(dialogs, source);
    // Rolls back and quits, then closes the input so the other process ends even if it has not
    // read the quit.
    other.write("ROLLBACK;\n.quit\n");
    other.closeWriteChannel();
    other.waitForFinished(10000);

    ASSERT_FALSE(dialogs.messages.isEmpty());
    // The last message is the one for a database in use by another program, with the command's
    // name.
    EXPECT_EQ(dialogs.messages.last().text, InUseByAnotherProgramMessage(g.gMainDbPath, GetParam().command));
    EXPECT_TRUE(isOriginalMain());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OtherProgramLockTest,
    ::testing::Values(LockedCommand{"Backup", [](ScriptedDialogs &, const QString &) { mnuBackup_Click(); }, "Backup"},
                      LockedCommand{"Resort", [](ScriptedDialogs &, const QString &) { ResortData_Click(); }, "Re-sort"},
                      LockedCommand{"Restore",
                                    [](ScriptedDialogs &d, const QString &source) {
                                        // Restore needs the Yes to its question and a source. The
                                        // do-nothing hook takes the place of the null the fixture
                                        // set.
                                        d.answer(MsgAnswer::Yes).chooseFile(source);
                                        InstalledFileCommandHooks().clearTempItemise = [] {};
                                        mnuRestore_Click();
                                    },
                                    "Restore"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RestoreTest, FailedSwapPutsTheMainDatabaseBack)
{
    // Fails the one rename or replace whose target is the main database's name, which is the step
    // that puts the restored file in place.
    faulty.failRename = [](const QString &, const QString &to) { return to == "ZNVadid2020.Mdb"; };
    SetFileOperations(&faulty);
    dialogs.answer(MsgAnswer::Yes).chooseFile(source);
    mnuRestore_Click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    // Restore's question, then the failure.
    EXPECT_EQ(dialogs.messages[1].title, kRestoreFailedTitle);
    EXPECT_TRUE(isOriginalMain());
    // The backup was kept before the swap: the same file as the main one.
    EXPECT_EQ(programFolder(), (QStringList{"ZNVadid2020.Mdb", "ZNVadid2020.bak"}));
    // The backup holds the main database's 3 assessments.
    EXPECT_EQ(CountRows(programFile("ZNVadid2020.bak"), "Vadid2020"), 3);
}

TEST_F(RestoreTest, MainDatabaseInUseIsNotReplaced)
{
    dialogs.answer(MsgAnswer::Yes).chooseFile(source);
    // The do-nothing hook takes the place of the null the fixture set.
    InstalledFileCommandHooks().clearTempItemise = [] {};
    // Opened after the answers are scripted and before the command runs. It is closed only after
    // the command returns.
    db::Database holder = db::Database::open(g.gMainDbPath);
    mnuRestore_Click();
    holder.close();
    // Restore's question, then the in-use message.
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{RestoreQuestion(), kRestoreInUseMessage}));
    // The main database is byte for byte as the fixture made it.
    EXPECT_EQ(BytesOf(g.gMainDbPath), originalMain);
}

} // namespace
} // namespace rz::testing
