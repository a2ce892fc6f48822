#pragma once
// Internal: SQLite reports a read of a database page that the disk refused
// (EIO) as damage: a statement fails with "database disk image is
// malformed", and the integrity check lists a page it "could not get". A
// thin layer over SQLite's own file layer notes every such read, so a
// failed read is told as the disk's fault and never taken for damage; it
// also keeps why a file could not be opened for writing.
#include <QtGlobal>

namespace rz::db::detail {

// The text of a 3043 that came from a read the disk refused.
inline constexpr const char *kDiskNotReadText = "the disk could not be read";

// Puts the layer in place for every connection opened from now on (once per
// process; before the first connection).
void WatchReadFailures();

// Reads of a database file, journal or WAL that the disk refused, counted
// on the calling thread (SQLite reads on the thread that runs the
// statement).
quint64 ReadFailuresOnThisThread();

// Marks the start of a statement on this thread; ReadFailedInStatement()
// then tells whether a read failed since.
void MarkStatementStart();
bool ReadFailedInStatement();
// The error of the last open of a file for writing (the database, its
// journal) that failed since the statement started on this thread; 0 when
// none failed. SQLite itself keeps only the error of its second try, for
// reading.
int WriteOpenErrnoInStatement();

} // namespace rz::db::detail
