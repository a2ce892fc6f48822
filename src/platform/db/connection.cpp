// Named SQLite connections, their registry and the file checks made before
// a connection is opened (SQLite itself would silently create a missing file).
#include "platform/db/connection.h"

#include "platform/db/column_types.h"
#include "platform/db/db_error.h"
#include "platform/db/immutable_open.h"
#include "platform/db/general_sort_order.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlError>

#include <sys/stat.h>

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
    // A named pipe or a device would block the read below for ever.
    struct stat st {};
    if (::stat(QFile::encodeName(fi.absoluteFilePath()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        throw DbError(kErrNotADatabase, "Not an ordinary file: " + fi.absoluteFilePath());
    QFile f(fi.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) throw DbError(kErrCannotOpen, "Cannot read " + fi.absoluteFilePath());
    static const QByteArray magic("SQLite format 3\0", 16);
    if (f.read(16) != magic) throw DbError(kErrNotADatabase, "Unrecognized database format " + fi.absoluteFilePath());
}

Connection::Connection(const QString &path, const OpenOptions &options)
    : name_(NextConnectionName()), path_(QFileInfo(path).absoluteFilePath()), readOnly_(options.readOnly)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        QStringList opts{QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs),
                         "QSQLITE_OPEN_URI"};
        if (options.readOnly) opts << "QSQLITE_OPEN_READONLY";
        db.setConnectOptions(opts.join(';'));
        db.setDatabaseName(options.immutable ? ImmutableFileUri(path_) : path_);
        db_ = db;
    }
    if (!db_.open()) {
        const DbError e = FromSqlError(db_.lastError(), "Cannot open " + path_);
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw e;
    }
    open_ = true;
    try {
        RegisterGeneralSortOrder(db_);
        // Schema code from a file must not call functions with side effects.
        run("PRAGMA trusted_schema = OFF");
        if (options.readOnly) {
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

void Connection::requireOpen() const
{
    if (!open_) throw DbError(kErrObjectClosed, "The database is closed");
}

QSqlQuery Connection::run(const QString &sql, const QVariantList &params)
{
    requireOpen();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw FromSqlError(q.lastError());
    for (const QVariant &p : params) q.addBindValue(ToBindable(p));
    if (!q.exec()) throw FromSqlError(q.lastError());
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
