/*
 * Checks ResetAssessment, which returns the shared state g to a new, empty assessment.
 * fillAssessment puts values in every area and computes once; each test then resets and inspects
 * the defaults, the kinds stored in QVariant fields, the itemised flag tables, the closing
 * computation, the fields the reset must leave alone, and how open pages are closed. FakePages is
 * installed through SetWindowHooks and records the state at each unload, which shows how far the
 * clearing has got when each page closes and that the engine reports busy throughout.
 */
#include "engine_test_support.h"

#include <QMetaType>

#include <algorithm>
#include <set>
#include <vector>

using rz::g;

namespace {

// Pages that record the state they see when the reset closes them.
class FakePages : public rz::WindowHooks {
public:
    // One snapshot per page actually unloaded: its name, the surname, the donations, local
    // interest and foreign interest fields, and whether the engine reported busy.
    struct Closing {
        QString name;
        QString surname;
        double donations;
        double localInterest;
        double foreignInterest;
        bool busy;
    };
    // Names of pages currently loaded; tests fill it before the reset, and unload empties it.
    std::set<QString> open;
    std::vector<Closing> closings;
    bool recomputeOnClose = false;

    bool isLoaded(const QString &name) const override { return open.count(name) > 0; }
    void unload(const QString &name) override
    {
        // A page that is not open records nothing, so WithNoPageOpenClosesNothing sees an empty
        // list.
        if (!open.count(name)) return;
        // Reading g here shows how far the reset has got at the moment this page closes.
        closings.push_back({name, g.gSurname, g.gDED3, g.gINC4A, g.gINC4C, rz::IsBusy()});
        // Recomputing from inside unload runs a full computation on a partly reset state, which
        // the reset must still end up clearing.
        if (recomputeOnClose) Calculations::CalculateAssessment();
        open.erase(name);
    }
    // Busy state is read through rz::IsBusy instead, so this setter does nothing.
    void setBusy(bool) override {}
};

// An assessment with something in every area.
void fillAssessment()
{
    g.gSurname = QStringLiteral("Smith");
    g.gPERS2 = QStringLiteral("J");
    g.gPERS9 = 43600;
    g.gAssStartDateSet = 1;
    g.gDateOfDeath = rz::VariantLong(43700);
    g.gDED3 = 1000;
    g.gODAMT2A = 2000;
    g.gINC4A = 30000;
    g.gINC4B = 45000;
    g.gINC4C = 5000;
    g.gTP6D = 100;
    g.gLocIncome = 250000;
    g.gLocTaxPaid = 9000;
    g.gTACapGain = 12000;
    g.gFarmRingFenceYesNo = 1;
    g.gRolatyRingFenceYesNo = 1;
    g.gDataChanged = 1;
    g.gAssessmentLoaded = 1;
    g.gLoadedDCLNO = 17;
    g.gIOInc = 1;
    g.gDDON = 1;
    g.gItemiseREITS = 1;
    g.gPropMaxNum = 3;
    g.gPropLBTCalcedTotal3698 = 5000;
    g.gCGTMaxNum = 2;
    g.gCGTItemiseAcqCost.Redim(1, 10);
    g.gCGTItemiseAcqCost(0, 2) = 1;
    g.gCTaxInc = rz::VariantLong(5);
    g.gAnnDet = QVariant();
    g.gLoanCalcMode = QStringLiteral("Interest rate");
    g.gLoanFinChargeState = QStringLiteral("DOWN");
    g.gNomCompoundPeriods = rz::VariantInteger(4);
    g.gRateSpinStep = 1;
    g.gDayBalStartDate = 43600;
    g.gBustIntRate = 9.5f;
    g.gRrrRegMpayDet3 = QStringLiteral("rent");
    g.gIncShPayFrequency = QStringLiteral("annually");
    g.gUTTermMonths = 36;
    g.gCGTDetailsExportFile = QStringLiteral("x.pdf");
    g.gIncomeFormLoaded = 0;
    g.gItemiseIncomeNo = rz::VariantInteger(3);
    g.gPrintItemised = rz::VariantInteger(1);
    // Computing once makes the derived results nonzero, so the reset visibly clears them.
    Calculations::CalculateAssessment();
}

class ResetTest : public EngineTest {};

TEST_F(ResetTest, GivesANewAssessment)
{
    fillAssessment();
    Calculations::ResetAssessment();

    EXPECT_EQ(g.gSurname, QString());
    // Several fields return to fixed nonzero defaults rather than zero, among them the period
    // dates, the record number, the ring-fence flags of 2 and the loan and frequency texts.
    EXPECT_EQ(g.gPERS9, 43525);
    EXPECT_EQ(g.gPERS10, 43890);
    EXPECT_EQ(g.gAssStartDateSet, 0);
    EXPECT_EQ(g.gDataChanged, 0);
    EXPECT_EQ(g.gAssessmentLoaded, 0);
    EXPECT_EQ(g.gLoadedDCLNO, 999999);
    EXPECT_EQ(g.gDDON, 0);
    EXPECT_EQ(g.gItemiseREITS, 0);
    EXPECT_EQ(g.gIOInc, 0); // a new assessment does not keep the last record's flag
    EXPECT_EQ(g.gPropMaxNum, 0);
    EXPECT_EQ(g.gPropLBTCalcedTotal3698, 0);
    EXPECT_EQ(g.gCGTMaxNum, 0);
    EXPECT_EQ(g.gFarmRingFenceYesNo, 2);
    EXPECT_EQ(g.gRolatyRingFenceYesNo, 2);
    EXPECT_EQ(g.gIncomeFormLoaded, 1);
    EXPECT_EQ(g.gLoanCalcMode, QStringLiteral("Monthly repayment"));
    EXPECT_EQ(g.gLoanFinChargeState, QStringLiteral("UP"));
    EXPECT_EQ(g.gRateSpinStep, 0.25);
    EXPECT_EQ(g.gDayBalStartDate, -36522);
    EXPECT_EQ(g.gDayBalEndDate, -36522);
    EXPECT_EQ(g.gBustIntRate, 0.0f);
    EXPECT_EQ(g.gRrrRegMpayDet3, QString());
    EXPECT_EQ(g.gIncShPayFrequency, QStringLiteral("monthly"));
    EXPECT_EQ(g.gUTTermMonths, 0);
    EXPECT_EQ(g.gCGTDetailsExportFile, QString());
}

TEST_F(ResetTest, StoresTheVariantKinds)
{
    fillAssessment();
    Calculations::ResetAssessment();

    // Date fields must hold an Int-typed QVariant with the value -36522, not an empty variant.
    for (const QVariant *date : {&g.gDateOfBirth, &g.gDateOfDeath, &g.gPassportIssueDate}) {
        EXPECT_EQ(date->typeId(), QMetaType::Int); // a Long
        EXPECT_EQ(date->toInt(), -36522);
    }
    // Each must be a Short-typed 0 rather than an invalid QVariant.
    for (const QVariant *zero : {&g.gCTaxFreeI, &g.gCTaxInc, &g.gMonTFAnn, &g.gMonTAnn, &g.gAnnAmount, &g.gFXInt,
                                 &g.gFDAmount, &g.gItemiseIncomeNo, &g.gItemiseDeductNo, &g.gPrintItemised}) {
        EXPECT_EQ(zero->typeId(), QMetaType::Short); // an Integer, not Empty
        EXPECT_EQ(zero->toInt(), 0);
    }
    for (const QVariant *text : {&g.gAnnDet, &g.gFXDet}) {
        // Text variants become an empty QString, including gAnnDet, which fillAssessment left as
        // an invalid QVariant.
        EXPECT_EQ(text->typeId(), QMetaType::QString);
        EXPECT_TRUE(text->toString().isEmpty());
    }
    EXPECT_EQ(g.gNomCompoundPeriods.typeId(), QMetaType::Short);
    // gNomCompoundPeriods resets to 12 rather than zero, still stored as a Short.
    EXPECT_EQ(g.gNomCompoundPeriods.toInt(), 12);
}

TEST_F(ResetTest, EmptiesTheFourItemisedCostFlagTables)
{
    fillAssessment();
    Calculations::ResetAssessment();
    for (const auto *flags : {&g.gCGTItemiseAcqCost, &g.gCGTItemiseImproveMade, &g.gCGTItemiseImproveMadeBefore,
                              &g.gCGTItemiseSaleCost}) {
        // Each table is redimensioned to upper bounds 1 and 500, giving 2 x 501 elements, so the
        // 1,10 shape fillAssessment gave gCGTItemiseAcqCost does not survive.
        EXPECT_EQ(flags->UBound1(), 1);
        EXPECT_EQ(flags->UBound2(), 500);
        EXPECT_EQ(flags->Elements().size(), 2u * 501u);
        EXPECT_TRUE(std::all_of(flags->Elements().begin(), flags->Elements().end(), [](auto x) { return x == 0; }));
    }
}

TEST_F(ResetTest, EndsWithTheComputationOfTheEmptyAssessment)
{
    fillAssessment();
    // Guards the test: the filled assessment must owe tax, or the zero checks below would prove
    // nothing.
    ASSERT_GT(g.gTaxDue, 0);
    Calculations::ResetAssessment();
    // The reset ends with a full computation of the empty assessment: 366 days and the first
    // bracket, with rate 18 and zero threshold and base.
    EXPECT_EQ(g.gAssessmentDays, 366);
    EXPECT_EQ(g.gTaxableIncome, 0);
    EXPECT_EQ(g.gTaxDue, 0);
    EXPECT_EQ(g.gTaxesPaid, 0);
    EXPECT_EQ(g.gTaxBracketRate, 18);
    EXPECT_EQ(g.gMarginalRate, 18);
    EXPECT_EQ(g.gTaxBracketThreshold, 0);
    EXPECT_EQ(g.gTaxBracketBase, 0);
    EXPECT_EQ(g.gTaxOnExcess, 0);
    EXPECT_EQ(g.gNormalTax, 0);
    EXPECT_EQ(g.gCalcInterest4201, 0);
    EXPECT_EQ(g.gForDivTaxCredit, 0);
    // The busy state set during the reset is cleared by the end.
    EXPECT_FALSE(rz::IsBusy());
}

TEST_F(ResetTest, LeavesRecordBookkeepingSettingsAndCalculatorResultsAlone)
{
    g.gMainDbPath = QStringLiteral("/p/ZNVadid2020.Mdb");
    g.gPrintDbPath = QStringLiteral("/p/CRYSPRIN.mdb");
    g.gFormGenDbPath = QStringLiteral("/p/FormGen.mdb");
    g.gSettingsDbPath = QStringLiteral("/p/SETTINGS.Mdb");
    g.gDefPractNo = QStringLiteral("PR1");
    g.gDefPracTelNoDialCode = QStringLiteral("012");
    g.gDefPracTelNo = QStringLiteral("5551234");
    g.gUpdateDbLevel = 2;
    g.gHeaderLines[1] = QStringLiteral("Header");
    g.gFooterLines[3] = QStringLiteral("Footer");
    g.gPrintDirect = 1;
    g.gDCLNO = 12;
    g.gNewDCLNO = 13;
    g.gSelDCLNO = 14;
    g.gAssessmentSaved = 1;
    g.gSaveDone = 1;
    g.gControlNum = rz::VariantLong(77);
    g.gItemiseMode = QStringLiteral("CGTSaleCost");
    g.gAmortGraphMode = 2;
    g.gAmortGraphYears = 20;
    g.gAmortGraphYearsTotal = 21;
    g.gUTUpFrontFee = 5;
    g.gUTManagementFee = 1.5;
    g.gUTDistribution = 3;
    g.gUTTrailFee = 0.5;
    g.gUTTotalInvested = 1000;
    g.gUTEMVCapGrowth = 1100;
    g.gUTEMVReinvested = 1200;
    g.gUTUnused4 = 9;
    g.gUTTotalInvestedSeries[481] = 5.0;
    // The item arrays are sized and filled here so the test can check that the reset leaves their
    // contents in place.
    rz::RedimPropArrays(2, false);
    g.gPropRentIncome[2] = 8000;
    g.gPropAddress[1] = QStringLiteral("1 Main Road");
    g.gLBTTaxableProfLoss[2] = 700;
    g.gPropMaxNum = 2;
    rz::RedimCGTArrays(1, false);
    g.gCGTAsset[1] = QStringLiteral("Flat");
    g.gCGTSellPrice[1] = 900000;
    g.gCGTCapGainCalc[1] = 300;
    g.gCGTMaxNum = 1;
    // A full copy of g taken before the reset, so the fields can be compared without restating
    // each value.
    const rz::AssessmentVariables before = g;

    Calculations::ResetAssessment();

    // Database paths, practitioner defaults, print settings, record numbers, save flags and
    // calculator results survive the reset unchanged.
    EXPECT_EQ(g.gMainDbPath, before.gMainDbPath);
    EXPECT_EQ(g.gPrintDbPath, before.gPrintDbPath);
    EXPECT_EQ(g.gFormGenDbPath, before.gFormGenDbPath);
    EXPECT_EQ(g.gSettingsDbPath, before.gSettingsDbPath);
    EXPECT_EQ(g.gDefPractNo, before.gDefPractNo);
    EXPECT_EQ(g.gDefPracTelNoDialCode, before.gDefPracTelNoDialCode);
    EXPECT_EQ(g.gDefPracTelNo, before.gDefPracTelNo);
    EXPECT_EQ(g.gUpdateDbLevel, 2);
    EXPECT_EQ(g.gHeaderLines, before.gHeaderLines);
    EXPECT_EQ(g.gFooterLines, before.gFooterLines);
    EXPECT_EQ(g.gPrintDirect, 1);
    EXPECT_EQ(g.gDCLNO, 12);
    EXPECT_EQ(g.gNewDCLNO, 13);
    EXPECT_EQ(g.gSelDCLNO, 14);
    EXPECT_EQ(g.gAssessmentSaved, 1);
    EXPECT_EQ(g.gSaveDone, 1);
    EXPECT_EQ(g.gControlNum, before.gControlNum);
    EXPECT_EQ(g.gItemiseMode, before.gItemiseMode);
    EXPECT_EQ(g.gAmortGraphMode, 2);
    EXPECT_EQ(g.gAmortGraphYears, 20);
    EXPECT_EQ(g.gAmortGraphYearsTotal, 21);
    EXPECT_EQ(g.gUTUpFrontFee, 5);
    EXPECT_EQ(g.gUTManagementFee, 1.5);
    EXPECT_EQ(g.gUTDistribution, 3);
    EXPECT_EQ(g.gUTTrailFee, 0.5);
    EXPECT_EQ(g.gUTTotalInvested, 1000);
    EXPECT_EQ(g.gUTEMVCapGrowth, 1100);
    EXPECT_EQ(g.gUTEMVReinvested, 1200);
    EXPECT_EQ(g.gUTUnused4, 9);
    EXPECT_EQ(g.gUTTotalInvestedSeries, before.gUTTotalInvestedSeries);
    // Item arrays keep their contents; only the counters say "no items".
    EXPECT_EQ(g.gPropMaxNum, 0);
    EXPECT_EQ(g.gPropRentIncome, before.gPropRentIncome);
    EXPECT_EQ(g.gPropAddress, before.gPropAddress);
    EXPECT_EQ(g.gLBTTaxableProfLoss, before.gLBTTaxableProfLoss);
    EXPECT_EQ(g.gCGTMaxNum, 0);
    EXPECT_EQ(g.gCGTAsset, before.gCGTAsset);
    EXPECT_EQ(g.gCGTSellPrice, before.gCGTSellPrice);
    EXPECT_EQ(g.gCGTCapGainCalc, before.gCGTCapGainCalc);
}

TEST_F(ResetTest, WithNoPageOpenClosesNothing)
{
    FakePages pages;
    rz::SetWindowHooks(&pages);
    fillAssessment();
    Calculations::ResetAssessment();
    // Hooks are installed but no page is loaded, so unload records nothing.
    EXPECT_TRUE(pages.closings.empty());
}

// Each page closes after its own area is cleared and before the next area:
// Personal Details after the personal details, Deductions after the
// deductions, Income Details after the income amounts (foreign interest is
// cleared only later).
TEST_F(ResetTest, ClosesTheThreePagesInOrderOnAHalfResetState)
{
    FakePages pages;
    pages.open = {QStringLiteral("frmPersDetails"), QStringLiteral("frmDeduct"), QStringLiteral("frmIncome")};
    rz::SetWindowHooks(&pages);
    fillAssessment();
    Calculations::ResetAssessment();

    // Exactly three closings, one per open page, recorded in the order checked below.
    ASSERT_EQ(pages.closings.size(), 3u);
    const auto &pers = pages.closings[0];
    EXPECT_EQ(pers.name, QStringLiteral("frmPersDetails"));
    EXPECT_TRUE(pers.surname.isEmpty());
    EXPECT_EQ(pers.donations, 1000);
    // When Personal Details closes, the surname is already cleared but donations still hold 1000,
    // and the engine reports busy.
    EXPECT_TRUE(pers.busy);

    const auto &deduct = pages.closings[1];
    EXPECT_EQ(deduct.name, QStringLiteral("frmDeduct"));
    EXPECT_EQ(deduct.donations, 0);
    // Donations are cleared by the time Deductions closes, while local interest still holds 30000.
    EXPECT_EQ(deduct.localInterest, 30000);

    const auto &income = pages.closings[2];
    EXPECT_EQ(income.name, QStringLiteral("frmIncome"));
    EXPECT_EQ(income.localInterest, 0);
    // Local interest is gone when Income Details closes, while foreign interest still holds 5000;
    // afterwards no page stays open.
    EXPECT_EQ(income.foreignInterest, 5000);
    EXPECT_TRUE(pages.open.empty());
    EXPECT_FALSE(rz::IsBusy());
}

TEST_F(ResetTest, PagesThatRecomputeOnClosingStillEndEmpty)
{
    FakePages pages;
    pages.open = {QStringLiteral("frmPersDetails"), QStringLiteral("frmDeduct"), QStringLiteral("frmIncome")};
    pages.recomputeOnClose = true;
    rz::SetWindowHooks(&pages);
    fillAssessment();
    Calculations::ResetAssessment();
    // Each close triggers CalculateAssessment on a partly reset state, yet the final results still
    // match an empty assessment.
    EXPECT_EQ(g.gGrossIncome, 0);
    EXPECT_EQ(g.gTaxDue, 0);
    EXPECT_EQ(g.gAmountDue, 0);
    EXPECT_EQ(g.gPERS9, 43525);
}

} // namespace
