#include "platform/common/file_steps.h"

#include "platform/common/file_copy.h"

#include <QFile>
#include <QFileInfo>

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
    ::close(fd);
    return done;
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

void KeepOwnerAndMode(const QString &of, const QString &onto)
{
    const QByteArray from = QFile::encodeName(of), to = QFile::encodeName(onto);
    struct stat st {};
    if (::stat(from.constData(), &st) != 0) return;
    if (::chown(to.constData(), st.st_uid, st.st_gid) != 0) {
        // Another owner's file stays the user's own: only root may give it away.
    }
    ::chmod(to.constData(), st.st_mode & 07777);
}

} // namespace rz
