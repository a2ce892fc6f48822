#pragma once
// The databases' general sort order (English, Western European text): a
// word sort in which letter case is ignored, an accented letter sorts with
// its base letter ("Özil" beside "Ozil", "ß" as "ss", "æ" as "ae"), and
// apostrophes and hyphens are ignored at first ("O'Brien" beside "Obrien").
// Punctuation and blanks sort before digits, digits before letters.
// Texts equal so far are told apart, in this order, by their accents
// (the plain letter first) and then by the apostrophes and hyphens (the
// text without them first, so "obrien" typed finds "O'Brien"); texts
// that differ only in letter case compare equal, so that equal surnames
// keep the order a caller gives them (the rowid after the collation).
//
// Every connection gets it as a collation named kGeneralSortOrder, so a
// surname list, an index walk and a seek all compare alike:
//   "ORDER BY Surname COLLATE GENERAL_SORT, rowid"
#include <QSqlDatabase>
#include <QStringView>

namespace rz::db {

inline constexpr const char *kGeneralSortOrder = "GENERAL_SORT";

// Negative, zero or positive as a sorts before, with or after b.
int CompareGeneral(QStringView a, QStringView b);
// The same over UTF-8 text (as SQLite hands it over); invalid bytes sort
// by their value, after every valid character.
int CompareGeneralUtf8(const char *a, int aBytes, const char *b, int bBytes);

// Registers the collation on an open SQLite connection of QtSql; 3000
// (DbError) when the driver gives no SQLite handle or SQLite refuses.
void RegisterGeneralSortOrder(const QSqlDatabase &connection);

} // namespace rz::db
