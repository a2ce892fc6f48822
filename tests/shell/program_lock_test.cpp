// One running copy: the lock refuses a second holder and survives a crash.
#include "shell/program_lock.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rz {
namespace {

TEST(ProgramLock, SecondCopyIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLockFileName);
    auto first = std::make_unique<ProgramLock>(path);
    ASSERT_TRUE(first->tryLock());
    ProgramLock second(path);
    EXPECT_FALSE(second.tryLock());
    EXPECT_TRUE(second.heldByAnotherCopy());
    first.reset();
    EXPECT_TRUE(second.tryLock());
}

TEST(ProgramLock, LockLeftByACrashedCopyIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLockFileName);
    // A process that has ended: its number names no running program.
    QProcess gone;
    gone.start("/bin/true");
    ASSERT_TRUE(gone.waitForFinished());
    const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(deadPid) + "\nredozozav\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    ProgramLock lock(path);
    EXPECT_TRUE(lock.tryLock());
}

TEST(ProgramLock, MessageIsTheFourLinesJoinedByCarriageReturnLineFeed)
{
    const QStringList lines = AlreadyRunningText().split("\r\n");
    ASSERT_EQ(4, lines.size());
    EXPECT_EQ(QString("Redozozav 2020 is already running(open) on this computer!"), lines[0]);
    EXPECT_TRUE(lines[2].endsWith("program.  "));
    EXPECT_EQ(QString("This second instance will now be closed down!"), lines[3]);
}

} // namespace
} // namespace rz
