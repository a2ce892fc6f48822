#pragma once
// The comparison of a copy of the main database (a backup beside it, a file
// on the medium) with the database, made before a command replaces the
// copy: what the copy holds that the database lacks.
#include <QString>

#include <functional>

namespace rz {

// Empty when every row of the assessments' tables of `copy` (those with a
// DCLNO column, the Temp tables aside) stands in `database` as it stands in
// the copy; else which tables hold rows the database lacks, or why the copy
// could not be compared with it.
QString RowsOnlyInCopy(const QString &copy, const QString &database);

// What a copy holds that the database lacks, counted in assessments: an
// assessment number that a table of the copy holds and the same table of
// the database does not (the Temp tables aside). A file that is no SQLite
// file at all holds none; one that could not be read or compared may hold
// any, and says why.
struct CopyComparison {
    qint64 assessmentsOnlyInCopy = 0;
    qint64 assessmentsInCopy = -1; // -1: not counted
    QString notCompared;
    bool mayHoldMore() const { return assessmentsOnlyInCopy > 0 || !notCompared.isEmpty(); }
};
CopyComparison CompareCopyWithDatabase(const QString &copy, const QString &database);

// "The file <file> (last changed ...) holds N assessments that the
// database <database> lacks ..." or why the two could not be compared.
QString CopyHoldsMoreText(const QString &file, const QString &database, const CopyComparison &comparison);

// Asked before a file that may hold assessments the database lacks is
// replaced (the file, and what it holds); true: replace it.
using MayReplaceCopy = std::function<bool(const QString &file, const CopyComparison &comparison)>;

} // namespace rz
