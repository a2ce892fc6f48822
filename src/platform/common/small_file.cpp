#include "platform/common/small_file.h"

#include "platform/common/file_steps.h"
#include "platform/common/ordinary_file.h"
#include "platform/common/work_file_mark.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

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

// What stands where the small file goes when that is neither an ordinary
// file nor nothing; else empty.
QString whatTakesTheName(const QString &path)
{
    const QString file = LiveFileOf(path);
    const QByteArray name = QFile::encodeName(file);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (!S_ISLNK(st.st_mode)) {
        if (file == QFileInfo(path).absoluteFilePath()) return OddNameKind(file);
        return QStringLiteral("a symbolic link to %1, which is %2").arg(QDir::toNativeSeparators(file), OddNameKind(file));
    }
    // A link that could not be followed to a file.
    if (::stat(name.constData(), &st) != 0 && errno == ELOOP) return QStringLiteral("a loop of symbolic links");
    return OddNameKind(file) + QStringLiteral(", which leads to no file");
}

} // namespace

int WriteSmallFile(const QString &path, const QByteArray &bytes, int *folderSyncError)
{
    if (folderSyncError) *folderSyncError = 0;
    // A link stays a link: the file it points to takes the new text.
    const QString file = LiveFileOf(path);
    const QByteArray target = QFile::encodeName(file);
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    // Only an ordinary file is replaced: anything else stays as it is. Nor
    // is a file the user may not change (a rename needs only the folder).
    if (!whatTakesTheName(path).isEmpty()) return kSmallFileNameTaken;
    if (ReadOnlyForTheUser(file)) return EACCES;
    // A hidden name of its own beside the file, bearing the program's mark
    // (the start clears what a write cut short leaves by that mark alone),
    // made with the user's umask as any new file is.
    QByteArray work;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        work = QFile::encodeName(MarkedWorkFileName(file));
        fd = ::open(work.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    int err = writeAll(fd, bytes);
    // The old file's group and mode (its owner too, where the system lets
    // the user give a file away): a file a group shares stays the group's.
    if (err == 0 && !KeepOwnerAndMode(file, QFile::decodeName(work))) err = kSmallFileGroupNotKept;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(work.constData(), target.constData()) != 0) err = errno;
    if (err != 0) {
        ::unlink(work.constData());
        return err;
    }
    // The new name on the disk too; the text is in place already.
    const int notSynced = syncFolder(folder);
    if (folderSyncError) *folderSyncError = notSynced;
    return 0;
}

void ClearUnfinishedSmallFileWrites(const QString &folder)
{
    // Only names bearing the mark of the write above: a hidden file of the
    // user's in the same shape (".notes.bak" beside "notes", an editor's
    // swap file) is never the program's, whatever stands beside it. Even
    // then only a small ordinary file, never a link, and no database (which
    // may hold rows) whatever its name.
    const QDir dir(folder);
    bool removed = false;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!IsMarkedWorkFileName(name)) continue;
        const QString path = dir.filePath(name);
        if (!IsOrdinaryFile(path) || QFileInfo(path).size() > kSmallFileMostBytes) continue;
        const QByteArray encoded = QFile::encodeName(path);
        const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        char head[16] = {};
        const ssize_t got = ::read(fd, head, sizeof head);
        ::close(fd);
        if (got < 0 || QByteArray(head, int(got)) == QByteArray("SQLite format 3\0", 16)) continue;
        removed = ::unlink(encoded.constData()) == 0 || removed;
    }
    if (removed) syncFolder(QFile::encodeName(dir.absolutePath()));
}

QString SmallFileWriteFailure(int error, const QString &path)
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
        return QStringLiteral("the file or its folder is read-only for you");
    case kSmallFileNameTaken: {
        const QString kind = whatTakesTheName(path);
        return kind.isEmpty() ? QStringLiteral("it is not an ordinary file")
                              : QStringLiteral("it is not an ordinary file: it is %1").arg(kind);
    }
    case kSmallFileGroupNotKept:
        return QStringLiteral("the file is shared by a group you do not belong to, which would lose it");
    case EIO:
        return QStringLiteral("the disk could not be written");
    default:
        return QString::fromLocal8Bit(std::strerror(error)).toLower();
    }
}

} // namespace rz
