#include "platform/common/room_probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace rz {

int NewPageRefusedIn(const QString &folder)
{
    QByteArray name;
    int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // A file system without files that have no name: a hidden one of the
    // probe's own, which only this process makes.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        name = QFile::encodeName(QDir(folder).filePath(
            QStringLiteral(".Redozozav 2020 room probe %1").arg(QCoreApplication::applicationPid())));
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
    if (fd < 0) return errno;
    int error = 0;
    const QByteArray page(4096, '\0');
    const ssize_t written = ::write(fd, page.constData(), size_t(page.size()));
    if (written < 0) error = errno;
    else if (written != page.size()) error = ENOSPC; // cut short with no error of its own: no room
    else if (::fsync(fd) != 0) error = errno;
    ::close(fd);
    if (!name.isEmpty()) ::unlink(name.constData());
    return error;
}

} // namespace rz
