#include "shell/copy_comparison.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_bytes.h"
#include "platform/db/identifiers.h"
#include "records/same_person.h"
#include "shell/database_file_swap.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>

namespace rz {

namespace {

// How many of a question's assessments it names.
constexpr int kAssessmentsNamed = 5;

QString nameOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QStringList columnsOf(db::Database &d, const QString &table, const QString &schema)
{
    QStringList names;
    for (const QSqlRecord &r : d.select("SELECT name FROM pragma_table_info(?, ?)", {table, schema}))
        names << r.value(0).toString();
    return names;
}

// The tables of `schema`, SQLite's own aside.
QStringList tablesOf(db::Database &d, const QString &schema)
{
    QStringList tables;
    for (const QSqlRecord &t : d.select("SELECT name FROM " + schema + ".sqlite_schema WHERE type = 'table' AND name "
                                        "NOT LIKE 'sqlite\\_%' ESCAPE '\\'"))
        tables << t.value(0).toString();
    return tables;
}

// The assessment-number column among `columns`, as it is spelt there;
// empty when there is none.
QString numberColumn(const QStringList &columns)
{
    for (const QString &c : columns)
        if (c.compare("DCLNO", Qt::CaseInsensitive) == 0) return c;
    return {};
}

// A table of `schema` that holds assessment numbers (Temp tables aside),
// with its columns there and its number column as it is spelt there.
struct NumberedTable {
    QString name, number;
    QStringList columns;
};

QList<NumberedTable> numberedTables(db::Database &d, const QString &schema)
{
    QList<NumberedTable> tables;
    for (const QString &table : tablesOf(d, schema)) {
        if (table.startsWith("Temp", Qt::CaseInsensitive)) continue;
        const QStringList columns = columnsOf(d, table, schema);
        if (const QString number = numberColumn(columns); !number.isEmpty()) tables.append({table, number, columns});
    }
    return tables;
}

// Every assessment number that some table of `schema` holds.
QSet<double> numbersIn(db::Database &d, const QString &schema)
{
    QStringList selects;
    for (const NumberedTable &t : numberedTables(d, schema))
        selects << "SELECT " + db::QuoteName(t.number) + " FROM " + schema + "." + db::QuoteName(t.name) + " WHERE " +
                       db::QuoteName(t.number) + " IS NOT NULL";
    QSet<double> numbers;
    if (selects.isEmpty()) return numbers;
    for (const QSqlRecord &r : d.select(selects.join(" UNION ")))
        numbers.insert(r.value(0).toDouble());
    return numbers;
}

bool hasTable(db::Database &d, const QString &schema, const QString &table)
{
    return tablesOf(d, schema).contains(table, Qt::CaseInsensitive);
}

// Who stands under each assessment number in the main table of `schema`:
// the people of its main rows (one, unless the file was changed by hand).
QHash<double, QList<records::RecordIdentity>> peopleIn(db::Database &d, const QString &schema)
{
    QHash<double, QList<records::RecordIdentity>> people;
    if (!hasTable(d, schema, "Vadid2020")) return people;
    const QStringList present = columnsOf(d, "Vadid2020", schema);
    const QString number = numberColumn(present);
    if (number.isEmpty()) return people;
    QStringList columns{db::QuoteName(number)};
    for (const QString &c : records::IdentityColumns())
        if (present.contains(c, Qt::CaseInsensitive)) columns << db::QuoteName(c) + " AS " + db::QuoteName(c);
    for (const QSqlRecord &row : d.select("SELECT " + columns.join(", ") + " FROM " + schema + ".Vadid2020 WHERE " +
                                          db::QuoteName(number) + " IS NOT NULL ORDER BY rowid")) {
        QList<records::RecordIdentity> &under = people[row.value(0).toDouble()];
        const records::RecordIdentity person = records::IdentityOfRow(row);
        if (!under.contains(person)) under << person;
    }
    return people;
}

// The tables of the copy that this year's database does not have, with
// rows in them ("Vadid2019 (3 rows)"): such a file is no assessment
// database of this year, whatever numbers it holds.
QStringList tablesTheDatabaseLacks(db::Database &d)
{
    const QStringList ours = tablesOf(d, "main");
    QStringList foreign;
    for (const QString &table : tablesOf(d, "copy")) {
        if (ours.contains(table, Qt::CaseInsensitive)) continue;
        const qint64 rows = d.scalar("SELECT count(*) FROM copy." + db::QuoteName(table)).toLongLong();
        if (rows > 0) foreign << QString("%1 (%2 %3)").arg(table).arg(rows).arg(rows == 1 ? "row" : "rows");
    }
    return foreign;
}

// What the copy's assessment under `number` is to the database's people
// under it: none when one of them is the same person with the same
// description (an edit may have filled in or corrected details).
std::optional<LackedAssessment> lackedUnder(double number, const records::RecordIdentity &person,
                                            const QList<records::RecordIdentity> &standing)
{
    LackedAssessment lacked{number, person, std::nullopt, LackedAssessment::Standing::Nothing, {}};
    for (const records::RecordIdentity &p : standing) {
        const records::PersonMatch match = records::MatchPerson(person, p);
        if (match.samePerson && match.sameDescription) return std::nullopt;
        // The same person is named before another.
        if (match.samePerson) {
            lacked.inDatabase = p;
            lacked.standing = LackedAssessment::Standing::AnotherDescription;
            lacked.differing.clear();
        } else if (lacked.standing == LackedAssessment::Standing::Nothing) {
            lacked.inDatabase = p;
            lacked.standing = LackedAssessment::Standing::AnotherPerson;
            lacked.differing = match.differing;
        }
    }
    return lacked;
}

void countLacked(CopyComparison &out, const LackedAssessment &lacked)
{
    ++out.assessmentsOnlyInCopy;
    if (lacked.standing == LackedAssessment::Standing::AnotherPerson) ++out.numbersGivenToOthers;
    if (lacked.standing == LackedAssessment::Standing::AnotherDescription) ++out.otherDescriptions;
    out.lacked.append(lacked);
}

// A file with the database header that holds no table at all holds nothing;
// one whose tables are not this program's cannot be told.
bool holdsNoTable(db::Database &d)
{
    return tablesOf(d, "copy").isEmpty();
}

QString assessmentsText(qint64 n)
{
    return n == 1 ? QString("1 assessment") : QString("%1 assessments").arg(n);
}

QString descriptionText(const records::RecordIdentity &person)
{
    const QString description = person.description.trimmed();
    return description.isEmpty() ? QString("none") : "\"" + description + "\"";
}

// "the surname, the first names and the ID number"
QString detailsText(const QStringList &details)
{
    QStringList named;
    for (const QString &detail : details) named << "the " + detail;
    const QString last = named.isEmpty() ? QString() : named.takeLast();
    return named.isEmpty() ? last : named.join(", ") + " and " + last;
}

// One lacked assessment in words: its number and person, and what the
// database holds under that number instead.
QString lackedText(const LackedAssessment &lacked)
{
    QString text = "No. " + records::RecordNumberText(lacked.number) + ", " +
                   (lacked.inCopy ? lacked.inCopy->shownText() : QString("rows without personal details")) + ": ";
    switch (lacked.standing) {
    case LackedAssessment::Standing::Nothing:
        return text + "the database holds nothing under that number.";
    case LackedAssessment::Standing::AnotherPerson:
        return text + "the database holds " + lacked.inDatabase->shownText() + " under that number (" +
               detailsText(lacked.differing) + (lacked.differing.size() == 1 ? " differs" : " differ") + ").";
    case LackedAssessment::Standing::AnotherDescription:
        return text + "the database holds the same person under that number with another description (" +
               descriptionText(*lacked.inDatabase) + " in the database, " + descriptionText(*lacked.inCopy) +
               " in the file).";
    }
    return text;
}

// Why a copy of the same length may still hold more: of `all` lacked
// assessments, `some` have their numbers taken in the database by `one`
// (said of a single assessment) or `many`.
QString standingText(qint64 some, qint64 all, const QString &one, const QString &many)
{
    if (some <= 0) return {};
    if (some == all)
        return some == 1 ? " The database now holds " + one + " under its number."
                         : " The database now holds " + many + " under their numbers.";
    return some == 1 ? " The database now holds " + one + " under the number of one of them."
                     : QString(" The database now holds %1 under the numbers of %2 of them.").arg(many).arg(some);
}

} // namespace

QString RowsOnlyInCopy(const QString &copy, const QString &database)
{
    try {
        db::Database d = db::Database::openOutside(database);
        d.attach(copy, "copy", db::AttachMode::ReadOnly);
        QStringList lacking;
        for (const NumberedTable &t : numberedTables(d, "copy")) {
            const QStringList inDatabase = columnsOf(d, t.name, "main");
            QStringList common;
            for (const QString &c : t.columns)
                if (inDatabase.contains(c, Qt::CaseInsensitive)) common << db::QuoteName(c);
            const QString from = "copy." + db::QuoteName(t.name);
            const qint64 rows =
                inDatabase.isEmpty()
                    ? d.scalar("SELECT count(*) FROM " + from).toLongLong()
                    : d.scalar("SELECT count(*) FROM (SELECT " + common.join(", ") + " FROM " + from + " EXCEPT SELECT " +
                               common.join(", ") + " FROM main." + db::QuoteName(t.name) + ")")
                          .toLongLong();
            if (rows > 0) lacking << QString("%1 (%2)").arg(t.name).arg(rows);
        }
        if (lacking.isEmpty()) return {};
        return "it holds rows of " + lacking.join(", ") + " that the database lacks";
    } catch (const db::DbError &e) {
        return "it could not be compared with the database (" + e.text + ")";
    }
}

CopyComparison CompareCopyWithDatabase(const QString &copy, const QString &database)
{
    CopyComparison out;
    if (const QString unread = FileCannotBeRead(copy); !unread.isEmpty()) {
        out.notCompared = unread.mid(nameOf(copy).size() + 1);
        return out;
    }
    // An empty file holds nothing. Any other file that is no SQLite file
    // (another program's database, a letter) cannot be read as an
    // assessment database, so what it holds cannot be told. One that does
    // not seem to start as a database is read whole: a read the disk
    // refused is told as such, never as a file of another kind.
    if (!db::HasSqliteHeader(copy)) {
        QString why;
        switch (db::ReadFileWhole(copy, &why)) {
        case db::FileBytes::Unread:
            out.notCompared = "could not be read: " + why;
            return out;
        case db::FileBytes::NotADatabase:
            if (QFileInfo(copy).size() == 0) out.assessmentsInCopy = 0;
            else out.notAnAssessmentDatabase = true;
            return out;
        case db::FileBytes::CutShort:
        case db::FileBytes::Whole:
            break;
        }
    }
    try {
        db::Database d = db::Database::openOutside(database);
        d.attach(copy, "copy", db::AttachMode::ReadOnly);
        // Last year's database has the same shape under other table names:
        // its numbers are not this year's.
        out.tablesNotThisYears = tablesTheDatabaseLacks(d);
        if (!out.tablesNotThisYears.isEmpty()) return out;
        if (!hasTable(d, "copy", "Vadid2020")) {
            if (holdsNoTable(d)) out.assessmentsInCopy = 0;
            else out.notAnAssessmentDatabase = true;
            return out;
        }
        const QHash<double, QList<records::RecordIdentity>> inCopy = peopleIn(d, "copy");
        const QHash<double, QList<records::RecordIdentity>> inDatabase = peopleIn(d, "main");
        const QSet<double> databaseNumbers = numbersIn(d, "main");
        QList<double> copyNumbers = numbersIn(d, "copy").values();
        std::sort(copyNumbers.begin(), copyNumbers.end());
        // An assessment is its number and who is under it: one the database
        // holds under no number, or under its number for another person
        // only (a number given again after a Restore or a Delete), is
        // lacking. Rows of a number the copy holds no main row for count as
        // one assessment when the database holds nothing under the number.
        for (const double number : copyNumbers) {
            const QList<records::RecordIdentity> people = inCopy.value(number);
            if (people.isEmpty()) {
                if (!databaseNumbers.contains(number))
                    countLacked(out, LackedAssessment{number, std::nullopt, std::nullopt, {}, {}});
                continue;
            }
            for (const records::RecordIdentity &person : people)
                if (const std::optional<LackedAssessment> lacked = lackedUnder(number, person, inDatabase.value(number)))
                    countLacked(out, *lacked);
        }
        out.assessmentsInCopy = d.scalar("SELECT count(*) FROM copy.Vadid2020").toLongLong();
    } catch (const db::DbError &e) {
        out = CopyComparison{};
        out.notCompared = e.text;
    }
    return out;
}

QString CopyHoldsMoreText(const QString &file, const QString &database, const CopyComparison &comparison)
{
    if (!comparison.notCompared.isEmpty())
        return "The file " + CopyWithDate(file) + " could not be compared with the database " + nameOf(database) +
               " (" + comparison.notCompared + "), so it may hold assessments the database lacks.";
    if (!comparison.tablesNotThisYears.isEmpty())
        return "The file " + CopyWithDate(file) + " holds rows in tables that this year's database does not have: " +
               comparison.tablesNotThisYears.join(", ") + ". It is not an assessment database of this year (it may be "
               "last year's, or another program's), so what it holds cannot be compared with the database " +
               nameOf(database) + " and may be kept nowhere else.";
    if (comparison.notAnAssessmentDatabase)
        return "The file " + CopyWithDate(file) + " could not be read as an assessment database, so what it holds "
               "cannot be told: it may hold assessments the database " + nameOf(database) + " lacks, or another "
               "program's data.";
    const qint64 lacking = comparison.assessmentsOnlyInCopy;
    QString text = "The file " + CopyWithDate(file) + " holds " + assessmentsText(lacking) + " that the database " +
                   nameOf(database) + " lacks";
    if (comparison.assessmentsInCopy >= 0) text += " (" + assessmentsText(comparison.assessmentsInCopy) + " in all)";
    text += ".";
    text += standingText(comparison.numbersGivenToOthers, lacking, "another person", "other people");
    text += standingText(comparison.otherDescriptions, lacking, "the same person with another description",
                         "the same people with other descriptions");
    const qsizetype named = std::min<qsizetype>(comparison.lacked.size(), kAssessmentsNamed);
    for (qsizetype i = 0; i < named; ++i) text += "\n" + lackedText(comparison.lacked[i]);
    if (comparison.lacked.size() > named) text += QString("\n... and %1 more.").arg(comparison.lacked.size() - named);
    return text;
}

} // namespace rz
