// What a name stands for, as the program judges it before it opens a file:
// every kind of name, and the low steps that read a file given a named
// pipe, each returning at once rather than waiting for a writer.
#include "platform/common/file_copy.h"
#include "platform/common/ordinary_file.h"
#include "platform/db/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace rz {
namespace {

struct NameKind {
    const char *name;
    // Makes it at `path` in `dir`; false when it could not be made.
    std::function<bool(const QString &path, QTemporaryDir &dir)> make;
    const char *fileKind; // OddFileKind: what the file is, links followed
    const char *nameKind; // OddNameKind: what the name itself is (its start)
};

std::ostream &operator<<(std::ostream &out, const NameKind &k)
{
    return out << k.name;
}

bool makeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("text") == 4;
}

bool makePipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

class NameKindTest : public ::testing::TestWithParam<NameKind> {};

TEST_P(NameKindTest, IsToldInTheUsersWords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("name");
    ASSERT_TRUE(GetParam().make(path, dir));
    EXPECT_EQ(QString(GetParam().fileKind), OddFileKind(path));
    if (*GetParam().nameKind) {
        EXPECT_TRUE(OddNameKind(path).startsWith(GetParam().nameKind)) << OddNameKind(path).toStdString();
    } else {
        EXPECT_EQ(QString(), OddNameKind(path));
    }
    const QString told = NotOrdinaryFileText(path);
    if (*GetParam().fileKind) {
        EXPECT_TRUE(told.startsWith("The file " + QDir::toNativeSeparators(path) + " is not an ordinary file: it is " +
                                    GetParam().fileKind + "."))
            << told.toStdString();
    } else {
        EXPECT_EQ(QString(), told);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NameKindTest,
    ::testing::Values(
        NameKind{"Missing", [](const QString &, QTemporaryDir &) { return true; }, "", ""},
        NameKind{"OrdinaryFile", [](const QString &p, QTemporaryDir &) { return makeFile(p); }, "", ""},
        NameKind{"NamedPipe", [](const QString &p, QTemporaryDir &) { return makePipe(p); }, "a named pipe",
                 "a named pipe"},
        NameKind{"Folder", [](const QString &p, QTemporaryDir &) { return QDir().mkdir(p); }, "a folder", "a folder"},
        NameKind{"Socket", [](const QString &p, QTemporaryDir &) { return makeSocket(p); }, "a socket", "a socket"},
        NameKind{"Device", [](const QString &p, QTemporaryDir &) { return QFile::link("/dev/null", p); }, "a device",
                 "a symbolic link to /dev/null"},
        // A link is judged by what it points to where the program reads
        // (a database given as a link is a supported setup), by itself where
        // the program writes its own files.
        NameKind{"LinkToAFile",
                 [](const QString &p, QTemporaryDir &d) {
                     return makeFile(d.filePath("target")) && QFile::link(d.filePath("target"), p);
                 },
                 "", "a symbolic link to "},
        NameKind{"LinkToAPipe",
                 [](const QString &p, QTemporaryDir &d) {
                     return makePipe(d.filePath("target")) && QFile::link(d.filePath("target"), p);
                 },
                 "a named pipe", "a symbolic link to "},
        NameKind{"LinkToNowhere",
                 [](const QString &p, QTemporaryDir &d) { return QFile::link(d.filePath("nothing"), p); }, "",
                 "a symbolic link to "}),
    [](const auto &info) { return std::string(info.param.name); });

// Runs `step` on the pipe; true when it returned within a few seconds. A
// step still waiting then is let go by a writer that opens and closes the
// pipe, so a test of a step that waits fails rather than hangs.
bool ReturnsAtOnce(const QString &pipe, const std::function<void()> &step)
{
    std::packaged_task<void()> task(step);
    std::future<void> done = task.get_future();
    std::thread running(std::move(task));
    const bool prompt = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    running.join();
    return prompt;
}

struct PipeReader {
    const char *name;
    std::function<void(const QString &pipe, const QString &elsewhere)> read;
};

std::ostream &operator<<(std::ostream &out, const PipeReader &r)
{
    return out << r.name;
}

class PipeReaderTest : public ::testing::TestWithParam<PipeReader> {};

TEST_P(PipeReaderTest, ReturnsAtOnceWithoutTakingIt)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("ZNVadid2020.bak");
    ASSERT_TRUE(makePipe(pipe));
    ASSERT_TRUE(makeFile(dir.filePath("other")));
    EXPECT_TRUE(ReturnsAtOnce(pipe, [&] { GetParam().read(pipe, dir.path()); }));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PipeReaderTest,
    ::testing::Values(PipeReader{"CopiedKeepingHoles",
                                 [](const QString &pipe, const QString &dir) {
                                     EXPECT_EQ(EINVAL, CopyFileKeepingHoles(pipe, dir + "/copy"));
                                     EXPECT_FALSE(QFile::exists(dir + "/copy"));
                                 }},
                      PipeReader{"CopiedSyncedWhole",
                                 [](const QString &pipe, const QString &dir) {
                                     EXPECT_EQ(EINVAL, CopyFileSyncedWhole(pipe, dir + "/copy"));
                                     EXPECT_FALSE(QFile::exists(dir + "/copy"));
                                 }},
                      PipeReader{"ComparedByteForByte",
                                 [](const QString &pipe, const QString &dir) {
                                     EXPECT_FALSE(SameBytes(pipe, dir + "/other"));
                                 }},
                      PipeReader{"ReadWhole",
                                 [](const QString &pipe, const QString &) {
                                     QString why;
                                     EXPECT_EQ(db::FileBytes::Unread, db::ReadFileWhole(pipe, &why));
                                     EXPECT_EQ(QString("it is not an ordinary file"), why);
                                 }},
                      PipeReader{"HeaderLookedAt",
                                 [](const QString &pipe, const QString &) { EXPECT_FALSE(db::HasSqliteHeader(pipe)); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz
