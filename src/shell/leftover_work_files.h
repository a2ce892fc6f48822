#pragma once
// At start no file command of the program runs: the work files one left
// when it was cut short (Backup's, Re-sort's and Restore's work copies, the
// next backup, the part copy of a copy brought back, the repair's work
// files, and those noted outside the folder: a backup's part copy on the
// medium, an export's hidden work file) are cleared. Each is read first:
// one holding rows the main database lacks is never removed.
#include <QString>

namespace rz {

// Clears the work files left beside the main database (which stands and
// opens) and those noted outside the folder. A work file that holds rows
// the main database lacks is kept under a name of its own, which the user
// is told.
void ClearLeftoverWorkFiles(const QString &mainDbPath);

// Clears what a repair or an index rebuild of each database left when it
// was cut short, once the databases have been checked and mended: a work
// file holding rows its database lacks is kept and named as above.
void ClearLeftoverMendingFiles(const QStringList &databases);

// Names the files an earlier run kept under names of their own and was
// stopped before it could name, wherever the list of kept files says they
// are (those the steps above name beside a database are struck already).
void TellKeptFilesNotTold();

} // namespace rz
