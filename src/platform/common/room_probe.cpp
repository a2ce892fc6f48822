#include "platform/common/room_probe.h"

#include "platform/common/work_file_mark.h"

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
    // A file system without files that have no name: a hidden one bearing
    // the program's work-file mark, which a later start clears when this
    // one is stopped before it removes it. A name already taken (a probe
    // stopped so, or anyone's file) is passed over for another.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        const QString probe = QDir(folder).filePath(QStringLiteral("Redozozav 2020 room probe"));
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = QFile::encodeName(MarkedWorkFileName(probe));
            fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd >= 0 || errno != EEXIST) break;
        }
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
