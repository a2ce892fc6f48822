#include "platform/db/unfinished_write.h"

#include "platform/db/connection.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace rz::db {

namespace {
// The write and read format versions stand at bytes 18 and 19.
constexpr qint64 kFileFormatBytes = 18;
constexpr qint64 kWalHeaderBytes = 32;

// The byte ranges SQLite's POSIX locks take in every database file.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

// The type of a lock another process holds that overlaps the range
// (F_UNLCK when none); F_GETLK takes no lock and never sees this process's.
short otherLockOn(int fd, off_t start, off_t length)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    if (::fcntl(fd, F_GETLK, &probe) != 0) return F_WRLCK; // cannot tell: taken as in use
    return probe.l_type;
}
} // namespace

bool IsHotJournal(const QString &journalPath)
{
    const QFileInfo info(journalPath);
    if (!info.isFile() || info.size() == 0) return false;
    QFile f(journalPath);
    if (!f.open(QIODevice::ReadOnly)) return true;
    // SQLite reads only this byte to decide.
    const QByteArray first = f.read(1);
    return !first.isEmpty() && first[0] != 0;
}

bool HeaderSaysRollbackJournal(const QString &databasePath)
{
    QFile f(databasePath);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = f.read(kFileFormatBytes + 2);
    return header.size() == kFileFormatBytes + 2 && header[kFileFormatBytes] == 1 && header[kFileFormatBytes + 1] == 1;
}

bool WalHasFrames(const QString &walPath)
{
    const QFileInfo info(walPath);
    return info.isFile() && info.size() > kWalHeaderBytes;
}

QStringList UnfinishedWriteFiles(const QString &databasePath)
{
    QStringList found;
    if (IsHotJournal(databasePath + "-journal")) found << databasePath + "-journal";
    if (WalHasFrames(databasePath + "-wal")) found << databasePath + "-wal";
    return found;
}

void PlaySideFiles(const QString &databasePath)
{
    detail::RequireDatabaseFile(databasePath);
    detail::OpenOptions options;
    options.keepJournalMode = true;
    // Opening reads the schema, which plays a hot journal or reads the WAL.
    detail::Connection c(databasePath, options);
    if (c.column("PRAGMA journal_mode").value(0).toString().compare("wal", Qt::CaseInsensitive) == 0)
        c.run("PRAGMA wal_checkpoint(TRUNCATE)");
    c.close();
}

bool SideFilesInUse(const QString &databasePath)
{
    // Closing a descriptor drops every POSIX lock this process holds on the
    // file, so a file held here is not probed (and its side files are live).
    if (detail::IsHeldOpen(databasePath)) return true;
    // Not waiting on a pipe: it is no database of anyone's.
    const int fd = ::open(QFile::encodeName(databasePath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    // A writer holds RESERVED while its journal is live, and PENDING (as a
    // write lock) on its way to EXCLUSIVE; readers take PENDING only as a
    // read lock, for a moment.
    bool inUse = otherLockOn(fd, kReservedByte, 1) != F_UNLCK || otherLockOn(fd, kPendingByte, 1) == F_WRLCK;
    // A WAL file is live while any connection has the file open.
    if (!inUse && WalHasFrames(databasePath + "-wal")) inUse = otherLockOn(fd, kSharedFirst, kSharedSize) != F_UNLCK;
    ::close(fd);
    return inUse;
}

} // namespace rz::db
