#pragma once
// What a name stands for, judged before anything opens it: a named pipe
// makes an open wait for a writer that never comes, and a link makes a
// write land in a file the program never meant to touch.
#include <QByteArray>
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

// A read of a file the program only reads (a setting, a remembered path,
// its list of work files, a database's first bytes): the name is opened
// without waiting (a pipe put there after any look would hold the program)
// and what was opened is looked at before a byte is read.
struct OrdinaryFileRead {
    enum class Outcome {
        Read,        // `bytes` holds the file's first bytes (all of it when shorter than asked)
        Missing,     // nothing stands under the name (a link to nowhere when links are followed)
        NotOrdinary, // `kind` says what stands there instead
        Failed,      // `error` is the errno of the open or read the system refused
    };
    Outcome outcome = Outcome::Failed;
    QByteArray bytes;
    QString kind;
    int error = 0;
    bool opened = false; // Failed: the open was done, a read or look was refused
    bool read() const { return outcome == Outcome::Read; }
};

// Reads at most `most` bytes from the start of `path`. With followLinks
// false a link is not followed but told ("a symbolic link to ...").
OrdinaryFileRead ReadOrdinaryFile(const QString &path, qint64 most, bool followLinks = true);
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
