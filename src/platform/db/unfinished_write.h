#pragma once
// The side files through which SQLite finishes or undoes a write at the
// next opening of a database: a hot rollback journal, a WAL file with
// frames.
#include <QString>
#include <QStringList>

namespace rz::db {

// A "-journal" file that SQLite would roll back: it exists, is not empty
// and its header is not zeroed (an unreadable one counts as hot).
bool IsHotJournal(const QString &journalPath);
// A "-wal" file longer than its 32-byte header: it holds frames.
bool WalHasFrames(const QString &walPath);
// The side files beside databasePath that its next open would play into it.
QStringList UnfinishedWriteFiles(const QString &databasePath);

// True when the side files beside databasePath are in use rather than left
// over, so that nothing may copy, play or remove them: a connection of this
// program holds the file, or another process holds the lock that SQLite
// takes while it writes (a rollback journal is hot only without it), or,
// beside a WAL file, any lock on the file at all.
bool SideFilesInUse(const QString &databasePath);

} // namespace rz::db
