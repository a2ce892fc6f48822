#include "records/record_load.h"

#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "engine/itemised_row_store.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"
#include "records/record_columns.h"
#include "records/record_hooks.h"
#include "records/record_identity.h"
#include "records/record_rows.h"

#include <QSqlRecord>

#include <optional>

namespace rz::records {
namespace {

// Everything a load reads of one record before memory is touched.
struct StagedRecord {
    QSqlRecord main;
    QList<QSqlRecord> entries;
    QList<QSqlRecord> assets;
    std::optional<QSqlRecord> continuation;
};

void tellFailure(const QString &text)
{
    MsgBox(text + "\r\nThe assessment in memory has not been changed.", MsgButtons::Ok, MsgIcon::Exclamation,
           kLoadFailedTitle);
}

void run(const std::function<void()> &hook)
{
    if (hook) hook();
}

} // namespace

bool LoadSavedAssessment(double dclno)
{
    auto &v = g;
    const RecordHooks &hooks = InstalledRecordHooks();
    StagedRecord staged;
    bool found = false;
    try {
        db::Database db = db::Database::open(v.gMainDbPath);
        // One read transaction: the four tables as one moment saw them.
        db.inTransaction([&] {
            const std::optional<QSqlRecord> main = FetchMainRow(db, dclno);
            if (!main) return;
            found = true;
            staged.main = *main;
            staged.entries = FetchItemRows(db, "PropRentDetails", kLBTCountColumn, "rowid", dclno,
                                           kHighestItemCount);
            staged.assets = FetchItemRows(db, "CGTDetails", kAssetCountColumn,
                                          QStringLiteral("%1, rowid").arg(QLatin1String(kAssetNumberColumn)), dclno,
                                          kMaxAssets);
            staged.continuation = FetchContinuationRow(db, dclno);
        });
        db.close();
    } catch (const db::DbError &e) {
        tellFailure(QStringLiteral("The saved assessment %1 could not be read:\r\n%2").arg(RecordNumberText(dclno), e.text));
        return false;
    }
    if (!found) {
        tellFailure(QStringLiteral("Record %1 is not in the database.").arg(RecordNumberText(dclno)));
        return false;
    }

    if (v.gItemiseOpen == 1) run(hooks.commitItemise);
    if (v.gCGTWindowOpen == 1) run(hooks.commitCapitalGains);

    Calculations::TempItemiseFlags itemised;
    try {
        db::Database db = db::Database::open(v.gMainDbPath);
        db.inTransaction([&] { itemised = Calculations::LoadItemiseToTemp(db, dclno); });
        db.close();
    } catch (const db::DbError &e) {
        tellFailure(
            QStringLiteral("The itemised rows of saved assessment %1 could not be read:\r\n%2").arg(RecordNumberText(dclno), e.text));
        return false;
    }

    // From here nothing can fail: the staged record becomes the assessment.
    Calculations::ResetAssessment();
    ReadMainRow(staged.main, v);
    ReadLBTRows(staged.entries, v);
    ReadAssetRows(staged.assets, v);
    ReadContinuationRow(staged.continuation, v);
    if (itemised.forTaxCredit) v.gItemiseForTaxCredit = 1;
    if (itemised.forIntDiv) v.gItemiseForInvDivInc = 1;
    v.gSelDCLNO = dclno;
    v.gDCLNO = dclno;
    RememberLoadedRecord(dclno, IdentityOfRow(staged.main));

    Calculations::CalculateAssessment();
    v.gAssessmentLoaded = 1;
    v.gLoadedDCLNO = v.gDCLNO;
    v.gDataChanged = 1;
    run(hooks.businessScheduleTotal);
    run(hooks.additionalCapitalGains);
    run(hooks.capitalGainsTotals);
    return true;
}

} // namespace rz::records
