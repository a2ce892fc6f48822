#include "platform/common/file_steps.h"

#include "platform/common/file_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace rz {

bool FileSteps::remove(const QString &path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    return QFile::remove(path);
}

bool FileSteps::replace(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    return !ec;
}

bool FileSteps::link(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to)) return false;
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) return true;
    // No hard links here (a foreign file system): a synced copy instead.
    if (CopyFileKeepingHoles(from, to) != 0) return false;
    if (!sync(to)) {
        QFile::remove(to);
        return false;
    }
    return true;
}

bool FileSteps::sync(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool done = ::fsync(fd) == 0;
    const int why = errno;
    ::close(fd);
    errno = why;
    return done;
}

int FileSteps::copy(const QString &from, const QString &to)
{
    return CopyFileKeepingHoles(from, to);
}

FileSteps &RealFileSteps()
{
    static FileSteps real;
    return real;
}

bool ReadOnlyForTheUser(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return false;
    return ::access(name.constData(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsOrdinaryFile(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool KeepOwnerAndMode(const QString &of, const QString &onto)
{
    const QByteArray from = QFile::encodeName(of), to = QFile::encodeName(onto);
    struct stat st {};
    if (::stat(from.constData(), &st) != 0) return true;
    // Only root may give a file away; the group, at least, where the user
    // belongs to it.
    if (::chown(to.constData(), st.st_uid, st.st_gid) != 0 && ::chown(to.constData(), uid_t(-1), st.st_gid) != 0) {
        // The user's own group: told below when the group gave more.
    }
    ::chmod(to.constData(), st.st_mode & 07777);
    struct stat now {};
    if (::stat(to.constData(), &now) != 0) return false;
    if ((now.st_mode & 0777) != (st.st_mode & 0777)) return false;
    const mode_t groupBeyondOthers = (st.st_mode & 070) & ~((st.st_mode & 07) << 3);
    return now.st_gid == st.st_gid || groupBeyondOthers == 0;
}

bool MoveFile(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0 || errno != ENOENT) return false;
    if (::rename(source.constData(), target.constData()) == 0) return true;
    if (errno != EXDEV) return false;
    // Another disk: the copy is on that disk, name and all, before the
    // file it copies goes.
    FileSteps &steps = RealFileSteps();
    if (CopyFileSyncedWhole(from, to) != 0) return false;
    KeepOwnerAndMode(from, to);
    if (!steps.sync(to) || !steps.sync(QFileInfo(to).absolutePath())) {
        ::unlink(target.constData());
        return false;
    }
    if (::unlink(source.constData()) != 0) {
        // The old file could not go: the copy goes again, and nothing moved.
        ::unlink(target.constData());
        return false;
    }
    steps.sync(QFileInfo(from).absolutePath());
    return true;
}

QString LiveFileOf(const QString &path)
{
    const QFileInfo name(path);
    if (name.isSymLink()) {
        const QString target = name.canonicalFilePath();
        if (!target.isEmpty()) return target;
    }
    return name.absoluteFilePath();
}

bool IsSecondName(const QString &name, const QString &of)
{
    struct stat a {};
    struct stat b {};
    return ::lstat(QFile::encodeName(name).constData(), &a) == 0 && ::stat(QFile::encodeName(of).constData(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString SyncFailureCause(int syncError)
{
    return syncError != 0 ? QString::fromLocal8Bit(std::strerror(syncError)).toLower()
                          : QStringLiteral("the system gave no reason");
}

QString NotSafelyOnDisk(const QString &file, int syncError)
{
    const QString cause = SyncFailureCause(syncError);
    return "the file " + QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()) +
           " may not be safely on the disk: its folder " + QDir::toNativeSeparators(QFileInfo(file).absolutePath()) +
           " could not be written to the disk (" + cause + ")";
}

PutFailure PutCheckedFileOver(const QString &fresh, const QString &live, FileSteps &steps, const QString &keepOldAs,
                              bool keptWhateverHappens, int *syncError)
{
    // The errno of a sync that failed, taken at once.
    auto synced = [&](const QString &path) {
        errno = 0;
        if (steps.sync(path)) return true;
        if (syncError) *syncError = errno;
        return false;
    };
    // A link to nowhere is not replaced by a file of its own.
    if (QFileInfo(live).isSymLink() && !QFileInfo::exists(live)) return PutFailure::NotRenamed;
    const QString target = LiveFileOf(live);
    const bool present = QFileInfo::exists(target);
    if (present) {
        if (ReadOnlyForTheUser(target)) return PutFailure::ReadOnly;
        if (!KeepOwnerAndMode(target, fresh)) return PutFailure::OwnerNotKept;
    }
    if (!synced(fresh)) return PutFailure::NotWritten;

    // The old file under its second name, made new or put over an older one.
    enum class Kept { Nothing, New, OverOlder } kept = Kept::Nothing;
    const QString staged = keepOldAs + ".new";
    auto undoKeeping = [&] {
        if (kept == Kept::New && !keptWhateverHappens) steps.remove(keepOldAs);
        if (kept == Kept::Nothing || (kept == Kept::New && !keptWhateverHappens)) return;
        // The kept name must not stay a second name of the file in place,
        // or the next save would change it too: it becomes a copy of its
        // own (an older file of that name is gone already).
        if (steps.remove(staged) && steps.copy(target, staged) == 0 && steps.sync(staged))
            steps.replace(staged, keepOldAs);
        steps.remove(staged);
    };
    if (present && !keepOldAs.isEmpty() && !IsSecondName(keepOldAs, target)) {
        if (!QFileInfo::exists(keepOldAs) && !QFileInfo(keepOldAs).isSymLink()) {
            if (!steps.link(target, keepOldAs)) {
                steps.remove(keepOldAs);
                return PutFailure::OldNotKept;
            }
            kept = Kept::New;
        } else {
            if (!steps.remove(staged) || !steps.link(target, staged)) {
                steps.remove(staged);
                return PutFailure::OldNotKept;
            }
            if (!steps.replace(staged, keepOldAs)) {
                steps.remove(staged);
                return PutFailure::OldNotKept;
            }
            kept = Kept::OverOlder;
        }
        if (!synced(QFileInfo(keepOldAs).absolutePath())) {
            undoKeeping();
            return PutFailure::OldNotKept;
        }
    }
    if (!steps.replace(fresh, target)) {
        undoKeeping();
        return PutFailure::NotRenamed;
    }
    if (!synced(QFileInfo(target).absolutePath())) return PutFailure::FolderNotSynced;
    return PutFailure::None;
}

} // namespace rz
