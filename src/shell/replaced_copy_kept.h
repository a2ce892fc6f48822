#pragma once
// A copy a command replaces (the backup beside the database, a backup on a
// medium, the database's own name when a copy is brought back) may have
// side files beside it: the journal of a write to it that was cut short, a
// WAL file. SQLite would play them into the new file that takes the name,
// and damage it. So such a copy goes aside with its side files, as one,
// under a name of its own noted first and named to the user: the new file
// never stands beside an old journal.
#include <QString>

namespace rz {

struct ReplacedCopyKept {
    QString told;    // for the user, when a copy was kept; else empty
    QString noted;   // its kept name as noted, struck once the user was told
    QString file;    // the copy's kept name (empty when only side files stood)
    QString refused; // why it could not be kept (nothing was moved); else empty
    bool ok() const { return refused.isEmpty(); }
};

// Keeps `copy` (the file a link points to) with its side files under
// "<name> kept <stamp>.<suffix>" when any side file stands beside it; else
// does nothing.
ReplacedCopyKept KeepReplacedCopyWithSideFiles(const QString &copy);

// Strikes the kept name off the note once `told` has been shown.
void ReplacedCopyTold(const ReplacedCopyKept &kept);

} // namespace rz
