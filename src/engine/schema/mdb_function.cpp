#include "engine/schema/mdb_function.h"

#include "engine/schema/column_types.h"
#include "engine/schema/schema_spec.h"
#include "engine/schema/sql_names.h"
#include "platform/dialogs/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace rz::MDBFunction {
namespace {

constexpr int kErrNotADatabase = 3343;
constexpr int kErrInUse = 3196;
constexpr int kDropFlag = 44;

// What the module keeps between calls: the open file, the table the column
// and index calls work on, and, inside a batch, a new table whose columns
// are still being collected so it is created by one statement.
struct ModuleState {
    QString connection;         // empty: no current database
    bool engineAvailable = true;
    bool batch = false;
    bool tableValid = false;    // false after a failed CreateTable
    QString table;
    bool pending = false;       // the table exists only in pendingDefs yet
    QStringList pendingDefs;
    QStringList columns;        // current table's column names
    int connectionCount = 0;
};

ModuleState &State()
{
    static ModuleState state;
    return state;
}

QSqlDatabase CurrentDb()
{
    return QSqlDatabase::database(State().connection, false);
}

bool Exec(const QString &sql)
{
    QSqlQuery q(CurrentDb());
    return q.exec(sql);
}

bool HasColumn(const QString &name)
{
    for (const QString &c : State().columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList ColumnsOf(const QString &table)
{
    QStringList names;
    QSqlQuery q(CurrentDb());
    if (q.exec("PRAGMA table_info(" + sqlnames::Quote(table) + ")"))
        while (q.next())
            names << q.value(1).toString();
    return names;
}

bool TableExists(const QString &table)
{
    QSqlQuery q(CurrentDb());
    q.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    q.addBindValue(table);
    return q.exec() && q.next();
}

// Creates the collected table. On failure the table counts as not made, so
// the calls up to the next CreateTable change nothing.
void FlushPending()
{
    ModuleState &s = State();
    if (!s.pending)
        return;
    s.pending = false;
    if (!Exec("CREATE TABLE " + sqlnames::Quote(s.table) + " (" + s.pendingDefs.join(", ") + ")"))
        s.tableValid = false;
    s.pendingDefs.clear();
}

void CommitBatch()
{
    ModuleState &s = State();
    FlushPending();
    if (s.batch && !s.connection.isEmpty())
        CurrentDb().commit();
    s.batch = false;
}

void CloseCurrent()
{
    ModuleState &s = State();
    CommitBatch();
    s.tableValid = false;
    s.table.clear();
    s.columns.clear();
    if (s.connection.isEmpty())
        return;
    {
        QSqlDatabase db = CurrentDb();
        db.close();
    }
    QSqlDatabase::removeDatabase(s.connection);
    s.connection.clear();
}

int ErrorFromOpen(const QSqlError &e, bool existed)
{
    const QString code = e.nativeErrorCode();
    if (code == "5" || code == "6")
        return kErrInUse;
    return existed ? kErrNotADatabase : 0;
}

} // namespace

int CreateOrOpenDatabase(const QString &path)
{
    ModuleState &s = State();
    CloseCurrent();
    if (!s.engineAvailable || !QSqlDatabase::isDriverAvailable("QSQLITE")) {
        MsgBox("Cannot Update " + path + " at this stage.Please try again later", MsgButtons::Ok,
               MsgIcon::Information, "Operation Unsuccessful");
        return 0;
    }
    const QFileInfo info(path);
    const bool existed = info.exists();
    if (existed && !info.isFile())
        return kErrNotADatabase;
    if (!existed && !info.absoluteDir().exists())
        return 0;

    const QString name = QStringLiteral("rz_mdbfunction_%1").arg(++s.connectionCount);
    int result = 0;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=1000");
        if (!db.open()) {
            result = ErrorFromOpen(db.lastError(), existed);
        } else {
            QSqlQuery probe(db);
            if (!probe.exec("SELECT count(*) FROM sqlite_master")) {
                result = ErrorFromOpen(probe.lastError(), existed);
            } else if (!existed) {
                // Writes the file's header now, so a folder that refuses the
                // file shows here and not as a half-made schema later.
                ok = probe.exec("PRAGMA user_version = 1") && probe.exec("PRAGMA user_version = 0");
            } else {
                ok = true;
            }
        }
        if (!ok)
            db.close();
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(name);
        if (!existed)
            QFile::remove(path);
        return result;
    }
    s.connection = name;
    return 0;
}

void CreateTable(const QString &name)
{
    ModuleState &s = State();
    FlushPending();
    s.tableValid = false;
    s.table.clear();
    s.columns.clear();
    if (s.connection.isEmpty() || !sqlnames::IsValidName(name))
        return;
    if (TableExists(name)) {
        s.table = name;
        s.columns = ColumnsOf(name);
        s.tableValid = true;
        return;
    }
    const QString inUse = ColumnDefinition("In Use", schema::kBoolean, 0, 0);
    s.table = name;
    s.columns = {"In Use"};
    s.tableValid = true;
    if (s.batch) {
        s.pending = true;
        s.pendingDefs = {inUse};
    } else if (!Exec("CREATE TABLE " + sqlnames::Quote(name) + " (" + inUse + ")")) {
        s.tableValid = false;
    }
}

void AddField(const QString &name, int type, int size, int flag)
{
    ModuleState &s = State();
    if (!s.tableValid || !sqlnames::IsValidName(name))
        return;
    if (flag == kDropFlag) {
        if (!HasColumn(name))
            return;
        FlushPending();
        if (s.tableValid
            && Exec("ALTER TABLE " + sqlnames::Quote(s.table) + " DROP COLUMN " + sqlnames::Quote(name)))
            s.columns = ColumnsOf(s.table);
        return;
    }
    if (HasColumn(name))
        return;
    const QString def = ColumnDefinition(name, type, size, flag);
    if (def.isEmpty())
        return;
    if (s.pending) {
        s.pendingDefs << def;
        s.columns << name;
    } else if (Exec("ALTER TABLE " + sqlnames::Quote(s.table) + " ADD COLUMN " + def)) {
        s.columns << name;
    }
}

void CreateIndex(const QString &name, const QString &fields, bool primary, bool unique)
{
    ModuleState &s = State();
    FlushPending();
    if (!s.tableValid || !sqlnames::IsValidName(name))
        return;
    const QString physical = sqlnames::PhysicalIndexName(s.table, name);
    Exec("DROP INDEX IF EXISTS " + sqlnames::Quote(physical));

    // Cut at each comma without trimming; every piece must be a column.
    const QStringList parts = fields.contains(',') ? fields.split(',') : QStringList{fields};
    QStringList quoted;
    for (const QString &p : parts) {
        if (!HasColumn(p))
            return;
        quoted << sqlnames::Quote(p);
    }
    // No primary keys can be added to a stored table here; a primary index
    // keeps what matters of one, its uniqueness.
    const bool isUnique = primary || unique;
    Exec(QString("CREATE %1INDEX %2 ON %3 (%4)")
             .arg(isUnique ? "UNIQUE " : "", sqlnames::Quote(physical), sqlnames::Quote(s.table), quoted.join(", ")));
}

void CloseWorkspace()
{
    CloseCurrent();
}

bool HasCurrentDatabase()
{
    return !State().connection.isEmpty();
}

void BeginBatch()
{
    ModuleState &s = State();
    if (s.batch || s.connection.isEmpty())
        return;
    s.batch = CurrentDb().transaction();
}

void EndBatch()
{
    CommitBatch();
}

void SetEngineAvailableForTesting(bool available)
{
    State().engineAvailable = available;
}

} // namespace rz::MDBFunction
