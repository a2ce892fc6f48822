#pragma once
// The one step that keeps a file out of the way under a name of its own (a
// work file that may hold rows, a copy start-up does not bring back, a
// database it cannot use). A database file and its rollback journal are
// one unit: SQLite plays whatever journal stands beside a name, so a
// journal must never be left under a name another file may take, nor a
// file kept without the journal of its unfinished change. Both move as
// one: the new names checked free, the new name noted for the user first,
// both linked to their new names, the folder synced, and only then the old
// names removed (the journal's first). A kill at any moment leaves both
// old names, or both new ones (with at most the old file as a second name
// of the new one, which SettleSetAsideCutShort puts right).
#include "platform/common/file_steps.h"

#include <QString>
#include <QStringList>

namespace rz {

// A name beside `path` free together with its journal's:
// "<name> <why> <date stamp>.<suffix>", " (n)" added while taken.
QString FreeNameBeside(const QString &path, const QString &why);

// Why nothing was set aside; the caller words it.
enum class SetAsideFailure {
    None,
    NotNoted,      // the new name could not be written in the list of kept files
    NameTaken,     // something stands under the new name or its journal's
    NotLinked,     // a new name could not be made
    NotSynced,     // the new names could not be written to the disk
    OldNotRemoved, // an old name could not be removed
};

struct SetAsideResult {
    SetAsideFailure failure = SetAsideFailure::None;
    int error = 0;      // the errno of the step that failed, when there was one
    QString failedName; // the old name (the file or its journal) that step was on
    bool file = false;    // the file stood and was set aside
    bool journal = false; // its journal stood and went with it
    int notSynced = 0;    // done, but the folder's last sync failed: its errno
    bool ok() const { return failure == SetAsideFailure::None; }
};

// Gives `file` and `file`-journal, those of the two that stand, the names
// `aside` and `aside`-journal (in the same folder) as one. The name noted
// first in the list of kept files (NoteKeptFile) is `aside`, or, when only
// the journal stands, `aside`-journal: the caller strikes it once the user
// has been told. On failure both old names stand as they were, and nothing
// stands under the new ones (the note stays, unless it was what failed).
// A file the user may not link (another user's, where the system forbids
// that) is renamed instead, its journal first.
SetAsideResult SetFileAside(const QString &file, const QString &aside, FileSteps &steps);

// A set-aside of `file` cut short by a kill, found by its old name and the
// noted new one: finished when the new names stand whole, undone when the
// journal had not reached its new name. True when something was done (the
// old names are then free, or stand as they were before it began).
bool SettleSetAsideCutShort(const QString &file, FileSteps &steps);

} // namespace rz
