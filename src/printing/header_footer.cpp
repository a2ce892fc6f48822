#include "printing/header_footer.h"

#include "engine/assessment_variables.h"
#include "platform/db/db_error.h"
#include "platform/db/print_sql.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace rz {

namespace {

using printsql::Connection;
using printsql::Quote;

// The eight columns in the order header 1-4, footer 1-4.
const QStringList &lineColumns()
{
    static const QStringList columns{"HEADERV0", "HEADERV1", "HEADERV2", "HEADERV3",
                                     "footv0",   "footv1",   "footv2",   "footv3"};
    return columns;
}

QString &lineAt(HeadFootLines &lines, int i)
{
    return i < 4 ? lines.header[i] : lines.footer[i - 4];
}

QString noTable(const QString &dbPath)
{
    return QString("The table \"%1\" is missing from \"%2\".").arg(kHeadFootTable, QFileInfo(dbPath).fileName());
}

QString noRow(const QString &dbPath)
{
    return QString("The header and footer lines in \"%1\" have lost their row.").arg(QFileInfo(dbPath).fileName());
}

QString columnList()
{
    QStringList quoted;
    for (const QString &c : lineColumns()) quoted << Quote(c);
    return quoted.join(", ");
}

} // namespace

HeadFootLines HeadFootArrays()
{
    HeadFootLines lines;
    for (int i = 0; i < 4; ++i) {
        lines.header[i] = g.gHeaderLines[i].toString();
        lines.footer[i] = g.gFooterLines[i].toString();
    }
    return lines;
}

void SetHeadFootArrays(const HeadFootLines &lines)
{
    for (int i = 0; i < 4; ++i) {
        g.gHeaderLines[i] = lines.header[i];
        g.gFooterLines[i] = lines.footer[i];
    }
}

namespace {
QString readHeadFoot(const QString &dbPath, HeadFootLines *lines, bool rowRequired,
                     Connection::Mode mode = Connection::Mode::ReadOnly)
{
    Connection conn(dbPath, mode);
    if (!conn.isOpen()) return conn.error();
    const auto table = conn.findTable(kHeadFootTable);
    if (!table) return conn.isOpen() ? noTable(dbPath) : conn.error();
    QSqlQuery q(conn.db());
    if (!q.exec("SELECT " + columnList() + " FROM " + Quote(*table) + " ORDER BY rowid LIMIT 1"))
        return QString("The header and footer lines in \"%1\" could not be read.").arg(QFileInfo(dbPath).fileName());
    if (!q.next()) {
        if (rowRequired) return noRow(dbPath);
        *lines = HeadFootLines{};
        return {};
    }
    HeadFootLines read;
    for (int i = 0; i < 8; ++i) lineAt(read, i) = q.value(i).isNull() ? QString() : q.value(i).toString();
    *lines = read;
    return {};
}
} // namespace

QString ReadHeadFoot(const QString &dbPath, HeadFootLines *lines)
{
    return readHeadFoot(dbPath, lines, true);
}

QString ReadHeadFootOrNone(const QString &dbPath, HeadFootLines *lines)
{
    return readHeadFoot(dbPath, lines, false);
}

QString WriteHeadFoot(const QString &dbPath, const HeadFootLines &lines)
{
    Connection conn(dbPath, Connection::Mode::ReadWrite);
    if (!conn.isOpen()) return conn.error();
    const auto table = conn.findTable(kHeadFootTable);
    if (!table) return noTable(dbPath);
    QStringList sets;
    for (const QString &c : lineColumns()) sets << Quote(c) + " = ?";
    QSqlDatabase db = conn.db();
    QString error;
    db.transaction();
    {
        QSqlQuery q(db);
        q.prepare("UPDATE " + Quote(*table) + " SET " + sets.join(", ") + " WHERE rowid = (SELECT min(rowid) FROM " +
                  Quote(*table) + ")");
        HeadFootLines copy = lines;
        // An empty line is stored as a zero-length text, never as Null.
        for (int i = 0; i < 8; ++i) q.addBindValue(lineAt(copy, i).isNull() ? QString("") : lineAt(copy, i));
        if (!q.exec())
            error = QString("The header and footer lines could not be saved in \"%1\".").arg(QFileInfo(dbPath).fileName());
        else if (q.numRowsAffected() != 1)
            error = noRow(dbPath);
    }
    if (error.isEmpty() && !db.commit())
        error = QString("The header and footer lines could not be saved in \"%1\".").arg(QFileInfo(dbPath).fileName());
    if (!error.isEmpty()) db.rollback();
    return error;
}

namespace {

// "The header and footer lines could not be saved in <file>", with the
// cause where the disk gave one.
QString notSaved(const QString &dbPath, const QSqlError &why)
{
    const QString text =
        QString("The header and footer lines could not be saved in \"%1\"").arg(QFileInfo(dbPath).fileName());
    switch (db::FromSqlError(why).number) {
    case db::kErrDiskFull:
        return text + ": the disk is full.";
    case db::kErrDiskIO:
        return text + ": the disk could not be read or written (a fault of the disk or the network).";
    default:
        return why.isValid() ? text + " (" + why.text() + ")." : text + ".";
    }
}

} // namespace

QString HeadFootTableSql()
{
    QStringList defs{Quote("In Use") + " INTEGER NOT NULL DEFAULT 0"};
    for (const QString &c : lineColumns()) defs << Quote(c) + " TEXT COLLATE NOCASE DEFAULT ''";
    return "CREATE TABLE " + Quote(kHeadFootTable) + " (" + defs.join(", ") + ")";
}

QString EnsureHeaderFooterRow(const QString &mainDbPath)
{
    Connection conn(mainDbPath, Connection::Mode::ReadWrite);
    if (!conn.isOpen()) return conn.error();
    QSqlDatabase db = conn.db();
    QString error;
    db.transaction();
    {
        QSqlQuery q(db);
        auto table = conn.findTable(kHeadFootTable);
        if (!table && q.exec(HeadFootTableSql())) table = kHeadFootTable;
        if (!table) {
            error = noTable(mainDbPath);
        } else if (!q.exec("SELECT count(*) FROM " + Quote(*table)) || !q.next()) {
            error = QString("The header and footer lines in \"%1\" could not be read.").arg(QFileInfo(mainDbPath).fileName());
        } else if (q.value(0).toInt() == 0) {
            q.prepare("INSERT INTO " + Quote(*table) + " (" + columnList() + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            for (int i = 0; i < 8; ++i) q.addBindValue(QString(""));
            if (!q.exec()) error = notSaved(mainDbPath, q.lastError());
        }
    }
    if (error.isEmpty() && !db.commit()) error = notSaved(mainDbPath, db.lastError());
    if (!error.isEmpty()) db.rollback();
    return error;
}

namespace {

// The lines as the print database stores them: an empty line as zero-length
// text, never as Null.
HeadFootLines asStored(HeadFootLines lines)
{
    for (int i = 0; i < 8; ++i)
        if (lineAt(lines, i).isNull()) lineAt(lines, i) = QString("");
    return lines;
}

// The same text, and Null only where the other is Null.
bool sameStoredLines(HeadFootLines a, HeadFootLines b)
{
    for (int i = 0; i < 8; ++i)
        if (lineAt(a, i) != lineAt(b, i) || lineAt(a, i).isNull() != lineAt(b, i).isNull()) return false;
    return true;
}

} // namespace

QString LoadHeaderFooter(const QString &mainDbPath, const QString &printDbPath)
{
    HeadFootLines lines;
    // The program's own database, read through an ordinary connection: one
    // start-up shares serves it rather than a new one reading its schema.
    if (QString why = readHeadFoot(mainDbPath, &lines, true, Connection::Mode::ReadWrite); !why.isEmpty())
        return why;
    SetHeadFootArrays(lines);
    // Written only when they differ: start-up does not rewrite the print
    // database with the lines it already holds.
    HeadFootLines printed;
    if (ReadHeadFoot(printDbPath, &printed).isEmpty() && sameStoredLines(printed, asStored(lines))) {
        SetHeadFootArrays(printed);
        return {};
    }
    if (QString why = WriteHeadFoot(printDbPath, lines); !why.isEmpty()) return why;
    if (QString why = ReadHeadFoot(printDbPath, &lines); !why.isEmpty()) return why;
    SetHeadFootArrays(lines);
    return {};
}

} // namespace rz
