/*
 * Tells what kind of object stands under a name, through stat or lstat, and turns that into the
 * user's words and messages. It also reads a file through one descriptor, so that the object
 * judged is the object read. kindOf maps a mode to words for both name lookups and for the read.
 * ReadOrdinaryFile opens without blocking and checks the opened descriptor with fstat before
 * reading any byte. The side-file functions build SQLite's companion names from LiveFileOf and
 * report the first one standing there that is not an ordinary file.
 */
#include "platform/common/ordinary_file.h"

#include "platform/common/file_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

namespace {

QString kindOf(mode_t mode)
{
    // Empty means an ordinary file; callers read empty text as "nothing odd".
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
    // Every mode not listed above, such as a character or block device, is called "a device".
    return QStringLiteral("a device");
}

} // namespace

QString OddFileKind(const QString &path)
{
    struct stat st {};
    // Missing, or not even looked at (a folder on the way refused): the
    // steps that open it say why.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return kindOf(st.st_mode);
}

QString OddNameKind(const QString &path)
{
    struct stat st {};
    // lstat judges the name itself, so a link is reported as a link and not as its target.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("a symbolic link to %1").arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget()));
    return kindOf(st.st_mode);
}

QString NotOrdinaryFileText(const QString &path)
{
    const QString kind = OddFileKind(path);
    if (kind.isEmpty()) return {};
    return QStringLiteral("The file %1 is not an ordinary file: it is %2.\r\nRedozozav 2020 cannot use it. Move it "
                          "away (or choose another file), then try again.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), kind);
}

OrdinaryFileRead ReadOrdinaryFile(const QString &path, qint64 most, bool followLinks)
{
    using Outcome = OrdinaryFileRead::Outcome;
    OrdinaryFileRead result;
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open of a named pipe with no writer from waiting. Without followLinks,
    // O_NOFOLLOW makes a final link fail with ELOOP.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        result.error = errno;
        // Any errno other than these leaves the outcome Failed, with opened false.
        if (result.error == ENOENT) {
            result.outcome = Outcome::Missing;
        } else if (result.error == ELOOP || result.error == ENXIO) {
            // A link not followed (or a loop of them), or a socket: told
            // by what stands under the name.
            const QString kind = followLinks ? OddFileKind(path) : OddNameKind(path);
            // When the name lookup finds nothing odd (stat also fails on a loop of links), the
            // loop is what refused the open.
            result.kind = !kind.isEmpty() ? kind : QStringLiteral("a loop of symbolic links");
            result.outcome = Outcome::NotOrdinary;
        }
        return result;
    }
    result.opened = true;
    struct stat st {};
    // fstat judges the descriptor and not the name, so a swap of the name after the open cannot
    // pass unseen. A failure here stays Failed, with opened true.
    if (::fstat(fd, &st) != 0) {
        result.error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        result.kind = kindOf(st.st_mode);
        result.outcome = Outcome::NotOrdinary;
    } else {
        // The buffer is one byte past the stated size, capped at most: a 10-byte file with most
        // 4096 gets 11 bytes of room, reads 10, stops at end of file and is cut back to 10.
        result.bytes.resize(qsizetype(std::min<qint64>(most, st.st_size + 1)));
        qsizetype got = 0;
        while (got < result.bytes.size()) {
            const ssize_t n = ::read(fd, result.bytes.data() + got, size_t(result.bytes.size() - got));
            // A read interrupted by a signal is retried; it is not treated as an error.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.error = errno;
                break;
            }
            if (n == 0) break;
            got += n;
        }
        result.bytes.truncate(got);
        // After a read error the partial bytes are dropped and the outcome stays Failed.
        if (result.error == 0) result.outcome = Outcome::Read;
        else result.bytes.clear();
    }
    ::close(fd);
    return result;
}

const QStringList &SideFileEndings()
{
    // Built once on first use and shared by every caller.
    static const QStringList endings{"-journal", "-wal", "-shm"};
    return endings;
}

QStringList SideFilesOf(const QString &databasePath)
{
    const QString live = LiveFileOf(databasePath);
    QStringList sides;
    // The names are built on LiveFileOf(databasePath), not on the path as given.
    for (const QString &ending : SideFileEndings()) sides << live + ending;
    return sides;
}

QString OddSideFileText(const QString &databasePath)
{
    for (const QString &side : SideFilesOf(databasePath)) {
        // OddNameKind is used so that a link under a side name counts as odd. A side name with
        // nothing under it gives empty and is passed over.
        const QString kind = OddNameKind(side);
        if (kind.isEmpty()) continue;
        return QStringLiteral("The file %1 beside the database %2 is not an ordinary file: it is %3.\r\nA "
                              "database's unfinished changes are kept under that name, so Redozozav 2020 cannot use "
                              "the database while it stands there. Move it away, then try again.")
            .arg(QDir::toNativeSeparators(side), QDir::toNativeSeparators(QFileInfo(databasePath).absoluteFilePath()),
                 kind);
    }
    return {};
}

QString NotOrdinaryFileOrSideFileText(const QString &path)
{
    // Side files are looked at only when the file itself is ordinary or missing.
    if (const QString odd = NotOrdinaryFileText(path); !odd.isEmpty()) return odd;
    return OddSideFileText(path);
}

} // namespace rz
