// A file start-up keeps under a name of its own on another disk (a rename
// refused with EXDEV, by strace's fault injection) is copied, holes kept,
// and the copy and its folder are on the disk before the file it copies
// goes; any step refused or killed leaves the file where it was, whole.
#include "shell_test_support.h"
#include "support/injected_faults.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace rz::testing {
namespace {

using test::HelperRun;
using test::RunHelper;
using test::StraceMissing;

struct MoveFault {
    const char *name;
    const char *inject; // a second fault beside the rename's EXDEV; empty: none
    bool moved;
    bool copyLeft; // a complete copy stays under the new name too (killed after it was synced)
};

std::ostream &operator<<(std::ostream &os, const MoveFault &f)
{
    return os << f.name;
}

class KeptFileMovedToAnotherDisk : public ::testing::TestWithParam<MoveFault> {
protected:
    QTemporaryDir dir;
};

TEST_P(KeptFileMovedToAnotherDisk, IsSyncedBeforeTheOldGoesOrLeftWhereItWas)
{
    if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
    const MoveFault c = GetParam();
    ASSERT_TRUE(QDir(dir.path()).mkdir("live"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
    const QString from = dir.filePath("live/NEWZNVadid2020.Mdb");
    const QString to = dir.filePath("program/ZNVadid2020 work file kept 20200301 101500.Mdb");
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, 'r'));
        ASSERT_TRUE(f.seek(64 << 20));
        f.write(QByteArray(4096, 's'));
    }
    ASSERT_EQ(0, ::chmod(QFile::encodeName(from).constData(), 0640));
    const QByteArray bytes = BytesOf(from);

    QTemporaryDir logs;
    const QString log = logs.filePath("log");
    // Every call of these kinds (the copy has no name to trace it by).
    QStringList strace{"strace", "-f", "-qq", "-y", "-o", log};
    strace << "-e" << "trace=rename,fsync,unlink,copy_file_range,linkat" << "-e" << "inject=rename:error=EXDEV";
    if (*c.inject) strace << "-e" << QString("inject=%1").arg(c.inject);
    const HelperRun run = RunHelper({"move", from, to}, strace);

    if (c.moved) {
        EXPECT_EQ(0, run.outcome) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(from));
        EXPECT_EQ(bytes, BytesOf(to));
        struct stat st {};
        ASSERT_EQ(0, ::stat(QFile::encodeName(to).constData(), &st));
        EXPECT_EQ(0640u, st.st_mode & 07777);
        EXPECT_LT(qint64(st.st_blocks) * 512, 1 << 20) << "the holes are kept";
        // The copy and its folder were synced before the old file went.
        QFile logged(log);
        ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
        const QStringList calls = QString::fromLocal8Bit(logged.readAll()).split('\n');
        auto first = [&](const QString &pattern) {
            const QRegularExpression re(pattern);
            for (int i = 0; i < calls.size(); ++i)
                if (re.match(calls[i]).hasMatch()) return i;
            return -1;
        };
        const int removed = first("unlink\\(\"" + QRegularExpression::escape(from) + "\"\\)\\s+= 0");
        ASSERT_GE(removed, 0) << calls.join("\n").toStdString();
        const QString program = QRegularExpression::escape(dir.filePath("program"));
        // The copy, under no name yet or under its own.
        const int copySynced = first("fsync\\(\\d+<" + program + "/[^>]*>(\\(deleted\\))?\\)\\s+= 0");
        const int named = first("linkat\\(.*\"" + QRegularExpression::escape(to) + "\".*\\s+= 0");
        const int folderSynced = first("fsync\\(\\d+<" + program + ">\\)\\s+= 0");
        EXPECT_GE(copySynced, 0) << calls.join("\n").toStdString();
        EXPECT_GE(folderSynced, 0) << calls.join("\n").toStdString();
        if (named >= 0) {
            EXPECT_LT(copySynced, named) << "named only once synced";
        }
        EXPECT_LT(copySynced, removed);
        EXPECT_LT(folderSynced, removed);
    } else {
        EXPECT_NE(0, run.outcome);
        EXPECT_EQ(bytes, BytesOf(from)) << "the file stays where it was, whole";
        if (c.copyLeft)
            EXPECT_EQ(bytes, BytesOf(to)) << "killed after the copy was synced: it is whole";
        else
            EXPECT_FALSE(QFile::exists(to)) << "the new name stays free";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KeptFileMovedToAnotherDisk,
    ::testing::Values(MoveFault{"Moved", "", true, false},
                      MoveFault{"CopyOnAFullDisk", "copy_file_range:error=ENOSPC", false, false},
                      MoveFault{"CopyRefused", "copy_file_range:error=EIO", false, false},
                      MoveFault{"SyncOfTheCopyRefused", "fsync:error=EIO:when=1", false, false},
                      MoveFault{"NamingRefused", "linkat:error=EIO:when=1", false, false},
                      MoveFault{"SyncOfTheFolderRefused", "fsync:error=EIO:when=3", false, false},
                      MoveFault{"KilledAtTheSyncOfTheCopy", "fsync:signal=KILL:when=1", false, false},
                      MoveFault{"RemovalOfTheOldRefused", "unlink:error=EACCES:when=1", false, false},
                      MoveFault{"KilledAtTheCopy", "copy_file_range:signal=KILL:when=1", false, false},
                      MoveFault{"KilledAtTheRemovalOfTheOld", "unlink:signal=KILL:when=1", false, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
