#pragma once
// Internal: one named QtSql connection to one SQLite file, shared by the
// Database handle, its cursors and its transaction guards. Every statement
// goes through run(), which binds parameters and turns failures into DbError.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace rz::db::detail {

struct OpenOptions
{
    bool readOnly = false;
    bool create = false;
    // Read-only and immutable (an import source): see immutable_open.h.
    bool immutable = false;
    // Writable, but the file's journal mode left as it is (a WAL-mode file
    // stays one).
    bool keepJournalMode = false;
    // A private database in memory (the path is ignored): nothing of it
    // touches a disk, the temporary folder included.
    bool inMemory = false;
    int busyTimeoutMs = 200;
};

class Connection
{
public:
    // Opens path (which the caller has checked) on a uniquely named
    // connection; throws DbError.
    Connection(const QString &path, const OpenOptions &options);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void close();
    bool isOpen() const { return open_; }
    const QString &path() const { return path_; }
    bool readOnly() const { return readOnly_; }

    // Prepares, binds (bool as -1/0, dates as serials) and executes;
    // the returned query is positioned before its first row.
    QSqlQuery run(const QString &sql, const QVariantList &params = {});
    // Runs a statement and returns the first column of every row.
    QVariantList column(const QString &sql, const QVariantList &params = {});

    QSqlDatabase handle() const { return db_; }

    int transactionDepth = 0;
    // Kept open by a ConnectionReuse: a handle's close only lets go of it.
    bool reused = false;

private:
    void requireOpen() const;
    // The error number of the system call SQLite last saw fail.
    int systemErrno() const;

    QString name_;
    QString path_;
    QString key_;   // registry key, set once the file exists
    bool readOnly_ = false;
    // Opened for reading only because the disk was full when it was opened
    // for writing.
    bool readOnlyBecauseFull_ = false;
    bool open_ = false;
    QSqlDatabase db_;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// The connection a ConnectionReuse keeps for path's file, or null; and
// the offer of a newly opened connection to it (taken when the reuse is
// for that file and has none yet).
ConnectionPtr ReusedConnection(const QString &path);
void OfferForReuse(const ConnectionPtr &connection);

// Files held open by a connection of this process (for the in-use probe).
bool IsHeldOpen(const QString &path);
QString FileKey(const QString &path);

// Checks that path names an existing SQLite file: 3044 when its folder is
// missing, 3024 when the file is, 3343 when it is not an SQLite file,
// 3051 when it cannot be read or a side file SQLite would open with it is
// not an ordinary file (OddSideFileText).
void RequireDatabaseFile(const QString &path);

} // namespace rz::db::detail
