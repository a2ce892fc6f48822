#include "printing/print_tables.h"

#include "platform/db/print_sql.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace rz {

namespace {

using printsql::Connection;
using printsql::Quote;

QString missingTable(const QString &dbPath, const QString &table)
{
    return QString("The print table \"%1\" is missing from \"%2\".").arg(table, QFileInfo(dbPath).fileName());
}

QVariant stored(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    return v;
}

// Resolves the row's column names against the table; empty text when all exist.
QString resolveColumns(const QStringList &columns, const QString &table, const PrintRow &row, QStringList *out)
{
    for (const auto &[name, value] : row) {
        const auto column = printsql::FindColumn(columns, name);
        if (!column) return QString("The print table \"%1\" has no column \"%2\".").arg(table, name);
        *out << Quote(*column);
    }
    return {};
}

// SQLite's own words for a failure ("database or disk is full").
QString reason(const QSqlError &error)
{
    QString why = error.databaseText().trimmed();
    if (why.isEmpty()) why = error.text().trimmed();
    return why.isEmpty() ? QString() : ": " + why;
}

// `what` (one print table, or all of them) could not be filled, and why.
QString notFilled(const QString &what, const QSqlError &error)
{
    return QString("%1 could not be filled%2.").arg(what, reason(error));
}

QString failed(const QString &table, const QSqlError &error)
{
    return notFilled(QString("The print table \"%1\"").arg(table), error);
}

} // namespace

QString EditSingleRowTable(const QString &dbPath, const QString &table, const PrintRow &values)
{
    Connection conn(dbPath, Connection::Mode::ReadWrite);
    if (!conn.isOpen()) return conn.error();
    const auto name = conn.findTable(table);
    if (!name) return missingTable(dbPath, table);
    QStringList quoted;
    if (QString why = resolveColumns(conn.columns(*name), *name, values, &quoted); !why.isEmpty()) return why;

    QString error;
    QSqlDatabase db = conn.db();
    // A fill runs in one transaction or not at all.
    if (!db.transaction()) return failed(*name, db.lastError());
    {
        QSqlQuery q(db);
        if (values.isEmpty()) {
            q.prepare("SELECT count(*) FROM " + Quote(*name));
            if (!q.exec() || !q.next()) error = failed(*name, q.lastError());
            else if (q.value(0).toInt() == 0) error = QString("The print table \"%1\" has lost its row.").arg(*name);
        } else {
            QStringList sets;
            for (const QString &c : quoted) sets << c + " = ?";
            q.prepare("UPDATE " + Quote(*name) + " SET " + sets.join(", ") +
                      " WHERE rowid = (SELECT min(rowid) FROM " + Quote(*name) + ")");
            for (const auto &[column, value] : values) q.addBindValue(stored(value));
            if (!q.exec()) error = failed(*name, q.lastError());
            else if (q.numRowsAffected() != 1)
                error = QString("The print table \"%1\" has lost its row.").arg(*name);
        }
    }
    if (error.isEmpty() && !db.commit())
        error = QString("The print table \"%1\" could not be saved%2.").arg(*name, reason(db.lastError()));
    if (!error.isEmpty()) db.rollback();
    return error;
}

QString RefillPrintTable(const QString &dbPath, const QString &table, const QList<PrintRow> &rows)
{
    return RefillPrintTables(dbPath, {{table, rows}});
}

QString RefillPrintTables(const QString &dbPath, const QList<QPair<QString, QList<PrintRow>>> &tables)
{
    Connection conn(dbPath, Connection::Mode::ReadWrite);
    if (!conn.isOpen()) return conn.error();
    // Every table must be there before any is touched.
    QStringList names;
    for (const auto &[table, rows] : tables) {
        const auto name = conn.findTable(table);
        if (!name) return missingTable(dbPath, table);
        names << *name;
    }

    QString error;
    QSqlDatabase db = conn.db();
    if (!db.transaction()) return notFilled("The print tables", db.lastError());
    for (qsizetype t = 0; t < tables.size() && error.isEmpty(); ++t) {
        const QString &name = names[t];
        const QStringList columns = conn.columns(name);
        QSqlQuery q(db);
        if (!q.exec("DELETE FROM " + Quote(name))) error = failed(name, q.lastError());
        // Rows of the same columns share one prepared statement.
        QStringList preparedFor;
        bool prepared = false;
        for (const PrintRow &row : tables[t].second) {
            if (!error.isEmpty()) break;
            QStringList rowColumns;
            for (const auto &[column, value] : row) rowColumns << column;
            if (!prepared || rowColumns != preparedFor) {
                QStringList quoted;
                error = resolveColumns(columns, name, row, &quoted);
                if (!error.isEmpty()) break;
                if (row.isEmpty()) {
                    q.prepare("INSERT INTO " + Quote(name) + " DEFAULT VALUES");
                } else {
                    q.prepare("INSERT INTO " + Quote(name) + " (" + quoted.join(", ") + ") VALUES (" +
                              QStringList(QList<QString>(quoted.size(), "?")).join(", ") + ")");
                }
                preparedFor = rowColumns;
                prepared = true;
            }
            int position = 0;
            for (const auto &[column, value] : row) q.bindValue(position++, stored(value));
            if (!q.exec()) error = failed(name, q.lastError());
        }
    }
    if (error.isEmpty() && !db.commit()) error = QString("The print tables could not be saved%1.").arg(reason(db.lastError()));
    if (!error.isEmpty()) db.rollback();
    return error;
}

} // namespace rz
