#include "shell/copy_comparison.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_bytes.h"
#include "platform/db/identifiers.h"
#include "records/record_identity.h"
#include "shell/database_file_swap.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace rz {

namespace {

QString nameOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A table of the copy attached as "copy" that holds assessment numbers
// (Temp tables and SQLite's own aside), with its columns there and in the
// database (none where the database lacks the table).
struct NumberedTable {
    QString name;
    QStringList inCopy, inDatabase;
};

QList<NumberedTable> numberedTablesOfCopy(db::Database &d)
{
    auto columnsOf = [&d](const QString &table, const QString &schema) {
        QStringList names;
        for (const QSqlRecord &r : d.select("SELECT name FROM pragma_table_info(?, ?)", {table, schema}))
            names << r.value(0).toString();
        return names;
    };
    QList<NumberedTable> tables;
    for (const QSqlRecord &t : d.select("SELECT name FROM copy.sqlite_schema WHERE type = 'table' AND name NOT "
                                        "LIKE 'Temp%' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
        const QString table = t.value(0).toString();
        const QStringList inCopy = columnsOf(table, "copy");
        if (!inCopy.contains("DCLNO", Qt::CaseInsensitive)) continue;
        tables.append({table, inCopy, columnsOf(table, "main")});
    }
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

} // namespace

QString RowsOnlyInCopy(const QString &copy, const QString &database)
{
    try {
        db::Database d = db::Database::openOutside(database);
        d.attach(copy, "copy", db::AttachMode::ReadOnly);
        QStringList lacking;
        for (const NumberedTable &t : numberedTablesOfCopy(d)) {
            QStringList common;
            for (const QString &c : t.inCopy)
                if (t.inDatabase.contains(c, Qt::CaseInsensitive)) common << db::QuoteName(c);
            const QString from = "copy." + db::QuoteName(t.name);
            const qint64 rows =
                t.inDatabase.isEmpty()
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

namespace {

// The tables of `schema` that hold assessment numbers (Temp tables and
// SQLite's own aside), each with its number column as it is spelt there.
QList<QPair<QString, QString>> numberColumns(db::Database &d, const QString &schema)
{
    QList<QPair<QString, QString>> tables;
    for (const QSqlRecord &t : d.select("SELECT name FROM " + schema + ".sqlite_schema WHERE type = 'table' AND name "
                                        "NOT LIKE 'Temp%' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
        const QString table = t.value(0).toString();
        QStringList columns;
        for (const QSqlRecord &r : d.select("SELECT name FROM pragma_table_info(?, ?)", {table, schema}))
            columns << r.value(0).toString();
        if (const QString number = numberColumn(columns); !number.isEmpty()) tables.append({table, number});
    }
    return tables;
}

// Every assessment number that some table of `schema` holds.
QSet<double> numbersIn(db::Database &d, const QString &schema)
{
    QStringList selects;
    for (const auto &[table, number] : numberColumns(d, schema))
        selects << "SELECT " + db::QuoteName(number) + " FROM " + schema + "." + db::QuoteName(table) + " WHERE " +
                       db::QuoteName(number) + " IS NOT NULL";
    QSet<double> numbers;
    if (selects.isEmpty()) return numbers;
    for (const QSqlRecord &r : d.select(selects.join(" UNION ")))
        numbers.insert(r.value(0).toDouble());
    return numbers;
}

bool hasTable(db::Database &d, const QString &schema, const QString &table)
{
    return d.scalar("SELECT count(*) FROM " + schema + ".sqlite_schema WHERE type = 'table' AND name = ? COLLATE "
                    "NOCASE",
                    {table})
               .toInt() > 0;
}

// Who stands under each assessment number in the main table of `schema`:
// the people of its main rows (one, unless the file was changed by hand).
QHash<double, QList<records::RecordIdentity>> peopleIn(db::Database &d, const QString &schema)
{
    QHash<double, QList<records::RecordIdentity>> people;
    if (!hasTable(d, schema, "Vadid2020")) return people;
    QStringList present;
    for (const QSqlRecord &r : d.select("SELECT name FROM pragma_table_info('Vadid2020', ?)", {schema}))
        present << r.value(0).toString();
    const QString number = numberColumn(present);
    if (number.isEmpty()) return people;
    QStringList columns{db::QuoteName(number)};
    for (const QString &c : records::IdentityColumns())
        if (present.contains(c, Qt::CaseInsensitive)) columns << db::QuoteName(c);
    for (const QSqlRecord &row : d.select("SELECT " + columns.join(", ") + " FROM " + schema + ".Vadid2020 WHERE " +
                                          db::QuoteName(number) + " IS NOT NULL ORDER BY rowid")) {
        QList<records::RecordIdentity> &under = people[row.value(0).toDouble()];
        const records::RecordIdentity person = records::IdentityOfRow(row);
        if (!under.contains(person)) under << person;
    }
    return people;
}

QString plain(const QString &text)
{
    return text.simplified().toCaseFolded();
}

// True when the database's main row under a number is the copy's, as an
// edit may have left it: every column that names the person the same
// (spaces and case aside), or the same ID number and description with the
// name or reference corrected. Figures and rows are not compared: a change
// of them under the same number is an edit.
bool sameAssessment(const records::RecordIdentity &inCopy, const records::RecordIdentity &inDatabase)
{
    const QString id = plain(inCopy.idNumber).remove(' ');
    if (!id.isEmpty() && id == plain(inDatabase.idNumber).remove(' ') &&
        plain(inCopy.description) == plain(inDatabase.description))
        return true;
    return plain(inCopy.surname) == plain(inDatabase.surname) && plain(inCopy.initials) == plain(inDatabase.initials) &&
           plain(inCopy.reference) == plain(inDatabase.reference) &&
           plain(inCopy.description) == plain(inDatabase.description) &&
           plain(inCopy.firstNames) == plain(inDatabase.firstNames) &&
           plain(inCopy.idNumber).remove(' ') == plain(inDatabase.idNumber).remove(' ');
}

// A file with the database header that holds no table at all holds nothing;
// one whose tables are not this program's cannot be told.
bool holdsNoTable(db::Database &d)
{
    return d.scalar("SELECT count(*) FROM copy.sqlite_schema WHERE type = 'table'").toInt() == 0;
}

} // namespace

CopyComparison CompareCopyWithDatabase(const QString &copy, const QString &database)
{
    CopyComparison out;
    if (const QString unread = FileCannotBeRead(copy); !unread.isEmpty()) {
        out.notCompared = unread.mid(nameOf(copy).size() + 1);
        return out;
    }
    // An empty file holds nothing. Any other file that is no SQLite file
    // (another program's database, a letter) cannot be read as an
    // assessment database, so what it holds cannot be told.
    if (!db::HasSqliteHeader(copy)) {
        if (const QFileInfo file(copy); file.isFile() && file.size() == 0) out.assessmentsInCopy = 0;
        else out.notAnAssessmentDatabase = true;
        return out;
    }
    try {
        db::Database d = db::Database::openOutside(database);
        d.attach(copy, "copy", db::AttachMode::ReadOnly);
        const QHash<double, QList<records::RecordIdentity>> inCopy = peopleIn(d, "copy");
        const QSet<double> copyNumbers = numbersIn(d, "copy");
        if (inCopy.isEmpty() && copyNumbers.isEmpty() && !hasTable(d, "copy", "Vadid2020")) {
            if (holdsNoTable(d)) out.assessmentsInCopy = 0;
            else out.notAnAssessmentDatabase = true;
            return out;
        }
        const QHash<double, QList<records::RecordIdentity>> inDatabase = peopleIn(d, "main");
        const QSet<double> databaseNumbers = numbersIn(d, "main");
        // An assessment is its number and who is under it: one the database
        // holds under no number, or under its number for another person
        // only (a number given again after a Restore or a Delete), is
        // lacking. Rows of a number the copy holds no main row for count as
        // one assessment when the database holds nothing under the number.
        for (const double number : copyNumbers) {
            const QList<records::RecordIdentity> people = inCopy.value(number);
            if (people.isEmpty()) {
                if (!databaseNumbers.contains(number)) ++out.assessmentsOnlyInCopy;
                continue;
            }
            const QList<records::RecordIdentity> standing = inDatabase.value(number);
            for (const records::RecordIdentity &person : people) {
                const bool kept = std::any_of(standing.cbegin(), standing.cend(), [&](const records::RecordIdentity &p) {
                    return sameAssessment(person, p);
                });
                if (kept) continue;
                ++out.assessmentsOnlyInCopy;
                if (!standing.isEmpty()) ++out.numbersGivenToOthers;
            }
        }
        if (hasTable(d, "copy", "Vadid2020"))
            out.assessmentsInCopy = d.scalar("SELECT count(*) FROM copy.Vadid2020").toLongLong();
    } catch (const db::DbError &e) {
        out = CopyComparison{};
        out.notCompared = e.text;
    }
    return out;
}

QString CopyHoldsMoreText(const QString &file, const QString &database, const CopyComparison &comparison)
{
    auto assessments = [](qint64 n) {
        return n == 1 ? QString("1 assessment") : QString("%1 assessments").arg(n);
    };
    if (!comparison.notCompared.isEmpty())
        return "The file " + CopyWithDate(file) + " could not be compared with the database " + nameOf(database) +
               " (" + comparison.notCompared + "), so it may hold assessments the database lacks.";
    if (comparison.notAnAssessmentDatabase)
        return "The file " + CopyWithDate(file) + " could not be read as an assessment database, so what it holds "
               "cannot be told: it may hold assessments the database " + nameOf(database) + " lacks, or another "
               "program's data.";
    QString text = "The file " + CopyWithDate(file) + " holds " + assessments(comparison.assessmentsOnlyInCopy) +
                   " that the database " + nameOf(database) + " lacks";
    if (comparison.assessmentsInCopy >= 0) text += " (" + assessments(comparison.assessmentsInCopy) + " in all)";
    text += ".";
    // Why a copy of the same length may still hold more.
    const qint64 others = comparison.numbersGivenToOthers;
    if (others > 0)
        text += others == comparison.assessmentsOnlyInCopy
                    ? (others == 1 ? QString(" The database now holds another person under its number.")
                                   : QString(" The database now holds other people under their numbers."))
                    : (others == 1 ? QString(" The database now holds another person under the number of one of them.")
                                   : QString(" The database now holds other people under the numbers of %1 of them.")
                                         .arg(others));
    return text;
}

} // namespace rz
