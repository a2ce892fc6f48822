#pragma once
// The little SQL the printing code and the report engine need, on the
// database layer: one short-lived connection per operation, failures told in
// words for the user, table names checked against the file's own list and
// quoted, values always bound.
#include "platform/db/database.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace rz::printsql {

// A connection to one database file for the life of the object. The file must
// exist (SQLite would otherwise create an empty one) and be a database.
class Connection {
public:
    enum class Mode { ReadOnly, ReadWrite };
    Connection(const QString &path, Mode mode);
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return error_.isEmpty(); }
    // Why the file could not be opened, in words for the user.
    const QString &error() const { return error_; }
    QSqlDatabase db() const;

    // The table's name as the file spells it, found without regard to case.
    // None when the list of tables cannot be read either: the connection
    // then counts as not open, error() saying why.
    std::optional<QString> findTable(const QString &name) const;
    // Column names of a table, in their order.
    QStringList columns(const QString &table) const;

private:
    db::Database database_;
    mutable QString error_;
};

// "name" with inner quotes doubled; only for names checked against the file.
QString Quote(const QString &identifier);

// The column of `columns` that matches `name` without regard to case.
std::optional<QString> FindColumn(const QStringList &columns, const QString &name);

} // namespace rz::printsql
