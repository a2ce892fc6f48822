#pragma once
// The saved assessments as the file windows list them: one entry per row of
// Vadid2020 in surname order (letter case ignored, equal surnames in the
// order they were stored), each with its record number, surname, title and
// initials, reference number, description, first names and ID number. A
// column without a value reads as empty text.
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "records/record_identity.h"

#include <QList>
#include <QString>

namespace rz::files {

inline constexpr const char *kMainTable = "Vadid2020";
inline constexpr const char *kDatabaseErrorTitle = "Database Error !";

// A record of the list: who it is (surname, initials, reference,
// description, first names, ID number) and its number.
struct RecordEntry : records::RecordIdentity {
    double dclno = 0; // DCLNO

    // The list line: surname, initials, reference and description, one
    // blank between them also where a part is empty.
    QString listText() const;
    // The details pane's name: initials, one blank, surname.
    QString nameText() const;
    // Who the record was when the list was read, for a delete to check.
    const records::RecordIdentity &identity() const { return *this; }
};

// Every saved assessment in surname order, read by one SELECT.
QList<RecordEntry> ReadRecordList(db::Database &db);

// Opens the main database for a file window: the DbError of the open, or
// 3011 when the file has no Vadid2020 table.
db::Database OpenRecordDatabase(const QString &path);
// Tells the user that the main database cannot be used, naming the file.
void TellRecordDatabaseFailure(const QString &path, const db::DbError &error);

} // namespace rz::files
