// The start's test that the program's folder can be written to, with the
// disk refusing its one file (strace's fault injection): each refusal is
// told by its own cause, and only a refused permission as a folder that
// cannot be written to.
#include "support/injected_faults.h"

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

struct ProbeFault {
    const char *name;
    const char *error;
    const char *told;    // what the message holds
    const char *notTold; // and what it must not hold
};

std::ostream &operator<<(std::ostream &os, const ProbeFault &f)
{
    return os << f.name;
}

class ProgramFolderProbeRefused : public ::testing::TestWithParam<ProbeFault> {
};

TEST_P(ProgramFolderProbeRefused, NamesTheRealCause)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    QTemporaryDir dir;
    const QStringList args{"probe", dir.path()};
    ASSERT_EQ(0, RunHelper(args).outcome) << "without a fault the folder can be written to";
    const int n = FirstCallHolding(CallsLogged({}, "openat", args), "write-test-");
    ASSERT_GT(n, 0);
    QTemporaryDir logs;
    const HelperRun run = RunHelper(args, Strace({}, "openat", logs.filePath("log"), GetParam().error, n));
    EXPECT_EQ(1, run.outcome);
    ASSERT_EQ(1, run.told.size()) << run.said().toStdString();
    EXPECT_TRUE(run.said().contains(GetParam().told)) << run.said().toStdString();
    EXPECT_FALSE(run.said().contains(GetParam().notTold)) << run.said().toStdString();
    EXPECT_TRUE(run.said().contains(dir.path())) << run.said().toStdString();
    EXPECT_EQ(QStringList{}, QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ProgramFolderProbeRefused,
    ::testing::Values(
        ProbeFault{"ReadOrWriteError", "EIO", "the disk could not be read or written", "cannot be written to"},
        ProbeFault{"FullDisk", "ENOSPC", "is full", "cannot be written to"},
        ProbeFault{"NoPermission", "EACCES", "cannot be written to", "disk"},
        ProbeFault{"ReadOnlyFileSystem", "EROFS", "cannot be written to", "disk could not"},
        ProbeFault{"TooManyFilesOpen", "EMFILE", "could not be used: too many open files", "cannot be written to"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
