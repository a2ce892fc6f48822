#include "platform/common/file_copy.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

namespace {

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

// Copies the bytes [at, end) at the same offsets: in the kernel where it
// can, else through a buffer. 0, or the errno.
int copyRange(int in, int out, off_t at, off_t end)
{
    bool inKernel = true;
    static thread_local char buffer[1 << 16];
    while (at < end) {
        const size_t want = size_t(end - at);
        if (inKernel) {
            off_t from = at, to = at;
            const ssize_t done = ::copy_file_range(in, &from, out, &to, want, 0);
            if (done > 0) {
                at += done;
                continue;
            }
            if (done < 0 && errno == EINTR) continue;
            // Not offered between these files: copied by hand from here.
            if (done < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
                inKernel = false;
                continue;
            }
            if (done == 0) return EIO; // the file ended before its length
            return errno;
        }
        const ssize_t got = ::pread(in, buffer, want < sizeof buffer ? want : sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return EIO;
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = ::pwrite(out, buffer + put, size_t(got - put), at + put);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return errno;
            // A short write with no error of its own: the disk is full.
            if (written == 0) return ENOSPC;
            put += written;
        }
        at += got;
    }
    return 0;
}

int copyData(int in, int out, off_t size)
{
    off_t at = 0;
    while (at < size) {
        off_t data = ::lseek(in, at, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO) break; // a hole to the end
            if (errno != EINVAL) return errno;
            data = at; // holes unknown here: the rest is data
        }
        off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0 || hole > size) hole = size;
        if (const int err = copyRange(in, out, data, hole); err != 0) return err;
        at = hole;
    }
    // The length, holes at the end included.
    return ::ftruncate(out, size) == 0 ? 0 : errno;
}

// Where the next data at or after `at` starts (`size` when none); the
// whole rest counts as data where holes are unknown.
off_t nextData(int fd, off_t at, off_t size)
{
    const off_t data = ::lseek(fd, at, SEEK_DATA);
    if (data >= 0) return std::min(data, size);
    return errno == ENXIO ? size : at;
}

// Where the data at `at` ends.
off_t nextHole(int fd, off_t at, off_t size)
{
    const off_t hole = ::lseek(fd, at, SEEK_HOLE);
    return hole < 0 ? size : std::min(hole, size);
}

bool sameRange(int a, int b, off_t at, off_t end)
{
    static thread_local char x[1 << 16], y[1 << 16];
    while (at < end) {
        const size_t want = size_t(std::min<off_t>(end - at, sizeof x));
        if (::pread(a, x, want, at) != ssize_t(want) || ::pread(b, y, want, at) != ssize_t(want)) return false;
        if (std::memcmp(x, y, want) != 0) return false;
        at += off_t(want);
    }
    return true;
}

} // namespace

bool SameBytes(const QString &a, const QString &b)
{
    // Opened without waiting on a pipe (only ordinary files are compared).
    Descriptor fa{::open(QFile::encodeName(a).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    Descriptor fb{::open(QFile::encodeName(b).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat sa {}, sb {};
    if (fa.fd < 0 || fb.fd < 0 || ::fstat(fa.fd, &sa) != 0 || ::fstat(fb.fd, &sb) != 0) return false;
    if (!S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size) return false;
    const off_t size = sa.st_size;
    for (off_t at = 0; at < size;) {
        // The next stretch in which neither file changes between data and hole.
        const off_t da = nextData(fa.fd, at, size), db = nextData(fb.fd, at, size);
        const off_t start = std::min(da, db);
        if (start >= size) break;
        const off_t end = std::min(da == start ? nextHole(fa.fd, start, size) : da,
                                   db == start ? nextHole(fb.fd, start, size) : db);
        if (!sameRange(fa.fd, fb.fd, start, end)) return false;
        at = end;
    }
    return true;
}

// Opens `from` for reading when it is an ordinary file; 0 or the error.
// Opened without waiting: a named pipe would hold the open until a writer
// came.
static int openOrdinarySource(const QString &from, Descriptor &in, struct stat &st)
{
    in.fd = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in.fd < 0) return errno;
    if (::fstat(in.fd, &st) != 0) return errno;
    return S_ISREG(st.st_mode) ? 0 : EINVAL;
}

int CopyFileKeepingHoles(const QString &from, const QString &to)
{
    const QByteArray target = QFile::encodeName(to);
    Descriptor in;
    struct stat st {};
    if (const int err = openOrdinarySource(from, in, st); err != 0) return err;
    // A new file only: never through a link or into a file that stands.
    Descriptor out{::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (out.fd < 0) return errno;
    int err = copyData(in.fd, out.fd, st.st_size);
    if (err == 0 && ::fchmod(out.fd, (st.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0) err = errno;
    if (::close(out.fd) != 0 && err == 0) err = errno;
    out.fd = -1;
    if (err != 0) ::unlink(target.constData());
    return err;
}

int CopyFileSyncedWhole(const QString &from, const QString &to)
{
    const QByteArray target = QFile::encodeName(to);
    Descriptor in;
    struct stat st {};
    if (const int err = openOrdinarySource(from, in, st); err != 0) return err;
    // A file of no name in the folder, named only once whole and synced.
    const QByteArray folder = QFile::encodeName(QFileInfo(to).absolutePath());
    Descriptor out{::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (out.fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        // A file system without such files: copied under its name, and
        // removed again when the copy or its sync fails.
        int err = CopyFileKeepingHoles(from, to);
        if (err != 0) return err;
        Descriptor copy{::open(target.constData(), O_RDONLY | O_CLOEXEC)};
        if (copy.fd < 0 || ::fsync(copy.fd) != 0) {
            err = errno;
            ::unlink(target.constData());
            return err != 0 ? err : EIO;
        }
        return 0;
    }
    int err = copyData(in.fd, out.fd, st.st_size);
    if (err == 0 && ::fchmod(out.fd, (st.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0) err = errno;
    if (err == 0 && ::fsync(out.fd) != 0) err = errno;
    if (err == 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(out.fd);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) != 0) err = errno;
    }
    return err;
}

} // namespace rz
