#include "import/record_import.h"

#include "business_schedule/business_schedule.h"
#include "capital_gains/capital_gains.h"
#include "engine/calculations.h"
#include "engine/schema/itemise_pairs.h"
#include "files/clear_load.h"
#include "files/file_command_lock.h"
#include "import/import_values.h"
#include "platform/common/number_rules.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/window_hooks.h"
#include "records/record_hooks.h"

#include <QDir>

#include <functional>

namespace rz::import {
namespace {

constexpr double kUnsavedRecord = 999999;

QString NumberText(double d) { return QString::number(d, 'g', 15); }

QString Quote(const QString &name)
{
    QString q = name;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

// ---- the per-entry map of the sister's business entries
using EntryTarget = std::variant<std::vector<QString> AV::*, std::vector<double> AV::*>;
struct EntryRow {
    const char *column;
    EntryTarget target;
    bool yesNo = false; // a Null answer gives "No"
};

const std::vector<EntryRow> &SisterEntryMap()
{
    static const std::vector<EntryRow> map{
        {"AssLossBF", &AV::gPropAssLossBF},
        {"Address", &AV::gPropAddress},
        {"UniqIdent", &AV::gPropUniqIdent},
        {"RentIncome", &AV::gPropRentIncome},
        {"CostSale", &AV::gPropCostSale},
        {"IncOtherTurnOver", &AV::gPropIncOtherTurnOver},
        {"AccConCom", &AV::gPropAccConCom},
        {"BadDebts", &AV::gPropBadDebts},
        {"CapAllDep", &AV::gPropCapAllDep},
        {"Rates", &AV::gPropRates},
        {"Entertainment", &AV::gPropEntertainment},
        {"Insurance", &AV::gPropInsurance},
        {"IntOnBond", &AV::gPropIntOnBond},
        {"LeasePay", &AV::gPropLeasePay},
        {"LegalCost", &AV::gPropLegalCost},
        {"Rental", &AV::gPropRental},
        {"Maintenance", &AV::gPropMaintenance},
        {"RoyaltiesLicenceFees", &AV::gPropRoyaltiesLicenceFees},
        {"SalWages", &AV::gPropSalWages},
        {"TelCosts", &AV::gPropTelCosts},
        {"TravelCosts", &AV::gPropTravelCosts},
        {"OtherExpenditure", &AV::gPropOtherExpenditure},
        {"Levies", &AV::gPropLevies},
        {"Depreciation", &AV::gPropDepreciation},
        {"DisForExpense", &AV::gPropDisForExpense},
        {"LBTDonations", &AV::gPropLBTDonations},
        {"DoubtDebts", &AV::gPropDoubtDebts},
        {"FinCharge", &AV::gPropFinCharge},
        {"LegalCosts", &AV::gPropLegalCosts},
        {"PersPrivate", &AV::gPropPersPrivate},
        {"Provisions", &AV::gPropProvisions},
        {"Recoupment", &AV::gPropRecoupment},
        {"UnProdInt", &AV::gPropUnProdInt},
        {"OtherAjustAB", &AV::gPropOtherAjustAB},
        {"DepreciationAllow", &AV::gPropDepreciationAllow},
        {"DepreciationAllow12C", &AV::gPropDepreciationAllow12C},
        {"Depreciate11o", &AV::gPropDepreciate11o},
        {"DoubtDebt", &AV::gPropDoubtDebt},
        {"FutureExpend", &AV::gPropFutureExpend},
        {"LearnAllow", &AV::gPropLearnAllow},
        {"RnD11d", &AV::gPropRnD11d},
        {"UDZ", &AV::gPropUDZ},
        {"OtherAdjAllow", &AV::gPropOtherAdjAllow},
        {"SourceCodeLBTP", &AV::gPropSourceCodeLBTP},
        {"COPSplit", &AV::gPropCOPSplit},
        {"IRP5TradingInc", &AV::gPropIRP5TradingInc},
        {"IncomeDescript", &AV::gPropIncomeDescript},
        {"AdminCosts", &AV::gPropAdminCosts},
        {"BankCharges", &AV::gPropBankCharges},
        {"CommPaid", &AV::gPropCommPaid},
        {"ConsultsPaid", &AV::gPropConsultsPaid},
        {"LBTDepreciation", &AV::gPropLBTDepreciation},
        {"ProvOfBadDebts", &AV::gPropProvOfBadDebts},
        {"TravCostsForeign", &AV::gPropTravCostsForeign},
        {"ExpenDescript", &AV::gPropExpenDescript},
        {"AdjustmentsDescript", &AV::gPropAdjustmentsDescript},
        {"UDZAcgNewBuid", &AV::gPropUDZAcgNewBuid},
        {"ODediro13quat", &AV::gPropODediro13quat},
        {"DediroVentCap", &AV::gPropDediroVentCap},
        {"AdjustAllowedDescript", &AV::gPropAdjustAllowedDescript},
        {"UDZTotCostImpBuild", &AV::gPropUDZTotCostImpBuild},
        {"ExpDiscSciTechYesNo", &AV::gPropExpDiscSciTechYesNo, true},
        {"DevDesCompProgYesNo", &AV::gPropDevDesCompProgYesNo, true},
        {"CapExpYesNo", &AV::gPropCapExpYesNo, true},
        {"RecGovGrantRDYesNo", &AV::gPropRecGovGrantRDYesNo, true},
        {"SubQuestSciTechYesNo", &AV::gPropSubQuestSciTechYesNo, true},
        {"ClaimDeds12nYesNo", &AV::gPropClaimDeds12nYesNo, true},
    };
    return map;
}

// ---- the asset map, the same for both imports
using AssetTarget = std::variant<std::vector<QString> AV::*, std::vector<double> AV::*,
                                 std::vector<std::int16_t> AV::*, std::vector<QVariant> AV::*,
                                 Array2D<std::int16_t> AV::*>;
struct AssetRow {
    const char *column;
    AssetTarget target;
    double ifMissing = 0; // ResOccPerc: a column the source lacks gives 100
    double ifNull = 0;    // SB750PortDed 750 000, ProfitDisp 1
};

const std::vector<AssetRow> &AssetMap()
{
    static const std::vector<AssetRow> map{
        {"CGTAsset", &AV::gCGTAsset},
        {"AssetDesc", &AV::gCGTAssetDesc},
        {"Size", &AV::gCGTSize},
        {"ResOccPerc", &AV::gCGTResOccPerc, 100},
        {"DateAquired", &AV::gCGTDateAquired},
        {"OrigPurPrice", &AV::gCGTOrigPurPrice},
        {"AcquiCost", &AV::gCGTAcquiCost},
        {"ItemiseAcqCost", &AV::gCGTItemiseAcqCost},
        {"AppVal", &AV::gCGTAppVal},
        {"DeemVal", &AV::gCGTDeemVal},
        {"ImproveMadeBefore", &AV::gCGTImproveMadeBefore},
        {"ImproveMade", &AV::gCGTImproveMade},
        {"ItemiseImproveMade", &AV::gCGTItemiseImproveMade},
        {"ItemiseImproveMadeBefore", &AV::gCGTItemiseImproveMadeBefore},
        {"SaleCost", &AV::gCGTSaleCost},
        {"ItemiseSaleCost", &AV::gCGTItemiseSaleCost},
        {"DateSale", &AV::gCGTDateSale},
        {"SellPrice", &AV::gCGTSellPrice},
        {"CapGain", &AV::gCGTCapGain},
        {"SBFiveDed", &AV::gCGTSBFiveDed},
        {"SB750PortDed", &AV::gCGTSB750PortDed, 0, 750000},
        {"LocForeign", &AV::gCGTLocForeign},
        {"CapGainUser", &AV::gCGTCapGainUser},
        {"PerShare", &AV::gCGTPerShare},
        {"ProfitDisp", &AV::gCGTProfitDisp, 0, 1},
    };
    return map;
}

template <class... Fs> struct Overload : Fs... { using Fs::operator()...; };
template <class... Fs> Overload(Fs...) -> Overload<Fs...>;

void ApplyMap(const ImportMap &map, const SourceRow &row, AV &v)
{
    for (const MapRow &m : map) {
        const QString col = QLatin1String(m.column);
        std::visit(Overload{
                       [&](QString AV::*p) {
                           if (const auto t = row.text(col)) v.*p = *t;
                       },
                       [&](double AV::*p) {
                           if (!row.has(col)) {
                               row.raw(col); // noted
                               return;
                           }
                           const auto d = row.number(col);
                           if (d)
                               v.*p = m.take == Take::Negated ? -*d : *d;
                           else if (m.take == Take::NumberOrZero)
                               v.*p = 0;
                       },
                       [&](std::int16_t AV::*p) {
                           if (const auto i = row.int16(col)) v.*p = *i;
                       },
                       [&](QVariant AV::*p) {
                           if (const auto d = row.date(col)) v.*p = *d;
                       },
                   },
                   m.target);
    }
}

void ApplyEntries(SourceKind kind, const QList<QSqlRecord> &rows, AV &v, ReadNotes &notes)
{
    if (rows.isEmpty()) return;
    const int n = static_cast<int>(std::min<qsizetype>(rows.size(), 32767));
    RedimPropArrays(v, n, false);
    v.gPropMaxNum = static_cast<std::int16_t>(n);
    if (kind == SourceKind::LastYear) {
        // Last year's list of businesses: description and identifier alone,
        // every answer "No" as a new entry starts.
        for (int i = 1; i <= n; ++i) {
            const SourceRow row(rows[i - 1], "PropRentDetails", notes);
            if (const auto t = row.text("Address")) v.gPropAddress[i] = *t;
            if (const auto d = row.number("UniqIdent")) v.gPropUniqIdent[i] = *d;
            for (std::vector<QString> AV::*answer : {&AV::gPropCOPSplit, &AV::gPropExpDiscSciTechYesNo, &AV::gPropDevDesCompProgYesNo,
                                 &AV::gPropCapExpYesNo, &AV::gPropRecGovGrantRDYesNo, &AV::gPropSubQuestSciTechYesNo,
                                 &AV::gPropClaimDeds12nYesNo})
                (v.*answer)[i] = "No";
        }
        return;
    }
    const SourceRow first(rows.first(), "PropRentDetails", notes);
    if (const auto d = first.number("LBTCalcedTotal")) v.gPropLBTCalcedTotal = *d;
    if (const auto d = first.number("LBTCalcedTotal3698")) v.gPropLBTCalcedTotal3698 = *d;
    for (int i = 1; i <= n; ++i) {
        const SourceRow row(rows[i - 1], "PropRentDetails", notes);
        for (const EntryRow &e : SisterEntryMap()) {
            const QString col = QLatin1String(e.column);
            std::visit(Overload{
                           [&](std::vector<QString> AV::*p) {
                               const auto raw = row.raw(col);
                               if (!raw) return;
                               if (raw->isNull())
                                   (v.*p)[i] = e.yesNo ? QStringLiteral("No") : QString();
                               else if (const auto t = row.text(col))
                                   (v.*p)[i] = *t;
                           },
                           [&](std::vector<double> AV::*p) {
                               if (!row.has(col)) {
                                   row.raw(col);
                                   return;
                               }
                               if (const auto d = row.number(col)) (v.*p)[i] = *d;
                           },
                       },
                       e.target);
        }
    }
}

// The source number of an asset row: its CGTAssetNum, else its position.
double SourceAssetNumber(const QSqlRecord &r, int position)
{
    const int i = r.indexOf("CGTAssetNum");
    if (i >= 0 && !r.value(i).isNull())
        if (const auto d = NumberFromText(r.value(i).toString())) return *d;
    return position;
}

struct TakenAsset {
    double sourceNumber;
    int newNumber;
    qsizetype row = 0; // position among the record's CGTDetails rows
};

QList<TakenAsset> ApplyAssets(const QList<QSqlRecord> &rows, AV &v, ReadNotes &notes)
{
    QList<TakenAsset> taken;
    if (rows.isEmpty()) return taken;
    const int n = static_cast<int>(rows.size());
    RedimCGTArrays(v, std::min(n, kMaxImportedAssets), false);
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        const QSqlRecord &r = rows[i - 1];
        const SourceRow row(r, "CGTDetails", notes);
        bool unsold = true;
        if (row.has("DateSale")) {
            const QVariant sale = r.value("DateSale");
            const auto d = sale.isNull() ? std::nullopt : NumberFromText(sale.toString());
            unsold = d && *d == kEmptyDateSerial;
        } else {
            row.raw("DateSale"); // noted: every asset counts as not sold
        }
        if (!unsold) continue;
        if (k == kMaxImportedAssets) break; // the user agreed to leave the rest out
        ++k;
        for (const AssetRow &a : AssetMap()) {
            const QString col = QLatin1String(a.column);
            if (!row.has(col)) {
                row.raw(col);
                if (a.ifMissing != 0)
                    if (const auto *p = std::get_if<std::vector<double> AV::*>(&a.target)) (v.**p)[k] = a.ifMissing;
                continue;
            }
            std::visit(Overload{
                           [&](std::vector<QString> AV::*p) {
                               if (const auto t = row.text(col)) (v.*p)[k] = *t;
                           },
                           [&](std::vector<double> AV::*p) {
                               if (const auto d = row.number(col))
                                   (v.*p)[k] = *d;
                               else
                                   (v.*p)[k] = a.ifNull;
                           },
                           [&](std::vector<std::int16_t> AV::*p) {
                               if (const auto x = row.int16(col)) (v.*p)[k] = *x;
                           },
                           [&](std::vector<QVariant> AV::*p) {
                               if (const auto d = row.date(col)) (v.*p)[k] = *d;
                           },
                           [&](Array2D<std::int16_t> AV::*p) {
                               if (const auto x = row.int16(col))
                                   if ((v.*p).Contains(0, k)) (v.*p)(0, k) = *x;
                           },
                       },
                       a.target);
        }
        if (!row.has("DateSale")) v.gCGTDateSale[k] = kEmptyDateSerial;
        v.gICGT = 1;
        taken << TakenAsset{SourceAssetNumber(r, i), k, i - 1};
    }
    v.gCGTMaxNum = static_cast<std::int16_t>(k);
    return taken;
}

// The record's unsold assets in order, numbered from 1, without touching
// the assessment: the Temp rows are written before the reset.
QList<TakenAsset> UnsoldAssets(const QList<QSqlRecord> &rows)
{
    QList<TakenAsset> taken;
    int k = 0;
    for (int i = 1; i <= rows.size(); ++i) {
        const QSqlRecord &r = rows[i - 1];
        bool unsold = true;
        if (r.indexOf("DateSale") >= 0) {
            const QVariant sale = r.value("DateSale");
            const auto d = sale.isNull() ? std::nullopt : NumberFromText(sale.toString());
            unsold = d && *d == kEmptyDateSerial;
        }
        if (unsold) taken << TakenAsset{SourceAssetNumber(r, i), ++k, i - 1};
    }
    return taken;
}

// More unsold assets than an assessment holds: asked before anything
// changes, naming the assets that would stay behind. Yes takes the first
// ones.
bool AgreesToLeaveAssetsOut(const QList<QSqlRecord> &rows, const QList<TakenAsset> &unsold)
{
    constexpr int kNamed = 10;
    QStringList named;
    for (qsizetype a = kMaxImportedAssets; a < unsold.size() && named.size() < kNamed; ++a) {
        const QVariant desc = rows[unsold[a].row].value("AssetDesc");
        named << QStringLiteral("%1 (%2)").arg(NumberText(unsold[a].sourceNumber),
                                               desc.isNull() ? QString() : desc.toString());
    }
    const qsizetype leftOut = unsold.size() - kMaxImportedAssets;
    QString list = named.join(", ");
    if (leftOut > named.size()) list += QStringLiteral(" and %1 more").arg(leftOut - named.size());
    const QString text =
        QStringLiteral("This record has %1 capital-gains assets that have not been sold, and an assessment holds at "
                       "most %2.\r\nThese %3 would be left out, with their itemised cost rows: %4.\r\n\r\nDo you "
                       "want to import the record with its first %2 assets?")
            .arg(unsold.size())
            .arg(kMaxImportedAssets)
            .arg(leftOut)
            .arg(list);
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, kProgramTitle, 2) == MsgAnswer::Yes;
}

QVariant NumberOrNull(const QVariant &value, const QString &table, const QString &column, ReadNotes &notes)
{
    if (value.isNull()) return QVariant();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toDouble();
    if (const auto d = NumberFromText(value.toString())) return *d;
    notes.notANumber(table, column, value.toString());
    return 0.0;
}

QVariant TextOrNull(const QVariant &value)
{
    if (value.isNull()) return QVariant();
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// Empties every Temp twin and writes the record's cost rows (and trust
// rows) under 999999; one transaction.
void WriteTempRows(SourceKind kind, const StagedRecord &s, const QList<TakenAsset> &taken, ReadNotes &notes)
{
    db::Database db = db::Database::open(g.gMainDbPath);
    db.inTransaction([&] {
        for (const schema::ItemisePair &p : schema::ItemisePairs())
            db.execute("DELETE FROM " + Quote(QLatin1String(p.temp)));
        for (int t = 0; t < CostTables().size() && t < s.costs.size(); ++t) {
            const CostTable &table = CostTables()[t];
            const QString sql = QStringLiteral("INSERT INTO %1 (%2, Cost, \"CGTAsset Number\", DCLNO) VALUES (?, ?, ?, ?)")
                                    .arg(Quote(table.temp), Quote(table.details));
            for (const TakenAsset &a : taken)
                for (const CostRow &c : s.costs[t]) {
                    const auto number = c.assetNumber.isNull() ? std::nullopt : NumberFromText(c.assetNumber.toString());
                    if (!number || *number != a.sourceNumber) continue;
                    db.execute(sql, {TextOrNull(c.details), NumberOrNull(c.cost, table.source, "Cost", notes),
                                     a.newNumber, kUnsavedRecord});
                }
        }
        if (kind == SourceKind::Sister) {
            for (const QSqlRecord &r : s.trustRows) {
                auto col = [&](const char *name) {
                    const int i = r.indexOf(QLatin1String(name));
                    if (i < 0) notes.missingColumn("CGTTrustOther", name);
                    return i < 0 ? QVariant() : r.value(i);
                };
                db.execute("INSERT INTO TempCGTTrustOther (\"Trust or Other Source\", \"COP Split\", Amount, "
                           "\"Base Cost\", Proceeds, DCLNO) VALUES (?, ?, ?, ?, ?, ?)",
                           {TextOrNull(col("Trust or Other Source")), TextOrNull(col("COP Split")),
                            NumberOrNull(col("Amount"), "CGTTrustOther", "Amount", notes),
                            NumberOrNull(col("Base Cost"), "CGTTrustOther", "Base Cost", notes),
                            NumberOrNull(col("Proceeds"), "CGTTrustOther", "Proceeds", notes), kUnsavedRecord});
            }
        }
    });
    db.close();
}

void Run(const std::function<void()> &hook)
{
    if (hook) hook();
}

void TellNotImported(const QString &text)
{
    MsgBox(text + "\r\nThe assessment in memory has not been changed.", MsgButtons::Ok, MsgIcon::Exclamation,
           kProgramTitle);
}

} // namespace

const ImportMap &MainRowMap(SourceKind kind)
{
    static const ImportMap lastYear{
        {"Surname", &AV::gSurname, Take::Text},
        {"PERS2", &AV::gPERS2, Take::Text},
        {"PERS3", &AV::gPERS3, Take::Text},
        {"PERS5", &AV::gPERS5, Take::Int16},
        {"PERS9", &AV::gPERS9, Take::Number},
        {"PERS10", &AV::gPERS10, Take::Number},
        {"MPERSDECEASED", &AV::gMPERSDECEASED, Take::Int16},
        {"DESC", &AV::gDESC, Take::Text},
        {"Note", &AV::gNote, Take::Text},
        {"ICGT", &AV::gICGT, Take::Int16},
        {"FNameSelf", &AV::gFNameSelf, Take::Text},
        {"FNameSpouse", &AV::gFNameSpouse, Take::Text},
        {"IDNumSelf", &AV::gIDNumSelf, Take::Text},
        {"IDNumSpouse", &AV::gIDNumSpouse, Take::Text},
        {"SelfPAYE", &AV::gSelfPAYE, Take::Text},
        {"SpouseTaxRefNum", &AV::gSpouseTaxRefNum, Take::Text},
        {"DateOfBirth", &AV::gDateOfBirth, Take::Date},
        {"TelHome", &AV::gTelHome, Take::Text},
        {"TelWork", &AV::gTelWork, Take::Text},
        {"CelPhone", &AV::gCelPhone, Take::Text},
        {"Email75", &AV::gEmail75, Take::Text},
        {"TypeAcc", &AV::gTypeAcc, Take::Text},
        {"PhsAdd1", &AV::gPhsAdd1, Take::Text},
        {"PhsAdd2", &AV::gPhsAdd2, Take::Text},
        {"PhsAdd3", &AV::gPhsAdd3, Take::Text},
        {"PhsAdd4", &AV::gPhsAdd4, Take::Text},
        {"PostAdd1", &AV::gPostAdd1, Take::Text},
        {"PostAdd2", &AV::gPostAdd2, Take::Text},
        {"PostAdd3", &AV::gPostAdd3, Take::Text},
        {"PostAdd4", &AV::gPostAdd4, Take::Text},
        {"BranchNumber", &AV::gBranchNumber, Take::Text},
        {"AccHolderName", &AV::gAccHolderName, Take::Text},
        {"AccNumber", &AV::gAccNumber, Take::Text},
        {"BankName", &AV::gBankName, Take::Text},
        // Last year's loss carried forward (negative) is this year's loss
        // brought forward (positive).
        {"AssLossCFInc", &AV::gAssLossBFInc, Take::Negated},
        {"First2Names", &AV::gFirst2Names, Take::Text},
        {"OtherName", &AV::gOtherName, Take::Text},
        {"RedozozavTaxNo", &AV::gRedozozavTaxNo, Take::Text},
        {"DateOfDeath", &AV::gDateOfDeath, Take::Date},
        {"PassportIssueDate", &AV::gPassportIssueDate, Take::Date},
        {"PassportCountry", &AV::gPassportCountry, Take::Text},
        // Last year's capital loss carried forward, sign unchanged.
        {"CarryOverCapGain", &AV::gCarryOverCapGainPrev, Take::NumberOrZero},
    };
    static const ImportMap sister{
        {"PERS10", &AV::gDateOfDeath, Take::Date},
        {"Surname", &AV::gSurname, Take::Text},
        {"PERS2", &AV::gPERS2, Take::Text},
        {"PERS3", &AV::gPERS3, Take::Text},
        {"PERS5", &AV::gPERS5, Take::Int16},
        {"DESC", &AV::gDESC, Take::Text},
        {"Note", &AV::gNote, Take::Text},
        {"MPERSDECEASED", &AV::gMPERSDECEASED, Take::Int16},
        {"TACapGain", &AV::gTACapGain, Take::Number},
        {"AdditCapGain", &AV::gAdditCapGain, Take::Number},
        {"ItemiseAdditCapGain", &AV::gItemiseAdditCapGain, Take::Int16},
        {"FNameSelf", &AV::gFNameSelf, Take::Text},
        {"FNameSpouse", &AV::gFNameSpouse, Take::Text},
        {"IDNumSelf", &AV::gIDNumSelf, Take::Text},
        {"IDNumSpouse", &AV::gIDNumSpouse, Take::Text},
        {"SelfPAYE", &AV::gSelfPAYE, Take::Text},
        {"SpouseTaxRefNum", &AV::gSpouseTaxRefNum, Take::Text},
        {"DateOfBirth", &AV::gDateOfBirth, Take::Date},
        {"TelHome", &AV::gTelHome, Take::Text},
        {"TelWork", &AV::gTelWork, Take::Text},
        {"CelPhone", &AV::gCelPhone, Take::Text},
        {"Email75", &AV::gEmail75, Take::Text},
        {"TypeAcc", &AV::gTypeAcc, Take::Text},
        {"ResAdd1", &AV::gPhsAdd1, Take::Text},
        {"ResAdd2", &AV::gPhsAdd2, Take::Text},
        {"ResAdd3", &AV::gPhsAdd3, Take::Text},
        {"ResAdd4", &AV::gPhsAdd4, Take::Text},
        {"PostAdd1", &AV::gPostAdd1, Take::Text},
        {"PostAdd2", &AV::gPostAdd2, Take::Text},
        {"PostAdd3", &AV::gPostAdd3, Take::Text},
        {"PostAdd4", &AV::gPostAdd4, Take::Text},
        {"BranchNumber", &AV::gBranchNumber, Take::Text},
        {"AccHolderName", &AV::gAccHolderName, Take::Text},
        {"AccNumber", &AV::gAccNumber, Take::Text},
        {"BankName", &AV::gBankName, Take::Text},
        {"CarryOverCapGainPrev", &AV::gCarryOverCapGainPrev, Take::NumberOrZero},
        {"First2Names", &AV::gFirst2Names, Take::Text},
    };
    return kind == SourceKind::Sister ? sister : lastYear;
}

const ImportMap &ContinuationMap(SourceKind kind)
{
    static const ImportMap lastYear{
        {"PassportNoSelf", &AV::gPassportNoSelf, Take::Text},
        {"FaxNoDialCode", &AV::gFaxNoDialCode, Take::Text},
        {"FaxNo", &AV::gFaxNo, Take::Text},
        {"TelHomeDialCode", &AV::gTelHomeDialCode, Take::Text},
        {"TelBussDialCode", &AV::gTelBussDialCode, Take::Text},
        {"PostAdd3Half", &AV::gPostAdd3Half, Take::Text},
        {"PhsAdd3Half", &AV::gPhsAdd3Half, Take::Text},
        {"PractNo", &AV::gPractNo, Take::Text},
        {"PracTelNoDialCode", &AV::gPracTelNoDialCode, Take::Text},
        {"txtPracTelNo", &AV::gtxtPracTelNo, Take::Text},
    };
    static const ImportMap sister{
        {"PassportNoSelf", &AV::gPassportNoSelf, Take::Text},
        {"FaxNoDialCode", &AV::gFaxNoDialCode, Take::Text},
        {"FaxNo", &AV::gFaxNo, Take::Text},
        {"TelHomeDialCode", &AV::gTelHomeDialCode, Take::Text},
        {"TelBussDialCode", &AV::gTelBussDialCode, Take::Text},
        {"PostAdd3Half", &AV::gPostAdd3Half, Take::Text},
        {"ResAdd3Half", &AV::gPhsAdd3Half, Take::Text},
        {"PractNo", &AV::gPractNo, Take::Text},
        {"PracTelNoDialCode", &AV::gPracTelNoDialCode, Take::Text},
        {"txtPracTelNo", &AV::gtxtPracTelNo, Take::Text},
        {"InterestInc4201", &AV::gINC4A, Take::Number},
        {"AdditCapGainLocal", &AV::gAdditCapGainLocal, Take::Number},
        {"AdditCapGainForeign", &AV::gAdditCapGainForeign, Take::Number},
    };
    return kind == SourceKind::Sister ? sister : lastYear;
}

QString CarrierWindow(SourceKind kind)
{
    return kind == SourceKind::Sister ? files::kFrmImpQYAss : files::kFrmImport;
}

ImportResult ImportRecord(ImportSource &source, double dclno)
{
    // The source is read as it stood when it was listed: a file changed
    // since (or while the record is read) could give a record half old,
    // half new.
    auto changed = [&] {
        const QString why = source.changedSinceOpened();
        if (!why.isEmpty())
            TellNotImported(QStringLiteral("%1 cannot be read now: %2.\r\nUse Locate Database to list its records "
                                           "again.")
                                .arg(QDir::toNativeSeparators(source.path()), why));
        return !why.isEmpty();
    };
    if (changed()) return {};
    std::optional<StagedRecord> staged;
    try {
        staged = source.readRecord(dclno);
    } catch (const db::DbError &e) {
        TellNotImported(QStringLiteral("The record could not be read from %1:\r\n%2").arg(source.path(), e.text));
        return {};
    }
    if (changed()) return {};
    if (!staged) {
        TellNotImported(QStringLiteral("Record %1 is no longer in %2.").arg(NumberText(dclno), source.path()));
        return {};
    }
    return ApplyStagedRecord(source.kind(), *staged);
}

ImportResult ApplyStagedRecord(SourceKind kind, const StagedRecord &staged)
{
    AV &v = g;
    const records::RecordHooks &hooks = records::InstalledRecordHooks();
    ReadNotes notes;
    for (const QString &t : staged.missingTables)
        notes.note(QStringLiteral("The source has no table %1: nothing was taken from it.").arg(t));
    if (staged.assetCountUnreadable)
        notes.note("The asset count (CGTMaxNum) of the record's capital-gains rows is empty or not a number: no "
                   "asset was taken.");

    // Before anything changes: the user may rather keep the open assessment
    // than import a record without some of its assets.
    QList<TakenAsset> taken = UnsoldAssets(staged.assets);
    if (taken.size() > kMaxImportedAssets) {
        if (!AgreesToLeaveAssetsOut(staged.assets, taken)) return {};
        taken = taken.mid(0, kMaxImportedAssets);
    }

    // Windows first, so that what they commit is emptied with the rest.
    if (v.gItemiseOpen == 1) Run(hooks.commitItemise);
    if (v.gCGTWindowOpen == 1) Run(hooks.commitCapitalGains);

    try {
        WriteTempRows(kind, staged, taken, notes);
    } catch (const db::DbError &e) {
        TellNotImported(QStringLiteral("The itemised rows could not be written:\r\n%1").arg(e.text));
        return {};
    }

    // From here nothing can fail: the staged record becomes the assessment.
    Calculations::ResetAssessment();
    SetBusy(true);
    const SourceLayout &layout = LayoutOf(kind);
    const SourceRow main(staged.main, layout.mainTable, notes);
    ApplyMap(MainRowMap(kind), main, v);
    if (kind == SourceKind::Sister && v.gDateOfDeath.isValid() && !v.gDateOfDeath.isNull()) {
        // The period runs from the day after death.
        v.gPERS9 = v.gDateOfDeath.toDouble() + 1;
        v.gAssStartDateSet = 1;
    }
    if (staged.continuation) ApplyMap(ContinuationMap(kind), SourceRow(*staged.continuation, layout.contTable, notes), v);
    ApplyEntries(kind, staged.entries, v, notes);
    ApplyAssets(staged.assets, v, notes);
    if (kind == SourceKind::LastYear) v.gSelDCLNO = staged.dclno;

    if (kind == SourceKind::Sister) {
        business::GLOBAL_LBTCALC();
        cgt::ADDITCGTCALC();
        cgt::CGTTotalCalc();
    }
    files::CLEARLOAD(CarrierWindow(kind));
    Calculations::CalculateAssessment();
    v.gAssessmentLoaded = 0;
    v.gAssessmentSaved = 0;
    v.gDCLNO = 0;
    v.gImportedUnsaved = 1;
    v.gDataChanged = 1;
    SetBusy(false);

    ImportResult result;
    result.done = true;
    result.notes = notes.lines();
    if (!notes.isEmpty())
        MsgBox("The record was imported, but some of its values could not be read:\r\n" + notes.lines().join("\r\n"),
               MsgButtons::Ok, MsgIcon::Exclamation, kProgramTitle);
    return result;
}

} // namespace rz::import
