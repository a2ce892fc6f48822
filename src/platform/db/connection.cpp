// Named SQLite connections, their registry and the file checks made before
// a connection is opened (SQLite itself would silently create a missing file).
#include "platform/db/connection.h"
#include "platform/common/ordinary_file.h"

#include "platform/db/column_types.h"
#include "platform/db/db_error.h"
#include "platform/db/immutable_open.h"
#include "platform/db/general_sort_order.h"
#include "platform/db/read_failure_watch.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>

#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace rz::db::detail {

namespace {

QMutex registryMutex;
QHash<QString, int> &Registry()
{
    static QHash<QString, int> files;
    return files;
}

void Register(const QString &key)
{
    QMutexLocker lock(&registryMutex);
    ++Registry()[key];
}

void Unregister(const QString &key)
{
    QMutexLocker lock(&registryMutex);
    auto it = Registry().find(key);
    if (it == Registry().end()) return;
    if (--it.value() <= 0) Registry().erase(it);
}

QString NextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("rzdb_%1").arg(++counter);
}

bool diskFullErrno(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// True when the disk holding the folder has no room or no inodes left.
bool diskFull(const QString &folder)
{
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(folder).constData(), &st) != 0) return false;
    return st.f_bavail == 0 || (st.f_files > 0 && st.f_favail == 0);
}

// SQLite reports a file it could not create (the database, its journal)
// as "cannot open" whatever the cause: a full disk is told as one. The
// call that failed tells, or (when SQLite tried another after it) a
// writable folder on a disk without room or inodes left.
DbError withFullDisk(DbError e, int systemErrno, const QString &path)
{
    if (e.number != kErrCannotOpen && e.number != kErrDiskIO) return e;
    const QString folder = QFileInfo(path).absolutePath();
    if (diskFullErrno(systemErrno) ||
        (e.number == kErrCannotOpen && ::access(QFile::encodeName(folder).constData(), W_OK) == 0 && diskFull(folder)))
        return DbError(kErrDiskFull, e.text + " (the disk is full)");
    return e;
}

void RequireOrdinarySideFiles(const QString &path)
{
    // SQLite opens them by name with the file: a pipe there would hold the
    // open for good. Not the database's fault, so no verdict on it.
    if (const QString odd = OddSideFileText(path); !odd.isEmpty()) throw DbError(kErrCannotOpen, odd);
}

} // namespace

QString FileKey(const QString &path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

bool IsHeldOpen(const QString &path)
{
    QMutexLocker lock(&registryMutex);
    return Registry().contains(FileKey(path));
}

void RequireDatabaseFile(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.absoluteDir().exists()) throw DbError(kErrPathNotFound, "Path not found: " + fi.absolutePath());
    if (!fi.exists() || fi.isDir()) throw DbError(kErrFileNotFound, "Could not find file " + fi.absoluteFilePath());
    // Opened without waiting, then looked at: a named pipe or a device put
    // there would block the read for ever.
    const OrdinaryFileRead start = ReadOrdinaryFile(fi.absoluteFilePath(), 16);
    switch (start.outcome) {
    case OrdinaryFileRead::Outcome::Read:
        break;
    case OrdinaryFileRead::Outcome::Missing:
        throw DbError(kErrFileNotFound, "Could not find file " + fi.absoluteFilePath());
    case OrdinaryFileRead::Outcome::NotOrdinary:
        throw DbError(kErrNotADatabase, "Not an ordinary file: " + fi.absoluteFilePath());
    case OrdinaryFileRead::Outcome::Failed:
        // A read the disk refused says nothing about what the file is.
        if (start.opened)
            throw DbError(kErrDiskIO, "Cannot read " + fi.absoluteFilePath() + ": " + qt_error_string(start.error));
        throw DbError(kErrCannotOpen, "Cannot read " + fi.absoluteFilePath());
    }
    RequireOrdinarySideFiles(fi.absoluteFilePath());
    static const QByteArray magic("SQLite format 3\0", 16);
    if (start.bytes != magic) throw DbError(kErrNotADatabase, "Unrecognized database format " + fi.absoluteFilePath());
}

Connection::Connection(const QString &path, const OpenOptions &options)
    : name_(NextConnectionName()), path_(options.inMemory ? QStringLiteral(":memory:") : QFileInfo(path).absoluteFilePath()),
      readOnly_(options.readOnly)
{
    if (!options.inMemory && !options.immutable) RequireOrdinarySideFiles(path_);
    WatchReadFailures();
    MarkStatementStart();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        QStringList opts{QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs),
                         "QSQLITE_OPEN_URI"};
        if (options.readOnly) opts << "QSQLITE_OPEN_READONLY";
        db.setConnectOptions(opts.join(';'));
        db.setDatabaseName(options.immutable ? ImmutableFileUri(path_) : path_);
        db_ = db;
    }
    errno = 0;
    if (!db_.open()) {
        // The handle is gone with the failed open: errno is the call's,
        // unless a first try to open for writing failed otherwise.
        const int openErrno = diskFullErrno(WriteOpenErrnoInStatement()) ? WriteOpenErrnoInStatement() : errno;
        const DbError e = withFullDisk(FromSqlError(db_.lastError(), "Cannot open " + path_), openErrno, path_);
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw e;
    }
    open_ = true;
    // SQLite opens for reading a file it could not open for writing: a
    // write then fails as on a read-only file, whatever stopped the open.
    if (!options.readOnly && diskFullErrno(WriteOpenErrnoInStatement())) readOnlyBecauseFull_ = true;
    try {
        RegisterGeneralSortOrder(db_);
        // Schema code from a file must not call functions with side effects.
        run("PRAGMA trusted_schema = OFF");
        if (options.inMemory) {
            // Sorts and statement journals stay in memory too.
            run("PRAGMA temp_store = MEMORY");
        } else if (options.readOnly) {
            run("PRAGMA query_only = ON");
        } else if (!options.keepJournalMode) {
            // The rollback journal: no side files travel with a copied file.
            run("PRAGMA journal_mode = DELETE");
        }
        if (options.create) {
            // Writes the file header, so a new file is never zero bytes.
            run("PRAGMA application_id = 1381122114");
        }
        run("SELECT count(*) FROM sqlite_schema");
    } catch (...) {
        close();
        throw;
    }
    if (options.inMemory) return; // no file for the in-use probe to find
    key_ = FileKey(path_);
    Register(key_);
}

Connection::~Connection() { close(); }

void Connection::close()
{
    if (!open_) return;
    open_ = false;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    if (!key_.isEmpty()) Unregister(key_);
    key_.clear();
}

int Connection::systemErrno() const
{
    const QVariant handle = db_.driver() ? db_.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return 0;
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    return db ? sqlite3_system_errno(db) : 0;
}

void Connection::requireOpen() const
{
    if (!open_) throw DbError(kErrObjectClosed, "The database is closed");
}

QSqlQuery Connection::run(const QString &sql, const QVariantList &params)
{
    requireOpen();
    MarkStatementStart();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw FromSqlError(q.lastError());
    for (const QVariant &p : params) q.addBindValue(ToBindable(p));
    if (!q.exec()) {
        const DbError e = FromSqlError(q.lastError());
        if (readOnlyBecauseFull_ && e.number == kErrCannotOpen)
            throw DbError(kErrDiskFull, "The database " + QDir::toNativeSeparators(path_) +
                                            " could not be opened for writing: the disk is full");
        const int writeOpenErrno = WriteOpenErrnoInStatement();
        throw withFullDisk(e, diskFullErrno(writeOpenErrno) ? writeOpenErrno : systemErrno(), path_);
    }
    return q;
}

QVariantList Connection::column(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = run(sql, params);
    QVariantList out;
    while (q.next()) out << q.value(0);
    if (q.lastError().isValid()) throw FromSqlError(q.lastError());
    return out;
}

} // namespace rz::db::detail
