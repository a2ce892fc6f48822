// Database handle: opening files, SQL helpers, schema definitions, attach
// and the outside-file checks.
#include "platform/db/database.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/identifiers.h"
#include "platform/db/schema_queries.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace rz::db {

using detail::Connection;

namespace {

// Blank or whitespace-only text gives an empty string, so callers can append the result
// unconditionally; otherwise the text is inserted untrimmed and unquoted, so its values must come
// through params. For example "Id = ?" becomes " WHERE Id = ?", and "  " becomes "".
QString WhereClause(const QString &where)
{
    return where.trimmed().isEmpty() ? QString() : " WHERE " + where;
}

} // namespace

// ---- opening ----

Database::Database() = default;
// Closing the handle closes the file even while cursors still refer to it,
// as closing a database object closes its recordsets.
Database::~Database() { close(); }
// A moved-from handle is left with a null conn_, so its destructor's close() does nothing.
Database::Database(Database &&) noexcept = default;
// The handle's own connection is closed before the other's is taken, so assigning over an open
// handle does not leave a file open. The self-check stops it closing the connection it is about to
// keep.
Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        close();
        conn_ = std::move(other.conn_);
    }
    return *this;
}
Database::Database(std::shared_ptr<Connection> c) : conn_(std::move(c)) {}

// The file is checked before the reuse lookup, so even a kept connection is handed out only while
// the file still passes. A new connection is offered to an active ConnectionReuse, which keeps it
// only for the same thread and file and when it is writable.
Database Database::open(const QString &path)
{
    detail::RequireDatabaseFile(path);
    if (detail::ConnectionPtr reused = detail::ReusedConnection(path)) return Database(std::move(reused));
    auto connection = std::make_shared<Connection>(path, detail::OpenOptions{});
    detail::OfferForReuse(connection);
    return Database(std::move(connection));
}

// The folder and existence checks run here because OpenOptions::create makes SQLite create the
// file, and Connection writes its header. A created file is never offered for reuse.
Database Database::create(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.absoluteDir().exists()) throw DbError(kErrPathNotFound, "Path not found: " + fi.absolutePath());
    if (fi.exists()) throw DbError(kErrDatabaseExists, "Database already exists: " + fi.absoluteFilePath());
    detail::OpenOptions options;
    options.create = true;
    return Database(std::make_shared<Connection>(path, options));
}

// Only the already-exists error falls through to open(). A missing folder, a full disk or any
// other failure of create() propagates unchanged.
Database Database::createOrOpen(const QString &path)
{
    try {
        return create(path);
    } catch (const DbError &e) {
        if (e.number != kErrDatabaseExists) throw;
    }
    return open(path);
}

// Opened read-only with query_only on, and never offered for reuse.
Database Database::openOutside(const QString &path)
{
    detail::RequireDatabaseFile(path);
    detail::OpenOptions options;
    options.readOnly = true;
    return Database(std::make_shared<Connection>(path, options));
}

// The path is ignored and the connection is never registered, so IsHeldOpen never reports it.
Database Database::inMemory()
{
    detail::OpenOptions options;
    options.inMemory = true;
    return Database(std::make_shared<Connection>(QString(), options));
}

// A connection kept by a ConnectionReuse stays open for the next step. This handle only drops its
// share, and the reuse closes the connection when it ends and nothing else holds it.
void Database::close()
{
    if (conn_ && !conn_->reused) conn_->close();
    conn_.reset();
}

bool Database::isOpen() const { return conn_ && conn_->isOpen(); }

QString Database::path() const { return conn_ ? conn_->path() : QString(); }

QSqlDatabase Database::qtConnection() const { return conn().handle(); }

// Every operation goes through here. Both a closed or moved-from handle and a connection closed
// through another handle throw kErrObjectClosed.
Connection &Database::conn() const
{
    if (!conn_ || !conn_->isOpen()) throw DbError(kErrObjectClosed, "The database is closed");
    return *conn_;
}

// ---- SQL ----

int Database::execute(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = conn().run(sql, params);
    return q.numRowsAffected();
}

QList<QSqlRecord> Database::select(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = conn().run(sql, params);
    QList<QSqlRecord> rows;
    while (q.next()) rows << q.record();
    // A step that fails midway ends the loop just as the last row does. Checking lastError turns
    // that into a DbError instead of a short list of rows.
    if (q.lastError().isValid()) throw FromSqlError(q.lastError());
    return rows;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = conn().run(sql, params);
    // Only the first column of the first row counts. SQL NULL and an empty result both come back
    // as an invalid QVariant.
    if (q.next()) return q.value(0).isNull() ? QVariant() : q.value(0);
    if (q.lastError().isValid()) throw FromSqlError(q.lastError());
    return {};
}

int Database::deleteFrom(const QString &table, const QString &where, const QVariantList &params)
{
    // Only the table name is quoted; the where text is used as written.
    return execute("DELETE FROM " + QuoteTable(table) + WhereClause(where), params);
}

int Database::insertSelect(const QString &target, const QStringList &columns, const QString &source,
                           const QString &where, const QVariantList &params, const QStringList &sourceColumns)
{
    // An empty sourceColumns means the same names on both sides. For example, columns {A, B} with
    // sourceColumns {X} throws, because the list sizes differ.
    const QStringList &from = sourceColumns.isEmpty() ? columns : sourceColumns;
    if (columns.isEmpty() || from.size() != columns.size())
        throw DbError(kErrInvalidArgument, "Column lists of INSERT ... SELECT do not match");
    return execute("INSERT INTO " + QuoteTable(target) + " (" + QuoteNames(columns) + ") SELECT " +
                       QuoteNames(from) + " FROM " + QuoteTable(source) + WhereClause(where),
                   params);
}

int Database::update(const QString &table, const QList<QPair<QString, QVariant>> &assignments,
                     const QString &where, const QVariantList &params)
{
    if (assignments.isEmpty()) throw DbError(kErrInvalidArgument, "UPDATE without columns");
    QStringList sets;
    QVariantList all;
    for (const auto &a : assignments) {
        sets << QuoteName(a.first) + " = ?";
        all << a.second;
    }
    // Assignment values are bound first and where params after them, matching the order of the ?
    // marks. For example, update("T", {{"A", 1}, {"B", 2}}, "Id = ?", {7}) runs "UPDATE <quoted T>
    // SET <quoted A> = ?, <quoted B> = ? WHERE Id = ?" with 1, 2, 7.
    all << params;
    return execute("UPDATE " + QuoteTable(table) + " SET " + sets.join(", ") + WhereClause(where), all);
}

QVariant Database::aggregate(const QString &function, const QString &column, const QString &table,
                             const QString &where, const QVariantList &params)
{
    // The function name is spliced into the SQL unquoted, so only these five are accepted, in any
    // case. The star is passed bare only for Count; any other function quotes "*" as a column
    // name.
    static const QStringList allowed{"Count", "Sum", "Min", "Max", "Avg"};
    if (!allowed.contains(function, Qt::CaseInsensitive))
        throw DbError(kErrInvalidArgument, "Unknown aggregate " + function);
    const QString arg = column == "*" && function.compare("Count", Qt::CaseInsensitive) == 0 ? "*" : QuoteName(column);
    return scalar("SELECT " + function + "(" + arg + ") FROM " + QuoteTable(table) + WhereClause(where), params);
}

// ---- transactions ----

Transaction Database::transaction()
{
    // conn() is called only for its check, so a closed handle throws before a Transaction is built
    // on conn_.
    conn();
    return Transaction(conn_);
}

// ---- schema ----

QStringList Database::tables() const
{
    // SQLite's own tables are left out. The escape makes the underscore literal; without it
    // "sqlite_%" would also hide a table such as "sqliteX".
    const QVariantList names = conn().column(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    QStringList out;
    for (const QVariant &n : names) out << n.toString();
    return out;
}

bool Database::tableExists(const QString &table) const
{
    return !detail::StoredTableName(conn(), table).isEmpty();
}

void Database::createTable(const QString &table, const QList<ColumnDef> &columns)
{
    const QString quoted = QuoteName(table);
    // The existence check comes before the column check, so an empty column list on an existing
    // name reports kErrTableExists.
    if (tableExists(table)) throw DbError(kErrTableExists, "Table '" + table + "' already exists");
    if (columns.isEmpty()) throw DbError(kErrInvalidArgument, "A table needs at least one column");
    QStringList defs;
    for (const ColumnDef &c : columns) defs << ColumnSql(c);
    conn().run("CREATE TABLE " + quoted + " (" + defs.join(", ") + ")");
}

void Database::dropTable(const QString &table)
{
    // RequireTable resolves the name to its stored spelling, which the DROP then uses.
    const QString stored = detail::RequireTable(conn(), table);
    conn().run("DROP TABLE " + QuoteName(stored));
}

QList<ColumnInfo> Database::columns(const QString &table) const
{
    return detail::ListColumns(conn(), detail::RequireTable(conn(), table));
}

std::optional<ColumnInfo> Database::column(const QString &table, const QString &name) const
{
    // Names match case-insensitively, and the first match wins.
    for (const ColumnInfo &c : columns(table))
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

void Database::addColumn(const QString &table, const ColumnDef &column)
{
    const QString stored = detail::RequireTable(conn(), table);
    // ColumnSql runs first, so a bad column name throws 3001 before the duplicate check.
    const QString sql = ColumnSql(column);
    if (this->column(stored, column.name))
        throw DbError(kErrFieldExists, "Table '" + table + "' already has a column '" + column.name + "'");
    conn().run("ALTER TABLE " + QuoteName(stored) + " ADD COLUMN " + sql);
}

void Database::dropColumn(const QString &table, const QString &name)
{
    const QString stored = detail::RequireTable(conn(), table);
    const std::optional<ColumnInfo> col = column(stored, name);
    if (!col) throw DbError(kErrItemNotFound, "Item '" + name + "' not found in table '" + table + "'");
    // SQLite refuses to drop an indexed column, so every index naming it is dropped first. All of
    // these drops run inside one transaction and commit together with the column drop.
    Transaction t = transaction();
    for (const IndexInfo &ix : indexes(stored)) {
        if (ix.columns.contains(col->name, Qt::CaseInsensitive))
            conn().run("DROP INDEX " + QuoteName(ix.physicalName));
    }
    conn().run("ALTER TABLE " + QuoteName(stored) + " DROP COLUMN " + QuoteName(col->name));
    t.commit();
}

QList<IndexInfo> Database::indexes(const QString &table) const
{
    return detail::ListIndexes(conn(), detail::RequireTable(conn(), table));
}

std::optional<IndexInfo> Database::index(const QString &table, const QString &logicalName) const
{
    for (const IndexInfo &ix : indexes(table))
        if (ix.name.compare(logicalName, Qt::CaseInsensitive) == 0) return ix;
    return std::nullopt;
}

void Database::createIndex(const QString &table, const IndexDef &index)
{
    const QString stored = detail::RequireTable(conn(), table);
    const QString physical = PhysicalIndexName(stored, index.name, index.primary);
    // An index with the same logical name is dropped, so this call replaces an index rather than
    // failing on a duplicate.
    if (const auto old = this->index(stored, index.name)) conn().run("DROP INDEX " + QuoteName(old->physicalName));
    if (index.columns.isEmpty()) throw DbError(kErrInvalidArgument, "An index needs at least one column");

    const QList<ColumnInfo> cols = detail::ListColumns(conn(), stored);
    QStringList parts;
    for (const QString &name : index.columns) {
        const ColumnInfo *found = nullptr;
        for (const ColumnInfo &c : cols)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) found = &c;
        if (!found) throw DbError(kErrItemNotFound, "Item '" + name + "' not found in table '" + table + "'");
        // Each column is quoted in its stored spelling. Text columns are indexed COLLATE NOCASE,
        // matching case-insensitive comparisons on them.
        parts << QuoteName(found->name) + (IsTextType(found->type) ? " COLLATE NOCASE" : "");
    }
    // A primary index is always created UNIQUE.
    const bool unique = index.unique || index.primary;
    conn().run(QString("CREATE %1INDEX ").arg(unique ? "UNIQUE " : "") + QuoteName(physical) + " ON " +
               QuoteName(stored) + " (" + parts.join(", ") + ")");
}

void Database::dropIndex(const QString &table, const QString &logicalName)
{
    const auto old = index(table, logicalName);
    if (!old) throw DbError(kErrItemNotFound, "Index '" + logicalName + "' not found on '" + table + "'");
    conn().run("DROP INDEX " + QuoteName(old->physicalName));
}

TableCursor Database::openTable(const QString &table)
{
    const QString stored = detail::RequireTable(conn(), table);
    // The cursor shares conn_, so closing this handle closes the cursor's connection too.
    return TableCursor(conn_, stored, detail::ListColumns(conn(), stored));
}

// ---- attach ----

void Database::attach(const QString &path, const QString &alias, AttachMode mode)
{
    // The alias is quoted before any file check, and the path is bound as a parameter rather than
    // spliced into the SQL.
    const QString quotedAlias = QuoteName(alias);
    detail::RequireDatabaseFile(path);
    const QString file = QFileInfo(path).absoluteFilePath();
    // With URI names on, a plain path stays a plain path; read-only needs
    // the URI form, whose reserved characters QUrl encodes.
    const QString name = mode == AttachMode::ReadOnly
                             ? QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + "?mode=ro"
                             : file;
    conn().run("ATTACH DATABASE ? AS " + quotedAlias, {name});
}

void Database::detach(const QString &alias)
{
    try {
        conn().run("DETACH DATABASE " + QuoteName(alias));
    } catch (const DbError &e) {
        // Only SQLite's "no such database" error becomes kErrItemNotFound; every other failure is
        // rethrown as it came.
        if (e.text.contains("no such database")) throw DbError(kErrItemNotFound, "No attached database " + alias);
        throw;
    }
}

// ---- checks ----

QStringList Database::integrityCheck()
{
    try {
        QStringList out;
        for (const QVariant &v : conn().column("PRAGMA integrity_check")) out << v.toString();
        return out;
    } catch (const DbError &e) {
        if (e.number == kErrObjectClosed) throw;
        return {e.text};
    }
}

QString TriggersAndViewsQuery(const QString &schema)
{
    // The schema name is quoted, so "main" or any attached alias can be searched.
    return "SELECT type, name FROM " + QuoteName(schema) +
           ".sqlite_schema WHERE type IN ('trigger', 'view') ORDER BY type, name";
}

QList<SchemaObject> Database::triggersAndViews(const QString &schema) const
{
    QSqlQuery q = conn().run(TriggersAndViewsQuery(schema));
    QList<SchemaObject> out;
    while (q.next()) out << SchemaObject{q.value(0).toString(), q.value(1).toString()};
    return out;
}

void Database::refuseTriggersAndViews(const QStringList &allowed, const QString &schema) const
{
    // Any trigger or view whose name is not in allowed (compared case-insensitively) makes the
    // file count as not a database.
    for (const SchemaObject &o : triggersAndViews(schema)) {
        if (!allowed.contains(o.name, Qt::CaseInsensitive))
            throw DbError(kErrNotADatabase, "The file holds a " + o.type + " '" + o.name + "' it should not have");
    }
}

} // namespace rz::db
