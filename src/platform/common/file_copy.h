#pragma once
// A byte-for-byte copy of one file that keeps its holes: a sparse file (a
// side file of a database can be gigabytes long and hold a few pages of
// data) costs its data on the disk, not its length.
#include <QString>

namespace rz {

// Copies `from` to the new file `to` (which must not exist), with `from`'s
// permissions and the owner's read and write added. 0, or the errno of the
// step that failed; `to` is then gone again (unless it existed before).
int CopyFileKeepingHoles(const QString &from, const QString &to);

// Copies `from` to the free name `to`, holes kept, as CopyFileKeepingHoles
// does, and syncs the copy; where the file system allows it the name
// appears only once the copy is whole and synced (a kill leaves nothing),
// else a failed copy is removed. The folder is not synced. 0, or the errno.
int CopyFileSyncedWhole(const QString &from, const QString &to);

// True when both files hold the same bytes, read back from the disk; the
// stretches that are holes in both are not read (they are zeros in both).
bool SameBytes(const QString &a, const QString &b);

} // namespace rz
