// The import of last year's record: the main-row and continuation maps,
// business entries reduced to their descriptions, unsold assets with their
// cost rows renumbered, counts against rows, unreadable values, a record
// gone since the list was filled, an open itemise window, importing twice.
#include "import_test_support.h"

#include "engine/calculations.h"
#include "import/import_values.h"

namespace rz::testing {
namespace {

using import::SourceKind;

class LastYearImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        src = makeSource(SourceKind::LastYear);
    }

    // Record 7 with a distinct value in every mapped column.
    void addFullRecord()
    {
        execOn(src,
               "INSERT INTO Vadid2019 (DCLNO, Surname, PERS2, PERS3, PERS5, PERS9, PERS10, MPERSDECEASED, \"DESC\", Note, "
               "ICGT, FNameSelf, FNameSpouse, IDNumSelf, IDNumSpouse, SelfPAYE, SpouseTaxRefNum, DateOfBirth, TelHome, "
               "TelWork, CelPhone, Email75, TypeAcc, PhsAdd1, PhsAdd2, PhsAdd3, PhsAdd4, PostAdd1, PostAdd2, PostAdd3, "
               "PostAdd4, BranchNumber, AccHolderName, AccNumber, BankName, AssLossCFInc, First2Names, OtherName, "
               "RedozozavTaxNo, DateOfDeath, PassportIssueDate, PassportCountry, CarryOverCapGain, "
               "CarryOverCapGainPrev, INC4A, AssLossBFInc) VALUES (7, 'Van der Merwe', 'J.P.', '0123456789', 67, 43160, "
               "43524, 1, 'Estate late', 'A note', 0, 'Johan', 'Anna', '5001015000081', '5102020000082', '7000000001', "
               "'0987654321', 18264, '011 111', '012 222', '082 333', 'j@x.za', 'Cheque', 'Phs 1', 'Phs 2', 'Phs 3', "
               "'Phs 4', 'Box 1', 'Post 2', 'Post 3', 'Post 4', '250655', 'Estate JP', '62000000', 'FNB', -15000, "
               "'Johan Pieter', 'Other', '9000000001', 43500, 40000, 'RSA', -2500, -999, 12345, 777)");
        execOn(src,
               "INSERT INTO Vadid2019Cont (DCLNO, PassportNoSelf, FaxNoDialCode, FaxNo, TelHomeDialCode, "
               "TelBussDialCode, PostAdd3Half, PhsAdd3Half, PractNo, PracTelNoDialCode, txtPracTelNo, InterestInc4201) "
               "VALUES (7, 'P123', '021', '555 1', '011', '012', '0181', '0002', 'PR9', '013', '444 4', 8000)");
    }

    void addAsset(double dclno, int count, int number, const QVariant &sale, const QString &desc)
    {
        execOn(src,
               "INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, CGTAsset, AssetDesc, DateSale, SellPrice, "
               "ItemiseAcqCost, SB750PortDed, ProfitDisp, ResOccPerc) VALUES (?, ?, ?, 'OA', ?, ?, ?, ?, 1800000, 0.5, 100)",
               {dclno, count, number, desc, sale, 1000.0 * number, number == 3 ? 1 : 0});
    }
    void addCost(const char *table, const char *details, double dclno, int asset, double cost)
    {
        execOn(src,
               QStringLiteral("INSERT INTO %1 (\"%2\", Cost, \"CGTAsset Number\", DCLNO) VALUES (?, ?, ?, ?)")
                   .arg(table, details),
               {QStringLiteral("%1 of %2").arg(details).arg(asset), cost, asset, dclno});
    }

    import::ImportResult importRecord(double dclno)
    {
        import::ImportSource s = openSource(src, SourceKind::LastYear);
        EXPECT_TRUE(s.isOpen());
        return import::ImportRecord(s, dclno);
    }

    QString src;
};

TEST_F(LastYearImportTest, MainAndContinuationRowsFillTheirVariables)
{
    addFullRecord();
    const auto r = importRecord(7);
    ASSERT_TRUE(r.done) << dialogs.messageTexts().join("|").toStdString();
    EXPECT_TRUE(r.notes.isEmpty()) << r.notes.join("\n").toStdString();
    EXPECT_EQ(g.gSurname, "Van der Merwe");
    EXPECT_EQ(g.gPERS2, "J.P.");
    EXPECT_EQ(g.gPERS3, "0123456789");
    EXPECT_EQ(g.gPERS5, 67);
    EXPECT_EQ(g.gMPERSDECEASED, 1);
    EXPECT_EQ(g.gDESC, "Estate late");
    EXPECT_EQ(g.gNote, "A note");
    EXPECT_EQ(g.gFNameSelf, "Johan");
    EXPECT_EQ(g.gFNameSpouse, "Anna");
    EXPECT_EQ(g.gIDNumSelf, "5001015000081");
    EXPECT_EQ(g.gIDNumSpouse, "5102020000082");
    EXPECT_EQ(g.gSelfPAYE, "7000000001");
    EXPECT_EQ(g.gSpouseTaxRefNum, "0987654321");
    EXPECT_EQ(g.gDateOfBirth.toDouble(), 18264);
    EXPECT_EQ(g.gTelHome, "011 111");
    EXPECT_EQ(g.gTelWork, "012 222");
    EXPECT_EQ(g.gCelPhone, "082 333");
    EXPECT_EQ(g.gEmail75, "j@x.za");
    EXPECT_EQ(g.gTypeAcc, "Cheque");
    EXPECT_EQ(g.gPhsAdd1, "Phs 1");
    EXPECT_EQ(g.gPhsAdd4, "Phs 4");
    EXPECT_EQ(g.gPostAdd1, "Box 1");
    EXPECT_EQ(g.gPostAdd4, "Post 4");
    EXPECT_EQ(g.gBranchNumber, "250655");
    EXPECT_EQ(g.gAccHolderName, "Estate JP");
    EXPECT_EQ(g.gAccNumber, "62000000");
    EXPECT_EQ(g.gBankName, "FNB");
    // Last year's loss carried forward -15 000 is brought forward as 15 000.
    EXPECT_EQ(g.gAssLossBFInc, 15000);
    EXPECT_EQ(g.gFirst2Names, "Johan Pieter");
    EXPECT_EQ(g.gOtherName, "Other");
    EXPECT_EQ(g.gRedozozavTaxNo, "9000000001");
    EXPECT_EQ(g.gDateOfDeath.toDouble(), 43500);
    EXPECT_EQ(g.gPassportIssueDate.toDouble(), 40000);
    EXPECT_EQ(g.gPassportCountry, "RSA");
    // CarryOverCapGain -2 500 keeps its sign; last year's own
    // CarryOverCapGainPrev (-999) has no influence.
    EXPECT_EQ(g.gCarryOverCapGainPrev, -2500);
    // Income of last year is not carried: INC4A 12 345 and the continuation
    // row's interest 8 000 stay out.
    EXPECT_EQ(g.gINC4A, 0);
    // Continuation row.
    EXPECT_EQ(g.gPassportNoSelf, "P123");
    EXPECT_EQ(g.gFaxNoDialCode, "021");
    EXPECT_EQ(g.gFaxNo, "555 1");
    EXPECT_EQ(g.gTelHomeDialCode, "011");
    EXPECT_EQ(g.gTelBussDialCode, "012");
    EXPECT_EQ(g.gPostAdd3Half, "0181");
    EXPECT_EQ(g.gPhsAdd3Half, "0002");
    EXPECT_EQ(g.gPractNo, "PR9");
    EXPECT_EQ(g.gPracTelNoDialCode, "013");
    EXPECT_EQ(g.gtxtPracTelNo, "444 4");
    // No period flags are set, so the closing computation puts this year's
    // period in: 1 March 2019 = 43525, 29 February 2020 = 43890.
    EXPECT_EQ(g.gPERS9, 43525);
    EXPECT_EQ(g.gPERS10, 43890);
    // A new, unsaved assessment.
    EXPECT_EQ(g.gDataChanged, 1);
    EXPECT_EQ(g.gImportedUnsaved, 1);
    EXPECT_EQ(g.gAssessmentLoaded, 0);
    EXPECT_EQ(g.gAssessmentSaved, 0);
    EXPECT_EQ(g.gDCLNO, 0);
    EXPECT_EQ(g.gLoadedDCLNO, 999999);
    EXPECT_EQ(g.gSelDCLNO, 7);
}

TEST_F(LastYearImportTest, NoContinuationRowLeavesItsVariablesEmpty)
{
    addFullRecord();
    execOn(src, "DELETE FROM Vadid2019Cont");
    ASSERT_TRUE(importRecord(7).done);
    EXPECT_EQ(g.gSurname, "Van der Merwe");
    EXPECT_EQ(g.gPassportNoSelf, "");
    EXPECT_EQ(g.gPhsAdd3Half, "");
    EXPECT_EQ(g.gtxtPracTelNo, "");
}

TEST_F(LastYearImportTest, NullsTakeTheirDefaultsAndTextIsNamed)
{
    execOn(src, "INSERT INTO Vadid2019 (DCLNO, Surname, PERS2, PERS5, AssLossCFInc, CarryOverCapGain, DateOfDeath) "
                "VALUES (3, 'Zulu', NULL, '1 500x', ' -1 200 ', NULL, NULL)");
    const auto r = importRecord(3);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(g.gPERS2, "");             // Null text: empty
    EXPECT_EQ(g.gPERS5, 0);              // text that is no number: 0, named
    EXPECT_EQ(g.gAssLossBFInc, 1200);    // numeric text " -1 200 " is -1 200, times -1
    EXPECT_EQ(g.gCarryOverCapGainPrev, 0);
    EXPECT_FALSE(g.gDateOfDeath.isValid()); // a Null date: no value, not 1 January 1800
    ASSERT_EQ(r.notes.size(), 1);
    EXPECT_TRUE(r.notes[0].contains("PERS5")) << r.notes[0].toStdString();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, kProgramTitle);
    EXPECT_TRUE(dialogs.messages[0].text.contains("PERS5"));
}

TEST_F(LastYearImportTest, AMissingColumnIsNamedAndKeepsTheReset)
{
    execOn(src, "INSERT INTO Vadid2019 (DCLNO, Surname, TelHome) VALUES (3, 'Zulu', '011')");
    execOn(src, "ALTER TABLE Vadid2019 DROP COLUMN TelHome");
    const auto r = importRecord(3);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(g.gTelHome, "");
    ASSERT_EQ(r.notes.size(), 1);
    EXPECT_EQ(r.notes[0], "The table Vadid2019 has no column TelHome.");
}

TEST_F(LastYearImportTest, EntriesKeepOnlyDescriptionAndIdentifier)
{
    execOn(src, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (7, 'A')");
    for (int i = 1; i <= 3; ++i)
        execOn(src,
               "INSERT INTO PropRentDetails (DCLNO, MaxNum, Address, UniqIdent, RentIncome, AssLossBF, COPSplit, "
               "CapExpYesNo, IncomeDescript) VALUES (7, 3, ?, ?, 5000, 300, 'Yes', 'Yes', 'Shop')",
               {QString("Shop %1").arg(i), 10 + i});
    ASSERT_TRUE(importRecord(7).done);
    ASSERT_EQ(g.gPropMaxNum, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g.gPropAddress[i], QString("Shop %1").arg(i));
        EXPECT_EQ(g.gPropUniqIdent[i], 10 + i);
        EXPECT_EQ(g.gPropRentIncome[i], 0);
        EXPECT_EQ(g.gPropAssLossBF[i], 0);
        EXPECT_EQ(g.gPropCOPSplit[i], "No");
        EXPECT_EQ(g.gPropCapExpYesNo[i], "No");
        EXPECT_EQ(g.gPropIncomeDescript[i], "");
    }
    // No business recomputation after last year's import.
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 0);
}

TEST_F(LastYearImportTest, UnsoldAssetsComeWithTheirCostRowsRenumbered)
{
    execOn(src, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (7, 'A')");
    // Stored out of order: the asset numbers decide. Asset 2 was sold,
    // asset 4 has a Null sale date (counts as sold).
    addAsset(7, 4, 3, -693959, "Third");
    addAsset(7, 4, 1, -693959, "First");
    addAsset(7, 4, 2, 43600, "Second, sold");
    addAsset(7, 4, 4, QVariant(), "Fourth, no date");
    const char *tables[][2] = {{"CGTAcqCost", "Acquisition costs Details"},
                               {"CGTImproveMade", "Improvements made Details"},
                               {"CGTSaleCost", "Sale costs Details"},
                               {"CGTImproveMadeBefore", "Improvements made Details"}};
    for (auto &t : tables)
        for (int asset = 1; asset <= 4; ++asset) addCost(t[0], t[1], 7, asset, 100.0 * asset);
    // Another record's costs for asset 1 stay behind.
    addCost("CGTAcqCost", "Acquisition costs Details", 8, 1, 55);

    ASSERT_TRUE(importRecord(7).done);
    ASSERT_EQ(g.gCGTMaxNum, 2);
    EXPECT_EQ(g.gCGTAssetDesc[1], "First");
    EXPECT_EQ(g.gCGTAssetDesc[2], "Third");
    EXPECT_EQ(g.gCGTSellPrice[1], 1000);
    EXPECT_EQ(g.gCGTSellPrice[2], 3000);
    EXPECT_EQ(g.gCGTDateSale[2].toDouble(), -693959);
    // The itemised flag of last year's asset 3 follows it to number 2.
    EXPECT_EQ(g.gCGTItemiseAcqCost(0, 1), 0);
    EXPECT_EQ(g.gCGTItemiseAcqCost(0, 2), 1);
    EXPECT_EQ(g.gICGT, 1);
    for (const char *temp : {"TempCGTAcqCost", "TempCGTImproveMade", "TempCGTSaleCost", "TempCGTImproveMadeBefore"}) {
        SCOPED_TRACE(temp);
        EXPECT_EQ(count(temp), 2);
        EXPECT_EQ(count(temp, 999999), 2);
        // Asset 1's cost 100 under number 1, asset 3's cost 300 under 2.
        EXPECT_EQ(scalar(QString("SELECT Cost FROM %1 WHERE \"CGTAsset Number\" = 1").arg(temp)).toDouble(), 100);
        EXPECT_EQ(scalar(QString("SELECT Cost FROM %1 WHERE \"CGTAsset Number\" = 2").arg(temp)).toDouble(), 300);
    }
}

TEST_F(LastYearImportTest, AssetDefaultsForMissingAndNullColumns)
{
    execOn(src, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (7, 'A')");
    execOn(src, "INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, SB750PortDed, ProfitDisp, Size) "
                "VALUES (7, 1, 1, -693959, NULL, NULL, 'abc')");
    execOn(src, "ALTER TABLE CGTDetails DROP COLUMN ResOccPerc");
    const auto r = importRecord(7);
    ASSERT_TRUE(r.done);
    ASSERT_EQ(g.gCGTMaxNum, 1);
    EXPECT_EQ(g.gCGTResOccPerc[1], 100);     // column missing
    EXPECT_EQ(g.gCGTSB750PortDed[1], 750000); // Null
    EXPECT_EQ(g.gCGTProfitDisp[1], 1);        // Null
    EXPECT_EQ(g.gCGTSize[1], 0);              // text: 0, named
    EXPECT_EQ(r.notes.size(), 2);
}

// Counts against rows: record 5's rows, then record 6's rows following.
struct CountCase {
    const char *name;
    QVariant count;
    int rowsOfRecord;
    int expected;
    int expectedAssets; // an asset count that cannot be read takes no asset
};

class LastYearCountTest : public LastYearImportTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LastYearCountTest, OnlyTheRecordsOwnRowsUpToItsCount)
{
    const CountCase &c = GetParam();
    execOn(src, "INSERT INTO Vadid2019 (DCLNO, Surname) VALUES (5, 'A')");
    for (int i = 1; i <= c.rowsOfRecord; ++i) {
        execOn(src, "INSERT INTO PropRentDetails (DCLNO, MaxNum, Address) VALUES (5, ?, ?)", {c.count, QString("E%1").arg(i)});
        execOn(src, "INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, AssetDesc) VALUES (5, ?, ?, -693959, ?)",
               {c.count, i, QString("A%1").arg(i)});
    }
    for (int i = 1; i <= 2; ++i) {
        execOn(src, "INSERT INTO PropRentDetails (DCLNO, MaxNum, Address) VALUES (6, 2, 'Next')");
        execOn(src, "INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, AssetDesc) VALUES (6, 2, ?, -693959, 'Next')",
               {i});
    }
    ASSERT_TRUE(importRecord(5).done);
    EXPECT_EQ(g.gPropMaxNum, c.expected);
    EXPECT_EQ(g.gCGTMaxNum, c.expectedAssets);
    EXPECT_EQ(g.gICGT, c.expectedAssets > 0 ? 1 : 0);
    for (int i = 1; i <= g.gPropMaxNum; ++i) EXPECT_EQ(g.gPropAddress[i], QString("E%1").arg(i));
    for (int i = 1; i <= g.gCGTMaxNum; ++i) EXPECT_EQ(g.gCGTAssetDesc[i], QString("A%1").arg(i));
}

INSTANTIATE_TEST_SUITE_P(Counts, LastYearCountTest,
                         ::testing::Values(CountCase{"More", 5, 3, 3, 3}, CountCase{"Fewer", 2, 3, 2, 2},
                                           CountCase{"Equal", 3, 3, 3, 3}, CountCase{"Null", QVariant(), 3, 3, 0},
                                           CountCase{"Negative", -2, 3, 0, 0}, CountCase{"Text", "abc", 3, 3, 0},
                                           CountCase{"NumberAsText", " 2 ", 3, 2, 2},
                                           CountCase{"Infinite", "inf", 3, 3, 0}, CountCase{"Zero", 0, 3, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LastYearImportTest, ARecordGoneSinceTheListChangesNothing)
{
    addFullRecord();
    typeAssessment("Current", 1, 1);
    exec("INSERT INTO TempInvestInterest (DCLNO, Amount) VALUES (999999, 10)");
    import::ImportSource s = openSource(src, SourceKind::LastYear);
    ASSERT_EQ(s.list().size(), 1);
    s.close();
    execOn(src, "DELETE FROM Vadid2019");
    s = openSource(src, SourceKind::LastYear);
    EXPECT_FALSE(import::ImportRecord(s, 7).done);
    EXPECT_EQ(g.gSurname, "Current");
    EXPECT_EQ(g.gPropMaxNum, 1);
    EXPECT_EQ(count("TempInvestInterest", 999999), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains("no longer")) << dialogs.messages[0].text.toStdString();
}

TEST_F(LastYearImportTest, AnOpenItemiseWindowIsCommittedBeforeTheTempTablesAreEmptied)
{
    addFullRecord();
    g.gItemiseOpen = 1;
    QStringList order;
    records::RecordHooks hooks;
    hooks.commitItemise = [&] {
        order << "commit";
        g.gItemiseOpen = 0;
        exec("INSERT INTO TempInvestInterest (DCLNO, Amount) VALUES (999999, 10)");
    };
    records::SetRecordHooks(hooks);
    ASSERT_TRUE(importRecord(7).done);
    EXPECT_EQ(order, QStringList{"commit"});
    EXPECT_EQ(count("TempInvestInterest"), 0);
}

TEST_F(LastYearImportTest, ImportingTwiceGivesTheSameAssessment)
{
    addFullRecord();
    addAsset(7, 1, 1, -693959, "Only");
    addCost("CGTAcqCost", "Acquisition costs Details", 7, 1, 250);
    ASSERT_TRUE(importRecord(7).done);
    const QStringList first = snapshot();
    const QString surname = g.gSurname;
    ASSERT_TRUE(importRecord(7).done);
    EXPECT_EQ(snapshot(), first);
    EXPECT_EQ(g.gSurname, surname);
    EXPECT_EQ(g.gCGTMaxNum, 1);
    EXPECT_EQ(count("TempCGTAcqCost"), 1);
}

TEST_F(LastYearImportTest, TheSourceIsNeverWritten)
{
    addFullRecord();
    const QByteArray before = [&] { QFile f(src); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ASSERT_TRUE(importRecord(7).done);
    QFile f(src);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

} // namespace
} // namespace rz::testing
