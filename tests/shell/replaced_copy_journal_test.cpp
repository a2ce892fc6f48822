// A copy with the journal of a write cut short beside it (a backup on a
// medium, the backup beside the database): a command that replaces it
// keeps it with its journal under a name of its own and names it, and the
// new copy never stands beside the old journal, so it opens as SQLite
// opens it, with every row. With the database missing, such a copy is
// judged as SQLite would open it, and the start goes on.
#include "platform/application/program_folder.h"
#include "platform/common/work_file_register.h"
#include "shell/backup_restore.h"
#include "shell/file_commands.h"
#include "platform/db/db_error.h"
#include "shell_test_support.h"
#include "startup_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace rz::testing {
namespace {

// `path` holding `rows` assessments of its own, left in the middle of a
// change that overwrote every name, with the journal of that change
// beside it.
void CopyWithAHotJournal(const QString &path, int rows)
{
    CreateSmallMainDatabase(path, rows);
    LeftInTheMiddleOfAChange(path);
}

// The rows a file holds opened as SQLite opens it, with whatever stands
// beside it, on a copy elsewhere: -1 when it cannot be read.
int RowsAsOpened(const QString &path)
{
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath("opened.Mdb");
    if (!QFile::copy(path, copy)) return -1;
    for (const char *side : {"-journal", "-wal"})
        if (QFileInfo::exists(path + side) && !QFile::copy(path + side, copy + side)) return -1;
    // Opened for writing first, as a command opens it: a hot journal is played.
    int rows = -1;
    if (db::ErrorNumberOf([&] { rows = CountRows(copy, "Vadid2020"); }) != 0) return -1;
    return db::IntegrityCheck(copy) == QStringList{"ok"} ? rows : -1;
}

struct ReplacingCommand {
    const char *name;
    void (*run)();
    const char *copy;      // the copy replaced, under the test's folder
    const char *completed; // what the command says when done
};

std::ostream &operator<<(std::ostream &os, const ReplacingCommand &c)
{
    return os << c.name;
}

class ReplacedCopyJournal : public FileCommandTest, public ::testing::WithParamInterface<ReplacingCommand> {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("media"));
        SetProgramFolder(dir.filePath("program"));
        g.gMainDbPath = dir.filePath("program/ZNVadid2020.Mdb");
        CreateSmallMainDatabase(g.gMainDbPath, 3);
        CreateSmallMainDatabase(dir.filePath("media/source.mdb"), 4);
        InstalledFileCommandHooks().clearTempItemise = nullptr;
    }
    void TearDown() override
    {
        SetProgramFolder({});
        FileCommandTest::TearDown();
    }
    QTemporaryDir dir;
};

TEST_P(ReplacedCopyJournal, IsKeptWithItsJournalAndNamedAndTheNewCopyOpensWhole)
{
    const ReplacingCommand &c = GetParam();
    const QString copy = dir.filePath(c.copy);
    CopyWithAHotJournal(copy, 5);
    const QByteArray copyBytes = BytesOf(copy), journalBytes = BytesOf(copy + "-journal");
    const int mainRows = CountRows(g.gMainDbPath, "Vadid2020");
    // Yes to every question: replace it, restore.
    for (int i = 0; i < 6; ++i) dialogs.answer(MsgAnswer::Yes);
    dialogs.chooseFile(dir.filePath(QString(c.name) == "Restore" ? "media/source.mdb" : c.copy));

    c.run();

    const QString told = dialogs.messageTexts().join("\n");
    EXPECT_TRUE(dialogs.messageTexts().contains(c.completed)) << told.toStdString();
    // The copy and its journal, as they were, under one name of their own.
    const QFileInfo info(copy);
    const QStringList kept =
        QDir(info.absolutePath()).entryList({info.completeBaseName() + " kept *." + info.suffix()}, QDir::Files);
    ASSERT_EQ(1, kept.size()) << told.toStdString();
    const QString keptCopy = info.dir().filePath(kept.first());
    EXPECT_EQ(copyBytes, BytesOf(keptCopy));
    EXPECT_EQ(journalBytes, BytesOf(keptCopy + "-journal"));
    EXPECT_EQ(5, RowsAsOpened(keptCopy)) << "its own change undone by its own journal";
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(keptCopy))) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(copy + "-journal"))) << told.toStdString();
    EXPECT_TRUE(KeptFilesNotTold().isEmpty()) << "named, so struck off the note";
    // The new copy stands alone and opens whole.
    EXPECT_FALSE(QFileInfo::exists(copy + "-journal"));
    EXPECT_EQ(QString(c.name) == "Restore" ? mainRows : CountRows(g.gMainDbPath, "Vadid2020"), RowsAsOpened(copy));
    EXPECT_FALSE(told.contains("malformed")) << told.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReplacedCopyJournal,
    ::testing::Values(ReplacingCommand{"BackupsTarget", mnuBackup_Click, "media/ZNVadid2020.mdb",
                                       kBackupCompletedMessage},
                      ReplacingCommand{"BackupBesideTheDatabase", ResortData_Click, "program/ZNVadid2020.bak",
                                       kResortCompletedMessage},
                      ReplacingCommand{"Restore", mnuRestore_Click, "program/ZNVadid2020.bak",
                                       kRestoreCompletedMessage}),
    [](const auto &info) { return std::string(info.param.name); });

class MissingDatabaseCopyJournal : public StartupFolderTest {};

TEST_F(MissingDatabaseCopyJournal, TheBackupIsJudgedWithItsJournalPlayedAndTheStartGoesOn)
{
    const QString backup = dir.filePath("ZNVadid2020.bak");
    CopyWithAHotJournal(backup, 6);
    for (int i = 0; i < 6; ++i) dialogs.answer(MsgAnswer::Yes);

    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();

    const QString told = dialogs.messageTexts().join("\n");
    EXPECT_FALSE(told.contains("could not be checked")) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(backup + "-journal"))) << told.toStdString();
    EXPECT_TRUE(told.contains("Do you want to bring this copy back")) << told.toStdString();
    // Brought back as SQLite opens it: its own rows, the change undone.
    EXPECT_EQ(6, CountRows(mainDb(), "Vadid2020"));
    EXPECT_EQ(0, db::Database::open(mainDb()).scalar("SELECT count(*) FROM Vadid2020 WHERE PERS3 = 'overwritten'").toInt());
    EXPECT_FALSE(QFileInfo::exists(mainDb() + "-journal"));
    EXPECT_FALSE(QFileInfo::exists(backup + "-journal"));

    // And the next start is a start like any other.
    dialogs.messages.clear();
    EXPECT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
}

} // namespace
} // namespace rz::testing
