#pragma once
// Who a stored record is: the columns of its main row that name the person
// (surname, title and initials, reference number, description, first names,
// ID number). A write or a delete by record number first compares them with
// what the program saw of that record, so a database replaced or changed
// outside the program never has another person's record overwritten or
// removed under the same number.
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

namespace rz::db { class Database; }

namespace rz::records {

struct RecordIdentity {
    QString surname;     // Surname
    QString initials;    // PERS2, title and initials
    QString reference;   // PERS3, income-tax reference number
    QString description; // DESC
    QString firstNames;  // FNameSelf
    QString idNumber;    // IDNumSelf

    friend bool operator==(const RecordIdentity &, const RecordIdentity &) = default;
    // The person in words for a message, the parts that are there:
    // Smith Mr J (John Peter), reference 0123456789, ID number ..., "description".
    QString shownText() const;
};

// A record number as messages write it.
QString RecordNumberText(double record);

// The columns of a main row that IdentityOfRow reads.
const QStringList &IdentityColumns();
// The identity a main row holds; a Null or a missing column reads as empty.
RecordIdentity IdentityOfRow(const QSqlRecord &row);
// The identity of `record`'s first main row (the one an update rewrites),
// read on the caller's database; none when the record has no main row.
std::optional<RecordIdentity> StoredIdentity(db::Database &db, double record);

// The record the assessment in memory was loaded from or last saved as, and
// who it was then. Set by the load and by every save once committed.
void RememberLoadedRecord(double record, const RecordIdentity &identity);
void ForgetLoadedRecord();

// Before an update writes over `record`, or Save As copies the working rows
// filed under it: when the record has a main row, it must be the one
// remembered, else a DbError (3197) says so and nothing may be written. A
// record with no main row passes (nothing of anyone is overwritten).
void CheckLoadedRecord(db::Database &db, double record);

// Before a delete: `record` must still be the person the list showed, else
// a DbError (3197). A record with no main row passes (the delete then finds
// nothing to remove and says so).
void CheckListedRecord(db::Database &db, double record, const RecordIdentity &listed);

} // namespace rz::records
