// One running copy: the lock refuses a second holder and survives a crash.
#include "shell/program_lock.h"
#include "support/full_disk.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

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

// Two program folders whose databases are links to one file: the second
// copy is refused by the lock beside that file, and named why.
TEST(ProgramLock, TwoFoldersLinkingOneDatabaseExcludeEachOther)
{
    QTemporaryDir dir;
    for (const char *folder : {"a", "b", "shared"}) ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
    const QString database = dir.filePath("shared/ZNVadid2020.Mdb");
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const char *folder : {"a", "b"})
        ASSERT_TRUE(QFile::link(database, dir.filePath(QString(folder) + "/ZNVadid2020.Mdb")));

    auto first = std::make_unique<ProgramLocks>(dir.filePath("a/ZNVadid2020.Mdb"), dir.filePath("a/" + QString(kLockFileName)));
    ASSERT_TRUE(first->tryLock()) << first->failureText().toStdString();
    ProgramLocks second(dir.filePath("b/ZNVadid2020.Mdb"), dir.filePath("b/" + QString(kLockFileName)));
    EXPECT_FALSE(second.tryLock());
    EXPECT_TRUE(second.heldByAnotherCopy());
    EXPECT_TRUE(second.heldText().contains(QDir::toNativeSeparators(database))) << second.heldText().toStdString();
    first.reset();
    EXPECT_TRUE(second.tryLock()) << second.failureText().toStdString();
}

// A database in the program's own folder, or a link within it, takes the
// program's lock alone; a link to a folder that may not be written to does
// not keep the program from starting.
TEST(ProgramLock, ADatabaseInItsOwnFolderOrAReadOnlyOneNeedsNoSecondLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
    const QString main = dir.filePath("program/ZNVadid2020.Mdb");
    QFile file(dir.filePath("program/real.Mdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(file.fileName(), main));
    EXPECT_EQ(QString(), LockBesideLinkedDatabase(main));
    ProgramLocks own(main, dir.filePath("program/" + QString(kLockFileName)));
    EXPECT_TRUE(own.tryLock()) << own.failureText().toStdString();

    test::SmallFileSystem disk("64k");
    if (!disk.mounted()) GTEST_SKIP() << "a read-only file system of its own can be mounted only by root";
    QFile shared(disk.file("ZNVadid2020.Mdb"));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.close();
    ASSERT_TRUE(disk.makeReadOnly());
    ASSERT_TRUE(QDir(dir.path()).mkdir("other"));
    ASSERT_TRUE(QFile::link(shared.fileName(), dir.filePath("other/ZNVadid2020.Mdb")));
    ProgramLocks readOnly(dir.filePath("other/ZNVadid2020.Mdb"), dir.filePath("other/" + QString(kLockFileName)));
    EXPECT_TRUE(readOnly.tryLock()) << readOnly.failureText().toStdString();
}

TEST(ProgramLock, AFullDiskIsToldAsAFullDisk)
{
    test::SmallFileSystem disk("64k");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own can be mounted only by root";
    disk.fill();
    ProgramLock lock(disk.file(kLockFileName));
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.heldByAnotherCopy());
    EXPECT_TRUE(lock.diskFull());
    EXPECT_TRUE(lock.failureText().contains("disk that holds Redozozav 2020's folder is full"))
        << lock.failureText().toStdString();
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
        // Longer than what this copy writes: none of it may be left behind.
        f.write(QByteArray::number(deadPid) + "\nredozozav\n" + QSysInfo::machineHostName().toUtf8() + "\n"
                + QByteArray(200, 'x') + "\n");
    }
    ProgramLock lock(path);
    EXPECT_TRUE(lock.tryLock());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::number(QCoreApplication::applicationPid()) + "\n" + QCoreApplication::applicationName().toUtf8()
                  + "\n" + QSysInfo::machineHostName().toUtf8() + "\n",
              f.readAll())
        << "the file names this copy, and nothing of the crashed one is left";
}

// Another process holding the file's lock, then killed: the file stays
// behind, but the system lets go of the lock with the process.
TEST(ProgramLock, AnotherProcessHoldingItRefusesTheLockUntilItIsKilled)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLockFileName);
    QProcess holder;
    // -o: the lock stays with the flock process, not with the command it runs.
    holder.start("flock", {"-o", path, "-c", "echo held; sleep 10"});
    ASSERT_TRUE(holder.waitForReadyRead(10000)) << "the flock tool must be installed";
    ASSERT_EQ(QByteArray("held\n"), holder.readAllStandardOutput());

    ProgramLock lock(path);
    EXPECT_FALSE(lock.tryLock());
    EXPECT_TRUE(lock.heldByAnotherCopy());

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(lock.tryLock());
    EXPECT_TRUE(lock.isLocked());
}

TEST(ProgramLock, TheFileGoesWhenTheLockIsLetGo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLockFileName);
    {
        ProgramLock lock(path);
        ASSERT_TRUE(lock.tryLock());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QByteArray::number(QCoreApplication::applicationPid()), f.readLine().trimmed())
            << "the file names the holding process";
    }
    EXPECT_FALSE(QFile::exists(path));
}

// What stands under a lock's name is not an ordinary file: the start is
// refused with a message that names it and says what it is; nothing is
// written through it, made where it points, or waited on, and it stays.
struct OddLockName {
    const char *name;
    const char *kind; // as the message says it
    // Puts it at `lock`; `mine` is a file of the user's elsewhere.
    std::function<bool(const QString &lock, const QString &mine)> make;
};

std::ostream &operator<<(std::ostream &out, const OddLockName &c)
{
    return out << c.name;
}

class OddLockNameTest : public ::testing::TestWithParam<std::tuple<OddLockName, bool>> {};

TEST_P(OddLockNameTest, RefusesTheStartAndLeavesWhatItPointsTo)
{
    const auto &[c, besideLinkedDatabase] = GetParam();
    QTemporaryDir dir;
    for (const char *folder : {"program", "shared", "home"}) ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
    const QString mine = dir.filePath("home/notes.txt");
    QFile notes(mine);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("the user's own notes\n");
    notes.close();
    QString main = dir.filePath("program/ZNVadid2020.Mdb");
    QFile database(besideLinkedDatabase ? dir.filePath("shared/ZNVadid2020.Mdb") : main);
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    if (besideLinkedDatabase) {
        ASSERT_TRUE(QFile::link(database.fileName(), main));
    }
    const QString lock = dir.filePath(QString(besideLinkedDatabase ? "shared/" : "program/") + kLockFileName);
    ASSERT_TRUE(c.make(lock, mine));
    const QFileInfo before(lock);

    ProgramLocks locks(main, dir.filePath("program/" + QString(kLockFileName)));
    EXPECT_FALSE(locks.tryLock());
    EXPECT_FALSE(locks.heldByAnotherCopy());
    const QString told = locks.failureText();
    EXPECT_TRUE(told.contains("The lock file " + QDir::toNativeSeparators(lock) + " is not an ordinary file: it is " +
                              c.kind))
        << told.toStdString();
    QFile kept(mine);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("the user's own notes\n"), kept.readAll()) << "nothing written through a link";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("home/nothing-here"))) << "nothing made where a link points";
    const QFileInfo after(lock);
    EXPECT_EQ(before.isSymLink(), after.isSymLink()) << "left as it was";
    EXPECT_EQ(before.isDir(), after.isDir());
}

INSTANTIATE_TEST_SUITE_P(
    Names, OddLockNameTest,
    ::testing::Combine(
        ::testing::Values(
            OddLockName{"LinkToAFileOfTheUsers", "a symbolic link to",
                        [](const QString &lock, const QString &mine) { return QFile::link(mine, lock); }},
            OddLockName{"LinkToNowhere", "a symbolic link to",
                        [](const QString &lock, const QString &mine) {
                            return QFile::link(QFileInfo(mine).dir().filePath("nothing-here"), lock);
                        }},
            OddLockName{"NamedPipe", "a named pipe",
                        [](const QString &lock, const QString &) {
                            return ::mkfifo(QFile::encodeName(lock).constData(), 0644) == 0;
                        }},
            OddLockName{"Folder", "a folder", [](const QString &lock, const QString &) { return QDir().mkdir(lock); }}),
        ::testing::Bool()),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "BesideALinkedDatabase" : "InTheProgramsFolder");
    });

// An ordinary file under the lock's name that the program did not make (a
// second name of the database, a file that holds no lock's text): the start
// is refused with a message that names it, and not a byte of it changes.
struct ForeignLockFile {
    const char *name;
    const char *told; // as the message says it
    // Puts it at `lock`; `database` is the program's database of 30 bytes.
    std::function<bool(const QString &lock, const QString &database)> make;
};

std::ostream &operator<<(std::ostream &out, const ForeignLockFile &c)
{
    return out << c.name;
}

class ForeignLockFileTest : public ::testing::TestWithParam<ForeignLockFile> {};

TEST_P(ForeignLockFileTest, RefusesTheStartAndLeavesEveryByte)
{
    QTemporaryDir dir;
    const QString database = dir.filePath("ZNVadid2020.Mdb");
    const QByteArray held = QByteArray("SQLite format 3\0", 16) + QByteArray("fourteen bytes");
    QFile made(database);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    ASSERT_EQ(30, made.write(held));
    made.close();
    const QString lock = dir.filePath(kLockFileName);
    ASSERT_TRUE(GetParam().make(lock, database));
    QFile before(lock);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray lockBytes = before.readAll();
    struct stat was {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(lock).constData(), &was));

    for (int start = 0; start < 2; ++start) {
        ProgramLocks locks(database, lock);
        EXPECT_FALSE(locks.tryLock());
        EXPECT_FALSE(locks.heldByAnotherCopy());
        const QString told = locks.failureText();
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(lock))) << told.toStdString();
        EXPECT_TRUE(told.contains(GetParam().told)) << told.toStdString();
    }
    QFile after(lock);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(lockBytes, after.readAll());
    QFile kept(database);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(held, kept.readAll()) << "the database is never cut nor written into";
    struct stat is {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(lock).constData(), &is));
    EXPECT_EQ(was.st_ino, is.st_ino) << "left under its name";
    EXPECT_EQ(was.st_mtim.tv_nsec, is.st_mtim.tv_nsec);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignLockFileTest,
    ::testing::Values(ForeignLockFile{"SecondNameOfTheDatabase", "it has 1 more name",
                                      [](const QString &lock, const QString &database) {
                                          return ::link(QFile::encodeName(database).constData(),
                                                        QFile::encodeName(lock).constData()) == 0;
                                      }},
                      ForeignLockFile{"CopyOfTheDatabase", "holds no lock",
                                      [](const QString &lock, const QString &database) {
                                          return QFile::copy(database, lock);
                                      }},
                      ForeignLockFile{"NotesOfTheUsers", "holds no lock",
                                      [](const QString &lock, const QString &) {
                                          QFile f(lock);
                                          return f.open(QIODevice::WriteOnly) && f.write("call the client\n") > 0;
                                      }}),
    [](const auto &info) { return std::string(info.param.name); });

// A lock file left by a copy that ended is removed and made anew: the old
// file is only read, never written, whoever made it.
TEST(ProgramLock, ALockLeftBehindIsMadeAnewAndNeverWrittenInto)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLockFileName);
    const QByteArray left = "999999\nredozozav\nanother computer\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(left);
    }
    // Held open, so that its number is not given to the new file.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    struct stat was {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &was));
    ProgramLock lock(path);
    ASSERT_TRUE(lock.tryLock()) << lock.failureText().toStdString();
    struct stat is {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &is));
    EXPECT_NE(was.st_ino, is.st_ino) << "made anew";
    EXPECT_EQ(left, old.readAll()) << "the old file is never written into";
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
