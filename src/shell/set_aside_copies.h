#pragma once
// With the main database missing, start-up keeps the copies of it that it
// does not bring back (a damaged backup, a copy the user declined) under
// names of their own, out of the way of the next Backup or Re-sort. Each
// such name is noted before the rename and struck once the user has been
// told, so a start stopped in between names the copy at the next start.
#include <QString>
#include <QStringList>

namespace rz {

// Gives `copy` (and its journal, as one) the name `aside`, noted first.
// Empty when done; else why not (nothing was renamed). When done but the
// last sync failed, what that left unsure is added to `notOnDisk` (given).
QString SetCopyAside(const QString &copy, const QString &aside, QStringList *notOnDisk = nullptr);

// Finishes, or undoes, the setting aside of a copy that a kill cut short,
// so that the copy is not offered under its old name and kept twice.
void SettleCopiesSetAsideCutShort(const QString &mainDbPath);

// The copies of the main database an earlier start set aside and did not
// name (noted names whose file is gone among them).
QStringList CopiesSetAsideNotTold(const QString &mainDbPath);

// Of those, the ones that stand, as shown to the user.
QStringList ShownWhileTheyStand(const QStringList &copies);

// Strikes the copies named to the user off the note.
void CopiesSetAsideTold(const QStringList &copies);

// Names the copies an earlier start set aside and was stopped before it
// could name, once, whatever road this start took.
void TellCopiesSetAsideEarlier(const QString &mainDbPath);

} // namespace rz
