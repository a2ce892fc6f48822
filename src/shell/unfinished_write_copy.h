#pragma once
// Before start-up first opens one of its databases: SQLite plays an
// unfinished write left beside a file (a hot rollback journal, a WAL file
// with frames) into it at the first open, and nothing can always tell the
// file's own journal from one left by another copy of the database. So the
// database and that side file are first copied aside, byte for byte, and
// the user is told where; only then may SQLite undo the write.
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
// stamp>.<suffix>", beside it). Empty when there is nothing to keep (no
// side file, or no database file). Throws nothing; `why` is set and the
// partial copies removed when a copy cannot be made and checked.
KeptCopies KeepCopiesBeforeUndo(const QString &databasePath, QString &why);

// For each database (missing files are skipped): keeps the copies, tells
// the user where, then opens the database for writing once so that SQLite
// undoes the write there and then. When a copy cannot be made, tells the user that the
// database was not opened and returns false: start-up must then end before
// anything opens that file, so the write is not undone without a copy.
bool KeepUnfinishedWritesBeforeOpening(const QStringList &databasePaths);

} // namespace rz
