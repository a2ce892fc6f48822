#pragma once
// The four header and four footer lines every printout carries. They live in
// three places: the one row of HeadFoot in the main database (kept from run to
// run), the one row of HeadFoot in the print database (what the templates
// read) and the assessment variables rz::g.gHeaderLines / gFooterLines (the
// lines of this run; element i is header line i+1, column HEADERVi, and footer
// line i+1, column footvi).
#include <QString>
#include <array>

namespace rz {

struct HeadFootLines {
    std::array<QString, 4> header;
    std::array<QString, 4> footer;
    bool operator==(const HeadFootLines &) const = default;
};

inline constexpr const char *kHeadFootTable = "HeadFoot";
// The edits take no more than this; the columns hold 80.
inline constexpr int kHeadFootEditLength = 60;

HeadFootLines HeadFootArrays();
void SetHeadFootArrays(const HeadFootLines &lines);

// Each returns an empty text on success, else what went wrong in words for
// the user; on failure nothing is changed.
// The lines of the table's one row; a Null reads as empty text.
QString ReadHeadFoot(const QString &dbPath, HeadFootLines *lines);
// The same, but a table without a row gives empty lines.
QString ReadHeadFootOrNone(const QString &dbPath, HeadFootLines *lines);
// Rewrites the table's one row in place.
QString WriteHeadFoot(const QString &dbPath, const HeadFootLines &lines);

// For start-up on a new or upgraded main database: gives HeadFoot its one row
// of empty lines when it has none (and the table itself when it is missing).
QString EnsureHeaderFooterRow(const QString &mainDbPath);
// The statement that makes the HeadFoot table, as the step above writes it.
QString HeadFootTableSql();

// For start-up: the main database's lines into the arrays, the arrays into
// the print database's row, and that row back into the arrays.
QString LoadHeaderFooter(const QString &mainDbPath, const QString &printDbPath);

} // namespace rz
