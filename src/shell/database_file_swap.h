#pragma once
// Whole-file steps on the main database for Backup, Restore and Re-sort,
// each leaving the main database in place and intact when it fails:
// a compacted or copied file is checked before it takes the main
// database's name. The main database's name names a complete database at
// every instant: the previous file is first kept as the backup (a hard link
// or a copy), then the checked file replaces the main database in one
// rename, and the folder is synced. A kill at any moment costs nothing.
// Every connection to these files must be closed before a step runs.
#include "platform/common/file_steps.h"
#include "shell/copy_comparison.h"
#include "shell/replaced_copy_kept.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace rz {

// File error numbers of the copy, as the commands test them.
inline constexpr int kErrDeviceIO = 57;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrDeviceUnavailable = 68;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrDiskNotReady = 71;
inline constexpr int kErrPathNotFound = 76;
// A rename of the swap failed (the files were put back).
inline constexpr int kErrFileAccess = 75;
// The program's own: a repair could not read every row, and the command
// stopped rather than replace the backup that may still hold them.
inline constexpr int kErrStoppedToKeepBackup = -1;
// The program's own: the disk of the program's folder refused to write or
// sync the new copy there (the source was read whole): its fault, not the
// chosen media's.
inline constexpr int kErrProgramDiskFault = -4;
// The program's own: the backup may hold assessments the database lacks and
// the user chose to keep it, so the swap that would replace it was not made.
inline constexpr int kErrBackupKept = -2;

// File operations, replaceable so tests can make one of them fail (remove,
// replace, link and sync are the repair's steps).
class FileOperations : public FileSteps {
public:
    // Fails when `to` exists (MoveFile: onto another disk a synced copy).
    virtual bool rename(const QString &from, const QString &to);
    // 0, or the error number of the failure; `to` must not exist.
    int copy(const QString &from, const QString &to) override;
};
// nullptr: the real file system.
void SetFileOperations(FileOperations *operations);
FileOperations &Files();

// The main database's companions in its folder.
struct MainDatabaseFiles {
    QString main;        // the main database
    QString backup;      // "ZNVadid2020.bak": the file as it was before
    QString backupWork;  // Backup's compaction work file
    QString resortWork;  // Re-sort's compaction work file
    QString restoreWork; // Restore's copy before it takes the main name
    QString backupNew;   // the next backup, before it takes the backup's name
    static MainDatabaseFiles beside(const QString &mainDbPath);
    // The files that may hold a complete copy of the main database when the
    // main database itself is missing, newest name first.
    QStringList companions() const;
};

struct FileStepResult {
    int error = 0;   // 0 done; 3196 in use; a file or database number otherwise
    QString why;     // for the user, when error != 0
    QString repaired; // when done: what the repair of a damaged file did, for the user
    bool rowsLost = false; // the repair could not read every row
    // Done (or, on failure, a file already put in place), but a sync after
    // it failed: what may not be safely on the disk, and why. Never told
    // as done.
    QString notOnDisk = {};
    // A copy the step replaced that had side files beside it, kept with them
    // under a name of its own (told to the user, also when the step failed
    // later).
    ReplacedCopyKept keptAside = {};
    bool ok() const { return error == 0; }
};

// What the user is told after a damaged database file was repaired: where
// the damaged file was kept, that nothing was lost or which tables lost
// rows, and then what to compare the repaired file with: bestSource when
// given (a copy of the file, named with its date); else the damaged file is
// to be kept (a backup named here could be the very file the command then
// replaces).
QString RepairNotice(const QString &path, const QString &damagedCopy, const QStringList &incompleteTables,
                     const QString &bestSource = {});
// "<file> (last changed dd/mm/yyyy hh:mm)", as a copy is named to the user.
QString CopyWithDate(const QString &path);

// CopyWithDate, and how many assessments the copy holds when it can be read:
// "<file> (last changed dd/mm/yyyy hh:mm), which holds N assessments".
QString CopyWithDateAndCount(const QString &path);

// Empty when the file can be opened and its first bytes read (or it is
// missing); else "<file> could not be read: <why>" (the user may not read
// it, the disk refused the read).
QString FileCannotBeRead(const QString &path);

// Empty when the user may make and rename files in the folder; else why
// not ("the folder ... is read-only for you", "the disk ... is read-only").
QString FolderNotWritable(const QString &folder);

// True when both name the same file (an existing file through its
// canonical path; otherwise the cleaned absolute paths).
bool SameFile(const QString &a, const QString &b);

// Repairs the main database, compacts it into `work`, checks the work file,
// then makes it the main database and the previous file `backup` (an older
// backup is dropped only once the swap has succeeded). 3196 when the file
// is in use; on any failure the main database stays as it was. When the
// repair could not read every row and a sound backup stands, the repaired
// file stays and the backup is kept for the rows it may hold:
// kErrStoppedToKeepBackup, with the repair's notice naming it as `why`.
// A backup that may hold assessments the database lacks is replaced only
// when mayReplaceBackup says so (never without it): else kErrBackupKept,
// with the main database as the repair left it.
FileStepResult CompactAndSwap(const QString &main, const QString &work, const QString &backup,
                              const MayReplaceCopy &mayReplaceBackup = {});

// Where the copy is made before it takes the target's name: a hidden name
// bearing the program's mark (on a medium, where only the mark tells the
// program's own part copy from anyone's), or "<target>.part" (beside the
// main database, where a start judges that name by what it holds).
enum class PartCopyName { Marked, BesideTarget };

// Copies a database file to `target`, replacing a file of that name only
// after the copy has been checked. The error is a copy error number.
FileStepResult CopyDatabaseChecked(const QString &source, const QString &target,
                                   PartCopyName partName = PartCopyName::Marked);

// Empty when `path` is a database of this program: it passes the integrity
// check, holds the expected tables and no triggers or views. Else why not;
// `failedWith` then gets the database error that stopped the check (3043
// when the disk refused a read), kErrNotChecked when the program could not
// make what it checks files against, or 0. Only 0 and 3343 are a verdict
// on the file (CheckJudgedTheFile); any other answer tells nothing of it.
QString CheckProgramDatabase(const QString &path, int *failedWith = nullptr);
// The program's own: the check could not be made for want of what it
// compares the file with.
inline constexpr int kErrNotChecked = -3;
// True when CheckProgramDatabase's `failedWith` is a verdict on the file
// (it is damaged, or no database of this program); false when the check
// could not be made (a read the disk refused, the file in use, no room or
// memory for the check): such a file is never called damaged.
bool CheckJudgedTheFile(int failedWith);
// The tables a database of this program always has.
const QStringList &ExpectedMainTables();

// Copies `source` to `work` beside the main database, checks it and makes
// it the main database; the previous main database becomes `backup`.
// The error is a copy error number, or 3196 when the main database is in
// use; on failure the main database stays as it was. A backup that may
// hold assessments the main database lacks is replaced only when
// mayReplaceBackup says so (never without it; not asked when the backup is
// the source itself, whose rows the main database then holds): else
// kErrBackupKept, and nothing is changed.
FileStepResult ReplaceMainDatabase(const QString &source, const MainDatabaseFiles &files,
                                   const MayReplaceCopy &mayReplaceBackup = {});

} // namespace rz
