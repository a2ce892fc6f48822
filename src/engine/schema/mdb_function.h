#pragma once
// General routines that build or complete a database schema one call at a
// time: open a file once, then for each table its columns and its indexes.
// Every call is idempotent, so one fixed sequence builds a new file or
// brings an older one up to date. Apart from the one message of the open
// routine nothing is shown; failures leave the object missing.
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <QString>

namespace rz::MDBFunction {

// Creates the file (general sort order: text compares without case) or
// opens it when it exists. Returns 0, or the error that an existing file
// gave when opened (3343 not a database, 3196 in use), which ends a schema
// procedure. A file that can be neither created nor opened returns 0 and
// leaves no current database, so the calls that follow change nothing.
// When the database engine is unavailable: "Cannot Update <path> at this
// stage.Please try again later", titled "Operation Unsuccessful".
int CreateOrOpenDatabase(const QString &path);

// The error that kept the last CreateOrOpenDatabase from making its new
// file (the file is then gone, and the calls that follow change nothing);
// a DbError of number 0 when it made or opened its file.
db::DbError LastCreateFailure();

// Makes an open database (one in memory too) the one the calls that follow
// work on, and gives it back, still open, when they are done: the schema
// read from it then is the one a new file gets.
void UseDatabase(db::Database database);
db::Database ReleaseDatabase();

// Creates the table with its leading Boolean "In Use" column, or takes the
// existing table of that name as it stands.
void CreateTable(const QString &name);

// Appends a column to the current table, unless it has one of that name.
// Type codes 1 Boolean, 3 Integer, 7 Double, 8 Date/Time, 10 Text (size =
// length), 12 Memo. Flags 11, 13, 17, 20, 21, 22, 23 give the default 0,
// 3902, 4216, 4222, 192, 4228, 4113 and make the column required; flag 44
// drops a column of that name instead.
void AddField(const QString &name, int type, int size, int flag);

// Drops the index of that name on the current table and builds it again on
// the comma-separated columns.
void CreateIndex(const QString &name, const QString &fields, bool primary, bool unique);

// The default a column flag gives (and with it the required mark), or -1.
int DefaultForFlag(int flag);

// Closes the database the routines opened.
void CloseWorkspace();

// True while a database is open through these routines.
bool HasCurrentDatabase();

// Groups the calls that follow into one transaction (a schema run then
// takes milliseconds instead of one disk flush per column). EndBatch
// commits; it is also done by CloseWorkspace and the next open. EndBatch
// returns 0, or why the batch was rolled back (3026 the disk is full, 3043
// a disk fault, or the commit's own error): then nothing of it was made.
void BeginBatch();
int EndBatch();

// The message's trigger (the engine not ready) cannot be produced at will;
// tests switch the engine off here.
void SetEngineAvailableForTesting(bool available);

} // namespace rz::MDBFunction
