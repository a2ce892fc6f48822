#include "platform/common/small_file.h"

#include "platform/common/file_steps.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

namespace {

int writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype put = 0; put < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + put, size_t(bytes.size() - put));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // A short write with no error of its own: the disk is full.
        if (written == 0) return ENOSPC;
        put += written;
    }
    return 0;
}

int syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

} // namespace

int WriteSmallFile(const QString &path, const QByteArray &bytes)
{
    // A link stays a link: the file it points to takes the new text.
    const QString file = LiveFileOf(path);
    const QByteArray target = QFile::encodeName(file);
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    // A hidden name of its own beside the file, made with the user's
    // umask as any new file is.
    QByteArray work;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        work = QFile::encodeName(QFileInfo(file).absolutePath() + "/." + QFileInfo(file).fileName() + "." +
                                 QString::number(QRandomGenerator::global()->bounded(1u << 30), 36));
        fd = ::open(work.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    int err = writeAll(fd, bytes);
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        if (err == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
        if (err == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Another owner's file becomes the user's own: only root may give it away.
        }
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(work.constData(), target.constData()) != 0) err = errno;
    if (err != 0) {
        ::unlink(work.constData());
        return err;
    }
    // The new name on the disk too; the text is in place already.
    syncFolder(folder);
    return 0;
}

QString SmallFileWriteFailure(int error)
{
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("the folder is read-only for you");
    case EIO:
        return QStringLiteral("the disk could not be written");
    default:
        return QString::fromLocal8Bit(std::strerror(error)).toLower();
    }
}

} // namespace rz
