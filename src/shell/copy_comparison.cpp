#include "shell/copy_comparison.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_bytes.h"
#include "platform/db/identifiers.h"
#include "shell/database_file_swap.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>
#include <QStringList>

namespace rz {

namespace {

QString nameOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

namespace {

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

CopyComparison CompareCopyWithDatabase(const QString &copy, const QString &database)
{
    CopyComparison out;
    if (const QString unread = FileCannotBeRead(copy); !unread.isEmpty()) {
        out.notCompared = unread.mid(nameOf(copy).size() + 1);
        return out;
    }
    // Not an SQLite file at all (a letter, an empty file): no assessment
    // can be in it.
    if (!db::HasSqliteHeader(copy)) {
        out.assessmentsInCopy = 0;
        return out;
    }
    try {
        db::Database d = db::Database::openOutside(database);
        d.attach(copy, "copy", db::AttachMode::ReadOnly);
        QStringList only;
        for (const NumberedTable &t : numberedTablesOfCopy(d)) {
            const QString inCopy = numberColumn(t.inCopy);
            const QString inDatabase = numberColumn(t.inDatabase);
            QString select = "SELECT " + db::QuoteName(inCopy) + " AS n FROM copy." + db::QuoteName(t.name) +
                             " WHERE " + db::QuoteName(inCopy) + " IS NOT NULL";
            if (!inDatabase.isEmpty())
                select += " AND " + db::QuoteName(inCopy) + " NOT IN (SELECT " + db::QuoteName(inDatabase) +
                          " FROM main." + db::QuoteName(t.name) + " WHERE " + db::QuoteName(inDatabase) +
                          " IS NOT NULL)";
            only << select;
        }
        if (!only.isEmpty())
            out.assessmentsOnlyInCopy = d.scalar("SELECT count(*) FROM (" + only.join(" UNION ") + ")").toLongLong();
        if (d.scalar("SELECT count(*) FROM copy.sqlite_schema WHERE type = 'table' AND name = 'Vadid2020'").toInt() > 0)
            out.assessmentsInCopy = d.scalar("SELECT count(*) FROM copy.Vadid2020").toLongLong();
    } catch (const db::DbError &e) {
        out.assessmentsOnlyInCopy = 0;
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
    QString text = "The file " + CopyWithDate(file) + " holds " + assessments(comparison.assessmentsOnlyInCopy) +
                   " that the database " + nameOf(database) + " lacks";
    if (comparison.assessmentsInCopy >= 0) text += " (" + assessments(comparison.assessmentsInCopy) + " in all)";
    return text + ".";
}

} // namespace rz
