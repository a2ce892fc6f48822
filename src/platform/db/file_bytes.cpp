#include "platform/db/file_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz::db {

namespace {

constexpr qint64 kHeaderSize = 100;

quint32 bigEndian(const QByteArray &bytes, int at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

} // namespace

FileBytes ReadFileWhole(const QString &path, QString *why)
{
    auto unread = [why](int error) {
        if (why) *why = QString::fromLocal8Bit(std::strerror(error));
        return FileBytes::Unread;
    };
    // Not waiting on a pipe: it is no file to read whole.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return unread(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return unread(errno);
    if (!S_ISREG(st.st_mode)) {
        if (why) *why = QStringLiteral("it is not an ordinary file");
        return FileBytes::Unread;
    }
    qint64 size = st.st_size;
    // A hole is zeros on any disk and is not read: a sparse file of
    // gigabytes costs what it holds.
    QByteArray header(kHeaderSize, '\0');
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        off_t data = ::lseek(fd, off_t(at), SEEK_DATA);
        if (data < 0 && errno == ENXIO) break; // a hole to the end
        if (data < 0) data = off_t(at);         // holes unknown here: the rest is read
        off_t hole = ::lseek(fd, data, SEEK_HOLE);
        if (hole < 0 || hole > size) hole = off_t(size);
        if (::lseek(fd, data, SEEK_SET) != data) return unread(errno);
        for (qint64 next = data; next < hole;) {
            const ssize_t n = ::read(fd, block.data(), size_t(std::min<qint64>(block.size(), hole - next)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return unread(errno);
            if (n == 0) {
                // Cut short while it was read: it ends here.
                size = next;
                break;
            }
            if (next < kHeaderSize)
                std::memcpy(header.data() + next, block.constData(), size_t(std::min<qint64>(n, kHeaderSize - next)));
            next += n;
        }
        at = hole;
    }
    if (size < kHeaderSize) header.truncate(int(size));
    if (!header.startsWith(QByteArray("SQLite format 3\0", 16))) return FileBytes::NotADatabase;
    // A header not even whole: the copy stopped in its first bytes.
    if (size < kHeaderSize) return FileBytes::CutShort;
    const quint32 pageSize = bigEndian(header, 16, 2) == 1 ? 65536 : bigEndian(header, 16, 2);
    const quint32 pages = bigEndian(header, 28, 4);
    // The page count holds only while the number beside it matches the
    // change counter (files of old writers leave it stale).
    const bool countValid = pages > 0 && bigEndian(header, 92, 4) == bigEndian(header, 24, 4);
    if (countValid && size < qint64(pages) * pageSize) return FileBytes::CutShort;
    return FileBytes::Whole;
}

bool HasSqliteHeader(const QString &path)
{
    // Opened without waiting: a named pipe has no header to read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    char start[16];
    const bool header = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::pread(fd, start, sizeof start, 0) == 16 &&
                        QByteArray(start, 16) == QByteArray("SQLite format 3\0", 16);
    ::close(fd);
    return header;
}

} // namespace rz::db
