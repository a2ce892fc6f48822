#pragma once
// The comparison of a copy of the main database (a backup beside it, a file
// on the medium) with the database, made before a command replaces the
// copy: what the copy holds that the database lacks.
#include "records/record_identity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace rz {

// Empty when every row of the assessments' tables of `copy` (those with a
// DCLNO column, the Temp tables aside) stands in `database` as it stands in
// the copy; else which tables hold rows the database lacks, or why the copy
// could not be compared with it.
QString RowsOnlyInCopy(const QString &copy, const QString &database);

// An assessment of the copy that the database lacks, and what the database
// holds under its number instead.
struct LackedAssessment {
    enum class Standing {
        Nothing,            // the database holds nothing under the number
        AnotherPerson,      // a person some detail tells apart
        AnotherDescription, // the same person, another description
    };
    double number = 0;
    std::optional<records::RecordIdentity> inCopy; // none: rows without a main row
    std::optional<records::RecordIdentity> inDatabase;
    Standing standing = Standing::Nothing;
    QStringList differing; // the details that tell the two apart (AnotherPerson)
};

// What a copy holds that the database lacks, counted in assessments. An
// assessment is its number and the person under it (the columns that name
// the person) with its description: the copy holds more when the database
// holds one of its assessments under no number, under its number only for
// another person (numbers are given again after a Restore or a Delete, and
// every practice's database numbers from 1), or for the same person with
// another description. Figures and rows changed under the same number,
// details filled in or corrected under the same person, are an edit (see
// records::MatchPerson). An empty file holds none; a file that cannot be
// read as an assessment database, holds rows in tables this year's database
// does not have (last year's database), or could not be read or compared,
// may hold any.
struct CopyComparison {
    qint64 assessmentsOnlyInCopy = 0;
    qint64 numbersGivenToOthers = 0; // of those, under a number the database has for another person
    qint64 otherDescriptions = 0;    // of those, the same person under the number with another description
    qint64 assessmentsInCopy = -1;   // -1: not counted
    QList<LackedAssessment> lacked;  // every assessment counted, by number
    QString notCompared;
    bool notAnAssessmentDatabase = false;
    QStringList tablesNotThisYears; // "Vadid2019 (3 rows)": rows in tables the database does not have
    bool mayHoldMore() const
    {
        return assessmentsOnlyInCopy > 0 || !notCompared.isEmpty() || notAnAssessmentDatabase ||
               !tablesNotThisYears.isEmpty();
    }
};
CopyComparison CompareCopyWithDatabase(const QString &copy, const QString &database);

// "The file <file> (last changed ...) holds N assessments that the
// database <database> lacks ..." with up to five of them named, or why the
// two could not be compared.
QString CopyHoldsMoreText(const QString &file, const QString &database, const CopyComparison &comparison);

// Asked before a file that may hold assessments the database lacks is
// replaced (the file, and what it holds); true: replace it.
using MayReplaceCopy = std::function<bool(const QString &file, const CopyComparison &comparison)>;

} // namespace rz
