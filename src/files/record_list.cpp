#include "files/record_list.h"

#include "platform/db/db_error.h"
#include "platform/db/general_sort_order.h"
#include "platform/dialogs/dialogs.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

namespace rz::files {

QString RecordEntry::listText() const
{
    return surname + ' ' + initials + ' ' + reference + ' ' + description;
}

QString RecordEntry::nameText() const
{
    return initials + ' ' + surname;
}

QList<RecordEntry> ReadRecordList(db::Database &db)
{
    // The surname index's order, the databases' general sort order: equal
    // surnames in the order they were stored. The table is read in one pass
    // and sorted (walking the index would fetch the wide rows one by one),
    // forward only and value by value: the list may hold tens of thousands
    // of records.
    QSqlQuery q(db.qtConnection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT DCLNO, Surname, PERS2, PERS3, \"DESC\", FNameSelf, IDNumSelf FROM Vadid2020 NOT INDEXED "
                               "ORDER BY Surname COLLATE %1, rowid")
                    .arg(db::kGeneralSortOrder)))
        throw db::FromSqlError(q.lastError(), "Reading the saved assessments");
    QList<RecordEntry> entries;
    while (q.next()) {
        RecordEntry e;
        e.dclno = q.value(0).toDouble();
        // A Null reads as an empty text.
        e.surname = q.value(1).toString();
        e.initials = q.value(2).toString();
        e.reference = q.value(3).toString();
        e.description = q.value(4).toString();
        e.firstNames = q.value(5).toString();
        e.idNumber = q.value(6).toString();
        entries << std::move(e);
    }
    if (q.lastError().isValid()) throw db::FromSqlError(q.lastError(), "Reading the saved assessments");
    return entries;
}

db::Database OpenRecordDatabase(const QString &path)
{
    db::Database database = db::Database::open(path);
    if (!database.tableExists(kMainTable))
        throw db::DbError(db::kErrObjectNotFound, QStringLiteral("The file holds no saved assessments (it has no "
                                                                 "table Vadid2020)."));
    return database;
}

void TellRecordDatabaseFailure(const QString &path, const db::DbError &error)
{
    MsgBox(QStringLiteral("The database \"%1\" cannot be used:\r\n%2").arg(QDir::toNativeSeparators(path), error.text),
           MsgButtons::Ok, MsgIcon::Critical, kDatabaseErrorTitle);
}

} // namespace rz::files
