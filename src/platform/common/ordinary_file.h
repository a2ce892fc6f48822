#pragma once
// What a name stands for, judged before anything opens it: a named pipe
// makes an open wait for a writer that never comes, and a link makes a
// write land in a file the program never meant to touch.
#include <QString>
#include <QStringList>

namespace rz {

// What the name is when it is not an ordinary file, in the user's words
// ("a named pipe", "a folder", "a socket", "a device"); empty for an
// ordinary file and for a name that stands for nothing. A link is judged
// by the file it points to (a link to nowhere stands for nothing).
QString OddFileKind(const QString &path);

// As OddFileKind, but the name itself is judged: a link is "a symbolic
// link" (to wherever it points), for the names the program writes its own
// files under.
QString OddNameKind(const QString &path);

// "The file <path> is not an ordinary file: it is a named pipe. ..." when
// OddFileKind finds one; else empty.
QString NotOrdinaryFileText(const QString &path);

// The endings of the names SQLite opens beside a database whenever it
// opens it: its rollback journal, its WAL file and the WAL's index
// ("-journal", "-wal", "-shm"), in the order they travel with it.
const QStringList &SideFileEndings();

// Those names beside the file a link points to, where SQLite looks.
QStringList SideFilesOf(const QString &databasePath);

// "The file <side> beside the database <path> is not an ordinary file: it
// is a named pipe. ..." for the first side file that stands and is not an
// ordinary file itself (a link too: SQLite would read or write wherever it
// points); empty when there is none. Looked at before anything opens the
// database: a pipe there makes the open wait for good.
QString OddSideFileText(const QString &databasePath);

// The file's own text (NotOrdinaryFileText), else its side files'.
QString NotOrdinaryFileOrSideFileText(const QString &path);

} // namespace rz
