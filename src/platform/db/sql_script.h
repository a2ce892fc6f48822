#pragma once
// A text of SQL statements as the shipped databases are written in
// resources/sql: statements end with ';', "--" starts a comment.
#include <QString>
#include <QStringList>

namespace rz::db {

// The statements, split on ';' outside quotes and outside comments.
QStringList SplitSqlStatements(const QString &text);

} // namespace rz::db
