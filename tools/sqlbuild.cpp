// Builds a shipped database file from a text of SQL statements.
// Usage: sqlbuild <input.sql> <output-database>
// The output is written to a work file first and renamed into place, so an
// interrupted build never leaves a half-made database behind.
#include "platform/db/sql_script.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace {

int fail(const QString &what)
{
    std::fprintf(stderr, "sqlbuild: %s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) return fail("usage: sqlbuild <input.sql> <output-database>");
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString work = output + ".building";

    QFile in(input);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return fail("cannot read " + input);
    const QStringList statements = rz::db::SplitSqlStatements(QString::fromUtf8(in.readAll()));

    QFile::remove(work);
    int rc = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "sqlbuild");
        db.setDatabaseName(work);
        if (!db.open()) return fail("cannot create " + work);
        QSqlQuery q(db);
        q.exec("PRAGMA user_version = 1");
        db.transaction();
        for (const QString &s : statements) {
            if (!q.exec(s)) {
                rc = fail(QString("%1: %2\n  in: %3").arg(input, q.lastError().text(), s));
                break;
            }
        }
        if (rc == 0) db.commit(); else db.rollback();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("sqlbuild");
    if (rc != 0) { QFile::remove(work); return rc; }
    QFile::remove(output);
    if (!QFile::rename(work, output)) return fail("cannot rename into " + output);
    return 0;
}
