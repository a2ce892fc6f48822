// A work file left in the middle of a change (a hot journal beside it) is
// kept by the start under a name of its own together with its journal, as
// one. A start killed at each of its file steps, or at each link, unlink,
// rename and sync it makes, then a later start and a Backup (which keeps
// what stands under its work names): after every kill no journal stands
// alone or beside another file's name, and in the end the kept file opens
// with its own rows (its change undone by its own journal) and was named.
#include "startup_fixture.h"

#include "platform/common/work_file_register.h"
#include "shell/database_file_swap.h"
#include "shell/work_names_freed.h"
#include "shell_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace rz::testing {
namespace {

constexpr int kLive = 20;
constexpr int kMore = 6;

struct KillWay {
    const char *name;
    const char *calls; // strace's calls to kill at, one after another; none: at each file step of the start
    // The start killed is another user's, to whom the work file and its
    // journal are someone else's: it renames them (no link allowed), the
    // journal first, so a kill between leaves the journal alone under its
    // kept name until the next start moves the file after it.
    bool asAnotherUser = false;
    // Refused with this error (the disk's) instead of killed: the start
    // goes on, and is refused at each of the calls a start makes in turn.
    // strace counts each call on its own, so one call is named: one
    // refusal a run.
    const char *error = nullptr;
};

constexpr uid_t kOtherUser = 1234;

std::ostream &operator<<(std::ostream &os, const KillWay &k)
{
    return os << k.name;
}

class KeptJournalKillTest : public StartupFolderTest, public ::testing::WithParamInterface<KillWay> {
protected:
    void SetUp() override
    {
        StartupFolderTest::SetUp();
        main = mainDb();
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        ASSERT_EQ(StoreDisclaimerAcceptance(main), "");
        AddAssessments(main, 1, kLive);
        // Backup's work file, holding kMore assessments the database lacks,
        // cut short in the middle of a change that overwrote every name.
        work = MainDatabaseFiles::beside(main).backupWork;
        ASSERT_TRUE(QFile::copy(main, work));
        AddAssessments(work, kLive + 1, kMore);
        LeftInTheMiddleOfAChange(work);
        workBytes = BytesOf(work);
        journalBytes = BytesOf(work + "-journal");
        ASSERT_FALSE(journalBytes.isEmpty());
        asFound = FilesIn(dir.path());
    }
    QStringList startAgain()
    {
        dialogs.messages.clear();
        gDisclaimerAccepted = 0;
        EXPECT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
        return dialogs.messageTexts();
    }
    // A start in a program of its own, killed at the nth step or call.
    int killedStart(int n, QStringList &told)
    {
        if (!GetParam().calls) return StartInAProgramOfItsOwn(main, n, &told);
        const QString calls = GetParam().calls;
        QStringList wrapper = asTheUser();
        const QString fault = GetParam().error ? QString("error=") + GetParam().error : QString("signal=KILL");
        wrapper << QStringList{"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e",
                               QString("inject=%1:%2:when=%3").arg(calls, fault).arg(n)};
        return StartInAProgramOfItsOwn(main, 0, &told, wrapper);
    }
    // setpriv's arguments to run as the other user, when the start is theirs.
    static QStringList asTheUser()
    {
        if (!GetParam().asAnotherUser) return {};
        return {"setpriv", QString("--reuid=%1").arg(kOtherUser), QString("--regid=%1").arg(kOtherUser),
                "--clear-groups"};
    }
    // How many of the traced calls a start makes when none is refused.
    int callsOfAStart()
    {
        QTemporaryDir logs;
        const QString log = logs.filePath("calls");
        handedToTheOtherUser();
        if (GetParam().asAnotherUser && ::chown(QFile::encodeName(logs.path()).constData(), kOtherUser, kOtherUser) != 0)
            return 0;
        StartInAProgramOfItsOwn(main, 0, nullptr,
                                asTheUser() + QStringList{"strace", "-f", "-qq", "-o", log, "-e",
                                                          QString("trace=") + GetParam().calls});
        QFile logged(log);
        if (!logged.open(QIODevice::ReadOnly)) return 0;
        int calls = 0;
        for (const QByteArray &line : logged.readAll().split('\n'))
            if (line.contains('(') && !line.contains("resumed>")) ++calls;
        return calls;
    }
    // The folder and its files the other user's, but for the work file
    // and its journal, which stay this user's (readable to all).
    void handedToTheOtherUser()
    {
        if (!GetParam().asAnotherUser) return;
        const QDir folder(dir.path());
        ASSERT_EQ(0, ::chown(QFile::encodeName(dir.path()).constData(), kOtherUser, kOtherUser));
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
            const QString path = folder.filePath(name);
            const bool ours = path == work || path == work + "-journal";
            ASSERT_EQ(0, ::chown(QFile::encodeName(path).constData(), ours ? 0 : kOtherUser, ours ? 0 : kOtherUser));
            ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0644));
        }
    }
    // Every journal stands beside its own file: the work file's journal
    // beside the work file's bytes (under its name or a kept one), and no
    // other file beside it.
    void journalsBesideTheirOwnFiles(const std::string &when) const
    {
        const QDir folder(dir.path());
        for (const QString &name : folder.entryList({"*-journal"}, QDir::Files | QDir::Hidden)) {
            const QString file = folder.filePath(name.chopped(8));
            ASSERT_TRUE(QFileInfo::exists(file)) << when << ": " << name.toStdString() << " stands alone";
            EXPECT_EQ(BytesOf(folder.filePath(name)) == journalBytes, BytesOf(file) == workBytes)
                << when << ": " << name.toStdString() << " stands beside another file's name";
        }
    }
    // The work file and its journal stand as one under one kept name, which
    // was named; opened, the file has its change undone by its own journal.
    void keptWholeAndNamed(const QStringList &told, const std::string &when) const
    {
        EXPECT_FALSE(QFileInfo::exists(work)) << when;
        EXPECT_FALSE(QFileInfo::exists(work + "-journal")) << when;
        const QDir folder(dir.path());
        QStringList holders;
        for (const QString &name : folder.entryList({"ZNVadid2020 work file kept *"}, QDir::Files))
            if (!name.endsWith("-journal") && BytesOf(folder.filePath(name)) == workBytes) holders << name;
        ASSERT_EQ(1, holders.size()) << when << ": " << holders.join(", ").toStdString();
        const QString kept = folder.filePath(holders.first());
        ASSERT_EQ(journalBytes, BytesOf(kept + "-journal")) << when;
        EXPECT_TRUE(told.join("\n").contains(QDir::toNativeSeparators(kept)))
            << when << ": " << told.join("\n").toStdString();
        // Opened where nothing else stands: its own journal is played.
        QTemporaryDir opened;
        const QString copy = opened.filePath("kept.Mdb");
        ASSERT_TRUE(QFile::copy(kept, copy));
        ASSERT_TRUE(QFile::copy(kept + "-journal", copy + "-journal"));
        EXPECT_EQ(kLive + kMore, CountRows(copy, "Vadid2020")) << when;
        EXPECT_EQ(0, db::Database::open(copy).scalar("SELECT count(*) FROM Vadid2020 WHERE PERS3 = 'overwritten'").toInt())
            << when;
        EXPECT_FALSE(QFileInfo::exists(BesideProgram(kKeptFileRegisterName))) << when << ": still noted";
    }

    QString main, work;
    QByteArray workBytes, journalBytes;
    FolderFiles asFound;
};

TEST_P(KeptJournalKillTest, AfterAnyKillTheKeptFileOpensWithItsOwnRows)
{
    if (GetParam().calls && QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    if (GetParam().asAnotherUser && (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty()))
        GTEST_SKIP() << "needs root and setpriv to act as two users";
    // Refused calls end nothing: the run goes through every call a start makes.
    int refusable = 200;
    if (GetParam().error) {
        refusable = callsOfAStart();
        RestoreFolder(dir.path(), asFound);
        ASSERT_GT(refusable, 0);
    }
    int n = 1;
    for (; n < 200 && n <= refusable; ++n) {
        const std::string when = std::string(GetParam().name) + " at " + std::to_string(n);
        RestoreFolder(dir.path(), asFound);
        handedToTheOtherUser();
        QStringList told;
        const int outcome = killedStart(n, told);
        if (GetParam().error) {
            ASSERT_TRUE(outcome == 0 || outcome == 1) << when << ": " << told.join("\n").toStdString();
            ExpectBlamesNoDamage(told.join("\n"), when);
        } else {
            ASSERT_TRUE(outcome == 0 || outcome == -1) << when << ": " << told.join("\n").toStdString();
        }
        if (!GetParam().asAnotherUser || GetParam().error) journalsBesideTheirOwnFiles(when + ", after the kill");
        // A later start, then a Backup, which keeps what stands under the
        // names of its work files before it makes its own there.
        told += startAgain();
        journalsBesideTheirOwnFiles(when + ", after the next start");
        const MainDatabaseFiles files = MainDatabaseFiles::beside(main);
        const WorkNamesFreed freed = FreeWorkNames(main, {files.backupWork, files.backupNew}, "backup");
        ASSERT_TRUE(freed.ok()) << when << ": " << freed.refused.toStdString();
        if (!freed.told.isEmpty()) told << freed.told;
        ForgetKeptWorkFiles(freed);
        const FileStepResult backup = CompactAndSwap(main, files.backupWork, files.backup);
        ASSERT_TRUE(backup.ok()) << when << ": " << backup.why.toStdString();
        told += startAgain();
        journalsBesideTheirOwnFiles(when + ", after the Backup");
        keptWholeAndNamed(told, when);
        EXPECT_EQ(kLive, CountRows(main, "Vadid2020")) << when;
        EXPECT_EQ(kLive, CountRows(files.backup, "Vadid2020")) << when;
        if (HasFailure() || (outcome == 0 && !GetParam().error)) break;
    }
    EXPECT_GT(n, GetParam().error ? refusable : 3);
    EXPECT_LT(n, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, KeptJournalKillTest,
    ::testing::Values(KillWay{"AtEachFileStep", nullptr},
                      KillWay{"AtEachLinkUnlinkRenameOrSync",
                              "link,linkat,unlink,unlinkat,rename,renameat,renameat2,fsync,fdatasync"},
                      KillWay{"AnotherUsersAtEachLinkUnlinkRenameOrSync",
                              "link,linkat,unlink,unlinkat,rename,renameat,renameat2,fsync,fdatasync", true},
                      KillWay{"RefusedWithEioAtEachLink", "link", false, "EIO"},
                      KillWay{"RefusedWithEioAtEachUnlink", "unlink", false, "EIO"},
                      KillWay{"RefusedWithEioAtEachRename", "rename", false, "EIO"},
                      KillWay{"RefusedWithEioAtEachSync", "fsync", false, "EIO"},
                      KillWay{"AnotherUsersRefusedWithEioAtEachRename", "rename", true, "EIO"},
                      KillWay{"AnotherUsersRefusedWithEioAtEachSync", "fsync", true, "EIO"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
