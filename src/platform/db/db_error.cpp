// Maps SQLite's result codes and messages onto the engine numbers.
#include "platform/db/db_error.h"

#include "platform/db/read_failure_watch.h"

#include <QSqlError>

namespace rz::db {

// The text is encoded once here, so what() returns a pointer that lives as long as the error; for
// example, 3011 and "no such table: X" give "Error 3011: no such table: X".
DbError::DbError(int number_, QString text_)
    : number(number_), text(std::move(text_)),
      utf8_(QStringLiteral("Error %1: %2").arg(number).arg(text).toUtf8())
{
}

namespace {

// SQLite primary result codes (sqlite3.h).
constexpr int kSqliteError = 1;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIOErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteNotADb = 26;

int NumberFor(int code, const QString &message)
{
    const QString m = message.toLower();
    // Extended result codes keep the primary code in the low byte, so SQLITE_IOERR_READ (266)
    // masks to 10 and maps to kErrDiskIO.
    switch (code & 0xff) {
    case kSqliteBusy:
    case kSqliteLocked:
        return kErrInUse;
    case kSqliteReadOnly:
    case kSqliteCantOpen:
        return kErrCannotOpen;
    case kSqliteFull:
        return kErrDiskFull;
    case kSqliteIOErr:
        return kErrDiskIO;
    case kSqliteCorrupt:
    case kSqliteNotADb:
        return kErrNotADatabase;
    case kSqliteConstraint:
        // The order of the tests matters: a NOT NULL failure is matched before the unique and
        // check wordings.
        if (m.contains("not null")) return kErrNotNull;
        if (m.contains("unique") || m.contains("primary key")) return kErrDuplicateKey;
        if (m.contains("check")) return m.contains("zero-length") ? kErrZeroLength : kErrCheckFailed;
        return kErrGeneral;
    case kSqliteError:
        if (m.contains("no such table")) return kErrObjectNotFound;
        if (m.contains("no such column") || m.contains("no such index")) return kErrItemNotFound;
        if (m.contains("already exists")) {
            // SQLite's message begins with the kind of object ("index x already exists"), and the
            // message has already been lowercased.
            return m.startsWith("index") ? kErrIndexExists : kErrTableExists;
        }
        if (m.contains("duplicate column")) return kErrFieldExists;
        if (m.contains("database is locked")) return kErrInUse;
        return kErrGeneral;
    // Code 0, used when the native code is not a number, lands here and is judged by its message
    // alone.
    default:
        if (m.contains("file is not a database")) return kErrNotADatabase;
        if (m.contains("database is locked")) return kErrInUse;
        return kErrGeneral;
    }
}

} // namespace

DbError FromSqlError(const QSqlError &error, const QString &what)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // The engine's own message is preferred; Qt's combined text is used only when the engine gave
    // none.
    const QString message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    int number = NumberFor(ok ? code : 0, message);
    // SQLite tells a page the disk refused to give as damage: it is not.
    if ((number == kErrNotADatabase || number == kErrDiskIO) && detail::ReadFailedInStatement())
        return DbError(kErrDiskIO, (what.isEmpty() ? QString() : what + ": ") + detail::kDiskNotReadText);
    // When what is given, it prefixes the message, as in "insert: UNIQUE constraint failed".
    return DbError(number, what.isEmpty() ? message : what + ": " + message);
}

} // namespace rz::db
