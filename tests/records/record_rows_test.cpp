// The four column maps, written and read back through the row writers and
// readers: every column round trip, the save rules' stored forms, the load's
// Null rules and the rows of other records.
#include "records/records_test_support.h"

#include "engine/itemised_row_store.h"
#include "platform/db/db_error.h"
#include "records/record_rows.h"

#include <cmath>

namespace rz::testing {
namespace {

using records::AV;
using records::ColumnMap;
using records::ColumnRule;
using records::LoadRule;
using records::SaveRule;

// Widths of the text columns of a table, by lower-case name.
QHash<QString, int> TextWidths(db::Database &d, const QString &table)
{
    QHash<QString, int> out;
    for (const db::ColumnInfo &c : d.columns(table))
        if (c.type == db::JetType::Text) out.insert(c.name.toLower(), c.size);
    return out;
}

// Gives every variable a map loads a value of its own: texts at their
// column's full width, 16-bit integers at both edges, distinct amounts,
// Variants alternately a number and Null.
void FillMapped(const ColumnMap &map, const QHash<QString, int> &widths, int items, AV &v, int &seed)
{
    for (const ColumnRule &r : map) {
        if (r.load == LoadRule::NotLoaded || r.perRecord || r.save == SaveRule::RecordNumber) continue;
        const int width = widths.value(QString(r.column).toLower(), 300);
        for (int k = items ? 1 : 0; k <= items; ++k) {
            ++seed;
            std::visit(
                [&](auto member) {
                    using M = decltype(member);
                    if constexpr (!std::is_same_v<M, std::monostate>) {
                        auto &slot = v.*member;
                        using T = std::decay_t<decltype(slot)>;
                        if constexpr (std::is_same_v<T, QString>) slot = TextOfWidth(width, seed);
                        else if constexpr (std::is_same_v<T, std::int16_t>) slot = seed % 2 ? 32767 : -32768;
                        else if constexpr (std::is_same_v<T, double>) slot = seed * 1000.25;
                        else if constexpr (std::is_same_v<T, QVariant>)
                            slot = seed % 2 ? QVariant(seed * 3.5) : QVariant();
                        else if constexpr (std::is_same_v<T, Array2D<std::int16_t>>) slot(0, k) = seed % 2;
                        else {
                            using E = typename T::value_type;
                            if constexpr (std::is_same_v<E, QString>) slot[k] = TextOfWidth(width, seed);
                            else if constexpr (std::is_same_v<E, QVariant>)
                                slot[k] = seed % 2 ? QVariant(double(40000 + seed)) : QVariant(-693959.0);
                            else if constexpr (std::is_same_v<E, std::int16_t>) slot[k] = 2;
                            else slot[k] = seed * -7.125;
                        }
                    }
                },
                r.variable);
        }
    }
}

// The loaded value of every mapped variable equals the typed one.
void ExpectSameMapped(const ColumnMap &map, int items, const AV &typed, const AV &loaded)
{
    for (const ColumnRule &r : map) {
        if (r.load == LoadRule::NotLoaded || r.save == SaveRule::RecordNumber) continue;
        for (int k = items ? 1 : 0; k <= items; ++k) {
            std::visit(
                [&](auto member) {
                    using M = decltype(member);
                    if constexpr (!std::is_same_v<M, std::monostate>) {
                        const auto &a = typed.*member;
                        const auto &b = loaded.*member;
                        using T = std::decay_t<decltype(a)>;
                        if constexpr (std::is_same_v<T, Array2D<std::int16_t>>)
                            EXPECT_EQ(a(0, k), b(0, k)) << r.column << " item " << k;
                        else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, std::int16_t> ||
                                           std::is_same_v<T, double>)
                            EXPECT_EQ(a, b) << r.column;
                        else if constexpr (std::is_same_v<T, QVariant>)
                            EXPECT_EQ(a.isNull() ? QVariant() : QVariant(a.toDouble()), b) << r.column;
                        else {
                            ASSERT_GT(b.size(), std::size_t(k)) << r.column;
                            if constexpr (std::is_same_v<typename T::value_type, QVariant>)
                                EXPECT_EQ(a[k].toDouble(), b[k].toDouble()) << r.column << " item " << k;
                            else
                                EXPECT_EQ(a[k], b[k]) << r.column << " item " << k;
                        }
                    }
                },
                r.variable);
        }
    }
}

class RecordRowsTest : public RecordsTest {
protected:
    // Writes the assessment as record `dclno` with the four writers.
    void writeAll(double dclno)
    {
        db::Database d = db::Database::open(path());
        d.inTransaction([&] {
            records::WriteMainRow(d, records::WriteMode::Insert, dclno, g);
            records::WriteLBTRows(d, dclno, g);
            records::WriteAssetRows(d, dclno, g);
            records::WriteContinuationRow(d, dclno, g);
        });
        d.close();
    }
    // Resets the assessment and reads record `dclno` with the four readers.
    void readAll(double dclno)
    {
        Calculations::ResetAssessment();
        db::Database d = db::Database::open(path());
        const auto main = records::FetchMainRow(d, dclno);
        ASSERT_TRUE(main.has_value());
        records::ReadMainRow(*main, g);
        records::ReadLBTRows(records::FetchItemRows(d, "PropRentDetails", "MaxNum", "rowid", dclno, 32767), g);
        records::ReadAssetRows(records::FetchItemRows(d, "CGTDetails", "CGTMaxNum", "CGTAssetNum, rowid", dclno, 500),
                               g);
        records::ReadContinuationRow(records::FetchContinuationRow(d, dclno), g);
        d.close();
    }
    QVariant stored(const QString &table, const QString &column, double dclno, const QString &extra = {})
    {
        return scalar("SELECT \"" + column + "\" FROM " + table + " WHERE DCLNO = ? " + extra + " LIMIT 1", {dclno});
    }
};

TEST_F(RecordRowsTest, EveryColumnOfEveryMapComesBackAsSaved)
{
    db::Database d = db::Database::open(path());
    int seed = 0;
    FillMapped(records::MainRowColumns(), TextWidths(d, "Vadid2020"), 0, g, seed);
    // The continuation row repeats four amounts and wins on load: they
    // are filled once, by the continuation map.
    FillMapped(records::ContinuationRowColumns(), TextWidths(d, "Vadid2020Cont"), 0, g, seed);
    g.gPropMaxNum = 3;
    RedimPropArrays(3, false);
    FillMapped(records::LBTRowColumns(), TextWidths(d, "PropRentDetails"), 3, g, seed);
    g.gCGTMaxNum = 2;
    RedimCGTArrays(2, false);
    FillMapped(records::AssetRowColumns(), TextWidths(d, "CGTDetails"), 2, g, seed);
    d.close();
    // Values with rules of their own get plain ones here; their rules have
    // tests below.
    g.gCGTLocForeign = {0, 2, 2};
    g.gPropLBTCalcedTotal = 12.5;
    g.gPropLBTCalcedTotal3698 = -99.75;
    for (QVariant *date : {&g.gDateOfBirth, &g.gDateOfDeath, &g.gPassportIssueDate}) *date = 43600.0;
    const AV typed = g;

    writeAll(42);
    readAll(42);

    EXPECT_EQ(g.gDCLNO, 42);
    EXPECT_EQ(g.gPropMaxNum, 3);
    EXPECT_EQ(g.gCGTMaxNum, 2);
    EXPECT_EQ(g.gPropLBTCalcedTotal, 12.5);
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, -99.75);
    ExpectSameMapped(records::MainRowColumns(), 0, typed, g);
    ExpectSameMapped(records::ContinuationRowColumns(), 0, typed, g);
    ExpectSameMapped(records::LBTRowColumns(), 3, typed, g);
    ExpectSameMapped(records::AssetRowColumns(), 2, typed, g);
    // Element 0 is never stored: it comes back empty.
    EXPECT_EQ(g.gPropAddress[0], "");
    EXPECT_EQ(g.gCGTAssetDesc[0], "");
    EXPECT_EQ(g.gAssStartDateSet, 1);
    EXPECT_EQ(g.gAssEndDateSet, 1);
}

struct StoredForm {
    const char *name;
    std::function<void(AV &)> type;
    const char *table;
    const char *column;
    QVariant expected; // invalid: Null
};

class StoredFormTest : public RecordRowsTest, public ::testing::WithParamInterface<StoredForm> {};

TEST_P(StoredFormTest, SaveRuleStoresTheValueWorkedByHand)
{
    g.gSurname = "Smith";
    typeAssessment("Smith", 0, 1);
    GetParam().type(g);
    writeAll(5);
    EXPECT_EQ(stored(GetParam().table, GetParam().column, 5), GetParam().expected) << GetParam().column;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StoredFormTest,
    ::testing::Values(
        // An emptied personal date edit (-693959) is stored as 1 January 1800.
        StoredForm{"EmptiedBirthDate", [](AV &v) { v.gDateOfBirth = -693959.0; }, "Vadid2020", "DateOfBirth",
                   -36522.0},
        StoredForm{"UntouchedDeathDate", [](AV &) {}, "Vadid2020", "DateOfDeath", -36522.0},
        StoredForm{"RealIssueDate", [](AV &v) { v.gPassportIssueDate = 43617.0; }, "Vadid2020",
                   "PassportIssueDate", 43617.0},
        // Capital-gains dates keep -693959.
        StoredForm{"EmptySaleDate", [](AV &v) { v.gCGTDateSale[1] = -693959.0; }, "CGTDetails", "DateSale",
                   -693959.0},
        StoredForm{"LossCarriedForward", [](AV &v) { v.gCarryOverCapGain = -1500; }, "Vadid2020",
                   "CarryOverCapGain", -1500.0},
        StoredForm{"NoLoss", [](AV &v) { v.gCarryOverCapGain = 0; }, "Vadid2020", "CarryOverCapGain", 0.0},
        StoredForm{"GainIsNoLoss", [](AV &v) { v.gCarryOverCapGain = 2500; }, "Vadid2020", "CarryOverCapGain",
                   0.0},
        StoredForm{"NullVariant", [](AV &v) { v.gCTaxFreeI = QVariant(); }, "Vadid2020", "CTaxFreeI", QVariant()},
        StoredForm{"EmptyValueInMLS1", [](AV &) {}, "Vadid2020", "MLS1", QVariant()},
        StoredForm{"InsertWritesINC14Zero", [](AV &) {}, "Vadid2020", "INC14", 0.0},
        StoredForm{"ColumnWithoutVariable", [](AV &) {}, "Vadid2020", "LINT3", 0},
        StoredForm{"ControlNumOnInsert", [](AV &v) { v.gControlNum = 77.0; }, "Vadid2020", "ControlNum", 77.0},
        StoredForm{"RoyaltiesCodeZero", [](AV &v) { v.gRoyalOther = 5; }, "Vadid2020Cont", "RoyaltiesCode", 0},
        StoredForm{"TrailingBlanksKept", [](AV &v) { v.gSurname = "Smith  "; }, "Vadid2020", "Surname",
                   QString("Smith  ")},
        StoredForm{"EmptyTextZeroLength", [](AV &v) { v.gPassportCountry = QString(); }, "Vadid2020",
                   "PassportCountry", QString("")},
        StoredForm{"AssetNumber", [](AV &) {}, "CGTDetails", "CGTAssetNum", 1},
        StoredForm{"EntryColumnsNotWritten", [](AV &) {}, "Vadid2020Cont", "IncomeRec1", QVariant()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RecordRowsTest, UpdateLeavesTheInsertOnlyColumnsAndRewritesTheRest)
{
    typeAssessment("Smith", 0, 0);
    writeAll(9);
    exec("UPDATE Vadid2020 SET INC14 = 5, INC14A = 6, ControlNum = 7, LINT1 = 8, MLS1 = 9 WHERE DCLNO = 9");
    g.gSurname = "Jones";
    g.gControlNum = 0;
    db::Database d = db::Database::open(path());
    records::WriteMainRow(d, records::WriteMode::Update, 9, g);
    d.close();
    EXPECT_EQ(stored("Vadid2020", "Surname", 9), "Jones");
    EXPECT_EQ(stored("Vadid2020", "DCLNO", 9), 9.0);
    EXPECT_EQ(stored("Vadid2020", "INC14", 9), 5.0);
    EXPECT_EQ(stored("Vadid2020", "INC14A", 9), 6.0);
    EXPECT_EQ(stored("Vadid2020", "ControlNum", 9), 7.0);
    EXPECT_EQ(stored("Vadid2020", "LINT1", 9), 0.0);
    EXPECT_EQ(stored("Vadid2020", "MLS1", 9), QVariant());
}

TEST_F(RecordRowsTest, ValuesThatDoNotFitTheirColumnAreRefused)
{
    typeAssessment("Smith", 1, 0);
    g.gPropAddress[1] = QString(61, 'x'); // Text(60)
    db::Database d = db::Database::open(path());
    try {
        records::WriteLBTRows(d, 3, g);
        FAIL() << "a 61-character description was stored";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number, db::kErrFieldTooSmall);
    }
    d.close();
    EXPECT_EQ(count("PropRentDetails"), 0);
}

TEST_F(RecordRowsTest, NullsInRowsWrittenByOtherMeansLoadAsTheirDefaults)
{
    exec("INSERT INTO Vadid2020 (DCLNO) VALUES (4)");
    exec("INSERT INTO PropRentDetails (DCLNO, MaxNum) VALUES (4, 1)");
    exec("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, LocForeign) VALUES (4, 3, 1, NULL)");
    exec("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, LocForeign) VALUES (4, 3, 2, 0)");
    exec("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, LocForeign) VALUES (4, 3, 3, 2)");
    exec("INSERT INTO Vadid2020Cont (DCLNO) VALUES (4)");
    exec("UPDATE Vadid2020Cont SET ItemiseTaxFreeDivs = NULL, RolatyRingFenceYesNo = NULL, "
         "FarmRingFenceYesNo = NULL");
    readAll(4);

    // Main row: texts empty, numbers 0, the guarded column 0, Variants Null.
    EXPECT_EQ(g.gSurname, "");
    EXPECT_EQ(g.gPERS5, 0);
    EXPECT_EQ(g.gPERS9, 0);
    EXPECT_EQ(g.gCarryOverCapGainPrev, 0);
    EXPECT_EQ(g.gCTaxFreeI, QVariant());
    EXPECT_EQ(g.gDateOfBirth, QVariant());
    // Entry: amounts 0, texts empty, the six questions "No".
    ASSERT_EQ(g.gPropMaxNum, 1);
    EXPECT_EQ(g.gPropRentIncome[1], 0);
    EXPECT_EQ(g.gPropAddress[1], "");
    EXPECT_EQ(g.gPropCOPSplit[1], "");
    EXPECT_EQ(g.gPropExpDiscSciTechYesNo[1], "No");
    EXPECT_EQ(g.gPropClaimDeds12nYesNo[1], "No");
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 0);
    // Assets: 1 800 000, 1; LocForeign 0 is local, Null stays the cleared
    // 0, 2 stays 2.
    ASSERT_EQ(g.gCGTMaxNum, 3);
    EXPECT_EQ(g.gCGTSB750PortDed[1], 1800000);
    EXPECT_EQ(g.gCGTProfitDisp[1], 1);
    EXPECT_EQ(g.gCGTCapGainUser[1], 0);
    EXPECT_EQ(g.gCGTAssetDesc[1], "");
    EXPECT_EQ(g.gCGTDateSale[1], QVariant());
    EXPECT_EQ(g.gCGTLocForeign[1], 0);
    EXPECT_EQ(g.gCGTLocForeign[2], 1);
    EXPECT_EQ(g.gCGTLocForeign[3], 2);
    // Continuation: Null gives 0; the two ring-fence answers keep the
    // reset's 2 (no).
    EXPECT_EQ(g.gItemiseTaxFreeDivs, 0);
    EXPECT_EQ(g.gRolatyRingFenceYesNo, 2);
    EXPECT_EQ(g.gFarmRingFenceYesNo, 2);
}

TEST_F(RecordRowsTest, OnlyTheRecordsOwnRowsAreReadAndMissingEntriesComeBackEmpty)
{
    // Record 5 says three entries but has two; record 6's rows follow.
    exec("INSERT INTO Vadid2020 (DCLNO) VALUES (5)");
    exec("INSERT INTO PropRentDetails (DCLNO, MaxNum, Address) VALUES (5, 3, 'Five A')");
    exec("INSERT INTO PropRentDetails (DCLNO, MaxNum, Address) VALUES (5, 3, 'Five B')");
    exec("INSERT INTO PropRentDetails (DCLNO, MaxNum, Address) VALUES (6, 1, 'Six A')");
    // Assets stored out of order, one more than the count says.
    for (int k : {2, 1, 3})
        exec("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, AssetDesc) VALUES (5, 2, ?, ?)",
             {k, QString("Asset %1").arg(k)});
    exec("INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, AssetDesc) VALUES (6, 1, 1, 'Six')");
    readAll(5);
    // The stored count stands; the entry without a row is empty, its
    // questions included, and record 6's row is not taken for it.
    ASSERT_EQ(g.gPropMaxNum, 3);
    EXPECT_EQ(g.gPropAddress[1], "Five A");
    EXPECT_EQ(g.gPropAddress[2], "Five B");
    EXPECT_EQ(g.gPropAddress[3], "");
    EXPECT_EQ(g.gPropRentIncome[3], 0);
    EXPECT_EQ(g.gPropCOPSplit[3], "");
    EXPECT_EQ(g.gPropClaimDeds12nYesNo[3], "");
    EXPECT_EQ(g.gPropAddress.size(), 4u);
    ASSERT_EQ(g.gCGTMaxNum, 2);
    EXPECT_EQ(g.gCGTAssetDesc[1], "Asset 1");
    EXPECT_EQ(g.gCGTAssetDesc[2], "Asset 2");
}

TEST_F(RecordRowsTest, TheContinuationRowWinsTheRepeatedAmountsAndSetsTheDerivedOnes)
{
    exec("INSERT INTO Vadid2020 (DCLNO, INC4A, INC4B, INC4C, TACapGain) VALUES (3, 1, 400, 3, 4)");
    exec("INSERT INTO Vadid2020 (DCLNO, INC4A, INC4B, INC4C, TACapGain) VALUES (8, 1, 400, 3, 4)");
    exec("INSERT INTO Vadid2020Cont (DCLNO, ForDivInc4216, LearnReg4498, LearnComp4499, ProfBuss4222, "
         "ProfFarm0192, ProfOther4228, ProfCFC4230, LossBuss4223, LossFarm0193, LossOther4229) "
         "VALUES (3, 500, 3, 2, 1000, 200, 30, 4, 100, 20, 3)");
    readAll(3);
    EXPECT_EQ(g.gINC4B, 500);
    EXPECT_EQ(g.gINC4A, 1); // a Null there leaves the main row's value
    EXPECT_EQ(g.gLearnRegAllowance, 60000);  // 3 x 20 000
    EXPECT_EQ(g.gLearnCompAllowance, 60000); // 2 x 30 000
    // (1000 + 200 + 30 + 4) - (100 + 20 + 3) = 1234 - 123 = 1111
    EXPECT_EQ(g.gNetForeignBusIncome, 1111);

    // Without a continuation row the main row's amounts stand.
    readAll(8);
    EXPECT_EQ(g.gINC4B, 400);
    EXPECT_EQ(g.gINC4A, 1);
    EXPECT_EQ(g.gTACapGain, 4);
    EXPECT_EQ(g.gRolatyRingFenceYesNo, 2); // the reset's value
}

} // namespace
} // namespace rz::testing
