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

// What a copy holds that the database lacks, counted in assessments. An
// assessment is its number and the person under it (the columns that name
// the person and the description): the copy holds more when the database
// holds one of its assessments under no number, or under its number only for
// another person (numbers are given again after a Restore or a Delete, and
// every practice's database numbers from 1). Figures and rows changed under
// the same number, or a name corrected under the same number and ID number,
// are an edit. An empty file holds none; a file that cannot be read as an
// assessment database, or could not be read or compared, may hold any.
struct CopyComparison {
    qint64 assessmentsOnlyInCopy = 0;
    qint64 numbersGivenToOthers = 0; // of those, under a number the database has for another person
    qint64 assessmentsInCopy = -1;   // -1: not counted
    QString notCompared;
    bool notAnAssessmentDatabase = false;
    bool mayHoldMore() const
    {
        return assessmentsOnlyInCopy > 0 || !notCompared.isEmpty() || notAnAssessmentDatabase;
    }
};
CopyComparison CompareCopyWithDatabase(const QString &copy, const QString &database);

// "The file <file> (last changed ...) holds N assessments that the
// database <database> lacks ..." or why the two could not be compared.
QString CopyHoldsMoreText(const QString &file, const QString &database, const CopyComparison &comparison);

// Asked before a file that may hold assessments the database lacks is
// replaced (the file, and what it holds); true: replace it.
using MayReplaceCopy = std::function<bool(const QString &file, const CopyComparison &comparison)>;

} // namespace rz
