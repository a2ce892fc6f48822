// Saving as a new record and over the saved record: record numbers, the
// record state afterwards, the itemised rows, and saves that fail midway.
#include "records/records_test_support.h"

#include "platform/db/db_error.h"

namespace rz::testing {
namespace {

using records::SAVESUB;
using records::UpdateSavedAssessment;

// Each test starts from the RecordsTest setup: a main database newly built by MAKENEWDB in a
// temporary folder, no record hooks, no save-step probe and no remembered loaded record.
class RecordSaveTest : public RecordsTest {};

// One row of the record-number table: the record numbers already stored, and the number a new save
// must take. `name` becomes the test's name.
struct NumberCase {
    const char *name;
    std::vector<double> present;
    double expected; // 0: refused
};

class RecordNumberTest : public RecordsTestP<NumberCase> {};

TEST_P(RecordNumberTest, NewRecordIsOneAboveTheHighest)
{
    // Each number gets only a main row and a continuation row, with no entry or asset rows.
    for (double n : GetParam().present) addRecordBySql(n);
    // One entry, one asset and two Temp interest rows keyed 999999, so a good save leaves one
    // PropRentDetails row, one CGTDetails row and two InvestInterest rows under the new number.
    typeAssessment("Smith", 1, 1, 2);
    const QStringList before = snapshot();
    // Refused case: 32767 is already stored, so the next number would be 32768. The error must
    // name 32767, no table may change, and the assessment must stay unsaved with the 999999 key
    // its Temp rows carry.
    if (GetParam().expected == 0) {
        try {
            SAVESUB();
            FAIL() << "a record above 32767 was written";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.text.contains("32767")) << e.text.toStdString();
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(g.gAssessmentSaved, 0);
        EXPECT_EQ(g.gLoadedDCLNO, 999999);
        return;
    }
    // The new number is the highest stored number plus one, so gaps are not reused: {3, 7} gives
    // 8, and an empty table gives 1.
    ASSERT_TRUE(SAVESUB());
    const double n = GetParam().expected;
    EXPECT_EQ(g.gNewDCLNO, n);
    EXPECT_EQ(g.gDCLNO, n);
    EXPECT_EQ(g.gLoadedDCLNO, n);
    EXPECT_EQ(count("Vadid2020", n), 1);
    EXPECT_EQ(count("PropRentDetails", n), 1);
    EXPECT_EQ(count("CGTDetails", n), 1);
    EXPECT_EQ(count("Vadid2020Cont", n), 1);
    EXPECT_EQ(count("InvestInterest", n), 2);
    // The Temp rows are rekeyed from 999999 to the new number and also copied into InvestInterest.
    EXPECT_EQ(count("TempInvestInterest", n), 2);
}

// The names in the cases become the test-name suffixes, e.g.
// Numbers/RecordNumberTest.NewRecordIsOneAboveTheHighest/ThreeAndSeven.
INSTANTIATE_TEST_SUITE_P(Numbers, RecordNumberTest,
                         ::testing::Values(NumberCase{"EmptyTable", {}, 1}, NumberCase{"ThreeAndSeven", {3, 7}, 8},
                                           NumberCase{"Highest32766", {32766}, 32767},
                                           NumberCase{"Highest32767", {5, 32767}, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// A surname of only blanks counts as none. Each save routine refuses and shows its own "No Surname
// !" message without an icon, and the changed flag stays set.
TEST_F(RecordSaveTest, ASurnameOfSpacesIsRefusedWithNothingWritten)
{
    typeAssessment("   ", 1, 0);
    g.gDataChanged = 1;
    const QStringList before = snapshot();
    EXPECT_FALSE(SAVESUB());
    EXPECT_FALSE(UpdateSavedAssessment());
    EXPECT_EQ(dialogs.messageTitles(), (QStringList{"No Surname !", "No Surname !"}));
    EXPECT_EQ(dialogs.messageTexts().first(), "To save a file a surname is required !");
    EXPECT_EQ(dialogs.messages.first().icon, MsgIcon::None);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(g.gDataChanged, 1);
    EXPECT_EQ(g.gSaveDone, 0);
}

// Record 3 is stored with one InvestInterest row of its own, so the test can see whether a new
// save deletes it.
TEST_F(RecordSaveTest, InsertSetsTheRecordStateAndTouchesNoOtherRecordsItemisedRows)
{
    addRecordBySql(3);
    exec("INSERT INTO InvestInterest (Code, Source, Amount, DCLNO) VALUES (4201, 'Kept', 5, 3)");
    // A stale number from an earlier record must not take its rows away.
    g.gDCLNO = 3;
    typeAssessment("Smith", 0, 0, 1);
    g.gDataChanged = 1;
    g.gImportedUnsaved = 1;
    ASSERT_TRUE(SAVESUB());
    // 4 is the stored highest, 3, plus one. The stale gDCLNO of 3 plays no part.
    EXPECT_EQ(g.gDCLNO, 4);
    EXPECT_EQ(g.gAssessmentLoaded, 1);
    EXPECT_EQ(g.gAssessmentSaved, 1);
    EXPECT_EQ(g.gDataChanged, 0);
    EXPECT_EQ(g.gImportedUnsaved, 0);
    EXPECT_EQ(g.gSaveDone, 1);
    // Record 3 keeps its row, and the one Temp row is now under 4, with none left under 999999.
    EXPECT_EQ(count("InvestInterest", 3), 1);
    EXPECT_EQ(count("InvestInterest", 4), 1);
    EXPECT_EQ(count("TempInvestInterest", 999999), 0);
    // Only the main row and the continuation row for an assessment
    // without entries and assets.
    EXPECT_EQ(count("PropRentDetails"), 0);
    EXPECT_EQ(count("CGTDetails"), 0);
    EXPECT_EQ(count("Vadid2020Cont", 4), 1);
}

// Saved first as record 1 with three entries, three assets and two Temp rows, of amounts 10 and
// 11.
TEST_F(RecordSaveTest, UpdateKeepsTheInsertOnlyColumnsAndReplacesTheItems)
{
    typeAssessment("Smith", 3, 3, 2);
    ASSERT_TRUE(SAVESUB());
    // Written behind the program's back. The update must leave these insert-only columns as they
    // are stored.
    exec("UPDATE Vadid2020 SET INC14 = 5, INC14A = 6, ControlNum = 7 WHERE DCLNO = 1");
    g.gSurname = "Smythe";
    g.gPropMaxNum = 1;
    g.gCGTMaxNum = 0;
    // Leaves only the Temp row of amount 11, so the itemised rows must shrink from two to one.
    exec("DELETE FROM TempInvestInterest WHERE Amount = 10");
    g.gDataChanged = 1;
    ASSERT_TRUE(UpdateSavedAssessment());
    // A second update in a row must not duplicate any main row, entry row or itemised row.
    ASSERT_TRUE(UpdateSavedAssessment());
    EXPECT_EQ(count("Vadid2020"), 1);
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020"), "Smythe");
    EXPECT_EQ(scalar("SELECT INC14 FROM Vadid2020"), 5.0);
    EXPECT_EQ(scalar("SELECT INC14A FROM Vadid2020"), 6.0);
    EXPECT_EQ(scalar("SELECT ControlNum FROM Vadid2020"), 7.0);
    EXPECT_EQ(count("PropRentDetails", 1), 1);
    // Each entry row carries the entry count, now 1.
    EXPECT_EQ(scalar("SELECT MaxNum FROM PropRentDetails"), 1);
    EXPECT_EQ(count("CGTDetails", 1), 0);
    EXPECT_EQ(count("Vadid2020Cont", 1), 1);
    EXPECT_EQ(count("InvestInterest", 1), 1);
    EXPECT_EQ(g.gDCLNO, 1);
    EXPECT_EQ(g.gLoadedDCLNO, 1);
    EXPECT_EQ(g.gDataChanged, 0);
    EXPECT_EQ(g.gSaveDone, 1);
}

// Record 4 is loaded, then its main row is deleted. The update must write it again under 4, not
// under 5. The insert-only columns start at 0, and the stored 2 entries and 1 asset are replaced
// by 1 entry and no asset.
TEST_F(RecordSaveTest, UpdateOfAVanishedMainRowStoresTheRecordUnderItsOwnNumber)
{
    addRecordBySql(2);
    addRecordBySql(4, 2, 1);
    markLoaded(4);
    g.gControlNum = 0;
    typeAssessment("Smith", 1, 0);
    addTempInterest(4, 2);
    exec("DELETE FROM Vadid2020 WHERE DCLNO = 4");
    ASSERT_TRUE(UpdateSavedAssessment());
    EXPECT_EQ(count("Vadid2020", 4), 1);
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = 4"), "Smith");
    EXPECT_EQ(scalar("SELECT INC14 FROM Vadid2020 WHERE DCLNO = 4"), 0.0);
    EXPECT_EQ(scalar("SELECT ControlNum FROM Vadid2020 WHERE DCLNO = 4"), 0.0);
    EXPECT_EQ(count("PropRentDetails", 4), 1);
    EXPECT_EQ(count("CGTDetails", 4), 0);
    EXPECT_EQ(count("InvestInterest", 4), 2);
    EXPECT_EQ(g.gDCLNO, 4);
}

// The record state claims record 7 but the table is empty and no identity is remembered. The
// update stores record 1 instead and moves the Temp rows from 7 to 1.
TEST_F(RecordSaveTest, UpdateIntoAnEmptyTableStoresRecordOneWithItsItemisedRows)
{
    g.gAssessmentLoaded = 1;
    g.gDCLNO = 7;
    g.gLoadedDCLNO = 7;
    typeAssessment("Smith", 1, 1);
    addTempInterest(7, 3);
    ASSERT_TRUE(UpdateSavedAssessment());
    EXPECT_EQ(g.gDCLNO, 1);
    EXPECT_EQ(g.gLoadedDCLNO, 1);
    EXPECT_EQ(count("Vadid2020", 1), 1);
    EXPECT_EQ(count("PropRentDetails", 1), 1);
    EXPECT_EQ(count("CGTDetails", 1), 1);
    EXPECT_EQ(count("TempInvestInterest", 1), 3);
    EXPECT_EQ(count("TempInvestInterest", 7), 0);
    EXPECT_EQ(count("InvestInterest", 1), 3);
    EXPECT_EQ(count("InvestInterest", 7), 0);
}

// Save As from loaded record 12, with 12 and 19 stored, takes 19 + 1 = 20. Record 12's Temp rows
// are copied to 20, while its main row and its own InvestInterest row stay.
TEST_F(RecordSaveTest, SaveAsCopiesTheItemisedRowsToTheNewNumberAndKeepsTheOldRecords)
{
    for (double n : {12.0, 19.0}) addRecordBySql(n);
    exec("INSERT INTO InvestInterest (Code, Source, Amount, DCLNO) VALUES (4201, 'Old', 1, 12)");
    markLoaded(12);
    typeAssessment("Smith", 0, 0);
    addTempInterest(12, 2);
    g.gSaveAsNew = 1;
    ASSERT_TRUE(SAVESUB());
    EXPECT_EQ(g.gDCLNO, 20);
    EXPECT_EQ(g.gLoadedDCLNO, 20);
    EXPECT_EQ(count("TempInvestInterest", 20), 2);
    EXPECT_EQ(count("InvestInterest", 20), 2);
    EXPECT_EQ(count("InvestInterest", 12), 1);
    EXPECT_EQ(count("Vadid2020", 12), 1);
}

// Save As with nothing loaded behaves like a first save: the 999999 Temp rows become record 1's.
TEST_F(RecordSaveTest, SaveAsOfANeverSavedAssessmentMovesItsUnsavedRows)
{
    typeAssessment("Smith", 0, 0, 2);
    g.gSaveAsNew = 1;
    ASSERT_TRUE(SAVESUB());
    EXPECT_EQ(g.gDCLNO, 1);
    EXPECT_EQ(count("TempInvestInterest", 1), 2);
    EXPECT_EQ(count("InvestInterest", 1), 2);
}

// With gNewAfterSave set, SAVESUB calls the routine it is given once the record is stored. gDCLNO
// of 0 afterwards shows the routine ran after the save had set it to 1.
TEST_F(RecordSaveTest, ASaveStartedByNewEndsWithTheNewAssessmentRoutine)
{
    typeAssessment("Smith", 0, 0);
    g.gNewAfterSave = 1;
    int unloads = 0;
    const auto newUnload = [&] {
        ++unloads;
        Calculations::ResetAssessment();
        g.gNewDCLNO = 0;
        g.gDCLNO = 0;
        g.gAssessmentSaved = 0;
        g.gAssessmentLoaded = 0;
    };
    ASSERT_TRUE(SAVESUB(newUnload));
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(g.gDCLNO, 0);
    EXPECT_EQ(g.gSaveDone, 1);
    EXPECT_EQ(count("Vadid2020", 1), 1);
}

// ---- a failure at every step leaves everything as it was ----

struct FailCase {
    // `step` is the name the save passes to the step probe, and `update` picks
    // UpdateSavedAssessment over SAVESUB.
    const char *step;
    bool update;
};

class SaveFailureTest : public RecordsTestP<FailCase> {};

// Stored record 1 (2 entries, 2 assets, one interest row) differs from the typed assessment (3
// entries, 2 assets, 2 Temp rows), so any partly kept write would show in the snapshot.
TEST_P(SaveFailureTest, FailureAfterAStepLeavesTheDatabaseTheTempRowsAndTheFlags)
{
    addRecordBySql(1, 2, 2);
    exec("INSERT INTO InvestInterest (Code, Source, Amount, DCLNO) VALUES (4201, 'Stored', 5, 1)");
    typeAssessment("Smith", 3, 2, 2);
    if (GetParam().update) markLoaded(1);
    g.gDataChanged = 1;
    // A full copy of the assessment, taken before the save, to compare the record-state fields
    // against.
    const AssessmentVariables before = g;
    const QStringList stored = snapshot();
    const QString failing = GetParam().step;
    // The probe throws once the save reports the named step. Everything must roll back, including
    // the Temp rows, which keep their 999999 key even for an update of record 1.
    records::SetSaveStepProbe([&](const char *step) {
        if (failing == step) throw db::DbError(db::kErrGeneral, "disk I/O error");
    });
    EXPECT_THROW(GetParam().update ? UpdateSavedAssessment() : SAVESUB(), db::DbError);
    EXPECT_EQ(snapshot(), stored);
    EXPECT_EQ(count("TempInvestInterest", 999999), 2);
    EXPECT_EQ(g.gDataChanged, before.gDataChanged);
    EXPECT_EQ(g.gDCLNO, before.gDCLNO);
    EXPECT_EQ(g.gLoadedDCLNO, before.gLoadedDCLNO);
    EXPECT_EQ(g.gNewDCLNO, before.gNewDCLNO);
    EXPECT_EQ(g.gAssessmentSaved, before.gAssessmentSaved);
    EXPECT_EQ(g.gAssessmentLoaded, before.gAssessmentLoaded);
    EXPECT_EQ(g.gSaveDone, before.gSaveDone);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SaveFailureTest,
    ::testing::Values(FailCase{"main row", false}, FailCase{"entries", false}, FailCase{"assets", false},
                      FailCase{"continuation row", false}, FailCase{"itemised rows", false},
                      FailCase{"main row", true}, FailCase{"entries", true}, FailCase{"assets", true},
                      FailCase{"continuation row", true}, FailCase{"itemised rows", true}),
    [](const auto &info) {
        // Blanks become underscores in the test names, e.g. "Insert_main_row" or
        // "Update_itemised_rows".
        std::string s = info.param.step;
        for (char &c : s)
            if (c == ' ') c = '_';
        return (info.param.update ? "Update_" : "Insert_") + s;
    });

// A 61-character asset description throws a DbError, and not even the rows that fit are kept.
TEST_F(RecordSaveTest, ATextTooLongForItsColumnFailsTheWholeSave)
{
    typeAssessment("Smith", 2, 1, 1);
    g.gCGTAssetDesc[1] = QString(61, 'x'); // AssetDesc is Text(60)
    const QStringList before = snapshot();
    EXPECT_THROW(SAVESUB(), db::DbError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(g.gAssessmentSaved, 0);
}

} // namespace
} // namespace rz::testing
