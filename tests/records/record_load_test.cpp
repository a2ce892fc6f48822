// Loading a stored record: the record state, the itemised rows, the
// recomputation hooks, and loads that cannot complete.
#include "records/records_test_support.h"

#include "records/record_load.h"

namespace rz::testing {
namespace {

using records::LoadSavedAssessment;

class RecordLoadTest : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        records::RecordHooks h;
        h.commitItemise = [this] {
            calls << "commitItemise";
            g.gItemiseOpen = 0;
        };
        h.commitCapitalGains = [this] {
            calls << "commitCapitalGains";
            g.gCGTWindowOpen = 0;
        };
        h.businessScheduleTotal = [this] { calls << QString("GLOBAL_LBTCALC %1").arg(g.gPropMaxNum); };
        h.additionalCapitalGains = [this] { calls << "ADDITCGTCALC"; };
        h.capitalGainsTotals = [this] { calls << QString("CGTTotalCalc %1").arg(g.gCGTMaxNum); };
        records::SetRecordHooks(std::move(h));
    }

    // Saves a typed assessment as a new record and starts a new one.
    double saveRecord(const QString &surname, int entries, int assets, int itemised)
    {
        typeAssessment(surname, entries, assets, itemised);
        EXPECT_TRUE(records::SAVESUB());
        const double n = g.gDCLNO;
        Calculations::ResetAssessment();
        g.gDCLNO = 0;
        g.gAssessmentLoaded = g.gAssessmentSaved = 0;
        exec("DELETE FROM TempInvestInterest");
        return n;
    }

    QStringList calls;
};

TEST_F(RecordLoadTest, LoadFillsTheAssessmentSetsTheRecordStateAndRecomputes)
{
    saveRecord("First", 1, 0, 1);
    const double n = saveRecord("Second", 2, 3, 4);
    exec("INSERT INTO ForTaxCredits (Code, Source, Amount, DCLNO) VALUES (4111, 'Abroad', 7, ?)", {n});
    addTempInterest(999999, 2); // the assessment in memory before the load
    g.gItemiseOpen = 1;
    g.gCGTWindowOpen = 1;
    g.gAssessmentSaved = 1;
    g.gSaveDone = 1;

    ASSERT_TRUE(LoadSavedAssessment(n));

    EXPECT_EQ(calls, (QStringList{"commitItemise", "commitCapitalGains", "GLOBAL_LBTCALC 2", "ADDITCGTCALC",
                                  "CGTTotalCalc 3"}));
    EXPECT_EQ(g.gSurname, "Second");
    EXPECT_EQ(g.gPropAddress[2], "Shop 2");
    EXPECT_EQ(g.gCGTAssetDesc[3], "Asset 3");
    EXPECT_EQ(g.gSelDCLNO, n);
    EXPECT_EQ(g.gDCLNO, n);
    EXPECT_EQ(g.gLoadedDCLNO, n);
    EXPECT_EQ(g.gAssessmentLoaded, 1);
    EXPECT_EQ(g.gDataChanged, 1);
    EXPECT_EQ(g.gAssessmentSaved, 1); // left as it was
    EXPECT_EQ(g.gSaveDone, 1);
    EXPECT_EQ(g.gItemiseForTaxCredit, 1);
    // The Temp tables hold exactly the record's rows.
    EXPECT_EQ(count("TempInvestInterest"), 4);
    EXPECT_EQ(count("TempInvestInterest", n), 4);
    EXPECT_EQ(count("TempForTaxCredits", n), 1);
}

TEST_F(RecordLoadTest, TheNextSaveUpdatesTheLoadedRecord)
{
    const double n = saveRecord("Smith", 1, 1, 1);
    ASSERT_TRUE(LoadSavedAssessment(n));
    g.gINC4A = 2500;
    ASSERT_TRUE(records::UpdateSavedAssessment());
    EXPECT_EQ(count("Vadid2020"), 1);
    EXPECT_EQ(scalar("SELECT INC4A FROM Vadid2020 WHERE DCLNO = ?", {n}), 2500.0);
    EXPECT_EQ(count("InvestInterest", n), 1);
}

TEST_F(RecordLoadTest, TheStoredPeriodStandsAfterTheRecomputation)
{
    typeAssessment("Smith", 0, 0);
    g.gPERS9 = 43617; // 1 June 2019
    ASSERT_TRUE(records::SAVESUB());
    Calculations::ResetAssessment();
    ASSERT_TRUE(LoadSavedAssessment(1));
    EXPECT_EQ(g.gPERS9, 43617);
    EXPECT_EQ(g.gPERS10, 43890);
}

TEST_F(RecordLoadTest, ANullRingFenceAnswerKeepsTheLossesDeducted)
{
    typeAssessment("Farmer", 0, 0);
    g.gINC4A = 0;
    g.gRoyalOther = 50000;      // 4212 royalties profit
    g.gRoyal4213 = 3000;        // 4213 royalties loss
    g.gFarmProfitLoss = -10000; // local farming loss
    ASSERT_TRUE(records::SAVESUB());
    const double n = g.gDCLNO;
    exec("UPDATE Vadid2020Cont SET FarmRingFenceYesNo = NULL, RolatyRingFenceYesNo = NULL");
    Calculations::ResetAssessment();
    ASSERT_TRUE(LoadSavedAssessment(n));
    EXPECT_EQ(g.gFarmRingFenceYesNo, 2);
    EXPECT_EQ(g.gRolatyRingFenceYesNo, 2);
    // 50 000 - 10 000 - 3 000
    EXPECT_EQ(g.gGrossIncome, 37000);
}

class LoadFailureTest : public RecordLoadTest {
protected:
    // The assessment in memory before a load that must leave it alone.
    void typeCurrent()
    {
        typeAssessment("Current", 1, 0, 2);
        g.gDataChanged = 0;
        g.gItemiseOpen = 1;
        before = g;
        temp = snapshot();
    }
    void expectNothingChanged()
    {
        EXPECT_EQ(dialogs.messageTitles(), QStringList{records::kLoadFailedTitle});
        EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();
        EXPECT_EQ(g.gSurname, "Current");
        EXPECT_EQ(g.gPropMaxNum, 1);
        EXPECT_EQ(g.gDataChanged, 0);
        EXPECT_EQ(g.gLoadedDCLNO, before.gLoadedDCLNO);
        EXPECT_EQ(g.gItemiseOpen, 1);
        EXPECT_EQ(snapshot(), temp);
    }
    AssessmentVariables before;
    QStringList temp;
};

TEST_F(LoadFailureTest, AMissingRecordIsToldAndChangesNothing)
{
    saveRecord("Smith", 0, 0, 0);
    typeCurrent();
    EXPECT_FALSE(LoadSavedAssessment(5));
    expectNothingChanged();
    EXPECT_TRUE(dialogs.messageTexts().first().contains("5")) << dialogs.messageTexts().first().toStdString();
}

TEST_F(LoadFailureTest, AMissingTableIsToldAndChangesNothing)
{
    const double n = saveRecord("Smith", 1, 1, 1);
    exec("DROP TABLE CGTDetails");
    typeCurrent();
    temp = snapshot();
    EXPECT_FALSE(LoadSavedAssessment(n));
    expectNothingChanged();
}

TEST_F(LoadFailureTest, AMissingItemisedTableIsToldAndChangesNothing)
{
    const double n = saveRecord("Smith", 1, 1, 1);
    exec("DROP TABLE REITS");
    typeCurrent();
    g.gItemiseOpen = 0; // no window to commit: nothing at all may change
    before = g;
    temp = snapshot();
    EXPECT_FALSE(LoadSavedAssessment(n));
    EXPECT_EQ(dialogs.messageTitles(), QStringList{records::kLoadFailedTitle});
    EXPECT_EQ(g.gSurname, "Current");
    EXPECT_EQ(snapshot(), temp);
}

} // namespace
} // namespace rz::testing
