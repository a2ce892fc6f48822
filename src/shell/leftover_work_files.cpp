#include "shell/leftover_work_files.h"

#include "platform/common/file_set_aside.h"
#include "platform/common/ordinary_file.h"
#include "platform/common/work_file_register.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_bytes.h"
#include "platform/db/file_maintenance.h"
#include "platform/db/identifiers.h"
#include "platform/dialogs/dialogs.h"
#include "shell/database_file_swap.h"
#include "shell/set_aside_words.h"
#include "shell/startup_road.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

#include <cerrno>

namespace rz {

namespace {

// What a work file holds beside its database's rows.
enum class Holds { Nothing, RowsNotIn, Unjudged, MidChange, Unread };

// Nothing when the file can go: a repair's or rebuild's unfinished build
// (it holds nothing until its one transaction commits), a copy cut short
// (shorter than its header says), a file that is no database, or one every
// row of whose tables (the Temp tables of an unsaved assessment aside) is
// in the database. Unread when the disk refused a read of it or of the
// database: nothing is judged or touched, and a later start looks again.
// A file read whole that still fails its check (damaged, or a read of it
// failed during the check) is Unjudged: it may hold rows, so it stays.
// Only a repair's or rebuild's build is undone by its journal; any other
// file with a journal beside it was in the middle of a change that cannot
// be judged without playing the journal back into it: it stays, with its
// journal.
Holds whatItHolds(const QString &file, const QString &database, bool builtInOneChange)
{
    if (QFileInfo(file + "-journal").size() > 0) return builtInOneChange ? Holds::Nothing : Holds::MidChange;
    switch (db::ReadFileWhole(file)) {
    case db::FileBytes::Unread:
        return Holds::Unread;
    case db::FileBytes::CutShort:
    case db::FileBytes::NotADatabase:
        return Holds::Nothing;
    case db::FileBytes::Whole:
        break;
    }
    int failed = 0;
    if (db::IntegrityCheck(file, &failed) != QStringList{"ok"})
        return failed == 0 || failed == db::kErrNotADatabase ? Holds::Unjudged : Holds::Unread;
    try {
        db::Database d = db::Database::openOutside(database);
        d.attach(file, "Left", db::AttachMode::ReadOnly);
        const QStringList mainTables = d.tables();
        for (const QSqlRecord &r : d.select("SELECT name FROM Left.sqlite_schema WHERE type = 'table'")) {
            const QString table = r.value(0).toString();
            if (table.startsWith("Temp", Qt::CaseInsensitive) || table.startsWith("sqlite_", Qt::CaseInsensitive))
                continue;
            const QString left = "Left." + db::QuoteName(table);
            const QString sql = mainTables.contains(table, Qt::CaseInsensitive)
                                    ? "SELECT count(*) FROM (SELECT * FROM " + left + " EXCEPT SELECT * FROM main." +
                                          db::QuoteName(table) + ")"
                                    : "SELECT count(*) FROM " + left;
            if (d.scalar(sql).toLongLong() > 0) return Holds::RowsNotIn;
        }
        return Holds::Nothing;
    } catch (const db::DbError &e) {
        return e.number == db::kErrDiskIO ? Holds::Unread : Holds::RowsNotIn;
    }
}

// The files kept beside the database by an earlier start that was stopped
// before it named them.
QStringList keptButNotTold(const QString &database)
{
    const QFileInfo db(database);
    const QString prefix = db.completeBaseName() + " work file kept ";
    // Beside the database, or beside the file a link of it points to, where
    // a command's work files lie.
    const QStringList folders{db.absolutePath(), QFileInfo(LiveFileOf(database)).absolutePath()};
    QStringList found;
    for (const QString &file : KeptFilesNotTold()) {
        const QFileInfo info(file);
        if (folders.contains(info.absolutePath()) && info.fileName().startsWith(prefix)) found << file;
    }
    return found;
}

// Clears the work files among `candidates` left by operations on the
// database; one that may hold rows the database lacks is kept under a name
// of its own and named to the user.
void clearWorkFilesOf(const QString &database, const QStringList &candidates, const QStringList &builtInOneChange)
{
    // What may hold rows is named: under its kept name, or its own when it
    // could not be renamed. A copy of what the database holds that cannot
    // be removed (a folder read-only for the user) is left without a word.
    // A kept name is noted before the rename and struck once told, so a
    // start stopped in between names it next time.
    bool changed = false;
    // A start stopped while it kept one: finished (or undone) first, so it
    // is not judged and kept a second time, and is named below.
    for (const QString &file : candidates)
        if (SettleSetAsideCutShort(file, Files()).done) changed = true;
    QStringList holdingRows, unjudged, midChange, earlier, odd, notOnDisk;
    QStringList noted = keptButNotTold(database);
    for (const QString &file : noted)
        if (IsOrdinaryFile(file)) earlier << QDir::toNativeSeparators(file);
    for (const QString &file : candidates) {
        if (!IsOrdinaryFile(file)) continue;
        // A side file SQLite would wait on when it opens the file: the
        // file is left alone, and the user told.
        if (const QString why = OddSideFileText(file); !why.isEmpty()) {
            odd << why;
            continue;
        }
        const Holds holds = whatItHolds(file, database, builtInOneChange.contains(file));
        // Left for a start that can read it.
        if (holds == Holds::Unread) continue;
        if (holds == Holds::Nothing) {
            if (Files().remove(file + "-journal") && Files().remove(file)) changed = true;
            continue;
        }
        // The journal goes with its file as one, so that the change is
        // undone when the file is opened under its kept name, and no
        // journal is left under a name another file may take.
        const QString aside = FreeNameBeside(database, "work file kept");
        const SetAsideResult kept = SetFileAside(file, aside, Files());
        if (!kept.noted.isEmpty()) noted << kept.noted;
        const bool renamed = kept.ok();
        if (const QString unsure = SetAsideNotOnDisk(kept, aside); !unsure.isEmpty()) notOnDisk << unsure;
        (holds == Holds::RowsNotIn ? holdingRows : holds == Holds::MidChange ? midChange : unjudged)
            << QDir::toNativeSeparators(renamed ? aside : file);
        changed = changed || renamed;
    }
    errno = 0;
    if (changed && !Files().sync(QFileInfo(database).absolutePath())) {
        const int error = errno;
        notOnDisk << QString("The work files cleared or kept beside the database %1 may not be so on the disk yet: "
                             "its folder could not be written to the disk (%2).")
                         .arg(QDir::toNativeSeparators(database), SyncFailureCause(error));
    }
    QStringList parts;
    if (!holdingRows.isEmpty())
        parts << QString("An operation on the database %1 was cut short and left work files holding saved rows that "
                         "the database does not hold. They have not been removed:\n%2")
                     .arg(QDir::toNativeSeparators(database), holdingRows.join("\n"));
    if (!unjudged.isEmpty())
        parts << QString("An operation on the database %1 was cut short and left work files that could not be read "
                         "in full (they are damaged, or the disk failed to read them), so whether they hold saved "
                         "rows that the database does not hold cannot be told. They have not been removed:\n%2")
                     .arg(QDir::toNativeSeparators(database), unjudged.join("\n"));
    if (!midChange.isEmpty())
        parts << QString("An operation on the database %1 was cut short and left work files in the middle of a "
                         "change (the journal of the change stands beside each), so whether they hold saved rows "
                         "that the database does not hold cannot be told. They have not been removed:\n%2")
                     .arg(QDir::toNativeSeparators(database), midChange.join("\n"));
    if (!earlier.isEmpty())
        parts << QString("An earlier start of Redozozav 2020 kept these work files beside the database %1, as they may "
                         "hold saved rows that the database does not hold, and was stopped before it could tell you:"
                         "\n%2")
                     .arg(QDir::toNativeSeparators(database), earlier.join("\n"));
    if (!parts.isEmpty())
        parts.last() += "\nCompare them with the database, and ask for help before you delete them.";
    parts += notOnDisk;
    if (!parts.isEmpty()) MsgBox(parts.join("\n\n"), MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
    if (!odd.isEmpty())
        MsgBox(QString("An operation on the database %1 was cut short and left work files that have not been looked "
                       "at or removed:\n%2")
                   .arg(QDir::toNativeSeparators(database), odd.join("\n")),
               MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
    ForgetKeptFiles(noted);
}

// Part copies found beside the targets of copies to other folders that
// were cut short, under a name that bears no mark of the program's: they
// may be the only copy of what they hold (another computer's Backup cut
// short on the same medium), so each is left as it is, and named unless it
// is no database at all.
void tellPartCopiesLeft(const QStringList &partCopies, const QString &database)
{
    QStringList named;
    for (const QString &part : partCopies) {
        // Judged with the database's own work files already.
        if (SameFile(part, database + ".part") || !IsOrdinaryFile(part)) continue;
        if (db::ReadFileWhole(part) == db::FileBytes::NotADatabase) continue;
        named << CopyWithDateAndCount(part);
    }
    if (named.isEmpty()) return;
    MsgBox(QString("A backup copy of Redozozav 2020 to another folder was cut short. Beside where it was going stand "
                   "these part copies, which do not bear the mark Redozozav 2020 gives its own: they may hold saved "
                   "assessments that no other copy holds:\n%1\nThey have been left as they are. Compare them with "
                   "the database %2, and ask for help before you delete them.")
               .arg(named.join("\n"), QDir::toNativeSeparators(database)),
           MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
}

// A repair's and an index rebuild's work files beside the database.
QStringList mendingWorkFiles(const QString &database)
{
    return db::RepairWorkFiles(database) << LiveFileOf(database) + ".reindexing";
}

} // namespace

void ClearLeftoverWorkFiles(const QString &mainDbPath)
{
    const MainDatabaseFiles files = MainDatabaseFiles::beside(mainDbPath);
    // A swap stopped between keeping the database as the backup and its
    // rename leaves the backup a second name of the database: every save
    // would change it too. It holds nothing the database lacks.
    if (IsSecondName(files.backup, LiveFileOf(files.main)) && Files().remove(files.backup))
        Files().sync(QFileInfo(files.backup).absolutePath());
    const QStringList mending = mendingWorkFiles(files.main);
    clearWorkFilesOf(files.main,
                     QStringList{files.backupWork, files.resortWork, files.restoreWork, files.backupNew,
                                 files.main + ".part"} +
                         mending,
                     mending);
    QStringList partCopies;
    ClearNotedWorkFiles(&partCopies);
    tellPartCopiesLeft(partCopies, files.main);
}

void TellKeptFilesNotTold()
{
    // Each where the note says it is: beside a database, or on a medium
    // (a part copy of a Backup that stood under the name of its own). A
    // medium not in place now keeps its note for a later start.
    QStringList told, shown;
    for (const QString &file : KeptFilesNotTold()) {
        if (!QFileInfo(QFileInfo(file).absolutePath()).isDir()) continue;
        told << file;
        if (IsOrdinaryFile(file)) shown << QDir::toNativeSeparators(file);
    }
    if (!shown.isEmpty())
        MsgBox(QString("An earlier run of Redozozav 2020 kept these files under names of their own, as they may hold "
                       "saved assessments, and was stopped before it could tell you:\n%1\nCompare them with the "
                       "database, and ask for help before you delete them.")
                   .arg(shown.join("\n")),
               MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
    ForgetKeptFiles(told);
}

void ClearLeftoverMendingFiles(const QStringList &databases)
{
    for (const QString &database : databases) {
        const QStringList mending = mendingWorkFiles(database);
        clearWorkFilesOf(database, mending, mending);
    }
}

} // namespace rz
