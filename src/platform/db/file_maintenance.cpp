// In-use probe, compaction, integrity check and repair.
#include "platform/db/file_maintenance.h"

#include "platform/common/free_name.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/identifiers.h"
#include "platform/db/read_failure_watch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <limits>
#include <optional>

namespace rz::db {

using detail::Connection;
using detail::OpenOptions;

bool IsInUse(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists()) return false;
    if (detail::IsHeldOpen(path)) return true;
    OpenOptions probe;
    probe.busyTimeoutMs = 0;
    try {
        Connection c(path, probe);
        c.run("BEGIN EXCLUSIVE");
        c.run("ROLLBACK");
        return false;
    } catch (const DbError &e) {
        return e.number == kErrInUse;
    }
}

bool IsHeldByThisProgram(const QString &path)
{
    return detail::IsHeldOpen(path);
}

void RequireNotInUse(const QString &path)
{
    if (IsInUse(path))
        throw DbError(kErrInUse, "The database " + QFileInfo(path).fileName() + " is in use");
}

void CompactInto(const QString &source, const QString &target)
{
    detail::RequireDatabaseFile(source);
    const QFileInfo to(target);
    if (!to.absoluteDir().exists()) throw DbError(kErrPathNotFound, "Path not found: " + to.absolutePath());
    // A link counts as taken, even one to nowhere: the new file would be
    // made wherever it points.
    if (to.exists() || to.isSymLink())
        throw DbError(kErrDatabaseExists, "Database already exists: " + to.absoluteFilePath());
    RequireNotInUse(source);
    try {
        Connection c(source, OpenOptions{});
        c.run("VACUUM INTO ?", {to.absoluteFilePath()});
    } catch (...) {
        QFile::remove(to.absoluteFilePath());
        throw;
    }
}

namespace {

// The full check on a read-only connection, or under a reuse of the file on
// the kept connection when `mayReuse` (it only reads) rather than reading
// the schema once more.
QStringList checkFile(const QString &path, QList<SchemaObject> *triggersAndViews, bool mayReuse,
                      int *failedWith = nullptr)
{
    if (failedWith) *failedWith = 0;
    const QFileInfo fi(path);
    if (!fi.absoluteDir().exists()) throw DbError(kErrPathNotFound, "Path not found: " + fi.absolutePath());
    if (!fi.exists()) throw DbError(kErrFileNotFound, "Could not find file " + fi.absoluteFilePath());
    const auto check = [&](Connection &c) {
        QStringList out;
        for (const QVariant &v : c.column("PRAGMA integrity_check")) out << v.toString();
        // A page the disk refused is listed as one the check could not
        // get: the file may well be sound.
        if (detail::ReadFailedInStatement())
            throw DbError(kErrDiskIO, "Cannot read " + QDir::toNativeSeparators(fi.absoluteFilePath()) + ": " +
                                          detail::kDiskNotReadText);
        if (triggersAndViews && out == QStringList{"ok"}) {
            triggersAndViews->clear();
            QSqlQuery q = c.run(TriggersAndViewsQuery("main"));
            while (q.next()) *triggersAndViews << SchemaObject{q.value(0).toString(), q.value(1).toString()};
            if (q.lastError().isValid()) throw FromSqlError(q.lastError());
        }
        return out;
    };
    try {
        detail::RequireDatabaseFile(path);
        if (const detail::ConnectionPtr reused = mayReuse ? detail::ReusedConnection(path) : nullptr)
            return check(*reused);
        OpenOptions ro;
        ro.readOnly = true;
        Connection c(path, ro);
        return check(c);
    } catch (const DbError &e) {
        if (failedWith) *failedWith = e.number;
        return {e.text};
    }
}

} // namespace

QStringList IntegrityCheck(const QString &path)
{
    return checkFile(path, nullptr, false);
}

QStringList IntegrityCheck(const QString &path, int *failedWith)
{
    return checkFile(path, nullptr, false, failedWith);
}

QStringList FullCheck(const QString &path, QList<SchemaObject> *triggersAndViews, int *failedWith)
{
    return checkFile(path, triggersAndViews, true, failedWith);
}

namespace {

// The integrity check lists at most this many problems unless told more.
constexpr int kProblemsListed = 100;

// The index a problem of the full check names when the problem lies in that
// index alone; empty otherwise.
QString IndexOnlyProblem(const QString &problem)
{
    static const QRegularExpression pattern(
        "^(?:row \\d+ missing from index|wrong # of entries in index) (\\S+)$");
    const QRegularExpressionMatch m = pattern.match(problem.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

// The indexes the problems name, when every problem lies in an index alone.
std::optional<QStringList> IndexesOnly(const QStringList &problems)
{
    QStringList indexes;
    for (const QString &problem : problems) {
        const QString index = IndexOnlyProblem(problem);
        if (index.isEmpty()) return std::nullopt;
        if (!indexes.contains(index)) indexes << index;
    }
    if (indexes.isEmpty()) return std::nullopt;
    return indexes;
}

} // namespace

namespace {

// The indexes to rebuild when every problem lies in indexes alone; a list
// of 100 problems (the check's limit) decides nothing, so every problem is
// listed again.
std::optional<QStringList> IndexesToRebuild(const QString &path, const QStringList &problems)
{
    std::optional<QStringList> indexes = IndexesOnly(problems);
    if (!indexes || problems.size() < kProblemsListed) return indexes;
    OpenOptions ro;
    ro.readOnly = true;
    Connection all(path, ro);
    QStringList every;
    for (const QVariant &v : all.column("PRAGMA integrity_check(2147483647)")) every << v.toString();
    // A page the disk refused is listed as a problem of its own: the list
    // then tells nothing of the file.
    if (detail::ReadFailedInStatement()) throw DbError(kErrDiskIO, detail::kDiskNotReadText);
    return IndexesOnly(every);
}

} // namespace

bool ProblemsInIndexesOnly(const QString &path, const QStringList &problems, int *error)
{
    if (error) *error = 0;
    try {
        detail::RequireDatabaseFile(path);
        return IndexesToRebuild(path, problems).has_value();
    } catch (const DbError &e) {
        if (error) *error = e.number;
        return false;
    }
}

bool RebuildIndexesOnly(const QString &path, const QStringList &problems, int *error)
{
    if (error) *error = 0;
    if (!IndexesOnly(problems)) return false;
    try {
        detail::RequireDatabaseFile(path);
        const std::optional<QStringList> indexes = IndexesToRebuild(path, problems);
        if (!indexes) return false;
        Connection c(path, OpenOptions{});
        c.run("BEGIN IMMEDIATE");
        try {
            // Problems that name an index the file does not hold came from
            // elsewhere.
            for (const QString &index : *indexes) {
                if (c.column("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name = ?", {index})
                        .value(0)
                        .toInt() != 1)
                    throw DbError(kErrNotADatabase, "No index " + index);
            }
            // Every index of the file, so that none the list left out stays
            // wrong.
            c.run("REINDEX");
            c.run("COMMIT");
        } catch (const DbError &) {
            try {
                c.run("ROLLBACK");
            } catch (const DbError &) {
                // Closing the connection rolls back as well.
            }
            throw;
        }
        QStringList after;
        for (const QVariant &v : c.column("PRAGMA integrity_check")) after << v.toString();
        if (detail::ReadFailedInStatement()) throw DbError(kErrDiskIO, detail::kDiskNotReadText);
        return after == QStringList{"ok"};
    } catch (const DbError &e) {
        if (error) *error = e.number;
        return false;
    }
}

namespace {

quint32 BigEndian32(const QByteArray &b, qsizetype at)
{
    if (at + 4 > b.size()) return 0;
    return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) | (quint32(uchar(b[at + 2])) << 8) |
           quint32(uchar(b[at + 3]));
}

} // namespace

bool JournalMatches(const QString &path)
{
    QFile journal(path + "-journal");
    QFile file(path);
    if (!journal.exists() || journal.size() == 0) return true;
    if (!journal.open(QIODevice::ReadOnly) || !file.open(QIODevice::ReadOnly)) return true;
    static const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    const QByteArray header = journal.read(28);
    if (!header.startsWith(magic)) return true; // not a live journal: SQLite ignores it
    const quint32 initialPages = BigEndian32(header, 16);
    const quint32 sectorSize = BigEndian32(header, 20);
    const quint32 journalPageSize = BigEndian32(header, 24);
    const QByteArray first = file.read(100);
    if (first.size() < 100) return true;
    quint32 pageSize = (quint32(uchar(first[16])) << 8) | quint32(uchar(first[17]));
    if (pageSize == 1) pageSize = 65536;
    if (journalPageSize != pageSize) return false;
    if (pageSize == 0 || sectorSize == 0 || sectorSize > 65536) return true;
    const qint64 filePages = file.size() / pageSize;
    if (initialPages > 0 && filePages < qint64(initialPages)) return false;
    // The page records, after the header's sector.
    const qint64 record = 4 + qint64(pageSize) + 4;
    for (qint64 at = sectorSize; at + record <= journal.size(); at += record) {
        if (!journal.seek(at)) break;
        const QByteArray number = journal.read(4);
        const quint32 page = BigEndian32(number, 0);
        if (page == 0) break; // the end of the records written
        if (initialPages > 0 && page > initialPages) return false;
        if (page != 1) continue;
        const QByteArray before = journal.read(100);
        if (before.size() < 100 || before.left(16) != first.left(16)) return false;
        // The same application, and a change counter this file had before
        // the write or has after it.
        if (before.mid(68, 4) != first.mid(68, 4)) return false;
        const quint32 was = BigEndian32(before, 24), now = BigEndian32(first, 24);
        return now == was || now == was + 1;
    }
    return true;
}

namespace {

struct SchemaEntry
{
    QString type, name, sql;
};

// Reads rows with rowid > after in rowid order and copies them (rowids
// kept, so ties keep their insertion order). Returns false when reading
// stopped at an unreadable page; after is the last rowid copied. refused
// counts rows the new table would not take.
bool CopyRowsAfter(Connection &from, Connection &to, const QString &table, qint64 &after, int &refused)
{
    std::optional<QSqlQuery> rows;
    try {
        rows = from.run("SELECT rowid, * FROM " + QuoteName(table) + " WHERE rowid > ? ORDER BY rowid", {after});
    } catch (const DbError &e) {
        if (e.number == kErrDiskIO) throw;
        return false;
    }
    QSqlQuery &q = *rows;
    QString insert;
    while (q.next()) {
        const QSqlRecord r = q.record();
        if (insert.isEmpty()) {
            QStringList names{"rowid"}, marks{"?"};
            for (int i = 1; i < r.count(); ++i) {
                names << QuoteName(r.fieldName(i));
                marks << "?";
            }
            insert = "INSERT INTO " + QuoteName(table) + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
        }
        QVariantList values;
        for (int i = 0; i < r.count(); ++i) values << r.value(i);
        after = r.value(0).toLongLong();
        try {
            to.run(insert, values);
        } catch (const DbError &e) {
            // The disk's fault stops the repair; a row the new table
            // refuses (a broken value) is left behind.
            if (e.number == kErrDiskIO || e.number == kErrDiskFull) throw;
            ++refused;
        }
    }
    if (!q.lastError().isValid()) return true;
    // A page the disk refused is not damage: the repair stops rather than
    // leave rows behind that a second reading would give.
    if (const DbError e = FromSqlError(q.lastError()); e.number == kErrDiskIO) throw e;
    return false;
}

// The first readable rowid beyond after, looking ever further ahead past
// an unreadable page; empty when nothing more can be read.
std::optional<qint64> NextReadableRowid(Connection &from, const QString &table, qint64 after)
{
    for (qint64 step = 1; step > 0 && step < (qint64(1) << 40); step *= 2) {
        if (after > std::numeric_limits<qint64>::max() - step) break;
        try {
            const QVariantList next = from.column(
                "SELECT rowid FROM " + QuoteName(table) + " WHERE rowid > ? ORDER BY rowid LIMIT 1", {after + step});
            if (next.isEmpty()) return std::nullopt;
            return next.front().toLongLong();
        } catch (const DbError &e) {
            if (e.number == kErrDiskIO) throw;
            // Still inside the damage; look further.
        }
    }
    return std::nullopt;
}

// Copies every row of the table that can be read, stepping over
// unreadable pages. False when some rows were left behind.
bool CopyReadableRows(Connection &from, Connection &to, const QString &table)
{
    qint64 after = std::numeric_limits<qint64>::min();
    int refused = 0;
    for (int attempts = 0; attempts < 10000; ++attempts) {
        if (CopyRowsAfter(from, to, table, after, refused)) return refused == 0 && attempts == 0;
        const std::optional<qint64> next = NextReadableRowid(from, table, after);
        if (!next) return false;
        after = *next - 1;
    }
    return false;
}

// "<file>.<ending>", or the first "<file>.N.<ending>" not taken yet (nor
// its side files' names).
QString NumberedFreeName(const QString &file, const QString &ending)
{
    return FirstFreeName(
        [&](int n) { return n == 1 ? file + "." + ending : file + "." + QString::number(n) + "." + ending; });
}

// "<file>.<ending>" and "<file>.N.<ending>" beside the file, oldest first.
QStringList NamesEndingIn(const QString &path, const QString &ending)
{
    const QFileInfo info(QFileInfo(path).absoluteFilePath());
    QDir folder = info.absoluteDir();
    folder.setNameFilters({info.fileName() + "*." + ending});
    folder.setFilter(QDir::Files | QDir::System | QDir::Hidden);
    static const QRegularExpression numbered("^\\.(\\d+)\\.$");
    QList<std::pair<int, QString>> found;
    for (const QString &name : folder.entryList()) {
        const QString middle = name.mid(info.fileName().size(), name.size() - info.fileName().size() - ending.size());
        int n = 1;
        if (middle != ".") {
            const QRegularExpressionMatch m = numbered.match(middle);
            if (!m.hasMatch()) continue;
            n = m.captured(1).toInt();
        }
        found << std::pair{n, folder.filePath(name)};
    }
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto &f : found) out << f.second;
    return out;
}

// The one of `names` that is a second name (a hard link) of the file;
// empty when none is.
QString SecondNameOf(const QString &file, const QStringList &names)
{
    for (const QString &name : names)
        if (IsSecondName(name, file)) return name;
    return {};
}

// A repair stopped by a read the disk refused: it was not the damage.
QString diskNotReadDuringRepair()
{
    return "the disk could not be read while the file was being checked and repaired (a fault of the disk or the "
           "network), so the repair was stopped";
}

// Removes a work file the repair made, with the journal of its unfinished
// build.
void RemoveWork(FileSteps &steps, const QString &work)
{
    steps.remove(work + "-journal");
    steps.remove(work);
}

} // namespace

QStringList RepairWorkFiles(const QString &path)
{
    return NamesEndingIn(LiveFileOf(path), "repairing");
}

QStringList DamagedCopies(const QString &path)
{
    return NamesEndingIn(LiveFileOf(path), "damaged");
}

RepairResult RepairFile(const QString &path, FileSteps &steps)
{
    detail::RequireDatabaseFile(path);
    RequireNotInUse(path);
    RepairResult result;
    int checkFailed = 0;
    result.problems = IntegrityCheck(path, &checkFailed);
    if (checkFailed == kErrDiskIO) throw DbError(kErrDiskIO, diskNotReadDuringRepair());
    if (result.problems == QStringList{"ok"}) return result;
    result.wasDamaged = true;

    // The repair replaces the file itself, not a link to it.
    const QString file = LiveFileOf(path);
    if (ReadOnlyForTheUser(file))
        throw DbError(kErrCannotOpen, "The database " + QDir::toNativeSeparators(file) +
                                          " is read-only for you, so it cannot be repaired");
    // A work file left by a repair cut short may hold rows: it is left for
    // the start to read, and this repair works under a name of its own.
    const QString work = NumberedFreeName(file, "repairing");

    QList<SchemaEntry> schema;
    {
        OpenOptions ro;
        ro.readOnly = true;
        Connection from(file, ro);
        try {
            QSqlQuery q = from.run("SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL "
                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
            while (q.next()) {
                SchemaEntry e{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
                // Only definitions are run again in the new file.
                const QString head = e.sql.simplified().left(20).toUpper();
                if (head.startsWith("CREATE TABLE") || head.startsWith("CREATE INDEX") ||
                    head.startsWith("CREATE UNIQUE INDEX"))
                    schema << e;
            }
        } catch (const DbError &e) {
            if (e.number == kErrDiskIO) throw DbError(kErrDiskIO, diskNotReadDuringRepair());
            throw DbError(kErrNotADatabase, "The file's tables cannot be read: " + e.text);
        }

        OpenOptions create;
        create.create = true;
        std::optional<Connection> made;
        const quint64 readFailuresBefore = detail::ReadFailuresOnThisThread();
        try {
            // Made inside: a work file the disk had no room to start is removed too.
            Connection &to = made.emplace(work, create);
            to.run("BEGIN");
            for (const SchemaEntry &s : schema) {
                if (s.type != "table") continue;
                to.run(s.sql);
                if (!CopyReadableRows(from, to, s.name)) result.incompleteTables << s.name;
            }
            for (const SchemaEntry &s : schema) {
                if (s.type != "index") continue;
                try {
                    to.run(s.sql);
                } catch (const DbError &e) {
                    if (e.number == kErrDiskIO || e.number == kErrDiskFull) throw;
                    // A unique index the rescued rows no longer satisfy is left out.
                }
            }
            to.run("COMMIT");
        } catch (const DbError &e) {
            if (made) made->close();
            RemoveWork(steps, work);
            if (e.number == kErrDiskIO && detail::ReadFailuresOnThisThread() != readFailuresBefore)
                throw DbError(kErrDiskIO, diskNotReadDuringRepair());
            throw;
        } catch (...) {
            if (made) made->close();
            RemoveWork(steps, work);
            throw;
        }
    }
    // Checked before it takes the file's name.
    int readBackFailed = 0;
    if (IntegrityCheck(work, &readBackFailed) != QStringList{"ok"}) {
        RemoveWork(steps, work);
        if (readBackFailed == kErrDiskIO) throw DbError(kErrDiskIO, diskNotReadDuringRepair());
        throw DbError(kErrDiskIO, "The repaired file " + QDir::toNativeSeparators(work) +
                                      " could not be written and read back whole");
    }
    // The damaged file is first kept under a second name, then the repaired
    // one takes the file's name in one rename: the name always holds a
    // database, whenever the repair stops. A repair cut short after it kept
    // the file already gave it that name.
    result.damagedCopy = SecondNameOf(file, DamagedCopies(file));
    if (result.damagedCopy.isEmpty()) result.damagedCopy = NumberedFreeName(file, "damaged");
    int syncError = 0;
    const PutFailure put = PutCheckedFileOver(work, file, steps, result.damagedCopy, false, &syncError);
    if (put != PutFailure::None && put != PutFailure::FolderNotSynced) RemoveWork(steps, work);
    switch (put) {
    case PutFailure::None:
        return result;
    case PutFailure::FolderNotSynced:
        result.notOnDisk = NotSafelyOnDisk(file, syncError);
        return result;
    case PutFailure::ReadOnly:
        throw DbError(kErrCannotOpen, "The database " + QDir::toNativeSeparators(file) +
                                          " is read-only for you, so it cannot be repaired");
    case PutFailure::NotWritten:
        throw DbError(kErrDiskIO, "The repaired file " + QDir::toNativeSeparators(work) +
                                      " could not be written and read back whole");
    case PutFailure::OldNotKept:
        throw DbError(kErrCannotOpen, "Cannot keep the damaged file " + QDir::toNativeSeparators(file));
    case PutFailure::OwnerNotKept:
        throw DbError(kErrGeneral, "The repaired file could not be given the owner, group and permissions of " +
                                       QDir::toNativeSeparators(file) + ", and those who use it would have lost it");
    case PutFailure::NotRenamed:
        break;
    }
    throw DbError(kErrCannotOpen, "Cannot replace " + QDir::toNativeSeparators(file));
}

} // namespace rz::db
