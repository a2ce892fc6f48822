#pragma once
// The side files through which SQLite finishes or undoes a write at the
// next opening of a database: a hot rollback journal, a WAL file with
// frames.
#include <QString>
#include <QStringList>

namespace rz::db {

// A "-journal" file that SQLite would roll back: an ordinary file whose
// first byte is not zero (an unreadable one counts as hot). A journal whose
// header was never completed starts with zeros: SQLite ignores it.
bool IsHotJournal(const QString &journalPath);
// True when the database file's header says rollback journal (bytes 18 and
// 19 are 1): a WAL file beside it was not written by it.
bool HeaderSaysRollbackJournal(const QString &databasePath);
// A "-wal" file longer than its 32-byte header: it holds frames.
bool WalHasFrames(const QString &walPath);
// The side files beside databasePath that its next open would play into it.
QStringList UnfinishedWriteFiles(const QString &databasePath);

// Plays the side files beside databasePath into it (a hot journal rolled
// back, a WAL file's frames written into the file) through one open for
// writing that leaves the file's journal mode as it is, then closes it.
// Throws DbError.
void PlaySideFiles(const QString &databasePath);

// True when the side files beside databasePath are in use rather than left
// over, so that nothing may copy, play or remove them: a connection of this
// program holds the file, or another process holds the lock that SQLite
// takes while it writes (a rollback journal is hot only without it), or,
// beside a WAL file, any lock on the file at all.
bool SideFilesInUse(const QString &databasePath);

} // namespace rz::db
