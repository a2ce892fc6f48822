#pragma once
// The schema procedures: the main database's full schema and the settings
// database's UnitTrusts table, built from the schema data through the
// database routines. A run on an existing file adds what is missing, drops
// the obsolete columns, rebuilds the indexes and keeps every row.
#include "engine/schema/schema_spec.h"
#include "platform/db/database.h"

#include <QString>

namespace rz {

// Runs the table, column and index calls of the given tables on the open
// database of the routines.
void BuildTables(std::span<const schema::TableSpec> tables);

// Creates or completes the main database at path. Returns 0, or the error
// of an existing file that cannot be opened (3343, 3196), or the error that
// rolled the schema back (3026 the disk is full); nothing is changed then.
// The file is closed again at the end.
int MAKENEWDB(const QString &path);
// The same on the main database's path (gMainDbPath).
int MAKENEWDB();
// The same on a database already open (one in memory too), which stays
// open: 0, or why the schema was rolled back.
int MAKENEWDB(db::Database &database);

// The REIT pair; part of MAKENEWDB, on the database it has open.
void MAKENEWDB_EXTENDED();

// Creates or completes the UnitTrusts table of the settings database.
// Returns as MAKENEWDB does.
int MAKESETUPUT(const QString &path);
// The same on the settings database's path (gSettingsDbPath).
int MAKESETUPUT();

} // namespace rz
