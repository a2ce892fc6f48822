#pragma once
// What a database file's own bytes tell, read whole before SQLite reads it:
// SQLite reports a page it could not read as damage, so a read the disk
// refused is told apart first, and a copy cut short is told by its size
// (shorter than its header's page count), never by a failed check.
#include <QString>

namespace rz::db {

enum class FileBytes {
    Unread,       // the file could not be opened or the disk refused a read: nothing can be told
    NotADatabase, // read whole, and it does not start as a database does (16 bytes)
    CutShort,     // read whole, and shorter than its header says (a copy cut short)
    Whole,        // read whole, and every page its header gives is there
};

// Reads every byte of the file; `why` gets the system's words when it is
// Unread.
FileBytes ReadFileWhole(const QString &path, QString *why = nullptr);

// Whether the file can be opened and starts as a database does (its first
// 16 bytes); only those bytes are read.
bool HasSqliteHeader(const QString &path);

} // namespace rz::db
