#include "shell/leftover_work_files.h"

#include "platform/common/work_file_register.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_maintenance.h"
#include "platform/db/identifiers.h"
#include "platform/dialogs/dialogs.h"
#include "shell/database_file_swap.h"
#include "shell/startup_road.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>


namespace rz {

namespace {

// What a work file holds beside its database's rows.
enum class Holds { Nothing, RowsNotIn, Unread };

// RowsNotIn when the file may hold rows the database lacks. A file that
// reads back damaged is a copy cut short (of the database, or of a file
// outside the folder) or a repair's unfinished build, which holds nothing
// until its one transaction commits. Otherwise every row of its tables
// (the Temp tables of an unsaved assessment aside) must be in the
// database; when that cannot be told, it may. Unread when the file could
// not be checked at all (the disk refused a read): nothing can be judged,
// so nothing is touched.
Holds whatItHolds(const QString &file, const QString &database)
{
    if (QFileInfo(file + "-journal").size() > 0) return Holds::Nothing;
    int failed = 0;
    if (db::IntegrityCheck(file, &failed) != QStringList{"ok"})
        return failed == 0 || failed == db::kErrNotADatabase ? Holds::Nothing : Holds::Unread;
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

// Clears the work files among `candidates` left by operations on the
// database; one that holds rows the database lacks is kept under a name of
// its own and named to the user.
void clearWorkFilesOf(const QString &database, const QStringList &candidates)
{
    // What holds rows is named: under its kept name, or its own when it
    // could not be renamed. A copy of what the database holds that cannot
    // be removed (a folder read-only for the user) is left without a word.
    QStringList named;
    bool changed = false;
    for (const QString &file : candidates) {
        if (!IsOrdinaryFile(file)) continue;
        const Holds holds = whatItHolds(file, database);
        // Left for a start that can read it.
        if (holds == Holds::Unread) continue;
        if (holds == Holds::RowsNotIn) {
            const QString aside = FreeAsideName(database, "work file kept");
            const bool renamed = Files().rename(file, aside);
            named << QDir::toNativeSeparators(renamed ? aside : file);
            changed = changed || renamed;
            continue;
        }
        if (Files().remove(file + "-journal") && Files().remove(file)) changed = true;
    }
    if (changed) Files().sync(QFileInfo(database).absolutePath());
    if (!named.isEmpty())
        MsgBox(QString("An operation on the database %1 was cut short and left work files holding saved rows that the "
                       "database does not hold. They have not been removed:\n%2\nCompare them with the database, and "
                       "ask for help before you delete them.")
                   .arg(QDir::toNativeSeparators(database), named.join("\n")),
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
    clearWorkFilesOf(files.main, QStringList{files.backupWork, files.resortWork, files.restoreWork, files.backupNew,
                                             files.main + ".part"} +
                                     mendingWorkFiles(files.main));
    ClearNotedWorkFiles();
}

void ClearLeftoverMendingFiles(const QStringList &databases)
{
    for (const QString &database : databases) clearWorkFilesOf(database, mendingWorkFiles(database));
}

} // namespace rz
