#pragma once
// Backup, Re-sort and Restore make their work files under fixed names
// beside the database. A file found under one of those names before the
// command starts was not made by it: an earlier run left it, and the start
// could not clear it (the disk refused a read of it, it is another user's,
// or its kept name could not be noted). It may hold the only copy of
// assessments, so it is never removed: before the command goes on, it is
// kept under a name of its own, noted before the rename and named to the
// user; when it cannot be kept, the command does not go on.
#include <QString>
#include <QStringList>

namespace rz {

struct WorkNamesFreed {
    QStringList kept;  // the names given to what was found, as noted
    QString told;      // for the user when something was kept, else empty
    QString refused;   // why the command cannot go on, else empty
    bool ok() const { return refused.isEmpty(); }
};

// Frees the work names `workFiles` of the database `mainDbPath` (and the
// journals beside them): what stands under one is kept as "<database> work
// file kept <stamp>" in its own folder. `command` names the command for the
// user ("backup", "re-sort", "restore").
WorkNamesFreed FreeWorkNames(const QString &mainDbPath, const QStringList &workFiles, const QString &command);

// Once the user has read `told`: a later start need not name them again.
void ForgetKeptWorkFiles(const WorkNamesFreed &freed);

} // namespace rz
