#include "printing/print_sql.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace rz::printsql {

namespace {
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QString("rz_print_%1").arg(++counter);
}
} // namespace

Connection::Connection(const QString &path, Mode mode) : name_(nextConnectionName())
{
    const QString shown = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile()) {
        error_ = QString("The database \"%1\" was not found in the program folder.").arg(shown);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
    db.setDatabaseName(path);
    QString options = "QSQLITE_BUSY_TIMEOUT=2000";
    if (mode == Mode::ReadOnly) options += ";QSQLITE_OPEN_READONLY";
    db.setConnectOptions(options);
    if (!db.open()) {
        error_ = QString("The database \"%1\" could not be opened.").arg(shown);
        return;
    }
    // Opening succeeds on any file; the first read tells whether it is a database.
    QSqlQuery probe(db);
    if (!probe.exec("SELECT count(*) FROM sqlite_master")) {
        error_ = QString("The file \"%1\" is not a database the program can read, or another program is using it.")
                     .arg(shown);
    }
}

Connection::~Connection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isValid()) db.close();
    }
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::db() const
{
    return QSqlDatabase::database(name_, false);
}

std::optional<QString> Connection::findTable(const QString &name) const
{
    if (!isOpen()) return std::nullopt;
    const QStringList tables = db().tables(QSql::Tables);
    for (const QString &t : tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
    return std::nullopt;
}

QStringList Connection::columns(const QString &table) const
{
    QStringList out;
    const QSqlRecord record = db().record(table);
    for (int i = 0; i < record.count(); ++i) out << record.fieldName(i);
    return out;
}

QString Quote(const QString &identifier)
{
    QString inner = identifier;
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
