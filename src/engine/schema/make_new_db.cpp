#include "engine/schema/make_new_db.h"

#include "engine/assessment_variables.h"
#include "engine/schema/mdb_function.h"

namespace rz {

void BuildTables(std::span<const schema::TableSpec> tables)
{
    for (const schema::TableSpec &t : tables) {
        MDBFunction::CreateTable(t.name);
        for (const schema::FieldSpec &f : t.fields)
            MDBFunction::AddField(f.name, f.type, f.size, f.flag);
        for (const schema::IndexSpec &ix : t.indexes)
            MDBFunction::CreateIndex(ix.name, ix.fields, ix.primary, ix.unique);
    }
}

void MAKENEWDB_EXTENDED()
{
    BuildTables(schema::MainExtendedTables());
}

// The database is closed at the end rather than left open: a connection
// left behind would keep the file busy for backup, repair and re-sort.
int MAKENEWDB(const QString &path)
{
    if (const int err = MDBFunction::CreateOrOpenDatabase(path))
        return err;
    MDBFunction::BeginBatch();
    BuildTables(schema::MainTables());
    MAKENEWDB_EXTENDED();
    const int err = MDBFunction::EndBatch();
    MDBFunction::CloseWorkspace();
    return err;
}

int MAKENEWDB(db::Database &database)
{
    MDBFunction::UseDatabase(std::move(database));
    MDBFunction::BeginBatch();
    BuildTables(schema::MainTables());
    MAKENEWDB_EXTENDED();
    const int err = MDBFunction::EndBatch();
    database = MDBFunction::ReleaseDatabase();
    return err;
}

int MAKESETUPUT(const QString &path)
{
    if (const int err = MDBFunction::CreateOrOpenDatabase(path))
        return err;
    MDBFunction::BeginBatch();
    BuildTables({&schema::UnitTrustsTable(), 1});
    const int err = MDBFunction::EndBatch();
    MDBFunction::CloseWorkspace();
    return err;
}

int MAKENEWDB()
{
    return MAKENEWDB(g.gMainDbPath);
}

int MAKESETUPUT()
{
    return MAKESETUPUT(g.gSettingsDbPath);
}

} // namespace rz
