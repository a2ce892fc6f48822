#pragma once
// Before start-up first opens one of its databases: SQLite plays an
// unfinished write left beside a file (a hot rollback journal, a WAL file
// with frames) into it at the first open, and nothing can always tell the
// file's own journal from one left by another copy of the database. So the
// database and that side file are first copied aside, byte for byte; then
// the side file is played on a scratch copy, and the result tells whether
// it belonged. The database itself is only ever replaced whole, by one
// rename of a checked result.
#include <QHash>
#include <QString>
#include <QStringList>

namespace rz {

// What was kept aside for one database: the copy of the database, then one
// copy per side file (each named "<copy>-journal.kept" or "<copy>-wal.kept",
// so that SQLite never plays it into the copy).
struct KeptCopies {
    QString database;
    QStringList sideFiles;
};

// Copies the database and its side files aside ("<name> as found <date
// stamp>.<suffix>", beside it). A pair kept earlier that holds the same
// bytes is used again instead of a new copy. Empty when there is nothing to
// keep (no side file, or no database file). Throws nothing; `why` is set
// and the partial copies removed when a copy cannot be made and checked.
KeptCopies KeepCopiesBeforeUndo(const QString &databasePath, QString &why);

// The newest copy as found kept beside the database; empty when none.
QString NewestAsFoundCopy(const QString &databasePath);

// Database path -> its copy as found, for each database whose side file
// was played and which neither with it nor without it passed the check:
// the copy is the best source of whatever a repair cannot read.
using AsFoundCopies = QHash<QString, QString>;

// For each database (missing files are skipped):
// - a side file that is not an ordinary readable file: tells the user which
//   and stops, the database untouched;
// - another program's side file in use: tells the user, touches nothing,
//   and waits while the user chooses Retry;
// - a journal SQLite would not play: removed without a word;
// - a database that cannot be written to: keeps the copies, says that the
//   write cannot be undone, and stops;
// - a WAL file beside a database whose header says rollback journal: not
//   its own; kept with the copies, never played, and the user told;
// - else keeps the copies and plays the side file on a scratch copy, then
//   checks the result: the full integrity check, and the tables in
//   neededTables present. A passing result takes the database's name in one
//   rename; when it fails and the copy as found passes, the side file goes
//   and the database stays as found. The user is told what was done and
//   where the copies are.
// Returns false (the user told why) when start-up must end before anything
// opens the file: no copy could be made, the database is in use or cannot
// be written, or the result could not be put in place.
bool KeepUnfinishedWritesBeforeOpening(const QStringList &databasePaths, const QStringList &neededTables = {},
                                       AsFoundCopies *damagedBothWays = nullptr);

} // namespace rz
