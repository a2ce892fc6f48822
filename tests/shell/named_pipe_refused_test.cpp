// A named pipe wherever a command reads or replaces a database file: the
// command refuses it at once and says what it is, changes nothing, and the
// copy that ran it goes on (its locks are let go when it ends). Each command
// runs in a program of its own under a time limit, so a command that waits
// on the pipe fails the test instead of holding it.
#include "shell/program_lock.h"
#include "shell_test_support.h"
#include "startup_fixture.h"
#include "support/injected_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

namespace rz::testing {
namespace {

// Long enough for a slow machine to do the whole command; a command
// waiting on a pipe never ends within it.
constexpr int kPromptMs = 30000;

// The helper run as test::RunHelper runs it, but stopped after kPromptMs:
// outcome 2 when it had to be stopped.
test::HelperRun runBounded(const QStringList &args)
{
    QProcess child;
    child.start(test::DiskFaultStep(), args);
    child.closeWriteChannel();
    test::HelperRun run;
    if (!child.waitForFinished(kPromptMs)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.errors = QString::fromLocal8Bit(child.readAllStandardError());
    for (const QString &text : QString::fromLocal8Bit(child.readAllStandardOutput()).split("\n\f\n"))
        if (!text.isEmpty()) run.told << text;
    run.outcome = child.exitStatus() == QProcess::CrashExit ? -1 : child.exitCode();
    return run;
}

bool isPipe(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

struct PipePlace {
    const char *name;
    const char *command;   // the helper's command
    const char *pipe;      // where the pipe stands, under the test's folder
    const char *linkedAs;  // a link to the pipe the command is given instead, or ""
    const char *chosen;    // the file chosen in the dialog, or ""
    const char *refusal;   // what the message says first
    int messages;          // how many messages the command gives in all
    const char *copyAt = ""; // a copy of the database made there first, or ""
};

std::ostream &operator<<(std::ostream &out, const PipePlace &p)
{
    return out << p.name;
}

class NamedPipeRefused : public ::testing::TestWithParam<PipePlace> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("media"));
        main = dir.filePath("program/ZNVadid2020.Mdb");
        CreateSmallMainDatabase(main, 3);
        // A sound copy to restore from, where the pipe is not the source.
        CreateSmallMainDatabase(dir.filePath("media/source.mdb"), 5);
    }

    QString file(const char *name) const { return *name ? dir.filePath(name) : QString(); }

    QTemporaryDir dir;
    QString main;
};

TEST_P(NamedPipeRefused, IsRefusedAtOnceWithWhatItIsAndChangesNothing)
{
    const PipePlace &c = GetParam();
    const QString pipe = file(c.pipe);
    if (*c.copyAt) {
        ASSERT_TRUE(QFile::copy(main, file(c.copyAt)));
    }
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(pipe).constData(), 0600));
    if (*c.linkedAs) {
        ASSERT_TRUE(QFile::link(pipe, file(c.linkedAs)));
    }
    const QByteArray before = BytesOf(main);

    QStringList args{"held", c.command, QString(c.command) == "importopen" ? file(c.chosen) : main};
    if (*c.chosen && QString(c.command) != "importopen") args << file(c.chosen);
    const test::HelperRun run = runBounded(args);

    ASSERT_NE(2, run.outcome) << "the command waited on the pipe";
    EXPECT_EQ("", run.errors);
    ASSERT_EQ(c.messages, run.told.size()) << run.said().toStdString();
    const QString told = run.told.last();
    EXPECT_TRUE(told.contains(c.refusal)) << told.toStdString();
    EXPECT_TRUE(told.contains("not an ordinary file: it is a named pipe")) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(QFileInfo(file(*c.linkedAs ? c.linkedAs : c.pipe)).fileName())))
        << told.toStdString();
    EXPECT_TRUE(isPipe(pipe)) << "left as it was";
    // The database stands as it was: untouched, or with the same
    // assessments where the command had done its first steps (Backup
    // compacts it before it asks for its target, keeping the file as it was
    // as the backup; Restore's Yes drops the unsaved assessment's rows).
    const QByteArray command = c.command;
    const bool backupsTarget = command == "backupclick" && !QString(c.pipe).startsWith("program/");
    if (command != "restoreclick" && !backupsTarget) {
        EXPECT_EQ(before, BytesOf(main));
    } else {
        EXPECT_EQ(QStringList{"ok"}, db::IntegrityCheck(main));
        EXPECT_EQ(3, CountRows(main, "Vadid2020"));
    }
    if (backupsTarget) {
        EXPECT_EQ(before, BytesOf(dir.filePath("program/ZNVadid2020.bak")));
    }
    for (const char *folder : {"program", "media"})
        for (const QString &name : QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::System | QDir::Hidden))
            EXPECT_TRUE(QStringList({"ZNVadid2020.Mdb", "ZNVadid2020.bak", "ZNVadid2020.mdb", "source.mdb", "pipe",
                                     "Vadid2020.Mdb", QFileInfo(pipe).fileName()})
                            .contains(name))
                << folder << "/" << name.toStdString() << ": a work file left";
    // The copy that ran it let its locks go: the next start takes them.
    ProgramLocks next(args[2], QFileInfo(args[2]).absoluteDir().filePath(kLockFileName));
    EXPECT_TRUE(next.tryLock()) << next.failureText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Places, NamedPipeRefused,
    ::testing::Values(
        PipePlace{"AsTheBackupUnderResort", "resortclick", "program/ZNVadid2020.bak", "", "",
                  "The data could not be re-sorted.", 1},
        PipePlace{"AsTheBackupUnderBackup", "backupclick", "program/ZNVadid2020.bak", "", "media/ZNVadid2020.mdb",
                  "The backup could not be made.", 1},
        // Restore asks its question first; the pipe is refused after its Yes.
        PipePlace{"AsTheBackupUnderRestore", "restoreclick", "program/ZNVadid2020.bak", "", "media/source.mdb",
                  "The database could not be restored.", 2},
        PipePlace{"AsBackupsTarget", "backupclick", "media/ZNVadid2020.mdb", "", "media/ZNVadid2020.mdb",
                  "The backup copy could not be written.", 1},
        PipePlace{"LinkedAsBackupsTarget", "backupclick", "media/pipe", "media/ZNVadid2020.mdb",
                  "media/ZNVadid2020.mdb", "The backup copy could not be written.", 1},
        PipePlace{"AsRestoresSource", "restoreclick", "media/ZNVadid2020.mdb", "", "media/ZNVadid2020.mdb",
                  "The chosen file cannot be restored.", 2},
        PipePlace{"LinkedAsRestoresSource", "restoreclick", "media/pipe", "media/ZNVadid2020.mdb",
                  "media/ZNVadid2020.mdb", "The chosen file cannot be restored.", 2},
        PipePlace{"AsAnImportsSource", "importopen", "media/Vadid2020.Mdb", "", "media/Vadid2020.Mdb",
                  "it is not an ordinary file: it is a named pipe", 1},
        // Where SQLite looks for a copy's journal when it opens the copy.
        PipePlace{"AsTheBackupsJournalUnderResort", "resortclick", "program/ZNVadid2020.bak-journal", "", "",
                  "The data could not be re-sorted.", 1, "program/ZNVadid2020.bak"},
        PipePlace{"AsTheBackupsJournalUnderBackup", "backupclick", "program/ZNVadid2020.bak-journal", "",
                  "media/ZNVadid2020.mdb", "The backup could not be made.", 1, "program/ZNVadid2020.bak"},
        PipePlace{"AsTheBackupsJournalUnderRestore", "restoreclick", "program/ZNVadid2020.bak-journal", "",
                  "media/source.mdb", "The database could not be restored.", 2, "program/ZNVadid2020.bak"},
        PipePlace{"AsTheTargetsJournalUnderBackup", "backupclick", "media/ZNVadid2020.mdb-journal", "",
                  "media/ZNVadid2020.mdb", "The backup copy could not be written.", 1, "media/ZNVadid2020.mdb"},
        PipePlace{"AsTheSourcesJournalUnderRestore", "restoreclick", "media/source.mdb-journal", "", "media/source.mdb",
                  "The chosen file cannot be restored.", 2}),
    [](const auto &info) { return std::string(info.param.name); });

// A pipe at the journal's name of a Backup work file left beside the
// database (or in its place, when the database is missing): the start
// names it and ends or goes on, and never waits on it.
struct StartPipePlace {
    const char *name;
    bool databaseMissing;
};

std::ostream &operator<<(std::ostream &out, const StartPipePlace &p)
{
    return out << p.name;
}

class NamedPipeBesideACopyAtStart : public StartupFolderTest, public ::testing::WithParamInterface<StartPipePlace> {};

TEST_P(NamedPipeBesideACopyAtStart, IsNamedAndNothingWaitsOnIt)
{
    const QString main = mainDb();
    CreateSmallMainDatabase(main, 3);
    const QString work = dir.filePath("NEWZNVadid2020.Mdb");
    ASSERT_TRUE(QFile::copy(main, work));
    if (GetParam().databaseMissing) {
        ASSERT_TRUE(QFile::remove(main));
    }
    const QString pipe = work + "-journal";
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(pipe).constData(), 0600));
    const QByteArray before = BytesOf(work);

    QStringList told;
    const int outcome = StartInAProgramOfItsOwn(main, 0, &told);

    ASSERT_NE(2, outcome) << "the start waited on the pipe";
    ASSERT_NE(-1, outcome);
    const QString said = told.join("\n");
    EXPECT_TRUE(said.contains("not an ordinary file: it is a named pipe")) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(pipe))) << said.toStdString();
    EXPECT_TRUE(isPipe(pipe)) << "left as it was";
    EXPECT_EQ(before, BytesOf(work));
    // No new, empty database was made over the copy.
    EXPECT_EQ(GetParam().databaseMissing, !QFileInfo::exists(main));
}

INSTANTIATE_TEST_SUITE_P(Starts, NamedPipeBesideACopyAtStart,
                         ::testing::Values(StartPipePlace{"BesideTheDatabase", false},
                                           StartPipePlace{"WithTheDatabaseMissing", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
