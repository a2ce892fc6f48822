#include "shell/database_file_swap.h"

#include "engine/schema/make_new_db.h"
#include "engine/schema/schema_spec.h"
#include "platform/common/file_copy.h"
#include "platform/common/ordinary_file.h"
#include "platform/common/file_set_aside.h"
#include "platform/common/work_file_mark.h"
#include "platform/common/work_file_register.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_bytes.h"
#include "platform/db/file_maintenance.h"
#include "platform/db/identifiers.h"
#include "platform/db/unfinished_write.h"
#include "printing/header_footer.h"
#include "shell/copy_judgement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz {

namespace {

FileOperations *&installed()
{
    static FileOperations *ops = nullptr;
    return ops;
}

FileStepResult failed(int error, const QString &why)
{
    return {error, why, {}};
}

// Why the first of the files that is not an ordinary file, or stands with
// a side file that is none (a named pipe would make the step wait for
// good), cannot be used; empty when none is.
QString oddFileAmong(const QStringList &paths)
{
    for (const QString &path : paths)
        if (const QString why = NotOrdinaryFileOrSideFileText(path); !why.isEmpty()) return why;
    return {};
}

QString nameOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString readOnlyDatabase(const QString &path)
{
    return "The database " + nameOf(path) + " is read-only for you, so it cannot be changed. Ask for permission to "
                                            "write to it.";
}

// "ok" from the integrity check, or what it found (a missing file too).
// `failedWith` as for db::IntegrityCheck: 3043 when the disk refused a read.
QString integrityProblem(const QString &path, int *failedWith = nullptr)
{
    try {
        const QStringList found = db::IntegrityCheck(path, failedWith);
        if (found == QStringList{"ok"}) return {};
        return found.isEmpty() ? QStringLiteral("the integrity check gave no answer") : found.first();
    } catch (const db::DbError &e) {
        if (failedWith) *failedWith = e.number;
        return e.text;
    }
}

QString cannotRead(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int why = errno;
        if (why == EACCES || why == EPERM) return nameOf(path) + " could not be read: you may not read it";
        if (why == ENOENT) return {};
        return nameOf(path) + " could not be read: " + QString::fromLocal8Bit(std::strerror(why));
    }
    char start[16];
    const ssize_t got = ::pread(fd, start, sizeof start, 0);
    const int why = errno;
    struct stat st {};
    const bool ordinary = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (ordinary && got < 0) return nameOf(path) + " could not be read: the disk refused a read (" +
                                    QString::fromLocal8Bit(std::strerror(why)) + ")";
    return {};
}

// Puts the checked file `fresh` in the place of `main` (the file a link
// points to, when it is one), keeping the previous main database as
// `backup`, through the one step every swap takes.
FileStepResult putInPlace(const QString &fresh, const QString &main, const QString &backup)
{
    // The backup holds the database as it was: kept whatever happens.
    int syncError = 0;
    switch (PutCheckedFileOver(fresh, main, Files(), backup, true, &syncError)) {
    case PutFailure::None:
        return {};
    case PutFailure::FolderNotSynced: {
        FileStepResult done;
        done.notOnDisk = NotSafelyOnDisk(LiveFileOf(main), syncError);
        return done;
    }
    case PutFailure::ReadOnly:
        return failed(kErrFileAccess, readOnlyDatabase(main));
    case PutFailure::OwnerNotKept:
        return failed(kErrFileAccess, "The new file " + nameOf(fresh) + " could not be given the owner, group and "
                                      "permissions of " + nameOf(LiveFileOf(main)) + ", so it was not put in its "
                                      "place: those who use the database would lose it.");
    case PutFailure::NotWritten:
        return failed(kErrDeviceIO, "The new file " + nameOf(fresh) + " could not be written to the disk (" +
                                        SyncFailureCause(syncError) + ").");
    case PutFailure::OldNotKept:
        return failed(kErrFileAccess, "Cannot keep a copy of " + nameOf(main) + " as " + nameOf(backup) +
                                          (syncError != 0 ? ": its folder could not be written to the disk (" +
                                                                SyncFailureCause(syncError) + ")"
                                                          : QString()) +
                                          ".");
    case PutFailure::NotRenamed:
        break;
    }
    return failed(kErrFileAccess, "Cannot rename " + nameOf(fresh) + " to " + nameOf(LiveFileOf(main)) + ".");
}

// The swap, once the backup it replaces has gone aside with side files of
// its own: the database kept as the backup must never stand beside them.
FileStepResult swapIntoPlace(const QString &fresh, const QString &main, const QString &backup)
{
    const ReplacedCopyKept kept = KeepReplacedCopyWithSideFiles(backup);
    if (!kept.ok()) return failed(kErrFileAccess, kept.refused);
    FileStepResult swapped = putInPlace(fresh, main, backup);
    swapped.keptAside = kept;
    return swapped;
}

// The parts of a CREATE TABLE statement: what stands before the opening
// parenthesis, each column definition (split at the commas outside quotes
// and parentheses, trimmed) and what follows the closing parenthesis.
struct TableSql {
    QString head;
    QStringList parts;
    QString tail;
};

TableSql splitTableSql(const QString &sql)
{
    TableSql out;
    const qsizetype open = sql.indexOf('(');
    if (open < 0) {
        out.head = sql;
        return out;
    }
    out.head = sql.left(open).simplified();
    int depth = 0;
    QChar quote;
    QString part;
    qsizetype i = open + 1;
    for (; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            part += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == '"' || c == '\'' || c == '`' || c == '[') {
            quote = c == '[' ? QChar(']') : c;
            part += c;
        } else if (c == '(') {
            ++depth;
            part += c;
        } else if (c == ')') {
            if (depth == 0) break;
            --depth;
            part += c;
        } else if (c == ',' && depth == 0) {
            out.parts << part.trimmed();
            part.clear();
        } else {
            part += c;
        }
    }
    out.parts << part.trimmed();
    out.tail = i < sql.size() ? sql.mid(i + 1).trimmed() : QStringLiteral("(unfinished)");
    return out;
}

// The column a definition names ("\"Name\" TYPE ..."), lower case; empty
// when it does not start with a quoted name.
QString partColumn(const QString &part)
{
    if (!part.startsWith('"')) return {};
    const qsizetype end = part.indexOf('"', 1);
    return end < 0 ? QString() : part.mid(1, end - 1).toLower();
}

// The tables this program makes, as its own schema routines write them:
// per table (lower case) the statement's head and each column's definition.
struct ReferenceTable {
    QString head;
    QHash<QString, QString> columns;
};

// Made in memory the first time it is needed, as a new file gets it: no
// disk, and so no fault of the temporary folder, can stand in the way of
// the check of a file. When even that fails (no memory), why is told and it
// is tried again the next time, never kept as the answer for every later
// file.
const QHash<QString, ReferenceTable> &referenceSchema(QString *why)
{
    static QHash<QString, ReferenceTable> tables;
    if (!tables.isEmpty()) return tables;
    QHash<QString, ReferenceTable> out;
    try {
        db::Database d = db::Database::inMemory();
        if (const int made = MAKENEWDB(d); made != 0)
            throw db::DbError(made, "error " + QString::number(made) + " while its tables were made");
        // Made as the start makes it where the schema above left it out.
        if (!d.tableExists(kHeadFootTable)) d.execute(HeadFootTableSql());
        for (const QSqlRecord &r : d.select("SELECT name, sql FROM sqlite_schema WHERE type = 'table'")) {
            const TableSql sql = splitTableSql(r.value(1).toString());
            ReferenceTable t;
            t.head = sql.head;
            for (const QString &part : sql.parts) t.columns.insert(partColumn(part), part);
            out.insert(r.value(0).toString().toLower(), t);
        }
    } catch (const db::DbError &e) {
        *why = "the program could not make, in memory, the database it compares files with (" + e.text + ")";
        return tables;
    }
    tables = out;
    return tables;
}

// Columns an older file may still hold: the upgrade drops them.
const QSet<QString> &droppedColumns()
{
    static const QSet<QString> names = [] {
        QSet<QString> out;
        for (const schema::TableSpec &t : schema::MainTables())
            for (const schema::FieldSpec &f : t.fields)
                if (f.flag == schema::kDrop) out.insert(QString(f.name).toLower());
        return out;
    }();
    return names;
}

// Empty when the table is written as this program writes it (columns the
// upgrade adds may be missing, columns it drops may be present), else why not.
QString tableProblem(const QString &name, const QString &sql, const ReferenceTable &reference)
{
    const TableSql found = splitTableSql(sql);
    const QString head = found.head.section(' ', 0, 1).toUpper();
    if (head != "CREATE TABLE" || !found.tail.isEmpty())
        return "its table " + name + " is not made the way Redozozav 2020 makes it (" +
               (found.tail.isEmpty() ? found.head : found.tail).left(60) + ")";
    static const QRegularExpression plainColumn(
        R"(^"[^"]+" [A-Z]+(\(\d+\))?( COLLATE NOCASE)?( DEFAULT -?[0-9.]+)?( NOT NULL)?$)");
    for (const QString &part : found.parts) {
        const QString column = partColumn(part);
        const auto expected = reference.columns.constFind(column);
        if (expected != reference.columns.constEnd()) {
            if (part.compare(*expected, Qt::CaseInsensitive) != 0)
                return "its column " + name + "." + (column.isEmpty() ? part.left(40) : column) +
                       " is not defined the way Redozozav 2020 defines it";
        } else if (column.isEmpty() || !droppedColumns().contains(column) || !plainColumn.match(part).hasMatch()) {
            return "its table " + name + " has a column or rule Redozozav 2020 never makes (" + part.left(60) + ")";
        }
    }
    return {};
}

} // namespace

bool FileOperations::rename(const QString &from, const QString &to)
{
    return MoveFile(from, to);
}

int FileOperations::copy(const QString &from, const QString &to)
{
    if (!QFileInfo(to).absoluteDir().exists() || !QFileInfo::exists(from)) return kErrPathNotFound;
    // Holes are kept: a copy costs the file's data, not its length.
    switch (CopyFileKeepingHoles(from, to)) {
    case 0:
        return 0;
    case ENOSPC:
    case EDQUOT:
        return kErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
        return kErrPermissionDenied;
    case ENOENT:
    case ENOTDIR:
        return kErrPathNotFound;
    default:
        return kErrDeviceIO;
    }
}

void SetFileOperations(FileOperations *operations)
{
    installed() = operations;
}

FileOperations &Files()
{
    static FileOperations real;
    return installed() ? *installed() : real;
}

MainDatabaseFiles MainDatabaseFiles::beside(const QString &mainDbPath)
{
    const QFileInfo fi(mainDbPath);
    const QDir dir = fi.absoluteDir();
    // The work files lie beside the file a link points to, so that the
    // rename that ends the work is one on that file's disk; the backup
    // stays where the program looks for it.
    const QDir live = QFileInfo(LiveFileOf(mainDbPath)).absoluteDir();
    MainDatabaseFiles f;
    f.main = fi.absoluteFilePath();
    f.backup = dir.filePath("ZNVadid2020.bak");
    f.backupWork = live.filePath("NEWZNVadid2020.Mdb");
    f.resortWork = live.filePath("NEVadid2020.Mdb");
    f.restoreWork = live.filePath("RESTOREZNVadid2020.Mdb");
    f.backupNew = f.backup + ".new";
    return f;
}

QStringList MainDatabaseFiles::companions() const
{
    return {backup, backupNew, backupWork, resortWork, restoreWork};
}

QString RepairNotice(const QString &path, const QString &damagedCopy, const QStringList &incompleteTables,
                     const QString &bestSource)
{
    QString text = "The database " + nameOf(path) + " was damaged and has been repaired.\nThe damaged file was kept "
                   "as " + nameOf(damagedCopy) + ".";
    if (incompleteTables.isEmpty())
        return text + "\nEvery row could be read: nothing was lost.";
    return text + "\nSome rows of " + incompleteTables.join(", ") +
           " could not be read and are missing from the repaired database. " +
           (bestSource.isEmpty() ? QString("No sound copy was found to hold them: keep the damaged file, which still "
                                           "holds what could not be read, and ask for help before you delete it.")
                                 : "The copy " + CopyWithDateAndCount(bestSource) +
                                       " is the best source of them: compare the repaired database with it before "
                                       "you go on.");
}

QString CopyWithDate(const QString &path)
{
    return nameOf(path) + " (last changed " + QFileInfo(path).lastModified().toString("dd/MM/yyyy hh:mm") + ")";
}

QString CopyWithDateAndCount(const QString &path)
{
    qint64 assessments = -1;
    db::ErrorNumberOf([&] {
        assessments = db::Database::openOutside(path).scalar("SELECT count(*) FROM Vadid2020").toLongLong();
    });
    if (assessments < 0) return CopyWithDate(path);
    return CopyWithDate(path) + ", which holds " +
           (assessments == 1 ? QString("1 assessment") : QString("%1 assessments").arg(assessments));
}

QString FileCannotBeRead(const QString &path)
{
    return cannotRead(path);
}

QString FolderNotWritable(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::access(name.constData(), W_OK | X_OK) == 0) return {};
    const int why = errno;
    const QString shown = nameOf(folder);
    switch (why) {
    case EROFS:
        return "the disk that holds the folder " + shown + " is read-only";
    case EACCES:
    case EPERM:
        return "the folder " + shown + " is read-only for you";
    case ENOENT:
    case ENOTDIR:
        return "the folder " + shown + " does not exist";
    case EIO:
        return "the disk that holds the folder " + shown + " could not be read";
    default:
        return "the folder " + shown + " cannot be used (" + QString::fromLocal8Bit(std::strerror(why)) + ")";
    }
}

bool SameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

FileStepResult CompactAndSwap(const QString &main, const QString &work, const QString &backup,
                              const MayReplaceCopy &mayReplaceBackup)
{
    if (!QFileInfo::exists(main)) return failed(db::kErrFileNotFound, "Could not find " + nameOf(main) + ".");
    if (const QString odd = oddFileAmong({main, backup}); !odd.isEmpty()) return failed(kErrFileAccess, odd);
    // A file the user may not change is never replaced.
    if (ReadOnlyForTheUser(main)) return failed(kErrPermissionDenied, readOnlyDatabase(main));
    QString repaired;
    bool rowsLost = false;
    // The repaired file's name, when its folder could not be synced.
    QString repairNotOnDisk;
    try {
        const db::RepairResult r = db::RepairFile(main, Files());
        repairNotOnDisk = r.notOnDisk;
        // The swap would make the repaired file the backup: the previous
        // one, the likeliest home of the rows lost, is kept instead.
        if (r.wasDamaged && !r.incompleteTables.isEmpty() && QFileInfo::exists(backup) &&
            integrityProblem(backup).isEmpty()) {
            FileStepResult stopped =
                failed(kErrStoppedToKeepBackup, RepairNotice(main, r.damagedCopy, r.incompleteTables, backup));
            stopped.notOnDisk = repairNotOnDisk;
            return stopped;
        }
        if (r.wasDamaged) repaired = RepairNotice(main, r.damagedCopy, r.incompleteTables);
        rowsLost = r.wasDamaged && !r.incompleteTables.isEmpty();
    } catch (const db::DbError &e) {
        if (e.number == db::kErrInUse) return failed(db::kErrInUse, e.text);
        return failed(e.number, "The database " + nameOf(main) + " could not be checked: " + e.text);
    }
    // The swap replaces the backup: one that may hold assessments the
    // database lacks goes only with the user's Yes, given for the very file
    // that stands there when the swap is made.
    CopyJudgement backupJudged;
    auto backupKept = [&] {
        CopyComparison held;
        if (backupJudged.mayReplace(backup, main, mayReplaceBackup, &held)) return std::optional<FileStepResult>();
        FileStepResult kept = failed(kErrBackupKept, CopyHoldsMoreText(backup, main, held) +
                                                         "\nIt was kept as it was, so the database was not "
                                                         "compacted.");
        kept.repaired = repaired;
        kept.rowsLost = rowsLost;
        kept.notOnDisk = repairNotOnDisk;
        return std::optional<FileStepResult>(kept);
    };
    if (const std::optional<FileStepResult> kept = backupKept()) return *kept;
    // A failure from here on leaves the repaired file in place.
    auto stoppedAfterRepair = [&](int error, const QString &why) {
        FileStepResult stopped = failed(error, why);
        stopped.notOnDisk = repairNotOnDisk;
        return stopped;
    };
    if (!Files().remove(work))
        return stoppedAfterRepair(kErrPermissionDenied,
                                  "A work file left from an earlier run cannot be removed: " + nameOf(work) + ".");
    try {
        db::CompactInto(main, work);
    } catch (const db::DbError &e) {
        Files().remove(work);
        if (e.number == db::kErrInUse) return stoppedAfterRepair(db::kErrInUse, e.text);
        return stoppedAfterRepair(e.number, "The database could not be compacted: " + e.text);
    }
    if (const QString problem = integrityProblem(work); !problem.isEmpty()) {
        Files().remove(work);
        return stoppedAfterRepair(db::kErrNotADatabase, "The compacted copy did not pass its check: " + problem);
    }
    if (const std::optional<FileStepResult> kept = backupKept()) {
        Files().remove(work);
        return *kept;
    }
    FileStepResult swapped = swapIntoPlace(work, main, backup);
    if (!swapped.ok()) {
        Files().remove(work);
        // The repaired file stands in the main database's place.
        if (!repaired.isEmpty()) swapped.why += "\n" + repaired;
        swapped.notOnDisk = repairNotOnDisk;
    }
    // Once done, the swap's sync of the same folder answers for the
    // repair's rename too.
    swapped.repaired = repaired;
    swapped.rowsLost = rowsLost;
    return swapped;
}

FileStepResult CopyDatabaseChecked(const QString &source, const QString &target, PartCopyName partName)
{
    // A link on the medium stays a link: the file it points to is written.
    const QString live = LiveFileOf(target);
    // On a medium the part copy bears the program's mark, so that a start
    // after a copy cut short removes its own part copy and nobody else's.
    QString part = live + ".part";
    for (int attempt = 0; partName == PartCopyName::Marked && attempt < 100; ++attempt) {
        part = MarkedWorkFileName(live);
        if (!QFileInfo::exists(part) && !QFileInfo(part).isSymLink()) break;
    }
    if (const QString odd = oddFileAmong({source, live}); !odd.isEmpty()) return failed(kErrPermissionDenied, odd);
    // A target that cannot be written is told at once, with why: asking to
    // try again cannot help.
    if (QFileInfo::exists(live) && ReadOnlyForTheUser(live))
        return failed(kErrPermissionDenied, "The file " + nameOf(target) + " is read-only for you, so it cannot be "
                                            "replaced.");
    if (const QString folder = QFileInfo(live).absolutePath(); QFileInfo(folder).isDir())
        if (const QString why = FolderNotWritable(folder); !why.isEmpty())
            return failed(kErrPermissionDenied, "The backup cannot be written to " + nameOf(target) + ": " + why + ".");
    // Noted until done: a copy cut short leaves its part for the next start.
    const QString noteNotOnDisk = NoteWorkFilesFor(live);
    struct Done {
        QString target, part;
        bool forgotten = false;
        ~Done()
        {
            if (!forgotten && !QFileInfo::exists(part)) ForgetWorkFilesFor(target);
        }
    } done{live, part};
    if (!Files().remove(part)) return failed(kErrPermissionDenied, "Cannot remove " + nameOf(part) + ".");
    if (const int error = Files().copy(source, part); error != 0) {
        Files().remove(part);
        return failed(error, "Cannot copy " + nameOf(source) + " to " + nameOf(target) + ".");
    }
    if (const QString problem = integrityProblem(part); !problem.isEmpty()) {
        Files().remove(part);
        return failed(kErrDeviceIO, "The copy at " + nameOf(target) + " could not be read back: " + problem);
    }
    // The file replaced goes aside with side files of its own first: the
    // copy must never take its name beside them.
    const ReplacedCopyKept kept = KeepReplacedCopyWithSideFiles(live);
    if (!kept.ok()) {
        Files().remove(part);
        return failed(kErrPermissionDenied, kept.refused);
    }
    // The copy takes the kept one's owner, group and mode, as it would have
    // taken them over it.
    if (!kept.file.isEmpty() && !KeepOwnerAndMode(kept.file, part)) {
        Files().remove(part);
        FileStepResult notKept = failed(kErrPermissionDenied, "The new copy could not be given the owner, group and "
                                                              "permissions of " + nameOf(kept.file) + ".");
        notKept.keptAside = kept;
        return notKept;
    }
    int syncError = 0;
    const PutFailure put = PutCheckedFileOver(part, target, Files(), {}, false, &syncError);
    if (put == PutFailure::None || put == PutFailure::FolderNotSynced) {
        // Every sync that failed on the way is told: the copy, or the list
        // that notes it, may not be on the disk.
        QStringList notOnDisk{noteNotOnDisk};
        if (put == PutFailure::FolderNotSynced) notOnDisk << NotSafelyOnDisk(live, syncError);
        done.forgotten = true;
        notOnDisk << ForgetWorkFilesFor(live);
        notOnDisk.removeAll(QString());
        FileStepResult copied;
        copied.notOnDisk = notOnDisk.join(";\n");
        copied.keptAside = kept;
        return copied;
    }
    Files().remove(part);
    FileStepResult notPut;
    switch (put) {
    case PutFailure::NotWritten:
        notPut = failed(kErrDeviceIO, "The copy at " + nameOf(target) + " could not be written to the disk.");
        break;
    case PutFailure::ReadOnly:
        notPut = failed(kErrPermissionDenied, "The file " + nameOf(target) + " is read-only for you, so it cannot be "
                                              "replaced.");
        break;
    default:
        notPut = failed(kErrPermissionDenied, "Cannot write " + nameOf(target) + ".");
        break;
    }
    notPut.keptAside = kept;
    return notPut;
}

const QStringList &ExpectedMainTables()
{
    static const QStringList tables{"Vadid2020", "Vadid2020Cont", "PropRentDetails", "CGTDetails", "DefInvOpt"};
    return tables;
}

QString CheckProgramDatabase(const QString &path, int *failedWith)
{
    if (failedWith) *failedWith = 0;
    if (const QString odd = NotOrdinaryFileText(path); !odd.isEmpty()) return odd;
    // A pipe beside it says nothing of the file itself.
    if (const QString odd = OddSideFileText(path); !odd.isEmpty()) {
        if (failedWith) *failedWith = db::kErrCannotOpen;
        return odd;
    }
    // Nor does the file alone, when SQLite would play an unfinished write
    // beside it into it as it opens it.
    if (const QStringList sides = db::UnfinishedWriteFiles(LiveFileOf(path)); !sides.isEmpty()) {
        if (failedWith) *failedWith = db::kErrCannotOpen;
        QStringList names;
        for (const QString &side : sides) names << nameOf(side);
        return "The file " + nameOf(path) + " cannot be used as it stands: beside it lies " + names.join(" and ") +
               ", the unfinished change of a write to it that was cut short, which would be played into it when it "
               "is opened. Keep both files together as they are, and choose another copy, or ask for help.";
    }
    // A file that could not be read tells nothing of what it holds.
    if (const QString unread = cannotRead(path); !unread.isEmpty()) {
        // Only a read the disk refused is the disk's fault; a file the user
        // may not read is told by what its reader finds.
        if (failedWith && unread.contains("the disk refused a read")) *failedWith = db::kErrDiskIO;
        return "The file " + unread + ".";
    }
    int failed = 0;
    if (const QString problem = integrityProblem(path, &failed); !problem.isEmpty()) {
        if (failedWith) *failedWith = failed;
        if (failed == db::kErrDiskIO)
            return "The file " + nameOf(path) + " could not be read: the disk refused a read (" + problem + ").";
        if (!CheckJudgedTheFile(failed)) return "The file " + nameOf(path) + " could not be checked (" + problem + ").";
        return "The file is damaged or is not a database (" + problem + ").";
    }
    try {
        db::Database file = db::Database::openOutside(path);
        const QStringList present = file.tables();
        QStringList missing;
        for (const QString &table : ExpectedMainTables())
            if (!present.contains(table, Qt::CaseInsensitive)) missing << table;
        const QList<db::SchemaObject> extras = file.triggersAndViews();
        QString schemaProblem;
        QString noReference;
        const QHash<QString, ReferenceTable> &reference = referenceSchema(&noReference);
        if (reference.isEmpty()) {
            file.close();
            if (failedWith) *failedWith = kErrNotChecked;
            return "The file " + nameOf(path) + " could not be checked: " + noReference + ".";
        }
        for (const QSqlRecord &r : file.select("SELECT name, sql FROM sqlite_schema WHERE type = 'table'")) {
            if (!schemaProblem.isEmpty()) break;
            const auto known = reference.constFind(r.value(0).toString().toLower());
            if (known != reference.constEnd()) schemaProblem = tableProblem(r.value(0).toString(), r.value(1).toString(), *known);
        }
        file.close();
        if (!missing.isEmpty())
            return "The file is not a Redozozav 2020 database: it has no table " + missing.join(", ") + ".";
        if (!extras.isEmpty())
            return "The file holds a " + extras.first().type + " (" + extras.first().name +
                   ") that a Redozozav 2020 database never has.";
        if (!schemaProblem.isEmpty()) return "The file is not a Redozozav 2020 database as it stands: " + schemaProblem + ".";
    } catch (const db::DbError &e) {
        if (failedWith) *failedWith = e.number;
        if (e.number == db::kErrDiskIO)
            return "The file " + nameOf(path) + " could not be read: the disk refused a read (" + e.text + ").";
        if (!CheckJudgedTheFile(e.number)) return "The file " + nameOf(path) + " could not be checked (" + e.text + ").";
        return "The file cannot be opened as a database (" + e.text + ").";
    }
    return {};
}

bool CheckJudgedTheFile(int failedWith)
{
    return failedWith == 0 || failedWith == db::kErrNotADatabase;
}

FileStepResult ReplaceMainDatabase(const QString &source, const MainDatabaseFiles &files,
                                   const MayReplaceCopy &mayReplaceBackup)
{
    if (const QString odd = oddFileAmong({source, files.main, files.backup}); !odd.isEmpty())
        return failed(kErrFileAccess, odd);
    if (db::IsInUse(files.main)) return failed(db::kErrInUse, "The database " + nameOf(files.main) + " is in use.");
    // A file the user may not change is never replaced.
    if (ReadOnlyForTheUser(files.main)) return failed(kErrFileAccess, readOnlyDatabase(files.main));
    // The swap replaces the backup with the database as it stands: a backup
    // holding assessments the database lacks goes only with the user's Yes,
    // given for the very file that stands there when the swap is made.
    CopyJudgement backupJudged;
    auto backupKept = [&] {
        CopyComparison held;
        if (SameFile(source, files.backup) || backupJudged.mayReplace(files.backup, files.main, mayReplaceBackup, &held))
            return std::optional<FileStepResult>();
        return std::optional<FileStepResult>(
            failed(kErrBackupKept, CopyHoldsMoreText(files.backup, files.main, held) +
                                       "\nIt was kept as it was, so the database was not restored."));
    };
    if (const std::optional<FileStepResult> kept = backupKept()) return *kept;
    // The copy is made beside the file the database's name stands for.
    if (const QString why = FolderNotWritable(QFileInfo(files.restoreWork).absolutePath()); !why.isEmpty())
        return failed(kErrFileAccess, "The database " + nameOf(files.main) + " cannot be replaced: " + why + ".");
    if (!Files().remove(files.restoreWork))
        return failed(kErrFileAccess, "Cannot remove " + nameOf(files.restoreWork) + ".");
    if (const int error = Files().copy(source, files.restoreWork); error != 0) {
        Files().remove(files.restoreWork);
        return failed(error, "Cannot copy " + nameOf(source) + ".");
    }
    // The source passed its check: a copy that does not, or cannot be put
    // on the disk, is the fault of the program's disk.
    if (const QString problem = integrityProblem(files.restoreWork); !problem.isEmpty()) {
        Files().remove(files.restoreWork);
        return failed(kErrProgramDiskFault, "The copied database " + nameOf(files.restoreWork) +
                                                " could not be read back: " + problem + ".");
    }
    if (const std::optional<FileStepResult> kept = backupKept()) {
        Files().remove(files.restoreWork);
        return *kept;
    }
    FileStepResult swapped = swapIntoPlace(files.restoreWork, files.main, files.backup);
    if (!swapped.ok()) Files().remove(files.restoreWork);
    if (swapped.error == kErrDeviceIO) swapped.error = kErrProgramDiskFault;
    return swapped;
}

} // namespace rz
