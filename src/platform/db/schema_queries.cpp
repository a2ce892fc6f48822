// Schema reads shared by the database handle and its cursors.
#include "platform/db/schema_queries.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/identifiers.h"

#include <QSqlQuery>

namespace rz::db::detail {

QString StoredTableName(Connection &c, const QString &table, const QString &schema)
{
    // An invalid table or schema name matches nothing and returns empty before anything is quoted,
    // so QuoteName's 3001 is never thrown here.
    if (!IsValidName(table) || !IsValidName(schema)) return {};
    // Only the schema is quoted into the text; the table name is bound, and COLLATE NOCASE finds a
    // stored "Vadid" for "vadid".
    const QVariantList names = c.column(
        "SELECT name FROM " + QuoteName(schema) + ".sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE",
        {table});
    return names.isEmpty() ? QString() : names.front().toString();
}

QString RequireTable(Connection &c, const QString &table)
{
    const QString stored = StoredTableName(c, table);
    if (stored.isEmpty()) throw DbError(kErrObjectNotFound, "Could not find table '" + table + "'");
    return stored;
}

namespace {

QVariant ParseDefault(const QVariant &raw, JetType type)
{
    if (raw.isNull()) return {};
    QString s = raw.toString().trimmed();
    // The text NULL gives no default, and redundant parentheses are then stripped: "((0))" becomes
    // "0".
    if (s.compare("NULL", Qt::CaseInsensitive) == 0) return {};
    while (s.startsWith('(') && s.endsWith(')')) s = s.mid(1, s.size() - 2).trimmed();
    // A quoted text loses its outer quotes and doubled inner quotes: 'O''Neil' becomes O'Neil.
    if (s.size() >= 2 && s.startsWith('\'') && s.endsWith('\'')) {
        return QVariant(s.mid(1, s.size() - 2).replace("''", "'"));
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    // Anything neither quoted nor numeric, such as CURRENT_TIMESTAMP, is kept as its text.
    if (!ok) return QVariant(s);
    // A number on a text column is converted by FromStored as a Double rather than as the text
    // type.
    return FromStored(QVariant(d), IsTextType(type) ? JetType::Double : type);
}

} // namespace

QList<ColumnInfo> ListColumns(Connection &c, const QString &storedTable)
{
    QSqlQuery q = c.run("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid",
                        {storedTable});
    QList<ColumnInfo> out;
    while (q.next()) {
        ColumnInfo info;
        info.name = q.value(0).toString();
        info.declaredType = q.value(1).toString();
        const ParsedType t = ParseDeclaredType(info.declaredType);
        info.type = t.type;
        // The size is kept only for Text columns; every other type gets 0.
        info.size = t.type == JetType::Text ? t.size : 0;
        info.required = q.value(2).toInt() != 0;
        info.defaultValue = ParseDefault(q.value(3), info.type);
        out << info;
    }
    return out;
}

QList<IndexInfo> ListIndexes(Connection &c, const QString &storedTable)
{
    QSqlQuery q = c.run("SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY name", {storedTable});
    QList<IndexInfo> out;
    while (q.next()) {
        IndexInfo info;
        info.physicalName = q.value(0).toString();
        const ParsedIndexName parsed = ParsePhysicalIndexName(storedTable, info.physicalName);
        info.name = parsed.logical;
        info.unique = q.value(1).toInt() != 0;
        // A primary index is recognised by its "__pk__" stored name or by SQLite's origin "pk" for
        // a PRIMARY KEY constraint.
        info.primary = parsed.primary || q.value(2).toString() == "pk";
        out << info;
    }
    // The list query is finished before the per-index queries run on the same connection.
    q.finish();
    for (IndexInfo &info : out) {
        const QVariantList cols =
            c.column("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {info.physicalName});
        for (const QVariant &col : cols) info.columns << col.toString();
    }
    return out;
}

} // namespace rz::db::detail
