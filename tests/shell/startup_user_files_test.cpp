// A start beside the user's own hidden files: a backup ".notes.bak" beside
// "notes", an editor's swap file ".report.txt.swp" beside "report.txt",
// ".todo.old" and ".cv.odt.1" are shaped like a work file of the program,
// but only a work file bearing the program's mark is the program's. Each
// stands after a start, in the program's folder and in the folder a linked
// ViewAbout.txt points into; beside them the work file of a write of the
// program's own, killed before it ended, is cleared. A linked list of work
// files is never followed at all.
#include "startup_fixture.h"

#include "platform/common/work_file_register.h"
#include "shell_test_support.h"
#include "support/injected_faults.h"

#include <QDir>
#include <QFileInfo>

namespace rz::testing {
namespace {

using test::CallsLogged;
using test::FirstCallHolding;
using test::HelperRun;
using test::RunHelper;
using test::StraceMissing;

struct UsersFolder {
    const char *name;
    const char *linked;     // the small file of the program that is a link into the user's folder, or none
    const char *killedFile; // the small file whose write is killed before it ends
};

std::ostream &operator<<(std::ostream &os, const UsersFolder &u)
{
    return os << u.name;
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Each hidden file of the user's, by the file it stands beside.
const QList<std::pair<const char *, const char *>> kUsersFiles = {
    {"notes", ".notes.bak"}, {"report.txt", ".report.txt.swp"}, {"todo", ".todo.old"}, {"cv.odt", ".cv.odt.1"}};

class UsersHiddenFilesTest : public StartupFolderTest, public ::testing::WithParamInterface<UsersFolder> {
protected:
    void SetUp() override
    {
        StartupFolderTest::SetUp();
        ASSERT_TRUE(home.isValid());
        main = mainDb();
        ASSERT_TRUE(RunStartupBeforeReset());
        ASSERT_TRUE(RunStartupAfterReset());
        AddAssessments(main, 1, 5);
        users = GetParam().linked ? home.path() : dir.path();
        if (GetParam().linked) {
            const QString live = home.filePath(GetParam().linked);
            Write(live, QByteArray(GetParam().linked) == kViewAboutFileName ? "True\n" : "");
            ASSERT_TRUE(QFile::link(live, dir.filePath(GetParam().linked)));
        }
        for (const auto &[file, hidden] : kUsersFiles) {
            Write(QDir(users).filePath(file), QByteArray("the user's ") + file);
            Write(QDir(users).filePath(hidden), QByteArray("the user's ") + hidden);
        }
        // A file beside a small file of the program in the shape its work
        // files once had: it may as well be the user's.
        Write(QDir(users).filePath(QString(".%1.k2x9a").arg(GetParam().killedFile)), "older");
    }
    // The user's files, and what they hold.
    QHash<QString, QByteArray> usersFiles() const
    {
        QHash<QString, QByteArray> files;
        QStringList names{QString(".%1.k2x9a").arg(GetParam().killedFile)};
        for (const auto &[file, hidden] : kUsersFiles) names << file << hidden;
        for (const QString &name : names)
            if (QFileInfo::exists(QDir(users).filePath(name))) files.insert(name, BytesOf(QDir(users).filePath(name)));
        return files;
    }
    // The work files of the program's small file that stand in the user's folder.
    QStringList workFilesLeft() const
    {
        QStringList names = QDir(users).entryList({QString(".%1.*").arg(GetParam().killedFile)},
                                                  QDir::Files | QDir::Hidden);
        names.removeAll(QString(".%1.k2x9a").arg(GetParam().killedFile));
        return names;
    }
    // The write of the program's small file, killed at its rename: its work
    // file is left in the folder of the file it was to replace.
    void killWrite()
    {
        const QString file = dir.filePath(GetParam().killedFile);
        const QStringList args = QByteArray(GetParam().killedFile) == kWorkFileRegisterName
                                     ? QStringList{"worklist", dir.path(), home.filePath("printout.pdf")}
                                     : QStringList{"pathfile", file, "/data/ZNVadid2019.Mdb"};
        const int n = FirstCallHolding(CallsLogged({}, "rename", args), "rename(");
        ASSERT_GT(n, 0);
        // The run above wrote the file: as it was before.
        if (QByteArray(GetParam().killedFile) == kWorkFileRegisterName) {
            Write(QFileInfo(file).canonicalFilePath().isEmpty() ? file : QFileInfo(file).canonicalFilePath(), "");
        }
        QTemporaryDir logs;
        const HelperRun run = RunHelper(
            args, {"strace", "-f", "-qq", "-o", logs.filePath("log"), "-e", "trace=rename", "-e",
                   QString("inject=rename:signal=KILL:when=%1").arg(n)});
        ASSERT_EQ(-1, run.outcome) << "killed";
    }

    QTemporaryDir home;
    QString main, users;
};

TEST_P(UsersHiddenFilesTest, SurviveAStartThatClearsTheProgramsOwnKilledWrite)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QHash<QString, QByteArray> before = usersFiles();
    killWrite();
    // The killed write left one file of its own, bearing the program's mark.
    const QStringList leftByTheWrite = workFilesLeft();
    ASSERT_EQ(1, leftByTheWrite.size()) << leftByTheWrite.join(", ").toStdString();
    EXPECT_TRUE(leftByTheWrite.first().startsWith(QString(".%1.redozozav-part-").arg(GetParam().killedFile)))
        << leftByTheWrite.first().toStdString();
    EXPECT_EQ(before, usersFiles());

    dialogs.messages.clear();
    ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
    ASSERT_TRUE(RunStartupAfterReset()) << dialogs.messageTexts().join("\n").toStdString();
    EXPECT_EQ(before, usersFiles());
    EXPECT_EQ(QStringList{}, workFilesLeft()) << "the program's own work file is cleared";
    EXPECT_EQ(5, CountRows(main, "Vadid2020"));
    if (GetParam().linked) {
        EXPECT_TRUE(QFileInfo(dir.filePath(GetParam().linked)).isSymLink()) << "the link stays a link";
    }
    // A second start finds nothing more to clear.
    ASSERT_TRUE(RunStartupBeforeReset());
    ASSERT_TRUE(RunStartupAfterReset());
    EXPECT_EQ(before, usersFiles());
}

INSTANTIATE_TEST_SUITE_P(Folders, UsersHiddenFilesTest,
                         ::testing::Values(UsersFolder{"ProgramFolder", nullptr, "ZN2019Path.Dll"},
                                           UsersFolder{"WhereALinkedViewAboutPoints", "ViewAbout.txt",
                                                       "ViewAbout.txt"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A list of work files that is a link is never read or written through, so
// no write of the program's own is ever left where it points; the user's
// hidden files there stand after every start, and so does what the link
// points to.
class LinkedWorkFileListTest : public UsersHiddenFilesTest {};

TEST_P(LinkedWorkFileListTest, NeverFollowedAndTheUsersFilesThereStand)
{
    const QHash<QString, QByteArray> before = usersFiles();
    const QString target = home.filePath(GetParam().linked);
    const QByteArray listBefore = BytesOf(target);
    for (int start = 0; start < 2; ++start) {
        dialogs.messages.clear();
        ASSERT_TRUE(RunStartupBeforeReset()) << dialogs.messageTexts().join("\n").toStdString();
        ASSERT_TRUE(RunStartupAfterReset()) << dialogs.messageTexts().join("\n").toStdString();
        EXPECT_EQ(before, usersFiles());
        EXPECT_EQ(listBefore, BytesOf(target)) << "nothing is written where the link points";
        EXPECT_TRUE(QFileInfo(dir.filePath(GetParam().linked)).isSymLink()) << "the link stays a link";
    }
    EXPECT_EQ(5, CountRows(main, "Vadid2020"));
}

INSTANTIATE_TEST_SUITE_P(Folders, LinkedWorkFileListTest,
                         ::testing::Values(UsersFolder{"WhereALinkedWorkFileListPoints", "WorkFiles.lst",
                                                       "WorkFiles.lst"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
