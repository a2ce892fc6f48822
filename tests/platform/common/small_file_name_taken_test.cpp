// What stands under a small file's name (or where its link leads) and is
// neither an ordinary file nor nothing: the write is refused with words
// that name it, and it stays as it was; a read opens it without waiting and
// reads nothing from it.
#include "platform/common/ordinary_file.h"
#include "platform/common/small_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace rz::testing {
namespace {

// Binds a Unix stream socket at path, which leaves a socket node under that name; closing the
// descriptor straight after does not remove the node, and the node is all the case needs.
bool MakeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The check is >= so at least one zeroed byte is left after the copied name, which keeps the
    // name terminated. A temporary path too long for sun_path fails SetUp instead of binding a
    // cut-short name.
    if (size_t(name.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Makes a symbolic link at `at` leading to `to`. The target need not exist, which the loop case
// and the link to nowhere rely on.
bool Link(const QString &to, const QString &at)
{
    return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
}

// One kind of taken name. `name` names the test instance and is what gtest prints. `told` must
// appear inside the refusal text. `make` builds the thing, and `read` is the outcome
// ReadOrdinaryFile must report for it.
struct TakenName {
    const char *name;
    const char *told; // what the refusal says stands there
    // Puts it at `path`; `other` is another folder.
    std::function<bool(const QString &path, const QString &other)> make;
    OrdinaryFileRead::Outcome read;
};

std::ostream &operator<<(std::ostream &os, const TakenName &t)
{
    return os << t.name;
}

// What a name stands for, to compare before and after.
QString Shape(const QString &path)
{
    // Uses lstat, not stat, so a link is described by itself and not by what it leads to. Mode,
    // inode and link target together change if the name is removed, re-created or re-pointed, so
    // equal strings before and after mean the write left the name as it was.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return "nothing";
    return QString("%1 %2 %3").arg(st.st_mode).arg(st.st_ino).arg(QFileInfo(path).symLinkTarget());
}

// Each case gets a fresh temporary folder holding program/ and other/. Links lead into other/, so
// anything a write made by following a link would show up there.
class SmallFileNameTaken : public ::testing::TestWithParam<TakenName> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("other"));
        path = dir.filePath("program/ViewAbout.txt");
        // A `make` that fails stops the case here, before either test runs.
        ASSERT_TRUE(GetParam().make(path, dir.filePath("other")));
    }
    QStringList namesIn(const char *folder) const
    {
        // QDir::System and QDir::Hidden are needed to list pipes, sockets, broken links and hidden
        // work files. Without them a leftover would go unseen.
        return QDir(dir.filePath(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QString path;
};

TEST_P(SmallFileNameTaken, IsRefusedByNameAndLeftAsItWas)
{
    const QString before = Shape(path);
    const QStringList program = namesIn("program"), other = namesIn("other");
    const int error = WriteSmallFile(path, "False\n");
    EXPECT_EQ(kSmallFileNameTaken, error);
    // Turns the returned code and path into words. The check asks for a fixed prefix plus the
    // case's fragment, e.g. "a socket".
    const QString why = SmallFileWriteFailure(error, path);
    EXPECT_TRUE(why.startsWith("it is not an ordinary file: it is ")) << why.toStdString();
    EXPECT_TRUE(why.contains(GetParam().told)) << why.toStdString();
    EXPECT_EQ(before, Shape(path));
    EXPECT_EQ(program, namesIn("program")) << "no work file is left";
    EXPECT_EQ(other, namesIn("other")) << "nothing is made where a link leads";
}

TEST_P(SmallFileNameTaken, IsReadWithoutWaitingAndNothingIsTakenFromIt)
{
    // Opening a named pipe for reading can block until a writer appears, so this test returns at
    // all only if the read does not wait.
    const OrdinaryFileRead read = ReadOrdinaryFile(path, 64);
    EXPECT_EQ(GetParam().read, read.outcome) << read.kind.toStdString() << " " << read.error;
    EXPECT_TRUE(read.bytes.isEmpty());
}

// Every case expects NotOrdinary from a read except LinkToNowhere, which expects Missing. The last
// lambda turns `name` into the instance's test name.
INSTANTIATE_TEST_SUITE_P(
    Names, SmallFileNameTaken,
    ::testing::Values(
        TakenName{"NamedPipe", "a named pipe",
                  [](const QString &path, const QString &) {
                      return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
                  },
                  OrdinaryFileRead::Outcome::NotOrdinary},
        TakenName{"Socket", "a socket", [](const QString &path, const QString &) { return MakeSocket(path); },
                  OrdinaryFileRead::Outcome::NotOrdinary},
        TakenName{"Folder", "a folder", [](const QString &path, const QString &) { return QDir().mkdir(path); },
                  OrdinaryFileRead::Outcome::NotOrdinary},
        TakenName{"LinkToADevice", "a symbolic link to /dev/null, which is a device",
                  [](const QString &path, const QString &) { return Link("/dev/null", path); },
                  OrdinaryFileRead::Outcome::NotOrdinary},
        TakenName{"LinkToAPipeInAnotherFolder", "which is a named pipe",
                  [](const QString &path, const QString &other) {
                      const QString pipe = other + "/pipe";
                      // The pipe lives in other/ and is reached only through the link, so the
                      // refusal has to describe what the link leads to.
                      return ::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0 && Link(pipe, path);
                  },
                  OrdinaryFileRead::Outcome::NotOrdinary},
        TakenName{"LinkLoop", "a loop of symbolic links",
                  [](const QString &path, const QString &other) {
                      // The first link is made while other/back does not exist yet. The second
                      // closes the loop: path leads to other/back and other/back leads back to
                      // path.
                      return Link(other + "/back", path) && Link(path, other + "/back");
                  },
                  OrdinaryFileRead::Outcome::NotOrdinary},
        TakenName{"LinkToNowhere", "which leads to no file",
                  [](const QString &path, const QString &other) { return Link(other + "/gone", path); },
                  OrdinaryFileRead::Outcome::Missing}),
    [](const auto &info) { return std::string(info.param.name); });

// An ordinary file, or nothing, is written as before; a link to an ordinary
// file stays a link and the file it points to takes the text.
TEST(SmallFileWrite, AnOrdinaryFileOrNothingIsWrittenAndALinkStays)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath("fresh.txt");
    // A name that holds nothing yet is written, and 0 means success.
    EXPECT_EQ(0, WriteSmallFile(fresh, "True\n"));
    EXPECT_EQ(QByteArray("True\n"), ReadOrdinaryFile(fresh, 64).bytes);
    const QString linked = dir.filePath("linked.txt");
    ASSERT_TRUE(Link(fresh, linked));
    EXPECT_EQ(0, WriteSmallFile(linked, "False\n"));
    // The link is still a link: the text went to the file it leads to.
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(QByteArray("False\n"), ReadOrdinaryFile(fresh, 64).bytes);
    EXPECT_EQ(QByteArray("False\n"), ReadOrdinaryFile(linked, 64).bytes);
    // With the third argument false the link is not followed, so the link itself is reported as
    // not ordinary.
    const OrdinaryFileRead notFollowed = ReadOrdinaryFile(linked, 64, false);
    EXPECT_EQ(OrdinaryFileRead::Outcome::NotOrdinary, notFollowed.outcome);
    EXPECT_TRUE(notFollowed.kind.startsWith("a symbolic link to")) << notFollowed.kind.toStdString();
}

} // namespace
} // namespace rz::testing
