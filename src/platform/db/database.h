#pragma once
// The database handle: the stand-in for an engine database object over one
// SQLite file. Open, create or create-or-open a file; run SQL with bound
// parameters; define tables, columns and indexes; open table cursors;
// attach a second file. Every failure is a DbError with the engine number.
//
// Usage, as a ported routine would:
//   rz::db::Database db = rz::db::Database::open(gMainDbPath);
//   rz::db::TableCursor t = db.openTable("DefInvOpt");
//   int level = t.value("UpDateDB").toInt();
//   db.execute("DELETE FROM TempDonation WHERE DCLNO = ?", {n});
// Text in `where` arguments and SQL is written by code, never built from
// input; values always go in as parameters.
#include "platform/db/column_types.h"
#include "platform/db/table_cursor.h"
#include "platform/db/transaction.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace rz::db {

namespace detail { class Connection; }

struct IndexDef
{
    QString name;          // logical name, unique per table
    QStringList columns;
    bool primary = false;  // stored as a unique index
    bool unique = false;
};

struct IndexInfo
{
    QString name;          // logical name
    QString physicalName;  // the name SQLite knows
    QStringList columns;
    bool primary = false;
    bool unique = false;
};

// The query listing a schema's triggers and views: type, then name.
QString TriggersAndViewsQuery(const QString &schema);

// A schema object an outside file should not carry.
struct SchemaObject
{
    QString type;  // "trigger" or "view"
    QString name;
};

enum class AttachMode { ReadWrite, ReadOnly };

class Database
{
public:
    // An existing file, shared, read and write: 3044 folder missing, 3024
    // file missing, 3343 not a database, 3196 locked by another connection.
    // While a ConnectionReuse for the file lives, its one connection.
    static Database open(const QString &path);
    // A new file: 3204 when it exists, 3044 when its folder is missing.
    static Database create(const QString &path);
    // create(), or open() when the file exists.
    static Database createOrOpen(const QString &path);
    // A file from outside (import source, restore candidate): read-only;
    // schema code of the file may not call functions with side effects.
    // Check triggersAndViews() before trusting it.
    static Database openOutside(const QString &path);
    // An import source: read-only and immutable, so that nothing is created
    // or changed beside the file, whatever its journal mode (WAL included).
    // As openOutside, and 3196 when a hot journal or a log with changes
    // lies beside it (the text says which). Defined in immutable_open.cpp.
    static Database openImmutable(const QString &path);
    // A new, empty database of its own in memory, gone when closed: work
    // that must not depend on any disk (the temporary folder included).
    static Database inMemory();

    Database();
    ~Database();
    Database(Database &&) noexcept;
    Database &operator=(Database &&) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Closes the connection; cursors of this handle then fail with 3420.
    // A connection a ConnectionReuse keeps is only let go of.
    void close();
    bool isOpen() const;
    QString path() const;
    // The QtSql connection, for Qt's SQL models (a grid over a table).
    // Models and queries made on it must be gone before close().
    QSqlDatabase qtConnection() const;

    // ---- SQL with bound parameters ('?' placeholders) ----
    // Runs a statement; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // Every row of a query.
    QList<QSqlRecord> select(const QString &sql, const QVariantList &params = {});
    // First column of the first row; Null when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // "DELETE FROM <table> [WHERE <where>]".
    int deleteFrom(const QString &table, const QString &where = {}, const QVariantList &params = {});
    // "INSERT INTO <target>(<columns>) SELECT <sourceColumns> FROM <source>
    // [WHERE <where>]"; sourceColumns default to columns. Tables may be
    // qualified by an attached alias ("Other.InvestInterest").
    int insertSelect(const QString &target, const QStringList &columns, const QString &source,
                     const QString &where = {}, const QVariantList &params = {},
                     const QStringList &sourceColumns = {});
    // "UPDATE <table> SET <column> = ?, ... [WHERE <where>]".
    int update(const QString &table, const QList<QPair<QString, QVariant>> &assignments,
               const QString &where = {}, const QVariantList &params = {});
    // "SELECT <function>(<column>) FROM <table> [WHERE ...]"; function one of
    // Count, Sum, Min, Max, Avg; column "*" for Count(*).
    QVariant aggregate(const QString &function, const QString &column, const QString &table,
                       const QString &where = {}, const QVariantList &params = {});

    // ---- transactions ----
    // RAII guard: commit() or everything is rolled back. Nests as savepoints.
    Transaction transaction();
    // Runs f inside a transaction: committed when f returns, rolled back
    // (and the error passed on) when it throws.
    template <class F>
    void inTransaction(F &&f)
    {
        Transaction t = transaction();
        f();
        t.commit();
    }

    // ---- schema ----
    QStringList tables() const;
    bool tableExists(const QString &table) const;
    // 3010 when the table exists.
    void createTable(const QString &table, const QList<ColumnDef> &columns);
    // 3011 when it does not exist.
    void dropTable(const QString &table);
    // 3011 no table.
    QList<ColumnInfo> columns(const QString &table) const;
    std::optional<ColumnInfo> column(const QString &table, const QString &name) const;
    // Appended at the end; 3191 when the table has a column of that name.
    void addColumn(const QString &table, const ColumnDef &column);
    // Drops the indexes that use it first; 3265 when there is no such column.
    void dropColumn(const QString &table, const QString &name);
    QList<IndexInfo> indexes(const QString &table) const;
    std::optional<IndexInfo> index(const QString &table, const QString &logicalName) const;
    // Drops an index of that logical name on the table, then builds it
    // again; 3265 when a column is missing (the old index stays dropped),
    // 3022 when a unique index meets duplicates.
    void createIndex(const QString &table, const IndexDef &index);
    // 3265 when the table has no index of that name.
    void dropIndex(const QString &table, const QString &logicalName);

    // ---- table cursor ----
    // 3011 when the table does not exist.
    TableCursor openTable(const QString &table);

    // ---- a second file ----
    // Attaches an existing SQLite file under alias, its path bound
    // (3024/3044/3343 as open()); tables are then "<alias>.<table>".
    void attach(const QString &path, const QString &alias, AttachMode mode = AttachMode::ReadWrite);
    void detach(const QString &alias);

    // ---- checks ----
    // "ok", or the problems PRAGMA integrity_check finds.
    QStringList integrityCheck();
    // Triggers and views in the file (or in an attached alias).
    QList<SchemaObject> triggersAndViews(const QString &schema = "main") const;
    // 3343 when the file holds a trigger or view not named in allowed.
    void refuseTriggersAndViews(const QStringList &allowed = {}, const QString &schema = "main") const;

private:
    explicit Database(std::shared_ptr<detail::Connection> c);
    detail::Connection &conn() const;

    std::shared_ptr<detail::Connection> conn_;
};

} // namespace rz::db
