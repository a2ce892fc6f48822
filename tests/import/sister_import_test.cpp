// The import of a deceased person's record of the sister product: its maps
// (the executor's physical address under ResAdd), the period from the day
// after death, the full business entries, the trust and other rows, and
// the recomputation that follows.
#include "import_test_support.h"

#include "records/record_load.h"

namespace rz::testing {
namespace {

using import::SourceKind;

// Fixture that builds one sister-kind source per test. Each test fills the source's tables with
// execOn and then calls importRecord, whose results show up in the globals g and in the Temp
// tables of the working database.
class SisterImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // src is set once per test, and every helper below writes to or opens this same path.
        src = makeSource(SourceKind::Sister);
    }

    // The date of death is bound to the source's PERS10 column, and a test passes QVariant() to
    // store SQL NULL there instead of the serial day 43700.
    void addFullRecord(const QVariant &dateOfDeath = 43700)
    {
        // The main row is keyed DCLNO 11. Its PERS9 of 40000 is replaced by the import. INC4A 9999
        // and OtherName 'ignored' are checked below as not carried, and CarryOverCapGainPrev is
        // negative (-4000).
        execOn(src,
               "INSERT INTO Vadid2020 (DCLNO, PERS10, PERS9, Surname, PERS2, PERS3, PERS5, \"DESC\", Note, MPERSDECEASED, "
               "TACapGain, AdditCapGain, ItemiseAdditCapGain, FNameSelf, FNameSpouse, IDNumSelf, IDNumSpouse, SelfPAYE, "
               "SpouseTaxRefNum, DateOfBirth, TelHome, TelWork, CelPhone, Email75, TypeAcc, ResAdd1, ResAdd2, ResAdd3, "
               "ResAdd4, PostAdd1, PostAdd2, PostAdd3, PostAdd4, BranchNumber, AccHolderName, AccNumber, BankName, "
               "CarryOverCapGainPrev, First2Names, INC4A, OtherName) VALUES (11, ?, 40000, 'Nkosi', 'T.', '111', 81, "
               "'Late T Nkosi', 'n', 1, 5555, 0, 0, 'Thabo', 'Lindi', 'ID1', 'ID2', 'PAYE1', 'REF2', 17000, 'h', 'w', "
               "'c', 'e@x', 'Savings', 'R1', 'R2', 'R3', 'R4', 'P1', 'P2', 'P3', 'P4', 'B1', 'AH', 'AN', 'BN', -4000, "
               "'Thabo Sipho', 9999, 'ignored')",
               {dateOfDeath});
        // The continuation row shares DCLNO 11. Its ResAdd3Half and InterestInc4201 (2500) are the
        // values the test expects in gPhsAdd3Half and gINC4A.
        execOn(src,
               "INSERT INTO Vadid2020Cont (DCLNO, PassportNoSelf, FaxNoDialCode, FaxNo, TelHomeDialCode, TelBussDialCode, "
               "PostAdd3Half, ResAdd3Half, PractNo, PracTelNoDialCode, txtPracTelNo, InterestInc4201, AdditCapGainLocal, "
               "AdditCapGainForeign) VALUES (11, 'PP', 'f1', 'f2', 't1', 't2', '2000', '3000', 'PN', 'pd', 'pt', 2500, "
               "0, 0)");
    }

    import::ImportResult importRecord(double dclno)
    {
        import::ImportSource s = openSource(src, SourceKind::Sister);
        // A fresh ImportSource is opened on every call, so each import reads the file as it stands
        // after the test's own inserts.
        return import::ImportRecord(s, dclno);
    }

    QString src;
};

TEST_F(SisterImportTest, MapsThePersonalDetailsAndThePeriodFromTheDayAfterDeath)
{
    // Worked case: PERS10 43700 in the source gives gDateOfDeath 43700, and the period then starts
    // at 43700 + 1 = 43701.
    addFullRecord();
    const auto r = importRecord(11);
    ASSERT_TRUE(r.done);
    EXPECT_TRUE(r.notes.isEmpty()) << r.notes.join("\n").toStdString();
    EXPECT_EQ(g.gDateOfDeath.toDouble(), 43700);
    EXPECT_EQ(g.gPERS9, 43701); // the day after death, not the source's PERS9
    EXPECT_EQ(g.gAssStartDateSet, 1);
    EXPECT_EQ(g.gPERS10, 43890); // the end of the tax year, from the computation
    EXPECT_EQ(g.gSurname, "Nkosi");
    EXPECT_EQ(g.gPERS2, "T.");
    EXPECT_EQ(g.gPERS3, "111");
    EXPECT_EQ(g.gPERS5, 81);
    EXPECT_EQ(g.gDESC, "Late T Nkosi");
    EXPECT_EQ(g.gNote, "n");
    EXPECT_EQ(g.gMPERSDECEASED, 1);
    EXPECT_EQ(g.gFNameSelf, "Thabo");
    EXPECT_EQ(g.gFNameSpouse, "Lindi");
    EXPECT_EQ(g.gIDNumSelf, "ID1");
    EXPECT_EQ(g.gIDNumSpouse, "ID2");
    EXPECT_EQ(g.gSelfPAYE, "PAYE1");
    EXPECT_EQ(g.gSpouseTaxRefNum, "REF2");
    EXPECT_EQ(g.gDateOfBirth.toDouble(), 17000);
    EXPECT_EQ(g.gTelHome, "h");
    EXPECT_EQ(g.gTelWork, "w");
    EXPECT_EQ(g.gCelPhone, "c");
    EXPECT_EQ(g.gEmail75, "e@x");
    EXPECT_EQ(g.gTypeAcc, "Savings");
    // The source's ResAdd1 to ResAdd4 land in the physical-address globals gPhsAdd1 to gPhsAdd4.
    EXPECT_EQ(g.gPhsAdd1, "R1");
    EXPECT_EQ(g.gPhsAdd2, "R2");
    EXPECT_EQ(g.gPhsAdd3, "R3");
    EXPECT_EQ(g.gPhsAdd4, "R4");
    EXPECT_EQ(g.gPostAdd1, "P1");
    EXPECT_EQ(g.gPostAdd4, "P4");
    EXPECT_EQ(g.gBranchNumber, "B1");
    EXPECT_EQ(g.gAccHolderName, "AH");
    EXPECT_EQ(g.gAccNumber, "AN");
    EXPECT_EQ(g.gBankName, "BN");
    EXPECT_EQ(g.gFirst2Names, "Thabo Sipho");
    EXPECT_EQ(g.gOtherName, ""); // not carried
    EXPECT_EQ(g.gPassportNoSelf, "PP");
    EXPECT_EQ(g.gFaxNoDialCode, "f1");
    EXPECT_EQ(g.gFaxNo, "f2");
    EXPECT_EQ(g.gTelHomeDialCode, "t1");
    EXPECT_EQ(g.gTelBussDialCode, "t2");
    EXPECT_EQ(g.gPostAdd3Half, "2000");
    // ResAdd3Half from the continuation row maps to gPhsAdd3Half, in the same way as the four
    // address lines.
    EXPECT_EQ(g.gPhsAdd3Half, "3000");
    EXPECT_EQ(g.gPractNo, "PN");
    EXPECT_EQ(g.gPracTelNoDialCode, "pd");
    EXPECT_EQ(g.gtxtPracTelNo, "pt");
    // Local interest from the continuation row alone (main row's INC4A 9 999 stays out).
    EXPECT_EQ(g.gINC4A, 2500);
    // A negative carried-over gain comes across unchanged.
    EXPECT_EQ(g.gCarryOverCapGainPrev, -4000);
    // After an import the assessment counts as changed and unsaved. gDCLNO 0 means it has no saved
    // record yet, and 999999 is the key its Temp rows are stored under.
    EXPECT_EQ(g.gDataChanged, 1);
    EXPECT_EQ(g.gImportedUnsaved, 1);
    EXPECT_EQ(g.gDCLNO, 0);
    EXPECT_EQ(g.gLoadedDCLNO, 999999);
}

TEST_F(SisterImportTest, ANullDateOfDeathLeavesTheYearsStart)
{
    // With no date of death, the period keeps the tax year's start and gAssStartDateSet stays 0.
    addFullRecord(QVariant());
    ASSERT_TRUE(importRecord(11).done);
    EXPECT_FALSE(g.gDateOfDeath.isValid());
    EXPECT_EQ(g.gPERS9, 43525); // 1 March 2019
    EXPECT_EQ(g.gAssStartDateSet, 0);
}

TEST_F(SisterImportTest, BusinessEntriesComeWhole)
{
    addFullRecord();
    // Both rows name MaxNum 2, and the per-property arrays are read from index 1 in the order the
    // rows were inserted.
    execOn(src, "INSERT INTO PropRentDetails (DCLNO, MaxNum, Address, UniqIdent, RentIncome, Rates, COPSplit, "
                "CapExpYesNo, IncomeDescript, AssLossBF) VALUES (11, 2, 'Farm', 4, 80000, 3000, 'No', NULL, 'Rent', 100)");
    // The second row gives its income as the text '12 000' and leaves Rates, COPSplit and
    // IncomeDescript NULL.
    execOn(src, "INSERT INTO PropRentDetails (DCLNO, MaxNum, Address, UniqIdent, RentIncome, Rates, COPSplit, "
                "CapExpYesNo, IncomeDescript) VALUES (11, 2, 'Flat', 5, '12 000', NULL, NULL, 'Yes', NULL)");
    ASSERT_TRUE(importRecord(11).done);
    ASSERT_EQ(g.gPropMaxNum, 2);
    EXPECT_EQ(g.gPropAddress[1], "Farm");
    EXPECT_EQ(g.gPropUniqIdent[1], 4);
    EXPECT_EQ(g.gPropRentIncome[1], 80000);
    EXPECT_EQ(g.gPropRates[1], 3000);
    EXPECT_EQ(g.gPropAssLossBF[1], 100);
    EXPECT_EQ(g.gPropIncomeDescript[1], "Rent");
    EXPECT_EQ(g.gPropCapExpYesNo[1], "No"); // a Null answer
    EXPECT_EQ(g.gPropAddress[2], "Flat");
    EXPECT_EQ(g.gPropRentIncome[2], 12000); // numeric text
    // A NULL amount arrives as 0.
    EXPECT_EQ(g.gPropRates[2], 0);
    EXPECT_EQ(g.gPropCapExpYesNo[2], "Yes");
    // A NULL description arrives as an empty string.
    EXPECT_EQ(g.gPropIncomeDescript[2], "");
}

TEST_F(SisterImportTest, TrustAndCostRowsAreKeyedForTheUnsavedAssessment)
{
    addFullRecord();
    // Asset 1 has a sale date (43600) and asset 2 has -693959. Only asset 2 is expected back,
    // renumbered as 1.
    execOn(src, "INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, AssetDesc, ItemiseSaleCost) "
                "VALUES (11, 2, 1, 43600, 'Sold', 0)");
    execOn(src, "INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, AssetDesc, ItemiseSaleCost) "
                "VALUES (11, 2, 2, -693959, 'Kept', 1)");
    // The 900 cost belongs to source asset 2, so it should follow that asset to number 1. The 50
    // cost of the dropped asset 1 should not come at all.
    execOn(src, "INSERT INTO CGTSaleCost (\"Sale costs Details\", Cost, \"CGTAsset Number\", DCLNO) VALUES ('agent', 900, 2, 11)");
    execOn(src, "INSERT INTO CGTSaleCost (\"Sale costs Details\", Cost, \"CGTAsset Number\", DCLNO) VALUES ('old', 50, 1, 11)");
    execOn(src, "INSERT INTO CGTTrustOther (\"Trust or Other Source\", \"COP Split\", Amount, \"Base Cost\", Proceeds, DCLNO) "
                "VALUES ('Family trust', 'No', 7000, 1000, 8000, 11)");
    // This trust row belongs to DCLNO 12, so it stays out of record 11's import.
    execOn(src, "INSERT INTO CGTTrustOther (\"Trust or Other Source\", Amount, DCLNO) VALUES ('Other rec', 1, 12)");
    ASSERT_TRUE(importRecord(11).done);
    ASSERT_EQ(g.gCGTMaxNum, 1);
    EXPECT_EQ(g.gCGTAssetDesc[1], "Kept");
    // The kept asset's ItemiseSaleCost of 1 arrives at index 1.
    EXPECT_EQ(g.gCGTItemiseSaleCost(0, 1), 1);
    EXPECT_EQ(count("TempCGTSaleCost"), 1);
    // The surviving cost row is rekeyed to DCLNO 999999 and to the asset's new number, 1.
    EXPECT_EQ(scalar("SELECT Cost FROM TempCGTSaleCost WHERE DCLNO = 999999 AND \"CGTAsset Number\" = 1").toDouble(), 900);
    EXPECT_EQ(count("TempCGTTrustOther"), 1);
    EXPECT_EQ(scalar("SELECT Amount FROM TempCGTTrustOther WHERE DCLNO = 999999").toDouble(), 7000);
}

TEST_F(SisterImportTest, ANullAssetCountTakesNoAssetAndSaysSo)
{
    addFullRecord();
    // An assessment is already typed in before the import runs.
    typeAssessment("Current", 0, 5);
    for (int k = 1; k <= 2; ++k) {
        // Both asset rows leave CGTMaxNum NULL, and each has an acquisition cost of 10.
        execOn(src, "INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, AssetDesc) "
                    "VALUES (11, NULL, ?, -693959, 'Unsold')",
               {k});
        execOn(src, "INSERT INTO CGTAcqCost (\"Acquisition costs Details\", Cost, \"CGTAsset Number\", DCLNO) "
                    "VALUES ('fee', 10, ?, 11)",
               {k});
    }
    execOn(src, "INSERT INTO CGTTrustOther (\"Trust or Other Source\", Amount, DCLNO) VALUES ('Family trust', 7000, 11)");
    const auto r = importRecord(11);
    ASSERT_TRUE(r.done);
    // A NULL count takes no asset, so none of the acquisition costs come either. The import still
    // completes and adds exactly one note naming CGTMaxNum.
    EXPECT_EQ(g.gCGTMaxNum, 0);
    EXPECT_EQ(count("TempCGTAcqCost"), 0);
    EXPECT_EQ(count("TempCGTTrustOther", 999999), 1); // the trust rows still come
    ASSERT_EQ(r.notes.size(), 1);
    EXPECT_TRUE(r.notes[0].contains("CGTMaxNum")) << r.notes[0].toStdString();
}

TEST_F(SisterImportTest, SaveInsertsANewRecordAndLeavesTheLoadedOneAlone)
{
    // A saved record 1 with an itemised row.
    addRecordBySql(1, 0, 0);
    exec("INSERT INTO InvestInterest (DCLNO, Amount) VALUES (1, 10)");
    // Loading saved record 1 copies its itemised InvestInterest row into TempInvestInterest under
    // DCLNO 1.
    ASSERT_TRUE(records::LoadSavedAssessment(1));
    EXPECT_EQ(count("TempInvestInterest", 1), 1);
    addFullRecord();
    execOn(src, "INSERT INTO CGTDetails (DCLNO, CGTMaxNum, CGTAssetNum, DateSale, AssetDesc) VALUES (11, 1, 1, -693959, 'K')");
    execOn(src, "INSERT INTO CGTAcqCost (\"Acquisition costs Details\", Cost, \"CGTAsset Number\", DCLNO) VALUES ('fee', 10, 1, 11)");
    // The import replaces the loaded record in the globals, which gDCLNO 0 marks as having no
    // saved record of its own.
    ASSERT_TRUE(importRecord(11).done);
    // SAVESUB should add a second Vadid2020 row rather than overwrite record 1, whose
    // InvestInterest row stays single.
    ASSERT_TRUE(records::SAVESUB());
    EXPECT_EQ(count("Vadid2020"), 2);
    EXPECT_EQ(count("InvestInterest", 1), 1);
    const double saved = g.gDCLNO;
    EXPECT_NE(saved, 1);
    // The acquisition cost held under 999999 is written under the newly assigned DCLNO.
    EXPECT_EQ(count("CGTAcqCost", saved), 1);
    EXPECT_EQ(scalar("SELECT Surname FROM Vadid2020 WHERE DCLNO = ?", {saved}).toString(), "Nkosi");
}

} // namespace
} // namespace rz::testing
