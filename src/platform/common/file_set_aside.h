#pragma once
// The one step that keeps a file out of the way under a name of its own (a
// work file that may hold rows, a copy start-up does not bring back, a
// database it cannot use, a copy a command replaces). A database file and
// its side files (its rollback journal, a WAL file and its index) are one
// unit: SQLite plays whatever journal stands beside a name, so a side file
// must never be left under a name another file may take, nor a file kept
// without the journal of its unfinished change. They move as one: the new
// names checked free, the new name noted for the user first (with the old
// one), each linked to its new name, the folder synced, and only then the
// old names removed (the side files' first). A kill at any moment leaves
// the old names, or the new ones (with at most the old file as a second
// name of the new one), which SettleSetAsideCutShort puts right.
#include "platform/common/file_steps.h"
#include "platform/common/free_name.h"

#include <QString>
#include <QStringList>

namespace rz {

// Why nothing was set aside; the caller words it.
enum class SetAsideFailure {
    None,
    NotNoted,      // the new name could not be written in the list of kept files
    NameTaken,     // something stands under the new name or a side file's
    NotLinked,     // a new name could not be made
    NotRenamed,    // a file the user may not link could not be renamed
    NotSynced,     // the new names could not be written to the disk
    OldNotRemoved, // an old name could not be removed
};

struct SetAsideResult {
    SetAsideFailure failure = SetAsideFailure::None;
    int error = 0;      // the errno of the step that failed, when there was one
    QString failedName; // the old name (the file or a side file) that step was on
    bool file = false;    // the file stood and was set aside
    QStringList sides;    // the endings of the side files that went with it ("-journal", "-wal", "-shm")
    QString noted;        // the new name noted in the list of kept files, when one was
    int notSynced = 0;    // done, but the folder's last sync failed: its errno
    bool ok() const { return failure == SetAsideFailure::None; }
};

// Gives `file` and its side files, those that stand, the names `aside`
// and `aside`'s side files (in the same folder) as one. The name noted
// first in the list of kept files (NoteKeptFile, with the old name) is
// `aside`, or, when only side files stand, the first side file's new name:
// the caller strikes it once the user has been told. On failure the old
// names stand as they were, and nothing stands under the new ones (the
// note stays, unless it was what failed). A file the user may not link
// (another user's, where the system forbids that) is renamed instead, its
// side files first.
SetAsideResult SetFileAside(const QString &file, const QString &aside, FileSteps &steps);

// What settling a cut-short set-aside of a file came to.
struct SetAsideSettled {
    bool done = false; // something was done: the old names are free, or stand as before it began
    QString kept;      // the noted name the file (or its side files) now stands under, when finished
};

// A set-aside of `file` cut short by a kill, found by the noted new name
// whose old name is `file` (never any other file's): finished when every
// side file had its new name, undone when one had not.
SetAsideSettled SettleSetAsideCutShort(const QString &file, FileSteps &steps);

} // namespace rz
