// The lock under a refused or killed call (strace's fault injection) at
// every step it takes, with a lock file left by a copy that ended, or a
// second name of the database under the lock's name: the database keeps
// every byte, a lock left behind is never written into, a refused step is
// told with its cause, and the next start takes the lock (or refuses the
// second name again), never failing on what a killed start left.
#include "shell/program_lock.h"
#include "support/injected_faults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {
namespace {

using test::DiskFaultStep;
using test::StraceMissing;

// What a copy's lock step said, and how it ended: 0 locked, 1 refused, -1
// killed, 2 hung. Its stdin is closed at once, so a lock taken is let go.
struct LockRun {
    int outcome = 2;
    QString said;
};

LockRun TakeLock(const QString &main, const QStringList &strace = {})
{
    QProcess child;
    QStringList arguments{"lock", main};
    QString program = DiskFaultStep();
    if (!strace.isEmpty()) {
        arguments = strace.mid(1) + QStringList{program} + arguments;
        program = strace.first();
    }
    child.start(program, arguments);
    child.closeWriteChannel();
    LockRun run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.said = QString::fromLocal8Bit(child.readAllStandardOutput()).section("\n\f\n", 0, 0);
    run.outcome = child.exitStatus() == QProcess::CrashExit || child.exitCode() > 128 ? -1 : child.exitCode();
    return run;
}

QByteArray BytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class Left { LockOfACopyThatEnded, SecondNameOfTheDatabase };

struct LockFault {
    const char *name;
    Left left;
    const char *fault; // "KILL", or an errno strace injects
};

std::ostream &operator<<(std::ostream &os, const LockFault &f)
{
    return os << f.name;
}

class LockFaultTest : public ::testing::TestWithParam<LockFault> {
protected:
    void SetUp() override
    {
        if (StraceMissing()) GTEST_SKIP() << "strace is not installed";
        ASSERT_TRUE(dir.isValid());
        main = dir.filePath("ZNVadid2020.Mdb");
        lock = dir.filePath(kLockFileName);
    }
    void lay()
    {
        QFile::remove(lock);
        QFile database(main);
        ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.write(databaseBytes);
        database.close();
        if (GetParam().left == Left::SecondNameOfTheDatabase) {
            ASSERT_EQ(0, ::link(QFile::encodeName(main).constData(), QFile::encodeName(lock).constData()));
        } else {
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(leftLock);
        }
        // Held open: whatever becomes of its name, what it holds is seen.
        left = std::make_unique<QFile>(lock);
        ASSERT_TRUE(left->open(QIODevice::ReadOnly));
    }
    void expectAsExpectedAfter(const std::string &when)
    {
        EXPECT_EQ(databaseBytes, BytesOf(main)) << when;
        const LockRun next = TakeLock(main);
        if (GetParam().left == Left::SecondNameOfTheDatabase) {
            EXPECT_EQ(1, next.outcome) << when;
            EXPECT_TRUE(next.said.contains("more name")) << when << ": " << next.said.toStdString();
        } else {
            EXPECT_EQ(0, next.outcome) << when << ": " << next.said.toStdString();
            EXPECT_EQ(QString("locked"), next.said) << when;
        }
        EXPECT_EQ(databaseBytes, BytesOf(main)) << when;
    }

    QTemporaryDir dir;
    QString main, lock;
    std::unique_ptr<QFile> left;
    const QByteArray databaseBytes = QByteArray("SQLite format 3\0", 16) + QByteArray("fourteen bytes");
    const QByteArray leftLock = "999999\nredozozav\nanother computer\n";
};

TEST_P(LockFaultTest, KeepsTheDatabaseWholeAndTheNextStartFindsItsWay)
{
    const QString calls = "openat,flock,fstat,unlink,pwrite64,read,pread64";
    int completed = 0;
    for (const QString &call : calls.split(',')) {
        for (int n = 1; n <= 6; ++n) {
            const std::string when = call.toStdString() + " #" + std::to_string(n) + " " + GetParam().fault;
            ASSERT_NO_FATAL_FAILURE(lay());
            const QString inject = QString(GetParam().fault) == "KILL"
                                       ? QString("inject=%1:signal=KILL:when=%2").arg(call).arg(n)
                                       : QString("inject=%1:error=%2:when=%3").arg(call, GetParam().fault).arg(n);
            const LockRun run = TakeLock(main, {"strace", "-f", "-qq", "-o", "/dev/null", "-P", lock, "-e",
                                                "trace=" + call, "-e", inject});
            ASSERT_NE(2, run.outcome) << when;
            if (run.outcome == 1 && GetParam().left == Left::LockOfACopyThatEnded) {
                // Told with the cause the disk gave.
                EXPECT_TRUE(run.said.contains(QString(GetParam().fault) == "EIO" ? "the disk could not be read or "
                                                                                   "written"
                                                                                 : "No space left on device") ||
                            run.said.contains("is full"))
                    << when << ": " << run.said.toStdString();
            }
            if (run.outcome == 0) ++completed;
            // The file left under the lock's name is only read, whatever
            // became of its name.
            ASSERT_TRUE(left->seek(0));
            EXPECT_EQ(GetParam().left == Left::LockOfACopyThatEnded ? leftLock : databaseBytes, left->readAll())
                << when;
            left.reset();
            expectAsExpectedAfter(when);
            if (HasFailure()) return;
        }
    }
    if (GetParam().left == Left::LockOfACopyThatEnded) {
        EXPECT_GT(completed, 0) << "no step was passed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LockFaultTest,
    ::testing::Values(LockFault{"LockLeftKilled", Left::LockOfACopyThatEnded, "KILL"},
                      LockFault{"LockLeftRefusedByTheDisk", Left::LockOfACopyThatEnded, "EIO"},
                      LockFault{"LockLeftOnAFullDisk", Left::LockOfACopyThatEnded, "ENOSPC"},
                      LockFault{"SecondNameKilled", Left::SecondNameOfTheDatabase, "KILL"},
                      LockFault{"SecondNameRefusedByTheDisk", Left::SecondNameOfTheDatabase, "EIO"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz
