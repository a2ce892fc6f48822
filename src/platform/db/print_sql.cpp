/*
 * Opens a database for the printing code and turns every open failure into a sentence for the
 * user. The constructor opens read-only through openOutside or read-write through open, and stores
 * any DbError as text in error_. isOpen() is simply a test for an empty error_. findTable and
 * columns look names up in the file's own lists without regard to case, and Quote and FindColumn
 * prepare those names for SQL text.
 */
#include "platform/db/print_sql.h"

#include "platform/db/db_error.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace rz::printsql {

Connection::Connection(const QString &path, Mode mode)
{
    // Messages name only the file, never its folder.
    const QString shown = QFileInfo(path).fileName();
    try {
        database_ = mode == Mode::ReadOnly ? db::Database::openOutside(path) : db::Database::open(path);
    } catch (const db::DbError &e) {
        switch (e.number) {
        case db::kErrFileNotFound:
        case db::kErrPathNotFound:
            error_ = QString("The database \"%1\" was not found in the program folder.").arg(shown);
            break;
        case db::kErrNotADatabase:
        // kErrNotADatabase and kErrInUse share one message that names both causes.
        case db::kErrInUse:
            error_ = QString("The file \"%1\" is not a database the program can read, or another program is using it.")
                         .arg(shown);
            break;
        case db::kErrDiskIO:
            error_ = QString("The database \"%1\" could not be opened: the disk could not be read or written (a fault "
                             "of the disk or the network).")
                         .arg(shown);
            break;
        case db::kErrDiskFull:
            error_ = QString("The database \"%1\" could not be opened: the disk is full.").arg(shown);
            break;
        default:
            // Any other error number keeps the layer's own text in parentheses.
            error_ = QString("The database \"%1\" could not be opened (%2).").arg(shown, e.text);
        }
    }
}

QSqlDatabase Connection::db() const
{
    return database_.qtConnection();
}

std::optional<QString> Connection::findTable(const QString &name) const
{
    if (!isOpen()) return std::nullopt;
    QStringList tables;
    try {
        tables = database_.tables();
    } catch (const db::DbError &e) {
        // The list could not be read: the connection is of no more use.
        const QString shown = QFileInfo(database_.path()).fileName();
        // Setting error_ here makes isOpen() false from now on, which this const method can do
        // because error_ is mutable.
        error_ = e.number == db::kErrDiskIO
                     ? QString("The database \"%1\" could not be read: the disk refused a read (a fault of the disk "
                               "or the network).")
                           .arg(shown)
                     : QString("The tables of the database \"%1\" could not be read (%2).").arg(shown, e.text);
        return std::nullopt;
    }
    for (const QString &t : tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
    return std::nullopt;
}

QStringList Connection::columns(const QString &table) const
{
    QStringList out;
    // QSqlDatabase::record gives an empty record for an unknown table, so the list is then empty.
    const QSqlRecord record = db().record(table);
    for (int i = 0; i < record.count(); ++i) out << record.fieldName(i);
    return out;
}

QString Quote(const QString &identifier)
{
    QString inner = identifier;
    // Inner quotes are doubled: a"b becomes "a""b".
    inner.replace('"', "\"\"");
    return '"' + inner + '"';
}

std::optional<QString> FindColumn(const QStringList &columns, const QString &name)
{
    for (const QString &c : columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

} // namespace rz::printsql
