#pragma once
// Whole-file operations on a database that no connection holds: the in-use
// probe, compaction into a work file, the integrity check and repair.
// The caller swaps files; every connection must be closed before a file is
// renamed, replaced or copied.
#include "platform/common/file_steps.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace rz::db {

// True when a connection of this program holds the file open, or another
// process holds a lock on it (an exclusive lock cannot be taken at once).
// A missing file is not in use.
bool IsInUse(const QString &path);
// True when a connection of this program holds the file open (as against
// a lock of another program).
bool IsHeldByThisProgram(const QString &path);
// 3196 when IsInUse(path).
void RequireNotInUse(const QString &path);

// Writes a compacted copy of source to target (VACUUM INTO, path bound):
// 3024/3044/3343 for the source as Database::open, 3196 when it is in use,
// 3204 when target exists, 3044 when target's folder is missing.
void CompactInto(const QString &source, const QString &target);

// "ok", or the problems found; a file that cannot be read at all gives its
// error text. 3024/3044 when the file is missing.
QStringList IntegrityCheck(const QString &path);
// The same; `failedWith` receives the error number when the check could not
// run (3043 when the disk refused a read), else 0.
QStringList IntegrityCheck(const QString &path, int *failedWith);

// The same check (every page read, and every index compared with its
// table: a row missing from an index is missing from every list read
// through it), for start-up. Given triggersAndViews, a file that passes
// also has its triggers and views listed there, read through the same
// connection: a read-only one, or the connection kept by a reuse of the
// file on this thread.
// `failedWith` as for IntegrityCheck: 3043 when the disk refused a read
// (the problems listed then tell nothing of the file).
QStringList FullCheck(const QString &path, QList<SchemaObject> *triggersAndViews = nullptr,
                      int *failedWith = nullptr);

// When every problem the full check found lies in indexes only (rows
// missing from one, a wrong count of entries), rebuilds every index of the
// file from its table, which loses nothing, and checks again. A list of
// 100 problems (the check's limit) is read again whole before deciding.
// True when the file then passes; false (the file as the rebuild left it,
// or as it was) when a problem lies elsewhere or remains; given error, the
// database error that stopped the rebuild or its check (3051: the file
// cannot be written; 3043: the disk refused a read), else 0.
bool RebuildIndexesOnly(const QString &path, const QStringList &problems, int *error = nullptr);
// True when every problem the full check found lies in indexes alone (read
// again whole when the list was cut), so that rebuilding them loses nothing.
// Given error, the database error that kept it from telling (3043: the disk
// refused a read, and the answer false tells nothing of the file), else 0.
bool ProblemsInIndexesOnly(const QString &path, const QStringList &problems, int *error = nullptr);

// False when the rollback journal beside a database ("<file>-journal")
// plainly belongs to another file: its page size differs, a page it holds
// lies beyond the size it gives for the file, the file is shorter than that
// size, or its copy of the first page is not this file's first page before
// or after the interrupted write. Rolling such a journal back would write
// another file's pages into this one. True when it matches, when there is
// no live journal, or when nothing tells.
bool JournalMatches(const QString &path);

struct RepairResult
{
    bool wasDamaged = false;
    QStringList problems;   // what the check found
    QString damagedCopy;    // where the damaged file was kept (when rebuilt)
    // Tables some of whose rows could not be read (or taken back): those
    // rows are missing from the repaired file, not from the damaged copy.
    QStringList incompleteTables;
    // The repaired file took the name, but its folder could not be synced:
    // why it may not be safely on the disk yet (empty when it is).
    QString notOnDisk;
};

// Checks the file and, when it is damaged, rebuilds what can be read (table
// by table, row by row) into a work file ("<name>.repairing", or
// "<name>.N.repairing" when a repair cut short left one), checks it, keeps
// the damaged file under a second name ("<name>.damaged", or the first
// "<name>.N.damaged" not taken: an older damaged copy is never overwritten)
// and renames the work file over the file: the name always holds a
// database. A link is followed: the file it points to is repaired. 3196
// when in use; 3051 when the file is read-only for the user (it is never
// replaced); 3343 when the file is not SQLite at all or its schema cannot
// be read (the file is then left alone); 3043 when the disk refused a read
// or a write, which stops the repair with every file as found (a page the
// disk refused once may be read the next time: it is never left behind as
// damage). The file steps go through `steps`.
RepairResult RepairFile(const QString &path, FileSteps &steps = RealFileSteps());

// The repair's work files and damaged copies beside a database, oldest
// first.
QStringList RepairWorkFiles(const QString &path);
QStringList DamagedCopies(const QString &path);

} // namespace rz::db
