// Writing a remembered import path or the work-file list with one step
// refused by the disk (strace's fault injection, in a program of its own):
// the old file stays whole, no work file is left, and the cause is named.
#include "support/injected_faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    QStringList hiddenFiles() const { return QDir(dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden); }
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

} // namespace
} // namespace rz::testing
