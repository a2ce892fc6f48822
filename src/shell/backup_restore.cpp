#include "shell/backup_restore.h"

#include "engine/assessment_variables.h"
#include "platform/common/file_steps.h"
#include "platform/common/ordinary_file.h"
#include "platform/db/db_error.h"
#include "platform/db/file_maintenance.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/window_hooks.h"
#include "shell/copy_judgement.h"
#include "shell/database_file_swap.h"
#include "shell/shell_variables.h"
#include "shell/file_command_hooks.h"
#include "shell/file_commands.h"
#include "shell/work_names_freed.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rz {

namespace {

// A user who keeps choosing OK on a failing copy is asked again this often
// before the backup gives up on its own.
constexpr int kMaxCopyRetries = 100;

constexpr const char *kDatabaseFilter = "Access Database (.mdb) (*.mdb *.Mdb *.MDB);;All files (*)";

MainDatabaseFiles mainFiles()
{
    return MainDatabaseFiles::beside(g.gMainDbPath);
}

void tell(const QString &text, const QString &title = kProgramTitle, MsgIcon icon = MsgIcon::None)
{
    MsgBox(text, MsgButtons::Ok, icon, title);
}

void tellFailure(const QString &what, const QString &why, const QString &title)
{
    tell(what + "\r\n" + why + "\r\nThe database has been left as it was.", title, MsgIcon::Critical);
}

// True, with the user told, when the command would replace a database the
// user may not change: such a file is left as it is.
bool refusedAsReadOnly(const QString &main, const QString &what, const QString &again, const QString &title)
{
    if (ReadOnlyForTheUser(main)) {
        SetBusy(false);
        tellFailure(what,
                    QString("The database %1 is read-only for you, so it cannot be changed. Ask for permission to write "
                            "to it, then %2 again.")
                        .arg(QDir::toNativeSeparators(main), again),
                    title);
        return true;
    }
    // The new file is made beside the file a link points to.
    const QString folder = QFileInfo(LiveFileOf(main)).absolutePath();
    if (const QString why = FolderNotWritable(folder); !why.isEmpty()) {
        SetBusy(false);
        tellFailure(what,
                    QString("The database %1 cannot be replaced: %2. Ask for permission to write there, then %3 again.")
                        .arg(QDir::toNativeSeparators(main), why, again),
                    title);
        return true;
    }
    return false;
}

// A repair that lost rows stops Backup and Re-sort before they replace the
// backup: the notice names it, and this says why nothing more was done and
// how the rows come back.
void tellStoppedToKeepBackup(const QString &notice, const QString &notDone, const QString &again)
{
    tell(QString("%1\r\n%2, because it would have replaced that copy. To bring the missing assessments back, "
                 "restore from that copy (Restore Redozozav 2020 Database); assessments saved after its date are "
                 "not in it. Once you have compared them, %3 again.")
             .arg(notice, notDone, again),
         kDatabaseRepairedTitle, MsgIcon::Exclamation);
}

// Asked before the command replaces a file that may hold assessments the
// database lacks; No, the default, keeps it.
MayReplaceCopy askBeforeReplacing(const QString &command)
{
    return [command](const QString &file, const CopyComparison &held) {
        SetBusy(false);
        const MsgAnswer answer =
            MsgBox(CopyHoldsMoreText(file, g.gMainDbPath, held) + "\r\nThe " + command +
                       " would replace it, and what only it holds would be lost.\r\nDo you want to replace it?",
                   MsgButtons::YesNo, MsgIcon::Exclamation, kReplaceCopyTitle, 2);
        SetBusy(true);
        return answer == MsgAnswer::Yes;
    };
}

// True when Backup may write its copy over `target` as it stands now: no
// file stands there, or it holds nothing the database lacks, or the user
// said Yes to replacing that very file (`judged`). A repair that could not
// read every row never replaces a copy that holds rows its result lacks,
// or one it cannot compare: that copy may be the only home of the rows
// lost. Else the user is told why nothing was written.
bool mayReplaceTarget(const QString &target, const QString &main, bool rowsLost, const QString &keptWhy,
                      CopyJudgement &judged)
{
    if (rowsLost && (QFileInfo::exists(target) || QFileInfo(target).isSymLink())) {
        if (const QString lacking = RowsOnlyInCopy(target, main); !lacking.isEmpty()) {
            SetBusy(false);
            tellStoppedToKeepBackup(QString("The copy %1 is the best source of the rows the repair could not read: "
                                            "%2.")
                                        .arg(CopyWithDateAndCount(target), lacking),
                                    "The backup was not made", "back up");
            return false;
        }
    }
    if (judged.mayReplace(target, main, askBeforeReplacing("Backup"))) return true;
    SetBusy(false);
    tell(QString("The backup was not made: %1 was kept as it was.").arg(QDir::toNativeSeparators(target)) +
             (keptWhy.isEmpty() ? QString() : "\r\n" + keptWhy),
         kBackupTitle, MsgIcon::Information);
    return false;
}

// What a failed sync left unsure, for the user ("... may not be safely on
// the disk: ..."), one line each; empty when every sync was done.
QString notSafelyOnDisk(QStringList parts)
{
    parts.removeAll(QString());
    for (QString &part : parts) part = part.front().toUpper() + part.mid(1) + ".";
    return parts.join("\r\n");
}

// Said instead of a command's "completed" when a sync after its work
// failed: the work was done, but may not be on the disk.
void tellNotSafelyOnDisk(const QString &done, const QString &unsure, const QString &again, const QString &title)
{
    tell(done + "\r\n" + unsure + "\r\nCheck the disk (or the network connection to it), then " + again + " again.",
         title, MsgIcon::Exclamation);
}

// Said when the Temp itemise rows a restored copy brought with it could
// not be cleared (`error`, a database error number).
QString tempRowsNotCleared(const QString &main, int error)
{
    const QString cause = error == db::kErrDiskFull ? QStringLiteral("the disk is full")
                          : error == db::kErrDiskIO ? QStringLiteral("the disk could not be read or written")
                          : error == db::kErrInUse  ? QStringLiteral("the database is in use by another program")
                                                    : QString("the database reported error %1").arg(error);
    return QString("The itemised rows of an unsaved assessment that came with the copy could not be cleared from the "
                   "database %1 (%2): until they are, they may be stored with the next assessment you save.")
        .arg(QDir::toNativeSeparators(main), cause);
}

// A copy the step replaced, kept with side files of its own under a name
// of its own, is named at once, whatever the step came to.
void tellKeptAside(const FileStepResult &result)
{
    if (result.keptAside.told.isEmpty()) return;
    SetBusy(false);
    tell(result.keptAside.told, kProgramTitle, MsgIcon::Exclamation);
    ReplacedCopyTold(result.keptAside);
}

// gRestoreRunning is 1 for as long as Restore runs, whichever way it ends.
struct RestoreRunning {
    RestoreRunning() { gRestoreRunning = 1; }
    ~RestoreRunning() { gRestoreRunning = 0; }
};

// The lock is this program's own (a window still holds the file) or
// another program's: each has its own remedy.
QString inUseMessage(const char *ownWindowsMessage, const QString &command)
{
    const QString main = g.gMainDbPath;
    if (db::IsHeldByThisProgram(main)) return ownWindowsMessage;
    return InUseByAnotherProgramMessage(main, command);
}

// True when the command may go on: what stood under the names of its work
// files was kept under names of its own and named first; else the user is
// told why the command cannot be done.
bool workNamesFreed(const QString &main, const QStringList &workFiles, const QString &command, const QString &what,
                    const QString &title)
{
    const WorkNamesFreed freed = FreeWorkNames(main, workFiles, command);
    if (!freed.ok() || !freed.told.isEmpty()) SetBusy(false);
    if (!freed.ok()) tellFailure(what, freed.refused, title);
    else if (!freed.told.isEmpty()) tell(freed.told, kProgramTitle, MsgIcon::Exclamation);
    ForgetKeptWorkFiles(freed);
    if (freed.ok()) SetBusy(true);
    return freed.ok();
}

} // namespace

QString InUseByAnotherProgramMessage(const QString &mainDbPath, const QString &command)
{
    return "The database " + QDir::toNativeSeparators(mainDbPath) + " is in use by another program, so the " + command +
           " cannot be done now.\r\nClose the other program (or wait until it has finished with the file) and try "
           "the " + command + " again.";
}

QString ProgramDiskFullMessage(const QString &mainDbPath)
{
    return "There is not enough space on the disk of the program's folder (" +
           QDir::toNativeSeparators(QFileInfo(mainDbPath).absolutePath()) +
           ") to restore the database.\r\nMake room on that disk and try the Restore again.";
}

QString RestoreQuestion()
{
    return QStringLiteral(
               "Performing this operation will copy a Redozozav program database file from a 'Look in' source "
               "drive/path of your choice to the existing Redozozav program and will overwrite the database that "
               "is currently there without warning. Please ensure that this is your intention. ?") +
           "\r\n" +
           "There cannot be any Redozozav assessment/data currently in memory so an initialisation of data will "
           "now be performed and then the database will be restored!" +
           "\r\n" + "DO YOU WANT TO CONTINUE WITH THIS OPERATION ?";
}

QString BackupMediaFaultyMessage()
{
    return QStringLiteral("There is a problem Writing to the Chosen Media?") + "\r\n" +
           "Please ensure that the Device is available and has sufficient space for the file.";
}

std::optional<QString> AskBackupTarget()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = kBackupTargetTitle;
    request.filter = kDatabaseFilter;
    request.initialFolder = QDir::homePath();
    request.fileName = "ZNVadid2020.mdb";
    // The backup replaces a file of that name without asking.
    request.confirmOverwrite = false;
    request.mustExist = false;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.error() == kErrDialogCancelled || chosen.path.isEmpty()) return std::nullopt;
    return chosen.path;
}

std::optional<QString> AskRestoreSource()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = kRestoreSourceTitle;
    request.filter = kDatabaseFilter;
    request.initialFolder = QDir::homePath();
    request.fileName = "ZNVadid2020.mdb";
    request.mustExist = true;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.error() == kErrDialogCancelled || chosen.path.isEmpty()) return std::nullopt;
    return chosen.path;
}

void mnuBackup_Click()
{
    SetBusy(true);
    if (!FileCommandPrelude(kBackupTitle)) {
        SetBusy(false);
        return;
    }
    SetBusy(true);
    const MainDatabaseFiles files = mainFiles();
    // A file the user may not change is not compacted in its place; its
    // copy may still be written to the medium.
    // Nor is one whose folder the user may not write (the work file lies
    // beside the file a link points to): Backup only has to read it.
    const QString cannotCompact =
        ReadOnlyForTheUser(files.main)
            ? QString("The database %1 is read-only for you").arg(QDir::toNativeSeparators(files.main))
            : FolderNotWritable(QFileInfo(files.backupWork).absolutePath());
    const bool readOnly = !cannotCompact.isEmpty();
    if (!readOnly && !workNamesFreed(files.main, {files.backupWork, files.backupNew}, "backup",
                                     "The backup could not be made.", kBackupFailedTitle))
        return;
    FileStepResult compacted =
        readOnly ? (db::IsInUse(files.main) ? FileStepResult{db::kErrInUse, {}, {}} : FileStepResult{})
                 : CompactAndSwap(files.main, files.backupWork, files.backup, askBeforeReplacing("Backup"));
    tellKeptAside(compacted);
    if (compacted.error == db::kErrInUse) {
        SetBusy(false);
        tell(inUseMessage(kBackupInUseMessage, "Backup"));
        return;
    }
    const QString compactedNotOnDisk = notSafelyOnDisk({compacted.notOnDisk});
    if (compacted.error == kErrStoppedToKeepBackup) {
        SetBusy(false);
        tellStoppedToKeepBackup(compacted.why + (compactedNotOnDisk.isEmpty() ? QString() : "\r\n" + compactedNotOnDisk),
                                "The backup was not made", "back up");
        return;
    }
    // The backup beside the database was kept at the user's word: the copy
    // to the medium is still made, of the database as it stands.
    const bool backupKept = compacted.error == kErrBackupKept;
    const QString keptWhy = backupKept ? compacted.why : QString();
    if (backupKept) compacted.error = 0;
    if (!compacted.ok()) {
        SetBusy(false);
        tellFailure("The backup could not be made.",
                    compacted.why + (compactedNotOnDisk.isEmpty() ? QString() : "\r\n" + compactedNotOnDisk),
                    kBackupFailedTitle);
        return;
    }
    if (readOnly) {
        int failedWith = 0;
        const QStringList found = db::IntegrityCheck(files.main, &failedWith);
        if (found != QStringList{"ok"}) {
            SetBusy(false);
            const QString database = QDir::toNativeSeparators(files.main);
            const QString unread = FileCannotBeRead(files.main);
            tellFailure("The backup could not be made.",
                        !unread.isEmpty() ? "The database " + unread + "."
                        : failedWith == db::kErrDiskIO || failedWith == db::kErrCannotOpen
                            ? QString("The database %1 could not be read (%2).").arg(database, found.value(0))
                            : QString("The database %1 is damaged, and %2, so it cannot be repaired. Ask for "
                                      "permission to write there, then back up again.")
                                  .arg(database, cannotCompact.front().toLower() + cannotCompact.mid(1)),
                        kBackupFailedTitle);
            return;
        }
    }
    if (!compacted.repaired.isEmpty()) tell(compacted.repaired, kDatabaseRepairedTitle, MsgIcon::Exclamation);

    const std::optional<QString> target = AskBackupTarget();
    if (!target) {
        SetBusy(false);
        tell(kBackupCancelledMessage);
        return;
    }
    if (SameFile(*target, files.main) || SameFile(*target, files.backup)) {
        SetBusy(false);
        tell("The backup cannot be written over the program's own database files.\r\n"
             "Please choose a file on other media or in another folder.",
             kBackupFailedTitle, MsgIcon::Exclamation);
        return;
    }
    // A pipe, or one beside it where SQLite looks for its journal, would
    // make the comparison or the copy wait for good.
    if (const QString odd = NotOrdinaryFileOrSideFileText(*target); !odd.isEmpty()) {
        SetBusy(false);
        tellFailure("The backup copy could not be written.", odd, kBackupFailedTitle);
        return;
    }

    // The file each attempt would replace is judged just before its copy:
    // while a question is up, or after a failed copy, another file or
    // another medium may have been put in, holding other assessments.
    const QString targetKeptWhy = backupKept ? keptWhy : QString();
    CopyJudgement judged;
    if (!mayReplaceTarget(*target, files.main, compacted.rowsLost, targetKeptWhy, judged)) return;

    // A part copy an earlier Backup left beside the target is no work of
    // this one, and may be the only copy of what it held: kept under a name
    // of its own and named, as the work files beside the database are.
    if (!workNamesFreed(files.main, {LiveFileOf(*target) + ".part"}, "backup", "The backup copy could not be written.",
                        kBackupFailedTitle))
        return;

    QString copiedNotOnDisk;
    for (int attempt = 0;; ++attempt) {
        // Another medium may be in now: any part copy on it is judged as
        // the first medium's was.
        if (attempt > 0 && !workNamesFreed(files.main, {LiveFileOf(*target) + ".part"}, "backup",
                                           "The backup copy could not be written.", kBackupFailedTitle))
            return;
        if (!mayReplaceTarget(*target, files.main, compacted.rowsLost, targetKeptWhy, judged)) return;
        SetBusy(true);
        const FileStepResult copied = CopyDatabaseChecked(files.main, *target);
        SetBusy(false);
        tellKeptAside(copied);
        if (copied.ok()) {
            copiedNotOnDisk = copied.notOnDisk;
            break;
        }
        // A target the user may not write: asking to try again cannot help.
        if (copied.error == kErrPermissionDenied) {
            tellFailure("The backup copy could not be written.", copied.why, kBackupFailedTitle);
            return;
        }
        if (attempt >= kMaxCopyRetries) {
            tellFailure("The backup copy could not be written.", copied.why, kBackupFailedTitle);
            return;
        }
        if (MsgBox(BackupMediaFaultyMessage(), MsgButtons::OkCancel, MsgIcon::None, kMediaFaultyTitle) !=
            MsgAnswer::Ok)
            return;
        ProcessEvents();
    }
    // A sync that failed anywhere on the way is told: never "completed".
    const QString unsure = notSafelyOnDisk({compacted.notOnDisk, copiedNotOnDisk});
    QString written = QString("The backup copy was written to %1.").arg(QDir::toNativeSeparators(*target));
    if (readOnly)
        written += QString("\r\n%1, so the database %2 was not compacted: Redozozav 2020 never replaces a file you "
                           "may not change.")
                       .arg(cannotCompact.front().toUpper() + cannotCompact.mid(1), QDir::toNativeSeparators(files.main));
    else if (backupKept)
        written += "\r\n" + keptWhy;
    if (!unsure.isEmpty())
        tellNotSafelyOnDisk(written, unsure, "back up", kBackupTitle);
    else if (readOnly || backupKept)
        tell(written);
    else
        tell(kBackupCompletedMessage);
}

void mnuRestore_Click()
{
    RestoreRunning running;
    SetBusy(true);
    CommitScheduleWindows();
    // Refused before the question, so the assessment on screen is not
    // dropped for a Restore that cannot be done.
    const MainDatabaseFiles files = mainFiles();
    if (refusedAsReadOnly(files.main, "The database could not be restored.", "restore", kRestoreFailedTitle)) return;
    if (!workNamesFreed(files.main, {files.restoreWork, files.backupNew}, "restore",
                        "The database could not be restored.", kRestoreFailedTitle))
        return;
    if (MsgBox(RestoreQuestion(), MsgButtons::YesNo, MsgIcon::Question, kRestoreTitle, 2) != MsgAnswer::Yes) {
        SetBusy(false);
        return;
    }
    g.gDataChanged = 0; // the changes are dropped: nothing to ask
    NEW_SUB();

    const std::optional<QString> source = AskRestoreSource();
    if (!source) {
        SetBusy(false);
        tell(kRestoreCancelledMessage);
        return;
    }
    if (SameFile(*source, files.main)) {
        SetBusy(false);
        tell("The program's own database cannot be restored over itself.\r\n"
             "Please choose the backup copy to restore from.",
             kRestoreFailedTitle, MsgIcon::Exclamation);
        return;
    }
    if (const QString odd = NotOrdinaryFileOrSideFileText(*source); !odd.isEmpty()) {
        SetBusy(false);
        tellFailure("The chosen file cannot be restored.", odd, kRestoreFailedTitle);
        return;
    }
    if (const QString why = CheckProgramDatabase(*source); !why.isEmpty()) {
        SetBusy(false);
        tellFailure("The chosen file cannot be restored.", why, kRestoreFailedTitle);
        return;
    }

    SetBusy(true);
    const FileStepResult replaced = ReplaceMainDatabase(*source, files, askBeforeReplacing("Restore"));
    SetBusy(false);
    tellKeptAside(replaced);
    if (replaced.error == kErrBackupKept) {
        tell(replaced.why, kRestoreFailedTitle, MsgIcon::Exclamation);
        return;
    }
    if (replaced.error == db::kErrInUse) {
        tell(inUseMessage(kRestoreInUseMessage, "Restore"));
        return;
    }
    if (replaced.error == kErrDiskFull) {
        tellFailure("The database could not be restored.", ProgramDiskFullMessage(files.main), kRestoreFailedTitle);
        return;
    }
    if (replaced.error == kErrPermissionDenied) {
        tell(QStringLiteral("There is a problem Restoring?") + "\r\n" +
                 "The 'Look in' (copy from path) was not originally set correctly and Redozozav program is "
                 "confused!" +
                 "\r\n" + "To reset path correctly the program needs to be exited and re-started.",
             kPathErrorTitle, MsgIcon::Critical);
        ProcessEvents();
        return;
    }
    if (replaced.error == kErrFileAccess) {
        tellFailure("The database could not be restored.", replaced.why, kRestoreFailedTitle);
        return;
    }
    if (replaced.error == kErrProgramDiskFault) {
        tellFailure("The database could not be restored.",
                    replaced.why + "\r\nThe chosen file was read whole: the fault lies with the disk of the program's "
                                   "folder (" + QDir::toNativeSeparators(QFileInfo(LiveFileOf(files.main)).absolutePath()) +
                        "). Check that disk, then restore again.",
                    kRestoreFailedTitle);
        return;
    }
    if (!replaced.ok()) {
        tell(QStringLiteral("There is a problem Coping?") + "\r\n" +
                 "Please ensure that the Device is available and correctly plugged in/inserted!",
             kMediaFaultyTitle, MsgIcon::Critical);
        ProcessEvents();
        return;
    }
    // Rows of an unsaved assessment from the other computer must not be
    // taken over by the next save.
    const int notCleared = RunClearTempItemise();
    gRestoreRunning = 0;
    QStringList unsure{notSafelyOnDisk({replaced.notOnDisk})};
    if (notCleared != 0) unsure.prepend(tempRowsNotCleared(files.main, notCleared));
    unsure.removeAll(QString());
    if (!unsure.isEmpty())
        tellNotSafelyOnDisk("The database was restored from " + QDir::toNativeSeparators(*source) + ".",
                            unsure.join("\r\n"), "restore", kRestoreTitle);
    else
        tell(kRestoreCompletedMessage);
}

void ResortData_Click()
{
    SetBusy(true);
    CommitScheduleWindows();
    const MainDatabaseFiles files = mainFiles();
    // Re-sort puts a new file in the database's place: a file the user may
    // not change is left as it is, as a save into it would be refused.
    if (refusedAsReadOnly(files.main, "The data could not be re-sorted.", "re-sort", kResortFailedTitle)) return;
    if (!workNamesFreed(files.main, {files.resortWork, files.backupNew}, "re-sort", "The data could not be re-sorted.",
                        kResortFailedTitle))
        return;
    const FileStepResult compacted =
        CompactAndSwap(files.main, files.resortWork, files.backup, askBeforeReplacing("Re-sort"));
    SetBusy(false);
    tellKeptAside(compacted);
    if (compacted.error == db::kErrInUse) {
        tell(inUseMessage(kResortInUseMessage, "Re-sort"));
        return;
    }
    if (compacted.error == kErrStoppedToKeepBackup) {
        tellStoppedToKeepBackup(compacted.why, "The data was not re-sorted", "re-sort");
        return;
    }
    if (compacted.error == kErrBackupKept) {
        if (!compacted.repaired.isEmpty()) tell(compacted.repaired, kDatabaseRepairedTitle, MsgIcon::Exclamation);
        tell("The data was not re-sorted.\r\n" + compacted.why, kProgramTitle, MsgIcon::Information);
        return;
    }
    const QString unsure = notSafelyOnDisk({compacted.notOnDisk});
    if (!compacted.ok()) {
        tellFailure("The data could not be re-sorted.", compacted.why + (unsure.isEmpty() ? QString() : "\r\n" + unsure),
                    kResortFailedTitle);
        return;
    }
    if (!compacted.repaired.isEmpty()) tell(compacted.repaired, kDatabaseRepairedTitle, MsgIcon::Exclamation);
    if (!unsure.isEmpty())
        tellNotSafelyOnDisk("The data was re-sorted.", unsure, "re-sort", kProgramTitle);
    else
        tell(kResortCompletedMessage);
}

} // namespace rz
