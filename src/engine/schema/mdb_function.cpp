#include "engine/schema/mdb_function.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/identifiers.h"
#include "platform/dialogs/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>
#include <optional>

namespace rz::MDBFunction {
namespace {

constexpr int kDropFlag = 44;

// What the module keeps between calls: the open file, the table the column
// and index calls work on, and, inside a batch, a new table whose columns
// are still being collected so that it is created by one statement.
struct ModuleState {
    std::unique_ptr<db::Database> database; // null: no current database
    std::optional<db::Transaction> batch;
    int batchError = 0;                     // the first disk fault inside the batch
    bool engineAvailable = true;
    bool tableValid = false;                // false after a failed CreateTable
    QString table;
    bool pending = false;                   // the table exists only in pendingColumns yet
    QList<db::ColumnDef> pendingColumns;
    QStringList columns;                    // the current table's column names
    db::DbError createFailure{0, {}};       // why the last open made no file
};

ModuleState &State()
{
    static ModuleState state;
    return state;
}

// A full or failing disk spoils the whole batch, whichever call meets it.
int Noted(int error)
{
    ModuleState &s = State();
    if (s.batch && s.batchError == 0 && (error == db::kErrDiskFull || error == db::kErrDiskIO))
        s.batchError = error;
    return error;
}

bool HasColumn(const QString &name)
{
    return State().columns.contains(name, Qt::CaseInsensitive);
}

QStringList ColumnsOf(const QString &table)
{
    QStringList names;
    for (const db::ColumnInfo &c : State().database->columns(table))
        names << c.name;
    return names;
}

std::optional<db::ColumnDef> MakeColumn(const QString &name, int type, int size, int flag)
{
    const std::optional<db::JetType> jet = db::JetTypeFromCode(type);
    if (!jet)
        return std::nullopt;
    db::ColumnDef c = db::ColumnDef::make(name, *jet, *jet == db::JetType::Text ? size : 0);
    if (const int def = DefaultForFlag(flag); def >= 0) {
        c.defaultValue = def;
        c.required = true;
    }
    c.allowZeroLength = true;
    return c;
}

// Creates the collected table. On failure the table counts as not made, so
// the calls up to the next CreateTable change nothing.
void FlushPending()
{
    ModuleState &s = State();
    if (!s.pending)
        return;
    s.pending = false;
    if (Noted(db::ErrorNumberOf([&] { s.database->createTable(s.table, s.pendingColumns); })) != 0)
        s.tableValid = false;
    s.pendingColumns.clear();
}

int CommitBatch()
{
    ModuleState &s = State();
    FlushPending();
    int error = 0;
    if (s.batch) {
        error = s.batchError;
        if (error != 0) {
            db::ErrorNumberOf([&] { s.batch->rollback(); });
        } else if ((error = db::ErrorNumberOf([&] { s.batch->commit(); })) != 0) {
            db::ErrorNumberOf([&] { s.batch->rollback(); });
        }
        s.batch.reset();
        s.batchError = 0;
    }
    return error;
}

void CloseCurrent()
{
    ModuleState &s = State();
    CommitBatch();
    s.tableValid = false;
    s.table.clear();
    s.columns.clear();
    if (s.database) {
        s.database->close();
        s.database.reset();
    }
}

} // namespace

int DefaultForFlag(int flag)
{
    switch (flag) {
    case 11: return 0;
    case 13: return 3902;
    case 17: return 4216;
    case 20: return 4222;
    case 21: return 192;
    case 22: return 4228;
    case 23: return 4113;
    default: return -1;
    }
}

int CreateOrOpenDatabase(const QString &path)
{
    ModuleState &s = State();
    CloseCurrent();
    s.createFailure = db::DbError(0, {});
    if (!s.engineAvailable || !QSqlDatabase::isDriverAvailable("QSQLITE")) {
        MsgBox("Cannot Update " + path + " at this stage.Please try again later", MsgButtons::Ok,
               MsgIcon::Information, "Operation Unsuccessful");
        return 0;
    }
    const bool existed = QFileInfo::exists(path);
    try {
        s.database = std::make_unique<db::Database>(db::Database::createOrOpen(path));
    } catch (const db::DbError &e) {
        s.database.reset();
        s.createFailure = e;
        // An existing file that cannot be opened ends the caller's run; a
        // file that cannot be made leaves no database and no trace.
        if (existed)
            return e.number;
        QFile::remove(path);
    }
    return 0;
}

db::DbError LastCreateFailure()
{
    return State().createFailure;
}

void UseDatabase(db::Database database)
{
    ModuleState &s = State();
    CloseCurrent();
    s.createFailure = db::DbError(0, {});
    s.database = std::make_unique<db::Database>(std::move(database));
}

db::Database ReleaseDatabase()
{
    ModuleState &s = State();
    CommitBatch();
    s.tableValid = false;
    s.table.clear();
    s.columns.clear();
    db::Database out;
    if (s.database) out = std::move(*s.database);
    s.database.reset();
    return out;
}

void CreateTable(const QString &name)
{
    ModuleState &s = State();
    FlushPending();
    s.tableValid = false;
    s.table.clear();
    s.columns.clear();
    if (!s.database || !db::IsValidName(name))
        return;
    bool exists = false;
    if (db::ErrorNumberOf([&] { exists = s.database->tableExists(name); }) != 0)
        return;
    if (exists) {
        if (db::ErrorNumberOf([&] { s.columns = ColumnsOf(name); }) != 0)
            return;
        s.table = name;
        s.tableValid = true;
        return;
    }
    const QList<db::ColumnDef> inUse = {db::ColumnDef::boolean("In Use")};
    s.table = name;
    s.columns = {"In Use"};
    s.tableValid = true;
    if (s.batch) {
        s.pending = true;
        s.pendingColumns = inUse;
    } else if (Noted(db::ErrorNumberOf([&] { s.database->createTable(name, inUse); })) != 0) {
        s.tableValid = false;
    }
}

void AddField(const QString &name, int type, int size, int flag)
{
    ModuleState &s = State();
    if (!s.tableValid || !db::IsValidName(name))
        return;
    if (flag == kDropFlag) {
        if (!HasColumn(name))
            return;
        if (s.pending) {
            for (qsizetype i = 0; i < s.pendingColumns.size(); ++i)
                if (s.pendingColumns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                    s.pendingColumns.removeAt(i--);
            s.columns.removeIf([&](const QString &c) { return c.compare(name, Qt::CaseInsensitive) == 0; });
            return;
        }
        if (Noted(db::ErrorNumberOf([&] { s.database->dropColumn(s.table, name); })) == 0)
            db::ErrorNumberOf([&] { s.columns = ColumnsOf(s.table); });
        return;
    }
    if (HasColumn(name))
        return;
    const std::optional<db::ColumnDef> column = MakeColumn(name, type, size, flag);
    if (!column)
        return;
    if (s.pending) {
        s.pendingColumns << *column;
        s.columns << name;
    } else if (Noted(db::ErrorNumberOf([&] { s.database->addColumn(s.table, *column); })) == 0) {
        s.columns << name;
    }
}

void CreateIndex(const QString &name, const QString &fields, bool primary, bool unique)
{
    ModuleState &s = State();
    FlushPending();
    if (!s.tableValid || !db::IsValidName(name))
        return;
    // Cut at each comma without trimming; a piece that names no column
    // leaves the table without the index.
    db::IndexDef index;
    index.name = name;
    index.columns = fields.contains(',') ? fields.split(',') : QStringList{fields};
    index.primary = primary;
    index.unique = unique;
    Noted(db::ErrorNumberOf([&] { s.database->createIndex(s.table, index); }));
}

void CloseWorkspace()
{
    CloseCurrent();
}

bool HasCurrentDatabase()
{
    return State().database != nullptr;
}

void BeginBatch()
{
    ModuleState &s = State();
    if (s.batch || !s.database)
        return;
    s.batchError = 0;
    db::ErrorNumberOf([&] { s.batch.emplace(s.database->transaction()); });
}

int EndBatch()
{
    return CommitBatch();
}

void SetEngineAvailableForTesting(bool available)
{
    State().engineAvailable = available;
}

} // namespace rz::MDBFunction
