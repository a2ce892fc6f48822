#include "records/record_identity.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"

namespace rz::records {
namespace {

struct LoadedRecord {
    double record = 0;
    RecordIdentity identity;
};

std::optional<LoadedRecord> &loaded()
{
    static std::optional<LoadedRecord> remembered;
    return remembered;
}

QString columnText(const QSqlRecord &row, const char *column)
{
    const int at = row.indexOf(QLatin1String(column));
    return at < 0 ? QString() : row.value(at).toString();
}

} // namespace

QString RecordNumberText(double record)
{
    return QString::number(record, 'g', 15);
}

QString RecordIdentity::shownText() const
{
    QString name = (surname.trimmed() + ' ' + initials.trimmed()).trimmed();
    if (name.isEmpty()) name = QStringLiteral("a record without a name");
    if (!firstNames.trimmed().isEmpty()) name += " (" + firstNames.trimmed() + ')';
    if (!reference.trimmed().isEmpty()) name += ", reference " + reference.trimmed();
    if (!idNumber.trimmed().isEmpty()) name += ", ID number " + idNumber.trimmed();
    if (!description.trimmed().isEmpty()) name += ", \"" + description.trimmed() + '"';
    return name;
}

const QStringList &IdentityColumns()
{
    static const QStringList columns{"Surname", "PERS2", "PERS3", "DESC", "FNameSelf", "IDNumSelf"};
    return columns;
}

RecordIdentity IdentityOfRow(const QSqlRecord &row)
{
    return RecordIdentity{columnText(row, "Surname"),   columnText(row, "PERS2"),     columnText(row, "PERS3"),
                          columnText(row, "DESC"),      columnText(row, "FNameSelf"), columnText(row, "IDNumSelf")};
}

std::optional<RecordIdentity> StoredIdentity(db::Database &db, double record)
{
    const QList<QSqlRecord> rows = db.select("SELECT * FROM Vadid2020 WHERE DCLNO = ? ORDER BY rowid LIMIT 1", {record});
    if (rows.isEmpty()) return std::nullopt;
    return IdentityOfRow(rows.first());
}

void RememberLoadedRecord(double record, const RecordIdentity &identity)
{
    loaded() = LoadedRecord{record, identity};
}

void ForgetLoadedRecord()
{
    loaded().reset();
}

void CheckLoadedRecord(db::Database &db, double record)
{
    const std::optional<RecordIdentity> stored = StoredIdentity(db, record);
    if (!stored) return;
    if (!loaded() || loaded()->record != record)
        throw db::DbError(db::kErrWriteConflict,
                          QStringLiteral("Record %1 of the database cannot be confirmed as the one this assessment "
                                         "was loaded from, so nothing was written over it.")
                              .arg(RecordNumberText(record)));
    if (*stored == loaded()->identity) return;
    throw db::DbError(db::kErrWriteConflict,
                      QStringLiteral("Record %1 of the database is no longer the assessment that was loaded: it was "
                                     "%2, and the database now holds %3 under that number. The database has been "
                                     "replaced or changed outside this program, so nothing was written over that "
                                     "record. To save this assessment, put back the database it was loaded from.")
                          .arg(RecordNumberText(record), loaded()->identity.shownText(), stored->shownText()));
}

void CheckListedRecord(db::Database &db, double record, const RecordIdentity &listed)
{
    const std::optional<RecordIdentity> stored = StoredIdentity(db, record);
    if (!stored || *stored == listed) return;
    throw db::DbError(db::kErrWriteConflict,
                      QStringLiteral("Record %1 is no longer the assessment listed (%2): the database now holds %3 "
                                     "under that number. It has been replaced or changed outside this program since "
                                     "the list was read, so nothing was deleted.")
                          .arg(RecordNumberText(record), listed.shownText(), stored->shownText()));
}

} // namespace rz::records
