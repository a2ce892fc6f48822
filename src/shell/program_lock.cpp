#include "shell/program_lock.h"

#include "platform/application/program_folder.h"
#include "platform/common/file_steps.h"
#include "platform/common/ordinary_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QSysInfo>

#include <optional>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rz {

QString AlreadyRunningText()
{
    return QStringList({
        "Redozozav 2020 is already running(open) on this computer!",
        "The First Instance of the program is probably minimised.  Check your Taskbar.",
        "Having the program open twice will cause errors in the working of the program.  ",
        "This second instance will now be closed down!",
    })
        .join("\r\n");
}

QString LockBesideLinkedDatabase(const QString &mainDbPath)
{
    const QString live = LiveFileOf(mainDbPath);
    const QString liveFolder = QFileInfo(live).absolutePath();
    const QString ownFolder = QFileInfo(QFileInfo(mainDbPath).absolutePath()).canonicalFilePath();
    if (!QFileInfo::exists(live) || QFileInfo(liveFolder).canonicalFilePath() == ownFolder) return {};
    return QDir(liveFolder).filePath(kLockFileName);
}

QString LinkedDatabaseInUseText(const QString &mainDbPath)
{
    return QString("The database %1 is a link to %2, which another copy of Redozozav 2020 (started from another "
                   "folder) is using now.\r\nHaving the database open twice would cause errors in the working of the "
                   "program. Close the other copy, then start Redozozav 2020 again.")
        .arg(QDir::toNativeSeparators(mainDbPath), QDir::toNativeSeparators(LiveFileOf(mainDbPath)));
}

ProgramLock::ProgramLock(const QString &lockPath, const QString &databaseShown)
    : path_(lockPath.isEmpty() ? BesideProgram(kLockFileName) : lockPath), databaseShown_(databaseShown)
{
}

ProgramLock::~ProgramLock()
{
#ifdef Q_OS_UNIX
    if (fd_ >= 0) {
        // Removed while still locked: a copy that opened the file meanwhile
        // finds it gone from the folder and opens the name again.
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
    }
#endif
}

namespace {

// No lock file is larger.
constexpr int kMostLockBytes = 4096;

#ifdef Q_OS_UNIX
// A lock file just made: every user of its folder may open it (it names only
// the holder), whatever this user's umask, and where the folder's group may
// write the folder (a folder shared by a group) the group may write it too.
void shareWithTheFolder(int fd, const QByteArray &folder)
{
    struct stat dir {};
    mode_t mode = 0644;
    if (::stat(folder.constData(), &dir) == 0 && (dir.st_mode & S_IWGRP) != 0) {
        // The folder's group, where the user belongs to it (a folder
        // without the set-group bit gives the user's own).
        if (::fchown(fd, uid_t(-1), dir.st_gid) != 0) {
            // Not a member: the user's group; the file is still readable by all.
        }
        mode = 0664;
    }
    if (::fchmod(fd, mode) != 0) {
        // A file system without modes: whatever it allows.
    }
}

bool refusedForTheUser(int err)
{
    return err == EACCES || err == EPERM || err == EROFS;
}

// True when the name still stands for the file opened.
bool stillNamedBy(int fd, const QByteArray &name)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}
#endif

// What a lock file holds: the holder's process number on its first line
// (then its name and computer, and for Qt's lock file more), or nothing
// when a copy ended before it wrote.
bool looksLikeALock(const QByteArray &text)
{
    if (text.isEmpty()) return true;
    if (text.size() > kMostLockBytes) return false;
    const QByteArray first = text.left(text.indexOf('\n'));
    bool number = false;
    first.toLongLong(&number);
    return number && text.endsWith('\n') && !text.contains('\0');
}

} // namespace

ProgramLock::Native ProgramLock::tryNativeLock()
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path_);
    const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
    // The lock is written only into a file this copy has just made: never
    // through a link, never into a file with a second name (a database
    // linked there), never waiting on a pipe. A lock file left by a copy
    // that ended is only read, then removed and made anew.
    auto refuseOdd = [this](int fd) {
        oddName_ = OddNameKind(path_);
        if (oddName_.isEmpty()) return false;
        if (fd >= 0) ::close(fd);
        return true;
    };
    constexpr int kNoWaitNoLink = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    // A holder that lets go removes the file: the lock taken must be on the
    // file the name still stands for.
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | kNoWaitNoLink, 0644);
        const bool made = fd >= 0;
        if (made) {
            shareWithTheFolder(fd, folder);
        } else {
            const int createError = errno;
            if (createError != EEXIST && !refusedForTheUser(createError)) {
                failure_ = createError;
                return Native::Failed;
            }
            if (refuseOdd(-1)) return Native::Failed;
            // Read only: the system's lock on it needs no write access, so
            // another user's file serves as well as one's own.
            fd = ::open(name.constData(), O_RDONLY | kNoWaitNoLink);
            if (fd < 0) {
                const int err = errno;
                // Put there in between (a link refuses O_NOFOLLOW).
                if (err == ELOOP && refuseOdd(-1)) return Native::Failed;
                // Let go and removed in between: made again.
                if (err == ENOENT && createError == EEXIST) continue;
                if (err == ENOENT) {
                    // No lock file, and the folder may not take one.
                    failure_ = createError;
                    noLockFile_ = true;
                    return Native::Failed;
                }
                failure_ = err;
                unreadable_ = refusedForTheUser(err);
                return Native::Failed;
            }
        }
        // What was opened is judged, not only the name looked at before.
        struct stat kind {};
        if (::fstat(fd, &kind) != 0) {
            failure_ = errno;
            ::close(fd);
            return Native::Failed;
        }
        if (!S_ISREG(kind.st_mode)) {
            if (refuseOdd(fd)) return Native::Failed;
            ::close(fd); // replaced in between: looked at again
            continue;
        }
        if (kind.st_nlink > 1) {
            otherNames_ = int(kind.st_nlink) - 1;
            ::close(fd);
            return Native::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) return Native::HeldByOther;
            failure_ = err;
            return err == ENOLCK || err == EOPNOTSUPP || err == EINVAL ? Native::Unsupported : Native::Failed;
        }
        if (!stillNamedBy(fd, name)) {
            ::close(fd);
            continue;
        }
        if (!made) {
            // Removed: made anew.
            if (const std::optional<Native> left = takeOverLeftLock(fd, name)) return *left;
            continue;
        }
        // Who holds it, as Qt's lock file writes it; no flush to the disk
        // is needed: the lock itself is the system's.
        const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                  + QCoreApplication::applicationName().toUtf8() + '\n'
                                  + QSysInfo::machineHostName().toUtf8() + '\n';
        errno = 0;
        if (::pwrite(fd, holder.constData(), holder.size(), 0) == holder.size()) {
            fd_ = fd;
            return Native::Locked;
        }
        // A short write on a full disk sets no error of its own.
        failure_ = errno != 0 ? errno : ENOSPC;
        // Made by this copy and holding nothing of anyone's.
        ::unlink(name.constData());
        ::close(fd);
        return Native::Failed;
    }
    return Native::Failed;
#else
    return Native::Unsupported;
#endif
}

#ifdef Q_OS_UNIX
std::optional<ProgramLock::Native> ProgramLock::takeOverLeftLock(int fd, const QByteArray &name)
{
    // Only what a lock file holds (the holder's number first, as this
    // program and Qt's lock file write it; nothing at all when a copy
    // ended before it wrote) is taken for one: anything else is a file of
    // someone's under the lock's name, and stays.
    char text[kMostLockBytes + 1];
    const ssize_t got = ::pread(fd, text, sizeof text, 0);
    if (got < 0) {
        failure_ = errno;
        ::close(fd);
        return Native::Failed;
    }
    if (!looksLikeALock(QByteArray(text, int(got)))) {
        notALock_ = true;
        ::close(fd);
        return Native::Failed;
    }
    // Removed while locked, so a copy that opened it meanwhile finds it
    // gone from the folder and opens the name again.
    if (::unlink(name.constData()) == 0) {
        ::close(fd);
        return std::nullopt;
    }
    const int err = errno;
    if (refusedForTheUser(err)) {
        // Another user's file in a folder that keeps it for them, or a
        // folder the user may not change: the system's lock on it holds all
        // the same. It still names its last holder, which stays as it is.
        fd_ = fd;
        return Native::Locked;
    }
    failure_ = err;
    ::close(fd);
    return Native::Failed;
}
#endif

bool ProgramLock::diskFull() const
{
    return failure_ == ENOSPC || failure_ == EDQUOT;
}

bool ProgramLock::folderReadOnly() const
{
    return noLockFile_;
}

QString ProgramLock::failureText() const
{
    const QString file = QDir::toNativeSeparators(path_);
    if (!oddName_.isEmpty())
        return QString("The lock file %1 is not an ordinary file: it is %2.\nRedozozav 2020 writes its lock only into "
                       "a file of its own, so it cannot start. When no copy of Redozozav 2020 is running, remove %1 "
                       "(what it stands for is left as it is), then start Redozozav 2020 again.")
            .arg(file, oddName_);
    if (otherNames_ > 0)
        return QString("The lock file %1 is not a file of Redozozav 2020's own: it has %2 more name%3 (a hard link, "
                       "perhaps to a database).\nRedozozav 2020 writes its lock only into a file it has just made, so "
                       "it cannot start. When no copy of Redozozav 2020 is running, remove the name %1 (the file stays "
                       "under its other names), then start Redozozav 2020 again.")
            .arg(file)
            .arg(otherNames_)
            .arg(otherNames_ == 1 ? "" : "s");
    if (notALock_)
        return QString("The file %1 stands under the name of Redozozav 2020's lock file, but it holds no lock: it was "
                       "not written by Redozozav 2020.\nRedozozav 2020 removes only lock files of its own, so it cannot "
                       "start. Move %1 away (it is left as it is), then start Redozozav 2020 again.")
            .arg(file);
    const QString folder = databaseShown_.isEmpty()
                               ? QString("Redozozav 2020's folder")
                               : QString("the folder %1 of the database %2")
                                     .arg(QDir::toNativeSeparators(QFileInfo(path_).absolutePath()), databaseShown_);
    if (diskFull())
        return QString("The disk that holds %1 is full, so the program cannot start (it could not even write its lock "
                       "file %2).\nMake room on the disk, then start Redozozav 2020 again.")
            .arg(folder, file);
    if (unreadable_) {
        struct stat st {};
        const QString owner = ::stat(QFile::encodeName(path_).constData(), &st) == 0
                                  ? QString(" (it belongs to user number %1)").arg(st.st_uid)
                                  : QString();
        return QString("Redozozav 2020 cannot tell whether another copy of the program is using %1: its lock file %2 "
                       "may not be read by you%3.\nWhen no copy of Redozozav 2020 is running, ask the file's owner "
                       "or your administrator to remove the file (or to let you read it), then start Redozozav 2020 "
                       "again.")
            .arg(databaseShown_.isEmpty() ? QString("its folder") : "the database " + databaseShown_, file, owner);
    }
    if (failure_ == EIO)
        return QString("Redozozav 2020 could not make or read its lock file %1: the disk could not be read or written "
                       "(a fault of the disk or the network).\nCheck the disk, then start Redozozav 2020 again.")
            .arg(file);
    if (noLockFile_)
        return QString("Redozozav 2020 could not make its lock file %1: %2 is read-only for you.").arg(file, folder);
    return QString("Redozozav 2020 could not make its lock file %1 (%2).")
        .arg(file, failure_ != 0 ? QString::fromLocal8Bit(std::strerror(failure_)) : QString("it is in use"));
}

bool ProgramLock::tryLock()
{
    heldByOther_ = noLockFile_ = unreadable_ = notALock_ = false;
    otherNames_ = 0;
    oddName_.clear();
    failure_ = 0;
    if (isLocked()) return true;
    if (!fallback_) {
        switch (tryNativeLock()) {
        case Native::Locked: return true;
        case Native::HeldByOther: heldByOther_ = true; return false;
        case Native::Failed: return false;
        case Native::Unsupported: break;
        }
        fallback_ = std::make_unique<QLockFile>(path_);
        // Staleness is decided by the holder's process alone, never by age: a
        // program left open for days still holds its lock.
        fallback_->setStaleLockTime(0);
    }
    if (fallback_->tryLock(0)) return true;
    heldByOther_ = fallback_->error() == QLockFile::LockFailedError;
    return false;
}

bool ProgramLock::isLocked() const
{
    return fd_ >= 0 || (fallback_ && fallback_->isLocked());
}

ProgramLocks::ProgramLocks(const QString &mainDbPath, const QString &programLock)
    : mainDbPath_(mainDbPath), program_(programLock)
{
}

bool ProgramLocks::tryLock()
{
    heldByOther_ = databaseHeld_ = false;
    failure_.clear();
    if (!program_.tryLock()) {
        heldByOther_ = program_.heldByAnotherCopy();
        failure_ = program_.failureText();
        return false;
    }
    const QString beside = LockBesideLinkedDatabase(mainDbPath_);
    if (beside.isEmpty()) return true;
    if (!database_ || database_->path() != beside)
        database_ = std::make_unique<ProgramLock>(beside, QDir::toNativeSeparators(LiveFileOf(mainDbPath_)));
    // With no lock file there and a folder that may not take one, nothing
    // can be saved into the database either (its journal is made in that
    // folder): it is only read, and needs no lock. A lock file that is
    // there, though the user may not write it, is a lock.
    if (database_->tryLock() || database_->folderReadOnly()) return true;
    heldByOther_ = databaseHeld_ = database_->heldByAnotherCopy();
    failure_ = database_->failureText();
    return false;
}

QString ProgramLocks::heldText() const
{
    return databaseHeld_ ? LinkedDatabaseInUseText(mainDbPath_) : AlreadyRunningText();
}

QString ProgramLocks::failureText() const
{
    return failure_;
}

} // namespace rz
