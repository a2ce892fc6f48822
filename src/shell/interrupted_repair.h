#pragma once
// A repair cut short where the main database's name no longer held a file
// (as older versions of the program could leave it, or a file step that
// failed): its finished work file or its damaged copy is put back, the
// most complete of them, and the user told; a new, empty database is never
// made over them.
#include <QString>

#include <optional>

namespace rz {

// Nothing when the main database is missing and no finished repair work
// file or damaged copy lies beside its name; else whether start-up goes on
// (a file was put back in the main database's place; the user was told).
std::optional<bool> PutBackInterruptedRepair(const QString &mainDbPath);

// With the main database missing, every file beside its name that could
// take its place (the repair's work files and damaged copies, the backup
// and the work files of Backup, Re-sort and Restore) is read whole before
// anything is decided: a read the disk refused would make a copy look
// unusable, and a new, empty database be made beside it. False when one
// could not be read; the user was told, and nothing was changed.
bool CopiesOfMissingDatabaseReadable(const QString &mainDbPath);

// The same message, for a file found unreadable later in those steps.
bool TellCopyUnreadable(const QString &mainDbPath, const QString &copy, const QString &why);
// A copy that could not be checked (in use, no room or memory for the
// check): why, as the check gave it. Nothing is changed, so the next start
// checks it again.
bool TellCopyNotChecked(const QString &mainDbPath, const QString &copy, const QString &why);

} // namespace rz
