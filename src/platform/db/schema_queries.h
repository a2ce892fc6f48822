#pragma once
// Internal: reading a file's schema (tables, columns, indexes) through the
// pragma table functions, with the table name bound.
#include "platform/db/column_types.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rz::db {
struct IndexInfo;
}

namespace rz::db::detail {

class Connection;

// The table's name as stored (matched case-insensitively); empty when none.
QString StoredTableName(Connection &c, const QString &table, const QString &schema = "main");
// 3011 when the table does not exist.
QString RequireTable(Connection &c, const QString &table);
QList<ColumnInfo> ListColumns(Connection &c, const QString &storedTable);
QList<IndexInfo> ListIndexes(Connection &c, const QString &storedTable);

} // namespace rz::db::detail
