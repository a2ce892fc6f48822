#include "shell/startup_road.h"

#include "engine/assessment_variables.h"
#include "engine/itemised_row_store.h"
#include "engine/schema/database_files.h"
#include "engine/schema/make_new_db.h"
#include "engine/schema/mdb_function.h"
#include "engine/schema/schema_spec.h"
#include "platform/common/file_set_aside.h"
#include "platform/common/number_rules.h"
#include "platform/common/ordinary_file.h"
#include "platform/common/room_probe.h"
#include "platform/common/small_file.h"
#include "platform/common/work_file_register.h"
#include "platform/db/connection_reuse.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_bytes.h"
#include "platform/db/file_maintenance.h"
#include "platform/db/identifiers.h"
#include "platform/db/sql_script.h"
#include "platform/dialogs/dialogs.h"
#include "printing/header_footer.h"
#include "printing/print_target.h"
#include "shell/database_file_swap.h"
#include "shell/interrupted_repair.h"
#include "shell/leftover_work_files.h"
#include "shell/set_aside_copies.h"
#include "shell/set_aside_words.h"
#include "platform/application/program_folder.h"
#include "shell/shell_variables.h"
#include "shell/unfinished_write_copy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

using db::Database;
using db::DbError;

namespace {

constexpr const char *kOptionsTable = "DefInvOpt";

QString fileName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool fail(const QString &text)
{
    MsgBox(text + "\n\nRedozozav 2020 will now close.", MsgButtons::Ok, MsgIcon::Critical, kStartupFailureTitle);
    return false;
}

void notice(const QString &text)
{
    MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, kStartupNoticeTitle);
}

QString describeNumber(int number, const QString &text = {})
{
    switch (number) {
    case db::kErrInUse:
        return "It is in use by another program.";
    case db::kErrNotADatabase:
        return "It is not a database Redozozav 2020 can read.";
    case db::kErrCannotOpen:
        return "It cannot be written to (it may be read-only).";
    case db::kErrDiskFull:
        return "The disk is full. Make room on the disk and start Redozozav 2020 again.";
    case db::kErrDiskIO:
        return "The disk could not be read or written (a fault of the disk or the network).";
    default:
        if (text.isEmpty()) return QString("The database reported error %1.").arg(number);
        return QString("The database reported: %1 (error %2).").arg(text).arg(number);
    }
}

// The text with its first letter a capital, to start a sentence.
QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

QString describe(const DbError &e)
{
    return describeNumber(e.number, e.text);
}

// A read the disk refused says nothing of the file: it is left as found,
// and the next start reads it again.
QString diskNotRead(const QString &path)
{
    return QString("The database %1 could not be read: the disk refused a read (a fault of the disk or the "
                   "network). Nothing has been changed.\nCheck the disk, then start Redozozav 2020 again.")
        .arg(fileName(path));
}

// The options row as a new or incomplete database gets it.
void writeOptionDefaults(db::TableCursor &t, double offIntRate)
{
    t.setValue("UpDateDB", 1);
    t.setValue("LoanThreshold", 3000);
    t.setValue("OffIntRate", offIntRate);
    t.setValue("DisclaimerYesNo", false);
    t.setValue("VerNum", ProgramVersionNumber());
}

bool addOptionsRow(const QString &path, double offIntRate)
{
    try {
        Database d = Database::open(path);
        d.inTransaction([&] {
            db::TableCursor t = d.openTable(kOptionsTable);
            t.addNew();
            writeOptionDefaults(t, offIntRate);
            t.update();
        });
        return true;
    } catch (const DbError &e) {
        return fail(QString("The options of the database %1 could not be written.\n%2").arg(fileName(path), describe(e)));
    }
}

// Why no file could be made at `path` when the database layer kept no
// cause: the folder may not be written, or a first page written there (by
// a probe of its own, never under the database's name) is refused.
QString whyNotCreated(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (const QString why = FolderNotWritable(folder); !why.isEmpty())
        return why.front().toUpper() + why.mid(1) + ".";
    const int error = NewPageRefusedIn(folder);
    if (error == ENOSPC || error == EDQUOT) return describeNumber(db::kErrDiskFull);
    if (error == EIO) return describeNumber(db::kErrDiskIO);
    if (error != 0) return QString::fromLocal8Bit(std::strerror(error)) + ".";
    return {};
}

// Why the new database could not be made: the cause the database layer met
// first (it frees what it took, so a later probe may find room again),
// else what a probe of the folder finds; never an empty line.
QString whyDatabaseNotMade(const QString &path)
{
    const DbError first = MDBFunction::LastCreateFailure();
    if (first.number != 0) return describe(first);
    if (const QString why = whyNotCreated(path); !why.isEmpty()) return why;
    return "The cause could not be found: the disk gave no error when tried again.";
}

bool createMainDatabase(const QString &path)
{
    if (const int err = MAKENEWDB(path); err != 0) {
        // The file was made here and holds nothing yet: it must not stay
        // behind as a database without its tables.
        QFile::remove(path);
        return fail(QString("The database %1 could not be created.\n%2").arg(fileName(path), describeNumber(err)));
    }
    if (!QFileInfo::exists(path))
        return fail(QString("The database %1 could not be created.\n%2").arg(fileName(path), whyDatabaseNotMade(path)));
    if (const QString why = EnsureHeaderFooterRow(path); !why.isEmpty()) return fail(why);
    return addOptionsRow(path, 8);
}

// Sets the file (with its journal, as one) aside under `aside`, noted until
// the user has been told (noticeOfSetAside), so a start stopped in between
// names it next time. False when it could not be: nothing was moved.
// notOnDisk gets what a last sync that failed left unsure.
bool setAside(const QString &path, const QString &aside, QString &notOnDisk)
{
    const SetAsideResult kept = SetFileAside(path, aside, Files());
    if (!kept.ok() && !kept.noted.isEmpty()) ForgetKeptFiles({kept.noted});
    notOnDisk = SetAsideNotOnDisk(kept, aside);
    return kept.ok();
}

void noticeOfSetAside(const QString &text, const QString &aside, const QString &notOnDisk)
{
    notice(notOnDisk.isEmpty() ? text : text + "\n" + notOnDisk);
    ForgetKeptFiles({aside});
}

// Triggers and views run code stored in the file whenever a table is
// written; this program makes none. They are removed before anything
// writes to the file, after the file as it was has been kept aside whole.
// known: the file's triggers and views when already listed.
bool removeTriggersAndViews(const QString &path, const std::optional<QList<db::SchemaObject>> &known)
{
    QList<db::SchemaObject> extras;
    if (known) {
        extras = *known;
    } else {
        try {
            extras = Database::openOutside(path).triggersAndViews();
        } catch (const DbError &e) {
            return fail(QString("The database %1 could not be opened.\n%2").arg(fileName(path), describe(e)));
        }
    }
    if (extras.isEmpty()) return true;
    QStringList named;
    for (const db::SchemaObject &o : extras) named << QString("a %1 named \"%2\"").arg(o.type, o.name);
    const QString aside = FreeNameBeside(path, "as found");
    if (!QFile::copy(path, aside))
        return fail(QString("The database %1 holds %2, which Redozozav 2020 never makes and which could change or "
                            "delete saved assessments.\nA copy of the file could not be kept, so it has not been "
                            "touched. Restore a backup, or remove the file from the program's folder.")
                        .arg(fileName(path), named.join(", ")));
    try {
        Database d = Database::open(path);
        d.inTransaction([&] {
            for (const db::SchemaObject &o : extras)
                d.execute(QString("DROP %1 IF EXISTS %2").arg(o.type == "view" ? "VIEW" : "TRIGGER",
                                                              db::QuoteName(o.name)));
        });
    } catch (const DbError &e) {
        return fail(QString("The database %1 holds %2, which Redozozav 2020 never makes, and they could not be "
                            "removed.\n%3\nThe file as it was has been kept as %4.")
                        .arg(fileName(path), named.join(", "), describe(e), fileName(aside)));
    }
    notice(QString("The database %1 held %2, which Redozozav 2020 never makes and which could change or delete "
                   "saved assessments without a word. They have been removed.\nThe file as it was has been kept as "
                   "%3.")
               .arg(fileName(path), named.join(", "), fileName(aside)));
    return true;
}

// Every table name the main database of this program may hold.
QStringList programTableNames()
{
    QStringList names{kHeadFootTable};
    for (const schema::TableSpec &t : schema::MainTables()) names << t.name;
    for (const schema::TableSpec &t : schema::MainExtendedTables()) names << t.name;
    return names;
}

// A main database that lacks tables of this program gets them made (with
// the header/footer row; the options row follows when it is read). A
// database of another program is kept aside whole and a new one is made.
// look: the reuse the looks at the file share, let go before the file is
// moved aside.
bool completeOrSetAsideForeign(const QString &path, std::optional<db::ConnectionReuse> &look)
{
    QStringList present;
    try {
        Database d = Database::open(path);
        present = d.tables();
    } catch (const DbError &e) {
        return fail(QString("The database %1 could not be opened.\n%2").arg(fileName(path), describe(e)));
    }
    const QStringList ours = programTableNames();
    QStringList missing;
    for (const QString &t : ExpectedMainTables() + QStringList{kHeadFootTable})
        if (!present.contains(t, Qt::CaseInsensitive)) missing << t;
    if (missing.isEmpty()) return true;
    const bool anyOfOurs = std::any_of(present.begin(), present.end(),
                                       [&](const QString &t) { return ours.contains(t, Qt::CaseInsensitive); });
    if (!present.isEmpty() && !anyOfOurs) {
        look.reset();
        const QString aside = FreeNameBeside(path, "not Redozozav");
        QString notOnDisk;
        if (!setAside(path, aside, notOnDisk))
            return fail(QString("The database %1 is not a Redozozav 2020 database, and it could not be moved aside to "
                                "make a new one.")
                            .arg(fileName(path)));
        noticeOfSetAside(QString("The database %1 is not a Redozozav 2020 database (it holds none of its tables).\nIt "
                                 "has been kept as %2, and a new, empty database is being created in its place.")
                             .arg(fileName(path), fileName(aside)),
                         aside, notOnDisk);
        return createMainDatabase(path);
    }
    if (const int err = MAKENEWDB(path); err != 0)
        return fail(QString("The database %1 lacks the tables %2, and they could not be made.\n%3")
                        .arg(fileName(path), missing.join(", "), describeNumber(err)));
    if (const QString why = EnsureHeaderFooterRow(path); !why.isEmpty()) return fail(why);
    notice(QString("The database %1 lacked the tables %2; they have been made again. Every saved assessment in it "
                   "has been kept.")
               .arg(fileName(path), missing.join(", ")));
    return true;
}

// Why a copy could not be brought back as the database, with what the user
// does next: nothing was changed, and the next start offers it again.
QString copyNotBroughtBack(const QString &copy, const FileStepResult &copied)
{
    QString cause;
    switch (copied.error) {
    case kErrDeviceIO:
        cause = "The disk could not be read or written (a fault of the disk or the network).";
        break;
    case kErrDiskFull:
        cause = "The disk is full.";
        break;
    default:
        break;
    }
    return QString("The copy %1 could not be brought back as the database.\n%2%3\nNothing has been changed, and no "
                   "new database has been made: the next start offers the copy again. %4")
        .arg(fileName(copy), cause.isEmpty() ? QString() : cause + "\n", copied.why,
             copied.error == kErrDiskFull ? "Make room on the disk, then start Redozozav 2020 again."
                                          : "Check the disk, then start Redozozav 2020 again.");
}

// The main database is missing. A complete copy beside it (the backup, or
// a work file of a Backup, Re-sort or Restore that was cut short) is offered
// back; a new database is never made silently over such copies. A copy the
// disk refused to read is never judged: nothing is changed, and the next
// start reads it again. Every copy kept under a name of its own is noted
// first and named to the user, as are those an earlier start kept and was
// stopped before naming. Nothing: there was nothing to offer or to name.
std::optional<bool> offerCopyOfMissingDatabase(const QString &path)
{
    SettleCopiesSetAsideCutShort(path);
    const MainDatabaseFiles files = MainDatabaseFiles::beside(path);
    const QStringList earlierNoted = CopiesSetAsideNotTold(path);
    const QStringList earlier = ShownWhileTheyStand(earlierNoted);
    QList<QFileInfo> found;
    // A copy read whole that fails its check may still hold saved rows: it
    // is never left where the next Backup or Re-sort would replace it.
    QStringList damaged;
    for (const QString &candidate : files.companions()) {
        const QFileInfo info(candidate);
        if (!info.isFile() || info.isSymLink()) continue;
        int failed = 0;
        const QString problem = CheckProgramDatabase(candidate, &failed);
        if (problem.isEmpty()) {
            found << info;
            continue;
        }
        if (failed == db::kErrDiskIO) return TellCopyUnreadable(path, candidate, "the disk refused a read");
        // A check that could not be made says nothing of the copy: it is
        // never called damaged, and the next start checks it again.
        if (!CheckJudgedTheFile(failed)) return TellCopyNotChecked(path, candidate, problem);
        QString why;
        const db::FileBytes bytes = db::ReadFileWhole(candidate, &why);
        if (bytes == db::FileBytes::Unread) return TellCopyUnreadable(path, candidate, why);
        if (bytes == db::FileBytes::Whole) damaged << candidate;
    }
    if (found.isEmpty() && damaged.isEmpty() && earlier.isEmpty()) {
        CopiesSetAsideTold(earlierNoted);
        return std::nullopt;
    }
    // Named to the user from here on: struck off the note once told.
    QStringList noted = earlierNoted;
    QStringList damagedKept, keptNotOnDisk;
    for (const QString &copy : damaged) {
        const QString aside = FreeNameBeside(copy, "kept");
        if (const QString why = SetCopyAside(copy, aside, &keptNotOnDisk); !why.isEmpty())
            return fail(QString("The database %1 is missing from the program's folder, and the damaged copy %2, which "
                                "may hold saved assessments, could not be kept under a new name: %3. No new database "
                                "was made beside it.")
                            .arg(fileName(path), fileName(copy), why));
        noted << aside;
        damagedKept << fileName(aside);
    }
    const QString earlierText =
        earlier.isEmpty() ? QString()
                          : QString("An earlier start of Redozozav 2020 kept these copies of it under names of their "
                                    "own, as they may hold saved assessments, and was stopped before it could tell "
                                    "you:\n%1")
                                .arg(earlier.join("\n"));
    if (found.isEmpty()) {
        QStringList parts{QString("The database %1 is missing from the program's folder.").arg(fileName(path))};
        if (!damagedKept.isEmpty())
            parts << QString("Copies of it were found, but they are damaged and could not be brought back; they may "
                             "still hold saved assessments and were kept as:\n%1")
                         .arg(damagedKept.join("\n"));
        if (!earlierText.isEmpty()) parts << earlierText;
        parts += keptNotOnDisk;
        notice(parts.join(" ") +
               QString("\nA new, empty database is being made as %1. Keep those files, and ask for help.")
                   .arg(fileName(path)));
        CopiesSetAsideTold(noted);
        return createMainDatabase(path);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    const QFileInfo &newest = found.first();
    // What the copy holds and from when: work saved after it is not in it.
    qint64 assessments = 0;
    const int countErr = db::ErrorNumberOf([&] {
        assessments = Database::openImmutable(newest.absoluteFilePath())
                          .scalar("SELECT count(*) FROM Vadid2020")
                          .toLongLong();
    });
    if (countErr == db::kErrDiskIO)
        return TellCopyUnreadable(path, newest.absoluteFilePath(), "the disk refused a read");
    const QString held = assessments == 1 ? QString("1 assessment") : QString("%1 assessments").arg(assessments);
    const QString when = newest.lastModified().toString("dd/MM/yyyy hh:mm");
    const QString question =
        QString("The database %1 is missing from the program's folder, but a complete copy of it was found:\n%2 "
                "(last changed %3), which holds %4.\n\nDo you want to bring this copy back as the database?\n\n"
                "Yes: the copy becomes the database, with the %4 saved in it; work saved after %3 is not in it."
                "\nNo: a new, empty database is made, and the copy is kept under a new name.")
            .arg(fileName(path), fileName(newest.absoluteFilePath()), when, held) +
        (damagedKept.isEmpty() ? QString()
                               : QString("\n\nDamaged copies found beside it, which may hold saved assessments too, "
                                         "were kept as:\n%1")
                                     .arg(QStringList(damagedKept + keptNotOnDisk).join("\n"))) +
        (earlierText.isEmpty() ? QString() : "\n\n" + earlierText);
    const bool bringBack = MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, kStartupNoticeTitle) ==
                           MsgAnswer::Yes;
    keptNotOnDisk.clear();
    CopiesSetAsideTold(noted);
    if (bringBack) {
        const FileStepResult copied = CopyDatabaseChecked(newest.absoluteFilePath(), path, PartCopyName::BesideTarget);
        if (!copied.keptAside.told.isEmpty()) {
            notice(copied.keptAside.told);
            ReplacedCopyTold(copied.keptAside);
        }
        if (!copied.ok()) return fail(copyNotBroughtBack(newest.absoluteFilePath(), copied));
        return true;
    }
    // Kept out of the way of the next Backup or Re-sort, which would
    // replace the backup and remove work files.
    QStringList kept;
    noted.clear();
    for (const QFileInfo &copy : found) {
        const QString aside = FreeNameBeside(copy.absoluteFilePath(), "kept");
        if (const QString why = SetCopyAside(copy.absoluteFilePath(), aside, &keptNotOnDisk); !why.isEmpty())
            return fail(QString("The copy %1 could not be kept under a new name: %2. No new database was made over it.")
                            .arg(fileName(copy.absoluteFilePath()), why));
        noted << aside;
        kept << fileName(aside);
    }
    notice(QString("A new, empty database is being made as %1.\nThe copies found were kept as:\n%2")
               .arg(fileName(path), kept.join("\n")) +
           (keptNotOnDisk.isEmpty() ? QString() : "\n" + keptNotOnDisk.join("\n")));
    CopiesSetAsideTold(noted);
    return createMainDatabase(path);
}

// The copies of the missing main database beside it that are files of
// their own, which the steps after this one open.
QStringList copiesStanding(const QString &path)
{
    QStringList standing;
    for (const QString &copy : MainDatabaseFiles::beside(path).companions())
        if (IsOrdinaryFile(copy)) standing << copy;
    return standing;
}

// The copy to name as the best source of what a repair cannot read: the
// copy as found that this start made, else the newer of the newest copy as
// found and, for the main database, its backup; empty when there is none.
QString bestSourceOf(const QString &path, const AsFoundCopies &madeThisStart)
{
    if (madeThisStart.contains(path)) return madeThisStart.value(path);
    QString best = NewestAsFoundCopy(path);
    const QFileInfo backup(MainDatabaseFiles::beside(path).backup);
    if (SameFile(path, g.gMainDbPath) && backup.isFile() && !backup.isSymLink() &&
        (best.isEmpty() || backup.lastModified() > QFileInfo(best).lastModified()))
        best = backup.absoluteFilePath();
    return best;
}

// bestSource: the copy to name as the best source of the saved assessments.
bool repairOrSetAside(const QString &path, const QString &bestSource)
{
    ShowProgress(QString("Repairing the database %1. This can take some minutes...").arg(fileName(path)));
    try {
        const db::RepairResult r = db::RepairFile(path, Files());
        if (r.wasDamaged && !r.damagedCopy.isEmpty())
            notice(RepairNotice(path, r.damagedCopy, r.incompleteTables, bestSource) +
                   (r.notOnDisk.isEmpty() ? QString() : "\n" + capitalised(r.notOnDisk) + ". Check the disk."));
        return true;
    } catch (const DbError &e) {
        if (e.number == db::kErrDiskIO)
            return fail(QString("The database %1 could not be repaired: %2. Nothing has been changed.\nCheck the "
                                "disk, then start Redozozav 2020 again.")
                            .arg(fileName(path), e.text));
        if (e.number == db::kErrCannotOpen && ReadOnlyForTheUser(path))
            return fail(QString("The database %1 is damaged, and it is read-only for you, so it cannot be repaired: "
                                "Redozozav 2020 never replaces a file you may not change. Nothing in it has been "
                                "changed.\nAsk for permission to write to it, or copy it into a folder of your own, "
                                "then start Redozozav 2020 again.")
                            .arg(fileName(path)));
        if (e.number != db::kErrNotADatabase)
            return fail(QString("The database %1 could not be repaired.\n%2").arg(fileName(path), describe(e)));
    }
    // Not a database at all: never replaced silently. It goes aside first,
    // the user is told where, and only then is a new database made.
    const QString aside = FreeNameBeside(path, "unreadable");
    QString notOnDisk;
    if (!setAside(path, aside, notOnDisk))
        return fail(QString("The database %1 cannot be read, and it could not be moved aside to make a new one.")
                        .arg(fileName(path)));
    noticeOfSetAside(QString("The database %1 could not be read.\nIt has been kept as %2, and a new, empty database "
                             "is being created in its place.")
                             .arg(fileName(path), fileName(aside)) +
                         (bestSource.isEmpty() ? QString()
                                               : QString("\nThe copy %1 is the best source of the saved assessments: "
                                                         "keep it, and ask for help.")
                                                     .arg(CopyWithDate(bestSource))),
                     aside, notOnDisk);
    return createMainDatabase(path);
}

// What the mending of indexes alone came to.
enum class IndexMending { Mended, NotIndexesOnly, CannotWrite, LeftAsFound, Failed };

// For a file whose indexes alone disagree with their tables (a record
// missing from one would be missing from every list read through it): every
// index rebuilt from the tables and the user told once. The rebuild runs on
// a work copy beside the file (beside the file a link points to) that takes
// its place through the step every swap takes, once checked, so a start
// stopped meanwhile finds the file as it was and rebuilds again. A file the
// user may not change is left as it is, for the caller to tell. `why` says
// what stopped a rebuild that Failed or LeftAsFound (nothing was changed;
// the file can be used as it is, as when the disk has no room for the copy).
IndexMending mendIndexes(const QString &path, const QStringList &problems, QString &why)
{
    ShowProgress(QString("Rebuilding the indexes of the database %1...").arg(fileName(path)));
    const QString live = LiveFileOf(path);
    int unread = 0;
    const bool indexesOnly = db::ProblemsInIndexesOnly(live, problems, &unread);
    const QString work = live + ".reindexing";
    // Left by a start stopped during a rebuild: the file itself stands whole.
    auto removeWork = [&] { return Files().remove(work + "-journal") && Files().remove(work); };
    auto told = [&](const QString &cause, const QString &then) {
        removeWork();
        why = QString("Some records of the database %1 are missing from its indexes (the lists by which records "
                      "are found, sorted and printed), and the indexes could not be rebuilt: %2.\nNothing in the "
                      "database has been changed. %3")
                  .arg(fileName(path), cause, then);
    };
    auto failed = [&](const QString &cause) {
        told(cause, "Check the disk, then start Redozozav 2020 again.");
        return IndexMending::Failed;
    };
    // Its records all stand: it is used as it is.
    auto leftAsFound = [&](const QString &cause, const QString &remedy) {
        told(cause, "It has been opened as it is: its assessments can be looked up, but a list may leave some out "
                    "until the indexes are rebuilt. " + remedy);
        return IndexMending::LeftAsFound;
    };
    auto noRoom = [&] {
        return leftAsFound("the disk that holds it is full (the rebuild needs room for a copy of the database)",
                           "Make room on the disk, then start Redozozav 2020 again to rebuild them.");
    };
    // A read the disk refused while the problems were listed again tells
    // nothing of the file: it is left as found, never sent to the repair.
    if (unread == db::kErrDiskIO) return failed("the disk could not be read");
    // Damage beyond the indexes goes to the repair, whoever may change the
    // file; a file the user may not change is never replaced.
    if (!indexesOnly) return IndexMending::NotIndexesOnly;
    if (ReadOnlyForTheUser(live)) return IndexMending::CannotWrite;
    if (!removeWork()) return failed("a work file of an earlier rebuild, " + fileName(work) + ", cannot be removed");
    if (const qint64 room = QStorageInfo(QFileInfo(live).absolutePath()).bytesAvailable();
        room >= 0 && room < QFileInfo(live).size())
        return noRoom();
    switch (Files().copy(live, work)) {
    case 0:
        break;
    case kErrPermissionDenied:
        removeWork();
        return IndexMending::CannotWrite;
    case kErrDiskFull:
        return noRoom();
    default:
        return failed("the disk could not be read or written");
    }
    int error = 0;
    if (!db::RebuildIndexesOnly(work, problems, &error)) {
        removeWork();
        if (error == db::kErrDiskFull) return noRoom();
        if (error == db::kErrDiskIO) return failed("the disk could not be read or written");
        return error == db::kErrCannotOpen ? IndexMending::CannotWrite : IndexMending::NotIndexesOnly;
    }
    int syncError = 0;
    QString unsure;
    switch (PutCheckedFileOver(work, path, Files(), {}, false, &syncError)) {
    case PutFailure::None:
        break;
    case PutFailure::FolderNotSynced:
        // Rebuilt and in place, but not surely on the disk yet.
        unsure = "\n" + capitalised(NotSafelyOnDisk(live, syncError)) + ". Check the disk.";
        break;
    case PutFailure::ReadOnly:
        removeWork();
        return IndexMending::CannotWrite;
    case PutFailure::OwnerNotKept:
        return leftAsFound("the rebuilt copy could not be given the owner, group and permissions of the database, "
                           "and those who use it would have lost it",
                           "Ask whoever looks after this computer to start Redozozav 2020 with the right to give "
                           "files to that owner and group.");
    case PutFailure::NotWritten:
        return failed("the rebuilt copy could not be written to the disk");
    default:
        return failed("the rebuilt copy could not be put in its place");
    }
    notice(QString("Some records of the database %1 were missing from its indexes (the lists by which records "
                   "are found, sorted and printed). The indexes have been rebuilt from the records themselves: "
                   "nothing was lost.")
               .arg(fileName(path)) +
           unsure);
    return IndexMending::Mended;
}

bool passesOrIndexesRebuilt(const QString &path)
{
    ShowProgress(QString("Checking the database %1...").arg(fileName(path)));
    int failed = 0;
    const QStringList problems = db::FullCheck(path, nullptr, &failed);
    if (problems == QStringList{"ok"}) return true;
    if (failed == db::kErrDiskIO) {
        // Left as found for the next start to check again.
        notice(diskNotRead(path));
        return true;
    }
    QString why;
    switch (mendIndexes(path, problems, why)) {
    case IndexMending::Mended:
        return true;
    case IndexMending::LeftAsFound:
    case IndexMending::Failed:
        // Used as it is; the next start rebuilds them.
        notice(why);
        return true;
    default:
        return false;
    }
}

std::optional<std::int16_t> readInt16(const db::TableCursor &t, const QString &column)
{
    const QVariant v = t.value(column);
    if (v.isNull()) throw DbError(db::kErrInvalidUseOfNull, "Invalid use of Null");
    return ToInt16(v.toDouble());
}

// The form generator's database holds only the program's own text (the
// standard forms, and two tables each run refills): a damaged one is made
// again whole from that text, the damaged file kept beside it.
void rebuildFormGenerator(const QString &path)
{
    ShowProgress(QString("Making the form generator's database %1 again...").arg(fileName(path)));
    QFile script(":/sql/formgen.sql");
    const QString work = path + ".rebuilding";
    Files().remove(work);
    int err = script.open(QIODevice::ReadOnly) ? 0 : db::kErrFileNotFound;
    if (err == 0) {
        const QStringList statements = db::SplitSqlStatements(QString::fromUtf8(script.readAll()));
        err = db::ErrorNumberOf([&] {
            Database d = Database::create(work);
            d.execute("PRAGMA user_version = 1");
            d.inTransaction([&] {
                for (const QString &statement : statements) d.execute(statement);
            });
        });
    }
    if (err == 0) {
        int failed = 0;
        if (db::FullCheck(work, nullptr, &failed) != QStringList{"ok"})
            err = failed == db::kErrDiskIO ? failed : db::kErrNotADatabase;
    }
    const QString damaged = FreeNameBeside(path, "damaged");
    if (err == 0 && (!Files().link(path, damaged) || !Files().replace(work, path))) {
        Files().remove(damaged);
        err = db::kErrCannotOpen;
    }
    Files().remove(work);
    if (err != 0) {
        notice(QString("The form generator's database %1 is damaged, and it could not be made again from the "
                       "program's own copy of the forms.\n%2\nThe form generator may not print until the program "
                       "folder is copied again.")
                   .arg(fileName(path), describeNumber(err)));
        return;
    }
    Files().sync(QFileInfo(path).absolutePath());
    notice(QString("The form generator's database %1 was damaged. It has been made again from the program's own copy "
                   "of the standard forms, so nothing is missing from it (it holds none of your work).\nThe damaged "
                   "file has been kept as %2.")
               .arg(fileName(path), fileName(damaged)));
}

} // namespace

void SetMainDatabasePaths()
{
    g.gMainDbPath = MainDbPathBesideProgram();
    g.gSettingsDbPath = SettingsDbPathBesideProgram();
}

void SetPrintDatabasePaths()
{
    g.gPrintDbPath = BesideProgram(kPrintDbFile);
    g.gFormGenDbPath = BesideProgram(kFormGenDbFile);
}

void CheckShippedDatabases(const QHash<QString, QString> &asFound)
{
    for (const QString &path : {g.gSettingsDbPath, g.gPrintDbPath}) {
        if (!QFileInfo(path).isFile() || passesOrIndexesRebuilt(path)) continue;
        const QString bestSource = bestSourceOf(path, asFound);
        ShowProgress(QString("Repairing the database %1...").arg(fileName(path)));
        try {
            const db::RepairResult r = db::RepairFile(path, Files());
            if (r.wasDamaged) notice(RepairNotice(path, r.damagedCopy, r.incompleteTables, bestSource));
            continue;
        } catch (const DbError &e) {
            if (e.number == db::kErrDiskIO) {
                notice(QString("The database %1 could not be repaired: %2. Nothing has been changed: the next start "
                               "tries again.")
                           .arg(fileName(path), e.text));
                continue;
            }
            if (e.number != db::kErrNotADatabase) {
                notice(QString("The database %1 is damaged and could not be repaired.\n%2")
                           .arg(fileName(path), describe(e)));
                continue;
            }
        }
        // Nothing of it can be read: kept whole, out of the way; the
        // steps that need the file then say what to do.
        const QString aside = FreeNameBeside(path, "unreadable");
        if (QString notOnDisk; setAside(path, aside, notOnDisk))
            noticeOfSetAside(QString("The database %1 is damaged beyond repair. It has been kept as %2.")
                                 .arg(fileName(path), fileName(aside)),
                             aside, notOnDisk);
    }
    const QString formGen = g.gFormGenDbPath;
    if (QFileInfo(formGen).isFile() && !passesOrIndexesRebuilt(formGen)) rebuildFormGenerator(formGen);
}

namespace {

// A name that is not an ordinary file (a link to nowhere, a folder, a named
// pipe, a device) is refused before anything opens or creates it: a pipe
// would hang the program and a database made through a dangling link would
// land outside the program's folder.
bool refuseOddFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return true; // missing: made below
    if (S_ISLNK(st.st_mode)) {
        if (::stat(name.constData(), &st) != 0)
            return fail(QString("The database %1 is a link to %2, which does not exist.\nRedozozav 2020 will not make "
                                "a database there. Remove the link, or put the database back where the link points, "
                                "and start the program again.")
                            .arg(fileName(path), fileName(QFileInfo(path).symLinkTarget())));
    }
    const QString kind = OddFileKind(path);
    if (kind.isEmpty()) return true;
    return fail(QString("The database %1 is not an ordinary file: it is %2.\nRedozozav 2020 cannot use it. Move it out "
                        "of the program's folder (then restore your backup, or let the program make a new database) "
                        "and start the program again.")
                    .arg(fileName(path), kind));
}

// A file the user may read but not write starts, but is told: no work
// could be saved. The probe writes nothing (it is rolled back).
void tellWhenReadOnly(const QString &path)
{
    const int err = db::ErrorNumberOf([&] {
        Database d = Database::open(path);
        db::Transaction t = d.transaction();
        d.execute(QString("PRAGMA user_version = %1").arg(d.scalar("PRAGMA user_version").toLongLong()));
        t.rollback();
    });
    if (err == db::kErrCannotOpen)
        notice(QString("The database %1 can be read but not written: the file or its folder is read-only for "
                       "you.\nYou can look at and print the saved assessments, but no work can be saved. Ask for "
                       "permission to write to the file and its folder, then start Redozozav 2020 again.")
                   .arg(fileName(path)));
    else if (err == db::kErrDiskFull)
        notice(QString("The disk that holds the database %1 is full.\nYou can look at and print the saved "
                       "assessments, but no work can be saved until there is room: make room on the disk, then "
                       "start Redozozav 2020 again.")
                   .arg(fileName(path)));
}

} // namespace

bool OpenOrCreateMainDatabase(std::optional<db::ConnectionReuse> *shared)
{
    const QString path = g.gMainDbPath;
    if (!refuseOddFile(path)) return false;
    AsFoundCopies damagedBothWays;
    if (!KeepUnfinishedWritesBeforeOpening({path}, ExpectedMainTables(), &damagedBothWays)) return false;
    // The looks at a file that opens share the connection its first open
    // makes (each open reads the whole schema again); it is let go before
    // any step renames or replaces the file.
    std::optional<db::ConnectionReuse> ownLook;
    std::optional<db::ConnectionReuse> &look = shared && !*shared ? *shared : ownLook;
    look.emplace(path);
    const int err = db::ErrorNumberOf([&] { Database::open(path).close(); });
    if (err != 0) look.reset();
    if (err == db::kErrDiskIO) return fail(diskNotRead(path));
    if (err == db::kErrFileNotFound) {
        // A copy that may take its place is judged as SQLite would open it:
        // an unfinished write beside it played on a scratch copy first.
        if (!KeepUnfinishedWritesBeforeOpening(copiesStanding(path), ExpectedMainTables())) return false;
        if (!CopiesOfMissingDatabaseReadable(path)) return false;
        if (const std::optional<bool> putBack = PutBackInterruptedRepair(path))
            return *putBack && OpenOrCreateMainDatabase(shared);
        if (const std::optional<bool> offered = offerCopyOfMissingDatabase(path)) return *offered;
        return createMainDatabase(path);
    }
    // A file that opens may still be damaged: it is checked (and mended)
    // before anything reads or writes it. A file that passes has its
    // triggers and views listed by the same look; a mended one is read
    // afresh.
    std::optional<QList<db::SchemaObject>> extras;
    bool sound = false;
    bool readOnlyTold = false;
    if (err == 0) {
        ShowProgress(QString("Checking the database %1...").arg(fileName(path)));
        QList<db::SchemaObject> found;
        int failed = 0;
        const QStringList problems = db::FullCheck(path, &found, &failed);
        if (failed == db::kErrDiskIO) return fail(diskNotRead(path));
        if (problems == QStringList{"ok"}) {
            extras = found;
            sound = true;
        } else {
            // The rebuild renames over the file: no look may hold it.
            look.reset();
            QString why;
            const IndexMending mending = mendIndexes(path, problems, why);
            if (mending == IndexMending::Failed) return fail(why);
            sound = mending == IndexMending::Mended;
            if (mending == IndexMending::LeftAsFound) {
                // Its records all stand; only the lists lack some. Told
                // once, with the cause.
                notice(why);
                readOnlyTold = true;
                sound = true;
            }
            if (mending == IndexMending::CannotWrite) {
                // Opened for looking, as any read-only file is.
                notice(QString("The database %1 can be read but not written: the file or its folder is read-only for "
                               "you. Some of its records are missing from its indexes (the lists by which records "
                               "are found, sorted and printed), so a list may leave out saved assessments.\nYou can "
                               "look at and print the saved assessments, but no work can be saved. The indexes need "
                               "mending, which needs the database in a folder that can be written to: copy it into "
                               "such a folder, or ask for permission to write to it, then start Redozozav 2020 "
                               "again.")
                           .arg(fileName(path)));
                readOnlyTold = true;
                sound = true;
            }
        }
    }
    if (err == db::kErrNotADatabase || (err == 0 && !sound)) {
        look.reset();
        if (!repairOrSetAside(path, bestSourceOf(path, damagedBothWays))) return false;
    } else if (err != 0) {
        return true; // the next open says what it is
    }
    if (!removeTriggersAndViews(path, extras)) return false;
    if (!completeOrSetAsideForeign(path, look)) return false;
    // Nothing from here on renames or replaces the file.
    if (shared && !*shared) shared->emplace(path);
    if (!readOnlyTold) tellWhenReadOnly(path);
    return true;
}

bool ReadOptionsRow()
{
    const QString path = g.gMainDbPath;
    bool columnMissing = false;
    bool rowMissing = false;
    try {
        Database d = Database::open(path);
        db::TableCursor t = d.openTable(kOptionsTable);
        if (t.recordCount() == 0) {
            rowMissing = true;
        } else {
            // Each read on its own: a Null or an oversized value skips that
            // read only; a missing column stops the reads.
            auto read = [&](auto &&f) {
                if (columnMissing) return;
                try {
                    f();
                } catch (const DbError &e) {
                    if (e.number == db::kErrItemNotFound) columnMissing = true;
                }
            };
            read([&] { if (auto v = readInt16(t, "UpDateDB")) g.gUpdateDbLevel = *v; });
            read([&] { (void)t.number("LoanThreshold"); });
            read([&] { (void)t.number("OffIntRate"); });
            read([&] {
                const QVariant v = t.value("DisclaimerYesNo");
                if (v.isNull()) throw DbError(db::kErrInvalidUseOfNull, "Invalid use of Null");
                gDisclaimerAccepted = v.toDouble() != 0 ? -1 : 0;
            });
            read([&] { if (auto v = readInt16(t, "VerNum")) gStoredVerNum = *v; });
        }
    } catch (const DbError &e) {
        return fail(QString("The database %1 could not be opened.\n%2").arg(fileName(path), describe(e)));
    }
    if (rowMissing) {
        notice(QString("The options row of the database %1 was missing and has been added.").arg(fileName(path)));
        return addOptionsRow(path, 8);
    }
    if (!columnMissing) return true;

    if (const int err = MAKENEWDB(path); err != 0)
        return fail(QString("The database %1 could not be completed.\n%2").arg(fileName(path), describeNumber(err)));
    try {
        Database d = Database::open(path);
        d.inTransaction([&] {
            db::TableCursor t = d.openTable(kOptionsTable);
            t.edit();
            writeOptionDefaults(t, 15);
            t.update();
        });
        return true;
    } catch (const DbError &e) {
        return fail(QString("The options of the database %1 could not be written.\n%2").arg(fileName(path), describe(e)));
    }
}

bool UpgradeMainDatabase()
{
    const QString path = g.gMainDbPath;
    try {
        Database d = Database::open(path);
        db::TableCursor t = d.openTable(kOptionsTable);
        // A Null level counts as the oldest: the upgrade then stores 3.
        const QVariant v = t.value("UpDateDB");
        g.gUpdateDbLevel = v.isNull() ? 0 : ToInt16(v.toDouble()).value_or(0);
    } catch (const DbError &e) {
        return fail(QString("The options of the database %1 could not be read.\n%2").arg(fileName(path), describe(e)));
    }
    if (g.gUpdateDbLevel >= kCurrentSchemaLevel) return true;

    if (const int err = MAKENEWDB(path); err != 0)
        return fail(QString("The database %1 could not be upgraded.\n%2").arg(fileName(path), describeNumber(err)));
    if (const QString why = EnsureHeaderFooterRow(path); !why.isEmpty()) return fail(why);
    if (!CopyHeaderFooterLines()) return false;
    try {
        Database d = Database::open(path);
        d.inTransaction([&] {
            db::TableCursor t = d.openTable(kOptionsTable);
            t.edit();
            t.setValue("UpDateDB", kCurrentSchemaLevel);
            t.update();
        });
        return true;
    } catch (const DbError &e) {
        return fail(QString("The database %1 could not be upgraded.\n%2").arg(fileName(path), describe(e)));
    }
}

bool CopyHeaderFooterLines()
{
    const QString printPath = g.gPrintDbPath;
    if (!QFileInfo::exists(printPath))
        return fail(QString("The print database %1 is missing from the program's folder.\nIt ships with the program: "
                            "copy the whole program folder again.")
                        .arg(fileName(printPath)));
    // Either database may lack its one row: add it (as the main database's
    // always was), say so, and copy again, rather than stopping.
    if (!LoadHeaderFooter(g.gMainDbPath, printPath).isEmpty()) {
        for (const QString &path : {g.gMainDbPath, printPath}) {
            int rows = -1;
            const int err = db::ErrorNumberOf([&] {
                Database d = Database::open(path);
                rows = d.tableExists(kHeadFootTable) ? d.aggregate("Count", "*", kHeadFootTable).toInt() : 0;
            });
            if (err != 0)
                return fail(QString("The database %1 could not be opened.\n%2").arg(fileName(path), describeNumber(err)));
            if (rows == 0) {
                if (const QString why = EnsureHeaderFooterRow(path); !why.isEmpty()) return fail(why);
                notice(QString("The header and footer lines were missing from %1; an empty set has been added.")
                           .arg(fileName(path)));
            }
        }
        if (const QString why = LoadHeaderFooter(g.gMainDbPath, printPath); !why.isEmpty()) return fail(why);
    }
    return true;
}

void EnsureSettingsDatabase()
{
    const QString path = g.gSettingsDbPath;
    if (!QFileInfo::exists(path)) {
        notice(QString("The settings database %1 is missing from the program's folder.\nThe PAYE calculators and the "
                       "unit-trust rates need it: copy the whole program folder again.")
                   .arg(fileName(path)));
        return;
    }
    bool missing = false;
    db::ErrorNumberOf([&] { missing = !Database::open(path).tableExists("UnitTrusts"); });
    if (missing) MAKESETUPUT(path);
}

void ReadDefaultPractitioner()
{
    g.gDefPractNo.clear();
    g.gDefPracTelNoDialCode.clear();
    g.gDefPracTelNo.clear();
    db::ErrorNumberOf([&] {
        Database d = Database::open(g.gMainDbPath);
        db::TableCursor t = d.openTable(kOptionsTable);
        auto read = [&](const char *column, QString &into) {
            db::ErrorNumberOf([&] { into = t.textOrEmpty(column); });
        };
        read("PractNo", g.gDefPractNo);
        read("PracTelNoDialCode", g.gDefPracTelNoDialCode);
        read("txtPracTelNo", g.gDefPracTelNo);
    });
}

void ClearStartupState()
{
    Calculations::ClearTempItemise();
    g.gSaveDone = 0;
    g.gNewDCLNO = 0;
    g.gAssessmentSaved = 0;
}

bool RunStartupBeforeReset()
{
    SetStartupDatabasePaths();
    return RunStartupChecksBeforeReset();
}

void SetStartupDatabasePaths()
{
    SetMainDatabasePaths();
    SetPrintDatabasePaths();
}

bool RunStartupChecksBeforeReset(std::optional<db::ConnectionReuse> *shared)
{
    // What the checks said they were doing is taken back however they end.
    struct ProgressCleared {
        ~ProgressCleared() { ShowProgress({}); }
    } cleared;
    // Once no step renames or replaces the main database any more, the steps
    // share one connection rather than each reading its schema again.
    std::optional<db::ConnectionReuse> ownConnection;
    std::optional<db::ConnectionReuse> &oneConnection = shared ? *shared : ownConnection;
    if (!OpenOrCreateMainDatabase(&oneConnection)) return false;
    TellCopiesSetAsideEarlier(g.gMainDbPath);
    ClearLeftoverWorkFiles(g.gMainDbPath);
    if (!oneConnection) oneConnection.emplace(g.gMainDbPath);
    AsFoundCopies damagedBothWays;
    if (!KeepUnfinishedWritesBeforeOpening({g.gSettingsDbPath, g.gPrintDbPath, g.gFormGenDbPath}, {},
                                           &damagedBothWays))
        return false;
    CheckShippedDatabases(damagedBothWays);
    ClearLeftoverMendingFiles({g.gSettingsDbPath, g.gPrintDbPath, g.gFormGenDbPath});
    TellKeptFilesNotTold();
    if (!ReadOptionsRow()) return false;
    return UpgradeMainDatabase();
}

bool RunStartupAfterReset()
{
    const db::ConnectionReuse oneConnection(g.gMainDbPath);
    if (!CopyHeaderFooterLines()) return false;
    EnsureSettingsDatabase();
    ReadDefaultPractitioner();
    ClearStartupState();
    ClearUnfinishedSmallFileWritesBesideProgram();
    gViewAbout = ReadViewAboutSetting();
    return true;
}

bool DisclaimerNeeded(double runningVersionNumber, std::int16_t storedVerNum, std::int16_t accepted)
{
    return runningVersionNumber > storedVerNum || accepted == 0;
}

QString StoreDisclaimerAcceptance(const QString &mainDbPath)
{
    try {
        Database d = Database::open(mainDbPath);
        d.inTransaction([&] {
            db::TableCursor t = d.openTable(kOptionsTable);
            t.edit();
            t.setValue("DisclaimerYesNo", true);
            t.setValue("VerNum", ProgramVersionNumber());
            t.update();
        });
        return {};
    } catch (const DbError &e) {
        return QString("Your acceptance could not be stored in %1, so the disclaimer will be shown again at the next "
                       "start.\n%2")
            .arg(fileName(mainDbPath), describe(e));
    }
}

void ClearUnfinishedSmallFileWritesBesideProgram()
{
    // Where a small file is a link, its work files lie beside the file it
    // points to.
    QStringList folders{QFileInfo(ProgramFolder()).absoluteFilePath()};
    for (const char *name : {kViewAboutFileName, kWorkFileRegisterName})
        folders << QFileInfo(LiveFileOf(BesideProgram(name))).absolutePath();
    folders.removeDuplicates();
    for (const QString &folder : folders) ClearUnfinishedSmallFileWrites(folder);
}

std::optional<bool> ReadViewAboutSetting()
{
    const OrdinaryFileRead setting = ReadOrdinaryFile(BesideProgram(kViewAboutFileName), 16);
    // Until the user first ticks the box, the About window shows at start-up.
    if (setting.outcome == OrdinaryFileRead::Outcome::Missing) return true;
    if (!setting.read()) return std::nullopt;
    const QByteArray text = setting.bytes.trimmed();
    if (text == "True") return true;
    if (text == "False") return false;
    return std::nullopt;
}

bool WriteViewAboutSetting(bool show, QString *why)
{
    const QString file = BesideProgram(kViewAboutFileName);
    const int error = WriteSmallFile(file, show ? "True\n" : "False\n");
    if (why) *why = SmallFileWriteFailure(error, file);
    return error == 0;
}

} // namespace rz
