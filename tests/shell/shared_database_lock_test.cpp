// Two users, each with a program folder of their own whose database is a
// link to one file in a folder their group shares (mode 2775): while one
// copy holds the database the other is refused, and once the holder is
// killed the other starts, whoever made the lock file and with whatever
// umask.
#include "shell/program_lock.h"
#include "support/injected_faults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {
namespace {

constexpr uid_t kFirstUser = 1234;
constexpr uid_t kSecondUser = 1235;
constexpr gid_t kSharedGroup = 2345;

// How the first user comes to hold the database.
enum class Holder {
    Program, // the program, started with the umask given
    OlderCopy, // a lock file 0644 of the first user's, held by the flock tool (as older copies made it)
};

struct SharedUse {
    const char *name;
    Holder holder;
    const char *umask;
};

std::ostream &operator<<(std::ostream &os, const SharedUse &u)
{
    return os << u.name;
}

// The program run as a user of the shared group.
QStringList AsUser(uid_t user, const char *umask, const QStringList &command)
{
    return QStringList{"setpriv", QString("--reuid=%1").arg(user), QString("--regid=%1").arg(user),
                       QString("--groups=%1").arg(kSharedGroup), "--", "sh", "-c",
                       QString("umask %1; exec \"$0\" \"$@\"").arg(umask)}
           + command;
}

// A process started as `user`; what it said first (up to its first form
// feed), or what it said before it ended.
struct Started {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString said;
};

Started Start(const QStringList &command)
{
    Started s;
    s.process->start(command.first(), command.mid(1));
    QByteArray out;
    while (!out.contains("\n\f\n") && s.process->state() != QProcess::NotRunning) {
        s.process->waitForReadyRead(200);
        out += s.process->readAllStandardOutput();
        if (s.process->state() == QProcess::NotRunning) out += s.process->readAllStandardOutput();
    }
    out += s.process->readAllStandardOutput();
    s.said = QString::fromLocal8Bit(out).section("\n\f\n", 0, 0);
    return s;
}

class SharedDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0) GTEST_SKIP() << "two users can be played only by root";
        if (QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "setpriv is not installed";
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(0, ::chmod(QFile::encodeName(dir.path()).constData(), 0755));
        for (const char *folder : {"a", "b", "shared"}) ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        own(dir.filePath("shared"), 0, kSharedGroup, 02775);
        own(dir.filePath("a"), kFirstUser, kFirstUser, 0755);
        own(dir.filePath("b"), kSecondUser, kSecondUser, 0755);
        QFile database(shared());
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        database.write("rows of both users");
        database.close();
        own(shared(), kFirstUser, kSharedGroup, 0660);
        for (const char *folder : {"a", "b"})
            ASSERT_TRUE(QFile::link(shared(), dir.filePath(QString(folder) + "/ZNVadid2020.Mdb")));
    }
    void TearDown() override
    {
        for (Started *s : {&first, &second})
            if (s->process->state() != QProcess::NotRunning) {
                s->process->kill();
                s->process->waitForFinished();
            }
    }
    static void own(const QString &path, uid_t user, gid_t group, mode_t mode)
    {
        ASSERT_EQ(0, ::chown(QFile::encodeName(path).constData(), user, group));
        ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), mode));
    }
    QString shared() const { return dir.filePath("shared/ZNVadid2020.Mdb"); }
    QString lockFile() const { return dir.filePath("shared/" + QString(kLockFileName)); }
    QStringList lockAs(uid_t user, const char *umask, const char *folder) const
    {
        return AsUser(user, umask, {test::DiskFaultStep(), "lock", dir.filePath(QString(folder) + "/ZNVadid2020.Mdb")});
    }
    // Kills the holder as a crash would: its lock file stays behind.
    void killFirst()
    {
        first.process->kill();
        ASSERT_TRUE(first.process->waitForFinished());
    }

    QTemporaryDir dir;
    Started first, second;
};

class SharedDatabaseLock : public SharedDatabase, public ::testing::WithParamInterface<SharedUse> {
};

TEST_P(SharedDatabaseLock, TheSecondUserIsRefusedWhileTheFirstHoldsItAndStartsOnceTheFirstIsKilled)
{
    if (GetParam().holder == Holder::Program) {
        first = Start(lockAs(kFirstUser, GetParam().umask, "a"));
        ASSERT_EQ(QString("locked"), first.said);
        struct stat st {};
        ASSERT_EQ(0, ::stat(QFile::encodeName(lockFile()).constData(), &st));
        EXPECT_EQ(kFirstUser, st.st_uid);
        EXPECT_EQ(kSharedGroup, st.st_gid) << "the lock file is the shared folder's group's";
        EXPECT_EQ(0664u, st.st_mode & 07777) << "the group may use the lock file, whatever the holder's umask";
    } else {
        QFile made(lockFile());
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("4242\nRedozozav 2020\nelsewhere\n");
        made.close();
        own(lockFile(), kFirstUser, kFirstUser, 0644);
        first = Start(AsUser(kFirstUser, "022", {"flock", "-o", lockFile(), "-c", "printf 'locked\\n\\f\\n'; sleep 60"}));
        ASSERT_EQ(QString("locked"), first.said);
    }

    const Started refused = Start(lockAs(kSecondUser, "022", "b"));
    ASSERT_TRUE(refused.process->waitForFinished());
    EXPECT_EQ(1, refused.process->exitCode());
    EXPECT_TRUE(refused.said.contains("which another copy of Redozozav 2020 (started from another folder) is using now"))
        << refused.said.toStdString();
    EXPECT_TRUE(refused.said.contains(QDir::toNativeSeparators(shared()))) << refused.said.toStdString();

    killFirst();
    ASSERT_TRUE(QFile::exists(lockFile())) << "a killed holder leaves its lock file";
    second = Start(lockAs(kSecondUser, "022", "b"));
    EXPECT_EQ(QString("locked"), second.said) << "a dead holder's lock file never shuts the next user out";
    // And while the second user holds it, the first is refused in turn.
    const Started back = Start(lockAs(kFirstUser, "022", "a"));
    ASSERT_TRUE(back.process->waitForFinished());
    EXPECT_EQ(1, back.process->exitCode()) << back.said.toStdString();
    EXPECT_TRUE(back.said.contains(QDir::toNativeSeparators(shared()))) << back.said.toStdString();

    second.process->closeWriteChannel();
    ASSERT_TRUE(second.process->waitForFinished());
    EXPECT_EQ(0, second.process->exitCode());
    QFile database(shared());
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("rows of both users"), database.readAll());
}

INSTANTIATE_TEST_SUITE_P(Holders, SharedDatabaseLock,
                         ::testing::Values(SharedUse{"ProgramWithUmask022", Holder::Program, "022"},
                                           SharedUse{"ProgramWithUmask077", Holder::Program, "077"},
                                           SharedUse{"ProgramWithUmask002", Holder::Program, "002"},
                                           SharedUse{"LockFileOfAnOlderCopy", Holder::OlderCopy, "022"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A lock file the second user may not even read (another owner's, 0600):
// whether a copy holds it cannot be told, so the program does not start
// on the database, and says why; it never takes it for a read-only folder.
TEST_F(SharedDatabase, ALockFileTheUserMayNotReadIsToldAndNotPassedOver)
{
    QFile made(lockFile());
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    own(lockFile(), kFirstUser, kFirstUser, 0600);
    const Started refused = Start(lockAs(kSecondUser, "022", "b"));
    ASSERT_TRUE(refused.process->waitForFinished());
    EXPECT_EQ(1, refused.process->exitCode());
    EXPECT_TRUE(refused.said.contains("cannot tell whether another copy of the program is using the database "
                                      + QDir::toNativeSeparators(shared())))
        << refused.said.toStdString();
    EXPECT_TRUE(refused.said.contains(QDir::toNativeSeparators(lockFile()) + " may not be read by you"))
        << refused.said.toStdString();
    EXPECT_TRUE(refused.said.contains(QString("user number %1").arg(kFirstUser))) << refused.said.toStdString();
}

// The first user's lock file, left by a copy that ended: the second user
// never writes into it. Where the shared folder lets the second user
// remove it, it is made anew as the second user's; where the folder keeps
// each user's files for them (the sticky bit), the system's lock is held on
// it as it stands.
class LeftByTheFirstUser : public SharedDatabase, public ::testing::WithParamInterface<bool> {};

TEST_P(LeftByTheFirstUser, IsMadeAnewOrHeldButNeverWrittenInto)
{
    const bool sticky = GetParam();
    if (sticky) own(dir.filePath("shared"), 0, kSharedGroup, 03775);
    const QByteArray left = "4242\nRedozozav 2020\nelsewhere\n";
    QFile made(lockFile());
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.write(left);
    made.close();
    own(lockFile(), kFirstUser, kFirstUser, 0644);
    struct stat was {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(lockFile()).constData(), &was));
    QFile old(lockFile());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));

    second = Start(lockAs(kSecondUser, "022", "b"));
    EXPECT_EQ(QString("locked"), second.said);
    struct stat is {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(lockFile()).constData(), &is));
    EXPECT_EQ(left, old.readAll()) << "the first user's file is never written into";
    if (sticky) {
        EXPECT_EQ(was.st_ino, is.st_ino);
        EXPECT_EQ(kFirstUser, is.st_uid);
    } else {
        EXPECT_NE(was.st_ino, is.st_ino) << "made anew";
        EXPECT_EQ(kSecondUser, is.st_uid);
    }
    // Held all the same.
    const Started refused = Start(lockAs(kFirstUser, "022", "a"));
    ASSERT_TRUE(refused.process->waitForFinished());
    EXPECT_EQ(1, refused.process->exitCode()) << refused.said.toStdString();
    second.process->closeWriteChannel();
    ASSERT_TRUE(second.process->waitForFinished());
}

INSTANTIATE_TEST_SUITE_P(Folders, LeftByTheFirstUser, ::testing::Bool(),
                         [](const auto &info) { return std::string(info.param ? "Sticky" : "SharedByTheGroup"); });

// The first user made the lock's name a second name of the shared database:
// the second user's start is refused with a message naming it, and the
// database keeps every byte.
TEST_F(SharedDatabase, ASecondNameOfTheDatabaseUnderTheLocksNameIsRefused)
{
    ASSERT_EQ(0, ::link(QFile::encodeName(shared()).constData(), QFile::encodeName(lockFile()).constData()));
    const Started refused = Start(lockAs(kSecondUser, "022", "b"));
    ASSERT_TRUE(refused.process->waitForFinished());
    EXPECT_EQ(1, refused.process->exitCode());
    EXPECT_TRUE(refused.said.contains(QDir::toNativeSeparators(lockFile()))) << refused.said.toStdString();
    EXPECT_TRUE(refused.said.contains("more name")) << refused.said.toStdString();
    QFile database(shared());
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("rows of both users"), database.readAll());
}

} // namespace
} // namespace rz
