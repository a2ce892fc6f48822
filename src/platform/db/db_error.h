#pragma once
// Database failures carry the engine error numbers that callers test
// (3024 file missing, 3011 no such table, 3021 no current record, ...), so
// code ported from the original can "test the number and recover".
// Every failure of this layer is thrown as a DbError.
#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

class QSqlError;

namespace rz::db {

inline constexpr int kErrInvalidUseOfNull = 94;
inline constexpr int kErrGeneral = 3000;
inline constexpr int kErrInvalidArgument = 3001;
inline constexpr int kErrTableExists = 3010;
inline constexpr int kErrObjectNotFound = 3011;      // no such table
inline constexpr int kErrNoCurrentIndex = 3019;
inline constexpr int kErrUpdateWithoutEdit = 3020;
inline constexpr int kErrNoCurrentRecord = 3021;
inline constexpr int kErrDuplicateKey = 3022;
inline constexpr int kErrFileNotFound = 3024;
inline constexpr int kErrDiskFull = 3026;            // not enough space on the disk
inline constexpr int kErrDiskIO = 3043;              // the disk could not be read or written
inline constexpr int kErrPathNotFound = 3044;
inline constexpr int kErrInvalidBookmark = 3159;
inline constexpr int kErrCannotOpen = 3051;          // read-only or no permission
inline constexpr int kErrFieldTooSmall = 3163;
inline constexpr int kErrRecordDeleted = 3167;
inline constexpr int kErrFieldExists = 3191;
inline constexpr int kErrInUse = 3196;
inline constexpr int kErrWriteConflict = 3197;     // the data changed under the program since it read it
inline constexpr int kErrDatabaseExists = 3204;
inline constexpr int kErrItemNotFound = 3265;        // no such column, index or alias
inline constexpr int kErrIndexExists = 3284;
inline constexpr int kErrNotNull = 3314;
inline constexpr int kErrZeroLength = 3315;
inline constexpr int kErrCheckFailed = 3317;
inline constexpr int kErrNotADatabase = 3343;
inline constexpr int kErrNumericOverflow = 3349;
inline constexpr int kErrObjectClosed = 3420;
inline constexpr int kErrNotAnIndex = 3800;

class DbError : public std::exception
{
public:
    DbError(int number, QString text);
    const char *what() const noexcept override { return utf8_.constData(); }

    int number;
    QString text;

private:
    QByteArray utf8_;
};

// Turns a failed QtSql call into a DbError with the engine number the
// callers expect; `what` names the operation for the text.
DbError FromSqlError(const QSqlError &error, const QString &what = QString());

// Runs f and returns 0, or the number of the DbError it threw: the
// "On Error Resume Next, then test Err" pattern of ported routines.
template <class F>
int ErrorNumberOf(F &&f)
{
    try {
        std::forward<F>(f)();
        return 0;
    } catch (const DbError &e) {
        return e.number;
    }
}

} // namespace rz::db
