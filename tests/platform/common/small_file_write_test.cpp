// Writing a remembered import path or the work-file list with one step
// refused by the disk (strace's fault injection, in a program of its own):
// the old file stays whole, no work file is left, and the cause is named.
#include "platform/common/small_file.h"
#include "support/injected_faults.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace rz::testing {
namespace {

using test::CallsLogged;
using test::FirstCallHolding;
using test::HelperRun;
using test::RunHelper;
using test::Strace;
using test::StraceMissing;

QByteArray BytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct SmallFileFault {
    const char *name;
    const char *call;
    const char *error;
    const char *part; // what the call's logged line holds (for the path file)
    const char *why;  // what the failure is told as
};

std::ostream &operator<<(std::ostream &os, const SmallFileFault &f)
{
    return os << f.name;
}

class SmallFileWriteRefused : public ::testing::TestWithParam<SmallFileFault> {
protected:
    QTemporaryDir dir;
    // The run with the first call holding `part` refused, `file` holding
    // `old` before it.
    HelperRun refused(const QStringList &args, const QString &part, const QString &file, const QByteArray &old)
    {
        writeFile(file, old);
        const int n = FirstCallHolding(CallsLogged({}, GetParam().call, args), part);
        EXPECT_GT(n, 0) << "no " << GetParam().call << " call holds " << part.toStdString();
        writeFile(file, old);
        QTemporaryDir logs;
        return RunHelper(args, Strace({}, GetParam().call, logs.filePath("log"), GetParam().error, std::max(n, 1)));
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // In one order whatever the locale.
    QStringList hiddenFiles() const
    {
        QStringList names = QDir(dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden);
        names.sort(Qt::CaseSensitive);
        return names;
    }
};

TEST_P(SmallFileWriteRefused, TheRememberedPathKeepsTheOldOneAndSaysWhy)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QString file = dir.filePath("ZN2019Path.Dll");
    const QByteArray old = "\"/data/Old Year/ZNVadid2019.Mdb\"\r\n";
    const HelperRun run = refused({"pathfile", file, "/data/New Year/ZNVadid2019.Mdb"}, GetParam().part, file, old);
    EXPECT_EQ(1, run.outcome);
    EXPECT_EQ(QStringList{GetParam().why}, run.told);
    EXPECT_EQ(old, BytesOf(file));
    EXPECT_EQ(QStringList{}, hiddenFiles());
    // Without the fault the path is stored.
    ASSERT_EQ(0, RunHelper({"pathfile", file, "/data/New Year/ZNVadid2019.Mdb"}).outcome);
    EXPECT_EQ(QByteArray("\"/data/New Year/ZNVadid2019.Mdb\"\r\n"), BytesOf(file));
}

TEST_P(SmallFileWriteRefused, TheWorkFileListKeepsWhatItNoted)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QString list = dir.filePath("WorkFiles.lst");
    const QByteArray old = "/media/backup/ZNVadid2020.Mdb\n";
    // Its text is written whole, not quoted.
    refused({"worklist", dir.path(), "/media/other/Export.pdf"},
            QString(GetParam().call) == "write" ? "\"/media/backup" : GetParam().part, list, old);
    EXPECT_EQ(old, BytesOf(list));
    EXPECT_EQ(QStringList{}, hiddenFiles());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SmallFileWriteRefused,
    ::testing::Values(SmallFileFault{"OpenWithoutInodes", "openat", "ENOSPC", "O_CREAT", "the disk is full"},
                      SmallFileFault{"WriteOnAFullDisk", "write", "ENOSPC", "\\\"/", "the disk is full"},
                      SmallFileFault{"WriteRefused", "write", "EIO", "\\\"/", "the disk could not be written"},
                      SmallFileFault{"SyncRefused", "fsync", "EIO", "fsync(", "the disk could not be written"},
                      SmallFileFault{"RenameRefused", "rename", "EIO", "rename(", "the disk could not be written"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- a write killed midway: its work file is cleared at the next start ----

class SmallFileWriteKilled : public SmallFileWriteRefused {
};

TEST_P(SmallFileWriteKilled, LeavesTheOldFileAndAWorkFileTheNextStartClears)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const QString file = dir.filePath("ZN2019Path.Dll");
    const QByteArray old = "\"/data/Old Year/ZNVadid2019.Mdb\"\r\n";
    const QStringList args{"pathfile", file, "/data/New Year/ZNVadid2019.Mdb"};
    writeFile(file, old);
    const int n = FirstCallHolding(CallsLogged({}, GetParam().call, args), GetParam().part);
    ASSERT_GT(n, 0);
    writeFile(file, old);
    // What is not this write's work file stays: a database, whatever its
    // name, a link, and a file of another name.
    const QString database = dir.filePath(".ZNVadid2020.Mdb.k2");
    writeFile(database, QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
    ASSERT_TRUE(QFile::link(file, dir.filePath(".ZN2019Path.Dll.link1")));
    writeFile(dir.filePath(".ZN2019Path.Dll.kept-by-hand"), "mine");
    // A hidden file of the user's in the shape of a work file, with no file
    // of its name beside it.
    writeFile(dir.filePath(".notes.bak"), "the user's");
    // The same with the file of its name beside it: a backup of the user's,
    // an editor's swap file holding unsaved edits, an older copy; and one of
    // the shape an older version of the program gave its work files, which
    // may as well be the user's.
    for (const char *name : {"report.txt", "todo", "cv.odt", "notes.md"}) writeFile(dir.filePath(name), "kept");
    writeFile(dir.filePath(".report.txt.swp"), "unsaved edits");
    writeFile(dir.filePath(".todo.old"), "older list");
    writeFile(dir.filePath(".cv.odt.1"), "older cv");
    writeFile(dir.filePath(".notes.md.bak"), "the user's");
    writeFile(dir.filePath(".ZN2019Path.Dll.k2x9a"), "\"/an/older/path\"\r\n");
    // Even under the program's own mark: a database, a link, and a file
    // larger than any small file.
    writeFile(dir.filePath(".ZNVadid2020.Mdb.redozozav-part-Db1234"),
              QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
    ASSERT_TRUE(QFile::link(file, dir.filePath(".ZN2019Path.Dll.redozozav-part-Link12")));
    writeFile(dir.filePath(".big.redozozav-part-Big123"), QByteArray(kSmallFileMostBytes + 1, 'b'));
    QStringList others{".ZN2019Path.Dll.kept-by-hand", ".ZN2019Path.Dll.link1", ".ZNVadid2020.Mdb.k2",
                       ".notes.bak", ".report.txt.swp", ".todo.old", ".cv.odt.1", ".notes.md.bak",
                       ".ZN2019Path.Dll.k2x9a", ".ZNVadid2020.Mdb.redozozav-part-Db1234",
                       ".ZN2019Path.Dll.redozozav-part-Link12", ".big.redozozav-part-Big123"};
    others.sort(Qt::CaseSensitive);

    QTemporaryDir logs;
    QStringList strace{"strace", "-f", "-qq", "-o", logs.filePath("log"), "-e", QString("trace=") + GetParam().call,
                       "-e", QString("inject=%1:signal=KILL:when=%2").arg(GetParam().call).arg(n)};
    const HelperRun run = RunHelper(args, strace);
    EXPECT_EQ(-1, run.outcome) << "killed";
    EXPECT_EQ(old, BytesOf(file));
    const QStringList left = hiddenFiles();
    EXPECT_EQ(others.size() + 1, left.size()) << left.join(", ").toStdString();
    // The killed write's own work file bears the mark.
    for (const QString &name : left)
        if (!others.contains(name)) {
            EXPECT_TRUE(name.startsWith(".ZN2019Path.Dll.redozozav-part-")) << name.toStdString();
        }

    ClearUnfinishedSmallFileWrites(dir.path());
    EXPECT_EQ(others, hiddenFiles());
    EXPECT_EQ(old, BytesOf(file));
    ASSERT_EQ(0, RunHelper(args).outcome);
    EXPECT_EQ(QByteArray("\"/data/New Year/ZNVadid2019.Mdb\"\r\n"), BytesOf(file));
}

INSTANTIATE_TEST_SUITE_P(Steps, SmallFileWriteKilled,
                         ::testing::Values(SmallFileFault{"AtTheWrite", "write", "", "\\\"/", ""},
                                           SmallFileFault{"AtTheSync", "fsync", "", "fsync(", ""},
                                           SmallFileFault{"AtTheRename", "rename", "", "rename(", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- a small file shared by a group, rewritten by another member ----

constexpr uid_t kOwner = 1234;
constexpr uid_t kOtherMember = 1235;
constexpr gid_t kGroup = 2345;
constexpr gid_t kForeignGroup = 2346;

struct SharedSmallFile {
    const char *name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool written;
    const char *why; // when not written
};

std::ostream &operator<<(std::ostream &os, const SharedSmallFile &f)
{
    return os << f.name;
}

class SmallFileOfAGroup : public ::testing::TestWithParam<SharedSmallFile> {
protected:
    QTemporaryDir dir;
};

TEST_P(SmallFileOfAGroup, KeepsItsGroupAndModeOrIsLeftAsItWas)
{
    if (::geteuid() != 0) GTEST_SKIP() << "two users can be played only by root";
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "setpriv is not installed";
    const SharedSmallFile c = GetParam();
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(0, ::chown(folder.constData(), 0, kGroup));
    ASSERT_EQ(0, ::chmod(folder.constData(), 02775));
    const QString file = dir.filePath("ZN2019Path.Dll");
    const QByteArray old = "\"/data/Old Year/ZNVadid2019.Mdb\"\r\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const QByteArray name = QFile::encodeName(file);
    ASSERT_EQ(0, ::chown(name.constData(), c.owner, c.group));
    ASSERT_EQ(0, ::chmod(name.constData(), c.mode));

    const HelperRun run = RunHelper({"pathfile", file, "/data/New Year/ZNVadid2019.Mdb"},
                                    {"setpriv", QString("--reuid=%1").arg(kOtherMember),
                                     QString("--regid=%1").arg(kOtherMember), QString("--groups=%1").arg(kGroup), "--"});
    struct stat st {};
    ASSERT_EQ(0, ::stat(name.constData(), &st));
    EXPECT_EQ(c.mode, st.st_mode & 07777);
    EXPECT_EQ(c.group, st.st_gid) << "the group keeps the file";
    EXPECT_EQ(QStringList{}, QDir(dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden));
    if (c.written) {
        EXPECT_EQ(0, run.outcome) << run.said().toStdString();
        EXPECT_EQ(QByteArray("\"/data/New Year/ZNVadid2019.Mdb\"\r\n"), BytesOf(file));
    } else {
        EXPECT_EQ(1, run.outcome);
        EXPECT_EQ(QStringList{c.why}, run.told);
        EXPECT_EQ(old, BytesOf(file));
        EXPECT_EQ(c.owner, st.st_uid);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SmallFileOfAGroup,
    ::testing::Values(
        SharedSmallFile{"AnotherMembersFile", kOwner, kGroup, 0660, true, ""},
        SharedSmallFile{"AnotherMembersFileReadByAll", kOwner, kGroup, 0664, true, ""},
        SharedSmallFile{"OwnFileOfTheGroup", kOtherMember, kGroup, 0640, true, ""},
        SharedSmallFile{"OwnFileOfAGroupTheUserIsNotIn", kOtherMember, kForeignGroup, 0660, false,
                        "the file is shared by a group you do not belong to, which would lose it"},
        SharedSmallFile{"AnotherMembersFileReadOnlyForTheGroup", kOwner, kGroup, 0640, false,
                        "the file or its folder is read-only for you"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
