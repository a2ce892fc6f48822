#include "files/record_delete.h"

#include "engine/assessment_variables.h"
#include "engine/schema/itemise_pairs.h"
#include "platform/db/db_error.h"
#include "platform/db/identifiers.h"

namespace rz::files {
namespace {

constexpr double kUnsavedDCLNO = 999999;

std::function<void(const QString &)> &stepProbe()
{
    static std::function<void(const QString &)> probe;
    return probe;
}

void stepDone(const QString &table)
{
    if (stepProbe()) stepProbe()(table);
}

void deleteRows(db::Database &db, const QString &table, double n)
{
    db.execute("DELETE FROM " + db::QuoteName(table) + " WHERE DCLNO = ?", {n});
    stepDone(table);
}

} // namespace

const QStringList &RecordChildTables()
{
    static const QStringList tables{"Vadid2020Cont", "PropRentDetails", "CGTDetails"};
    return tables;
}

const QStringList &ItemisedTables()
{
    static const QStringList tables = [] {
        QStringList t;
        for (const schema::ItemisePair &p : schema::ItemisePairs()) t << QString::fromLatin1(p.stored);
        return t;
    }();
    return tables;
}

void DeleteItemisedRows(db::Database &db, double n)
{
    for (const QString &table : ItemisedTables()) deleteRows(db, table, n);
}

void DeleteSavedAssessment(db::Database &db, double n, const records::RecordIdentity &listed)
{
    auto &v = g;
    const bool ownRecord = v.gDCLNO != 0 && v.gDCLNO == n;
    const bool rekeyTemp = ownRecord && v.gLoadedDCLNO != kUnsavedDCLNO;
    db.inTransaction([&] {
        records::CheckListedRecord(db, n, listed);
        if (db.execute("DELETE FROM Vadid2020 WHERE DCLNO = ?", {n}) == 0)
            throw db::DbError(db::kErrNoCurrentRecord,
                              QStringLiteral("Record %1 is no longer in the database.").arg(records::RecordNumberText(n)));
        stepDone("Vadid2020");
        for (const QString &table : RecordChildTables()) deleteRows(db, table, n);
        DeleteItemisedRows(db, n);
        if (rekeyTemp) {
            // The open assessment's working rows become those of an
            // assessment without a record.
            for (const schema::ItemisePair &p : schema::ItemisePairs())
                db.execute("UPDATE " + db::QuoteName(p.temp) + " SET DCLNO = ? WHERE DCLNO = ?",
                           {kUnsavedDCLNO, v.gLoadedDCLNO});
            stepDone("Temp");
        }
    });
    if (!ownRecord) return;
    v.gDCLNO = 0;
    v.gAssessmentLoaded = 0;
    v.gAssessmentSaved = 0;
    v.gSaveAsNew = 0;
    v.gDataChanged = 1;
    v.gLoadedDCLNO = kUnsavedDCLNO;
}

void SetDeleteStepProbe(std::function<void(const QString &table)> probe)
{
    stepProbe() = std::move(probe);
}

} // namespace rz::files
