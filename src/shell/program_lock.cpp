#include "shell/program_lock.h"

#include "platform/application/program_folder.h"
#include "platform/common/file_steps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>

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

ProgramLock::ProgramLock(const QString &lockPath)
    : path_(lockPath.isEmpty() ? BesideProgram(kLockFileName) : lockPath)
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

ProgramLock::Native ProgramLock::tryNativeLock()
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path_);
    // A holder that lets go removes the file: the lock taken must be on the
    // file the name still stands for.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            failure_ = errno;
            return Native::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) return Native::HeldByOther;
            failure_ = err;
            return err == ENOLCK || err == EOPNOTSUPP || err == EINVAL ? Native::Unsupported : Native::Failed;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            // Who holds it, as Qt's lock file writes it; no flush to the disk
            // is needed: the lock itself is the system's. Written first and
            // then cut to length: a file emptied first is written back to the
            // disk when it is closed (ext4 guards replaced contents so).
            const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                      + QCoreApplication::applicationName().toUtf8() + '\n'
                                      + QSysInfo::machineHostName().toUtf8() + '\n';
            errno = 0;
            if (::pwrite(fd, holder.constData(), holder.size(), 0) == holder.size()
                && ::ftruncate(fd, holder.size()) == 0) {
                fd_ = fd;
                return Native::Locked;
            }
            // A short write on a full disk sets no error of its own.
            failure_ = errno != 0 ? errno : ENOSPC;
            ::close(fd);
            return Native::Failed;
        }
        ::close(fd);
    }
    return Native::Failed;
#else
    return Native::Unsupported;
#endif
}

bool ProgramLock::diskFull() const
{
    return failure_ == ENOSPC || failure_ == EDQUOT;
}

bool ProgramLock::folderReadOnly() const
{
    return failure_ == EACCES || failure_ == EPERM || failure_ == EROFS;
}

QString ProgramLock::failureText() const
{
    if (diskFull())
        return QString("The disk that holds Redozozav 2020's folder is full, so the program cannot start (it could "
                       "not even write its lock file %1).\nMake room on the disk, then start Redozozav 2020 again.")
            .arg(QDir::toNativeSeparators(path_));
    return QString("Redozozav 2020 could not create its lock file %1.").arg(path_);
}

bool ProgramLock::tryLock()
{
    heldByOther_ = false;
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
    if (!database_ || database_->path() != beside) database_ = std::make_unique<ProgramLock>(beside);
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
