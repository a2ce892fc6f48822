#pragma once
// Names as the schema routines put them into SQL: checked, then quoted, so
// that column names with spaces or "/" work and no name can break a statement.
#include <QString>

namespace rz::sqlnames {

// A table, column or index name the database accepts: not empty, at most 64
// characters, no leading blank, no control characters and none of . ! ` [ ] ".
bool IsValidName(const QString &name);

// The name in double quotes, for a statement.
QString Quote(const QString &name);

// Index names belong to one table here but are global in the file, so each
// index is stored under its table's name joined to its own.
QString PhysicalIndexName(const QString &table, const QString &index);

} // namespace rz::sqlnames
