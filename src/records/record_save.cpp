#include "records/record_save.h"

#include "engine/assessment_variables.h"
#include "engine/itemised_row_store.h"
#include "platform/common/number_rules.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"
#include "records/record_identity.h"
#include "records/record_rows.h"

namespace rz::records {
namespace {

constexpr double kUnsavedDCLNO = 999999;

std::function<void(const char *)> &stepProbe()
{
    static std::function<void(const char *)> probe;
    return probe;
}

void stepDone(const char *step)
{
    if (stepProbe()) stepProbe()(step);
}

bool surnameGiven()
{
    if (!g.gSurname.trimmed().isEmpty()) return true;
    MsgBox(kNoSurnameText, MsgButtons::Ok, MsgIcon::None, kNoSurnameTitle);
    return false;
}

// One above the highest record number present, refused (before anything is
// written) when that would pass the 16-bit limit.
std::int16_t nextRecordNumber(db::Database &db)
{
    const QVariant highest = db.scalar("SELECT DCLNO FROM Vadid2020 ORDER BY DCLNO DESC LIMIT 1");
    const double last = highest.isNull() ? 0 : RoundEven(highest.toDouble(), 0);
    if (last >= kHighestRecordNumber)
        throw db::DbError(db::kErrNumericOverflow,
                          QStringLiteral("The database already holds record number %1, the highest number a "
                                         "record can have, so no new record can be added to it.")
                              .arg(last));
    return static_cast<std::int16_t>(last + 1);
}

void deleteItemRows(db::Database &db, double record)
{
    for (const char *table : {"PropRentDetails", "CGTDetails", "Vadid2020Cont"})
        db.execute(QStringLiteral("DELETE FROM %1 WHERE DCLNO = ?").arg(QLatin1String(table)), {record});
}

// The rows that follow the main row, in the record's order.
void writeItemsAndContinuation(db::Database &db, double record)
{
    WriteLBTRows(db, record, g);
    stepDone("entries");
    WriteAssetRows(db, record, g);
    stepDone("assets");
    WriteContinuationRow(db, record, g);
    stepDone("continuation row");
}

} // namespace

void SetSaveStepProbe(std::function<void(const char *step)> probe)
{
    stepProbe() = std::move(probe);
}

bool SAVESUB(const std::function<void()> &newUnload)
{
    if (!surnameGiven()) return false;
    auto &v = g;

    db::Database db = db::Database::open(v.gMainDbPath);
    std::int16_t number = 0;
    std::optional<RecordIdentity> written;
    const bool saveAs = v.gSaveAsNew == 1;
    const bool hadRecord = v.gAssessmentLoaded == 1 || v.gAssessmentSaved == 1;
    db.inTransaction([&] {
        // Save As takes the working rows filed under the old number: they
        // must be this assessment's, not those of whoever now holds it.
        if (saveAs && hadRecord) CheckLoadedRecord(db, v.gDCLNO);
        number = nextRecordNumber(db);
        // Rows left under this number by a deleted record would join it.
        deleteItemRows(db, number);
        WriteMainRow(db, WriteMode::Insert, number, v);
        stepDone("main row");
        writeItemsAndContinuation(db, number);
        if (saveAs) {
            // The record the assessment came from keeps its itemised rows.
            Calculations::DeleteStoredItemise(db, number);
            Calculations::SaveTempItemiseAsNew(db, hadRecord ? v.gDCLNO : kUnsavedDCLNO, number);
        } else {
            // Only the new number's stored rows may go.
            Calculations::SaveTempItemise(db, number, number);
        }
        stepDone("itemised rows");
        written = StoredIdentity(db, number);
    });
    db.close();

    RememberLoadedRecord(number, written.value_or(RecordIdentity{}));
    v.gNewDCLNO = number;
    v.gLoadedDCLNO = number;
    v.gDataChanged = 0;
    v.gImportedUnsaved = 0;
    v.gAssessmentLoaded = 1;
    v.gAssessmentSaved = 1;
    if (v.gNewAfterSave == 1 && newUnload) newUnload();
    v.gSaveDone = 1;
    v.gDCLNO = v.gNewDCLNO;
    return true;
}

bool UpdateSavedAssessment(const std::function<void()> &newUnload)
{
    if (!surnameGiven()) return false;
    auto &v = g;

    db::Database db = db::Database::open(v.gMainDbPath);
    double record = v.gDCLNO;
    double tempKey = v.gLoadedDCLNO;
    std::optional<RecordIdentity> written;
    db.inTransaction([&] {
        const bool emptyTable = db.scalar("SELECT Count(*) FROM Vadid2020").toLongLong() == 0;
        if (emptyTable) {
            // Every record was deleted meanwhile: the assessment becomes
            // record 1, and its Temp rows follow it.
            record = 1;
            if (tempKey != record) Calculations::SaveTempItemiseAsNew(db, tempKey, record);
            tempKey = record;
        }
        // Only the record that was loaded is written over: a database
        // replaced or changed outside the program may hold someone else
        // under this number.
        CheckLoadedRecord(db, record);
        // A main row deleted meanwhile is written again as an insert would.
        const bool hasRow = !db.scalar("SELECT rowid FROM Vadid2020 WHERE DCLNO = ? LIMIT 1", {record}).isNull();
        WriteMainRow(db, hasRow ? WriteMode::Update : WriteMode::Insert, record, v);
        stepDone("main row");
        deleteItemRows(db, record);
        writeItemsAndContinuation(db, record);
        Calculations::SaveTempItemise(db, record, tempKey);
        stepDone("itemised rows");
        written = StoredIdentity(db, record);
    });
    db.close();

    RememberLoadedRecord(record, written.value_or(RecordIdentity{}));

    v.gDCLNO = record;
    v.gLoadedDCLNO = tempKey;
    v.gDataChanged = 0;
    v.gImportedUnsaved = 0;
    if (v.gNewAfterSave == 1 && newUnload) newUnload();
    v.gSaveDone = 1;
    return true;
}

} // namespace rz::records
