#pragma once
// Backup, Restore and Re-sort of the main database file (gMainDbPath), as
// the File menu runs them, without any window: messages and file dialogs go
// through the dialog seam. The main database is never renamed away or
// overwritten until its replacement exists and has passed a check; when a
// step fails the user is told and the main database is as it was.
#include <QString>

#include <optional>

namespace rz {

inline constexpr const char *kBackupInUseMessage =
    "Please ensure that all windows in Redozozav program are closed and try the Backup data option again!";
inline constexpr const char *kResortInUseMessage =
    "Please ensure that all windows in Redozozav program are closed and try the resort data option again!";
inline constexpr const char *kRestoreInUseMessage =
    "Please ensure that all windows in Redozozav program are closed and try the Restore data option again!";
inline constexpr const char *kBackupCancelledMessage = "User has cancelled the operation!";
inline constexpr const char *kRestoreCancelledMessage = "User has cancelled the Restore operation!";
inline constexpr const char *kBackupCompletedMessage = "Backing up of Database completed !";
inline constexpr const char *kRestoreCompletedMessage = "Restoring of Database completed !";
inline constexpr const char *kResortCompletedMessage = "Resorting of Data completed !";
inline constexpr const char *kMediaFaultyTitle = "Chosen Media Faulty!";
inline constexpr const char *kPathErrorTitle = "Path Error!";
inline constexpr const char *kRestoreTitle = "RESTORE !!";
inline constexpr const char *kBackupTargetTitle = "Backup File ZNVadid2020.mdb to 'Save In:' destination drive/path?";
inline constexpr const char *kRestoreSourceTitle = "Restore File ZNVadid2020.mdb FROM Backup Drive/Path Source?";
inline constexpr const char *kBackupFailedTitle = "Backup Failed !";
inline constexpr const char *kResortFailedTitle = "Re-sort Failed !";
inline constexpr const char *kDatabaseRepairedTitle = "Database Repaired";
// The question before a file that may hold assessments the database lacks
// is replaced.
inline constexpr const char *kReplaceCopyTitle = "Replace a Fuller Copy?";

// The main database locked by another program (not by a window of this
// one) during the command named ("Backup", "Re-sort", "Restore").
QString InUseByAnotherProgramMessage(const QString &mainDbPath, const QString &command);
// Restore's copy ran out of room on the disk of the program's folder.
QString ProgramDiskFullMessage(const QString &mainDbPath);
inline constexpr const char *kRestoreFailedTitle = "Restore Failed !";

// The warning Restore asks before it does anything.
QString RestoreQuestion();
// The question after a failed backup copy (OK retries).
QString BackupMediaFaultyMessage();

// The backup target / restore source chosen in the file dialog; nothing
// when the user cancelled.
std::optional<QString> AskBackupTarget();
std::optional<QString> AskRestoreSource();

// The three menu commands.
void mnuBackup_Click();
void mnuRestore_Click();
void ResortData_Click();

} // namespace rz
