// The itemised particulars: reading the Temp tables for the assessment's
// record number, and the rows written into ItemisePrint and ItemisePrintLTFD.
#include "assessment_print_support.h"

#include "printing/print_itemise.h"

namespace rz::test {
namespace {

using PrintItemise::Buffer;

// A printed row as text, Null as "<null>", so rows compare whatever the
// driver's Null type.
QStringList T(const QVariantList &row)
{
    QStringList out;
    // Calling toString alone would turn both Null and '' into "", so the "<null>" marker keeps the
    // two apart in a comparison.
    for (const QVariant &v : row) out << (v.isNull() ? QString("<null>") : v.toString());
    return out;
}

class PrintItemiseTest : public AssessmentPrintTest {
protected:
    // Source and amount are QVariants, so a test can insert Null into either one.
    void AddInterest(double dclno, double code, const QVariant &source, const QVariant &amount)
    {
        AddMain("INSERT INTO TempInvestInterest (DCLNO, Code, Source, Amount) VALUES (?, ?, ?, ?)",
                {dclno, code, source, amount});
    }
    void AddSourceAmount(const QString &table, double dclno, const QString &source, double amount)
    {
        AddMain(QString("INSERT INTO %1 (DCLNO, Source, Amount) VALUES (?, ?, ?)").arg(table),
                {dclno, source, amount});
    }
    QList<QVariantList> Printed(const QString &table = "ItemisePrint")
    {
        // ItemisePrintLTFD has one more column, "Certificate ref"; every other table name is read
        // with ItemisePrint's five columns.
        const QString cols = table == "ItemisePrint" ? "NewGrid, Code, Source, Amount, RFInd"
                                                     : "NewGrid, Code, Source, Amount, RFInd, \"Certificate ref\"";
        // Ordering by rowid returns the rows in the order they were written.
        return Rows(folder.printDb(), QString("SELECT %1 FROM %2 ORDER BY rowid").arg(cols, table));
    }
    // Only the first row of ItemisePrintName is read, so the test expects that table to hold one
    // row.
    QString Title() { return Rows(folder.printDb(), "SELECT Name FROM ItemisePrintName")[0][0].toString(); }
};

// ---- Which rows are read ---------------------------------------------------

struct KeyCase {
    const char *name;
    std::int16_t loaded;
    double dclno;
    double expectedKey;
};
class RecordKey : public PrintItemiseTest, public ::testing::WithParamInterface<KeyCase> {};
TEST_P(RecordKey, ReadsTheRowsOfTheAssessmentsRecordNumber)
{
    const auto &c = GetParam();
    g.gAssessmentLoaded = c.loaded;
    g.gDCLNO = c.dclno;
    // The value 5 matches no inserted record, so the check on gLoadedDCLNO shows that the load
    // sets the key itself.
    g.gLoadedDCLNO = 5;
    g.gIInvIntInc = 1;
    // There are three records and the one numbered 7 is never the key, so a count of 1 shows that
    // rows of other records are left out.
    AddInterest(12, 4201, "Bank twelve", 100);
    AddInterest(999999, 4201, "Bank unsaved", 200);
    AddInterest(7, 4201, "Other record", 300);
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    EXPECT_EQ(g.gLoadedDCLNO, c.expectedKey);
    ASSERT_EQ(Buffer(1).count, 1);
    EXPECT_EQ(Buffer(1).rows[0][0].toString(), c.expectedKey == 12 ? "Bank twelve" : "Bank unsaved");
}
// With gAssessmentLoaded at 0 the key is 999999 even though gDCLNO is 12; with it at 1 the key is
// gDCLNO, whether 12 or 999999.
INSTANTIATE_TEST_SUITE_P(Cases, RecordKey,
                         ::testing::Values(KeyCase{"Loaded12", 1, 12, 12}, KeyCase{"NeverStored", 0, 12, 999999},
                                           KeyCase{"LoadedUnsavedNumber", 1, 999999, 999999}),
                         [](const auto &info) { return std::string(info.param.name); });

struct FlagCase {
    const char *name;
    std::int16_t flag;
    bool read;
};
class FlagValue : public PrintItemiseTest, public ::testing::WithParamInterface<FlagCase> {};
TEST_P(FlagValue, OnlyOneSelectsASchedule)
{
    // Only the value 1 selects the schedule; 0, -1 and 2 all leave it out and run no report.
    g.gIInvIntInc = GetParam().flag;
    AddInterest(999999, 4201, "Bank", 100);
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    EXPECT_EQ(log.contains("run \\PrintItm.rpt 0"), GetParam().read);
    if (GetParam().read) {
        // Three rows are the section's title row, its caption row and the single interest row.
        EXPECT_EQ(Printed().size(), 3);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, FlagValue,
                         ::testing::Values(FlagCase{"Zero", 0, false}, FlagCase{"MinusOne", -1, false},
                                           FlagCase{"Two", 2, false}, FlagCase{"One", 1, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrintItemiseTest, NoFlagOpensNoDatabaseAndRunsNothing)
{
    // With no flag set, the missing main database must be neither opened nor created.
    g.gMainDbPath = folder.path("missing.Mdb");
    EXPECT_TRUE(PrintItemise::LoadItemisedSchedules());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(QFile::exists(g.gMainDbPath));
}

TEST_F(PrintItemiseTest, SortsBySourceWithoutRegardToCaseAndKeepsNull)
{
    g.gIInvIntInc = 1;
    AddInterest(999999, 4201, "B bank", 100);
    // The lower-case "a bank" has a Null amount and still sorts first, because case does not count
    // in the sort.
    AddInterest(999999, 4201, "a bank", QVariant());
    AddInterest(999999, 4201, "C bank", 300);
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    ASSERT_EQ(Buffer(1).count, 3);
    EXPECT_EQ(Buffer(1).rows[0][0].toString(), "a bank");
    // Column 1 of the buffer row is the amount, and it stays Null rather than becoming 0.
    EXPECT_TRUE(Buffer(1).rows[0][1].isNull());
    EXPECT_EQ(Buffer(1).rows[1][0].toString(), "B bank");
    const auto rows = Printed();
    // Five rows are the title, the captions and the three interest rows, with the first data row
    // at index 2.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[2][3].isNull()); // the Null amount reaches Amount as Null
    EXPECT_EQ(rows[2][1].toString(), "4201");
}

// Names in the general sort order, as Browse, Retrieve and the imports sort
// them: accents and apostrophes do not count at first, so "Özil" stands
// with "Ozil" and "O'Brien" with "Obrien", and equal names keep the order
// they were entered in.
TEST_F(PrintItemiseTest, NamesFollowTheGeneralSortOrder)
{
    g.gDDON = 1;
    for (const char *name : {"Zulu Trust", "Ozil Fund", "O'Brien Fund", "Özil Fund", "obrien fund", "Oak Fund"})
        AddMain("INSERT INTO TempDonation (DCLNO, \"Fund/Organisation\", Donation) VALUES (?, ?, ?)",
                {999999, QString::fromUtf8(name), 10});
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    QStringList order;
    for (const auto &row : Buffer(2).rows) order << row[0].toString();
    // Where the letters tie, the plain spelling comes first: "obrien fund" stands before "O'Brien
    // Fund" although it was entered later, and "Ozil Fund" before "Özil Fund".
    EXPECT_EQ(order, (QStringList{"Oak Fund", "obrien fund", "O'Brien Fund", "Ozil Fund", QString::fromUtf8("Özil Fund"),
                                  "Zulu Trust"}));
}

TEST_F(PrintItemiseTest, LocalIncomeOrdersByCodeSourceAmountThenTaxPaid)
{
    // With gILump set alone, the printout is the local income schedule whose title row is checked
    // below.
    g.gILump = 1;
    const QString sql = "INSERT INTO TempLocIncTaxP (DCLNO, Code, Source, Amount, Taxpaid) VALUES (?, ?, ?, ?, ?)";
    // The three "Same" rows tie on code and source, so amount and then tax paid decide their
    // order; code 3215 puts "Zulu" ahead of all of them.
    AddMain(sql, {999999, 3601, "Same", 500, 20});
    AddMain(sql, {999999, 3601, "Same", 500, 10});
    AddMain(sql, {999999, 3601, "Same", 400, 90});
    AddMain(sql, {999999, 3215, "Zulu", 1, 0});
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    const auto rows = Printed();
    ASSERT_EQ(rows.size(), 6);
    // The title row carries only the grid number and the Source column; here NewGrid is 1.
    EXPECT_EQ(T(rows[0]), T(QVariantList{1.0, QVariant(), "Local Income source", QVariant(), QVariant()}));
    EXPECT_EQ(T(rows[1]), T(QVariantList{1.0, "Code", "Source", "Amount", "Taxpaid"}));
    // The data order traced is 3215 Zulu, then 3601 with 400, then 3601 with 500 and tax 10, then
    // 3601 with 500 and tax 20.
    EXPECT_EQ(rows[2][1].toDouble(), 3215);
    EXPECT_EQ(rows[3][3].toDouble(), 400);
    EXPECT_EQ(rows[4][4].toDouble(), 10);
    EXPECT_EQ(rows[5][4].toDouble(), 20);
    // Exactly one report run is logged, with argument 0.
    EXPECT_EQ(log, QStringList{"run \\PrintItm.rpt 0"});
    EXPECT_EQ(lastTitle,
              "Itemised List of Income and Deductions - To export printout click on the suitcase button or goto "
              "program Help");
}

TEST_F(PrintItemiseTest, FiveHundredRowsHaveNoLimit)
{
    g.gItemiseREITS = 1;
    // Names are zero-padded from "Trust 000" to "Trust 499", so text order matches number order
    // and the last one is index 499.
    for (int i = 0; i < 500; ++i) AddSourceAmount("TempREITS", 999999, QString("Trust %1").arg(i, 3, 10, QChar('0')), i);
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    EXPECT_EQ(Buffer(14).count, 500);
    EXPECT_EQ(Buffer(14).rows[499][0].toString(), "Trust 499");
    // The 502 rows are 500 data rows plus one title row and one caption row, with no cap on the
    // row count.
    EXPECT_EQ(Printed().size(), 502);
}

TEST_F(PrintItemiseTest, InterestWithDonationsIsNineRowsInSectionOrder)
{
    g.gIInvIntInc = 1;
    g.gDDON = 1;
    for (int i = 0; i < 3; ++i) AddInterest(999999, 4201, QString("Bank %1").arg(i), 100 + i);
    AddMain("INSERT INTO TempDonation (DCLNO, \"Fund/Organisation\", Donation) VALUES (?, ?, ?)",
            {999999, "Hospice", 250});
    AddMain("INSERT INTO TempDonation (DCLNO, \"Fund/Organisation\", Donation) VALUES (?, ?, ?)",
            {999999, "Church", 750});
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    const auto rows = Printed();
    // The nine rows are the interest section's 1 title, 1 caption and 3 data rows, then the
    // donations section's 1 title, 1 caption and 2 data rows.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0][2].toString(), "Investment Interest Income - 4201");
    EXPECT_EQ(T(rows[1]), T(QVariantList{2.0, "Code", "Source", "Amount", QVariant()}));
    for (int i = 2; i < 5; ++i) EXPECT_EQ(rows[i][1].toString(), "4201");
    EXPECT_EQ(rows[5][2].toString(), "Donations - 4011");
    EXPECT_EQ(T(rows[6]), T(QVariantList{13.0, "Code", "Fund/organisation - Details", "Amount", QVariant()}));
    // "Church" is printed before "Hospice" by name, and code 4011 is written although TempDonation
    // has no Code column.
    EXPECT_EQ(T(rows[7]), T(QVariantList{13.0, "4011", "Church", 750.0, QVariant()}));
    EXPECT_EQ(rows[8][1].toString(), "4011");
}

struct FixedCodeCase {
    const char *name;
    // A pointer to a member lets each case set a different flag on the same AssessmentVariables
    // object.
    std::int16_t AssessmentVariables::*flag;
    const char *table;
    double grid;
    const char *code;
};
class FixedCode : public PrintItemiseTest, public ::testing::WithParamInterface<FixedCodeCase> {};
TEST_P(FixedCode, WritesTheSectionsOwnCode)
{
    const auto &c = GetParam();
    g.*(c.flag) = 1;
    AddSourceAmount(c.table, 999999, "Source one", 1234.5);
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    const auto rows = Printed();
    ASSERT_EQ(rows.size(), 3);
    // The inserted table has only DCLNO, Source and Amount, so the code in the row comes from the
    // section, for example 4238 with grid 27 for REITs.
    EXPECT_EQ(T(rows[2]), T(QVariantList{c.grid, c.code, "Source one", 1234.5, QVariant()}));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedCode,
    ::testing::Values(FixedCodeCase{"Cfc", &AssessmentVariables::gItemise4230, "TempForCFC", 21, "4230"},
                      FixedCodeCase{"CgtCredit", &AssessmentVariables::gItemiseForTaxCredCGT, "TempForTaxCredCGT",
                                    23, "4114"},
                      FixedCodeCase{"Reits", &AssessmentVariables::gItemiseREITS, "TempREITS", 27, "4238"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrintItemiseTest, TaxFreeDividendsAloneLeaveItemisePrintAsItWas)
{
    // An earlier row is placed in ItemisePrint; printing only tax-free dividends must leave it
    // alone, so the count stays 1.
    Exec(folder.printDb(), "INSERT INTO ItemisePrint (NewGrid, Source) VALUES (99, 'earlier')");
    g.gItemiseTaxFreeDivs = 1;
    g.gPERS2 = "AB";
    g.gSurname = "Botha";
    AddMain("INSERT INTO TempTaxFreeDivs (DCLNO, \"Source Company\", \"Certificate ref\", Gross, Tax, Nett) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {999999, "Sasol", "C-17", 1000, 200, 800});
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    EXPECT_EQ(Printed().size(), 1);
    EXPECT_EQ(Title(), "Schedule of Itemised Details for AB Botha");
    const auto rows = Printed("ItemisePrintLTFD");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][2].toString(), "Local (Tax-Free) Dividends");
    EXPECT_EQ(T(rows[1]), T(QVariantList{26.0, "Certificate ref", "Source/Company", "Gross", "Tax", "Nett"}));
    // This table reuses its columns: Code holds the certificate reference, Amount the gross, RFInd
    // the tax and "Certificate ref" the nett.
    EXPECT_EQ(T(rows[2]), T(QVariantList{26.0, "C-17", "Sasol", 1000.0, 200.0, 800.0}));
    // Tax-free dividends run their own report instead of the general one.
    EXPECT_EQ(log, QStringList{"run \\PrintItmTaxFreeDivs.rpt 0"});
}

TEST_F(PrintItemiseTest, AFlaggedScheduleWithoutRowsPrintsTitleAndCaptions)
{
    // The flag is set but the table is empty, so only the title row and the caption row are
    // printed.
    g.gItemiseForInvDivInc = 1;
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    const auto rows = Printed();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][2].toString(), "Foreign Interest/Dividends - 4218/4216");
    EXPECT_EQ(T(rows[1]), T(QVariantList{17.0, "Code", "Details", "Amount", QVariant()}));
}

TEST_F(PrintItemiseTest, EmptyInitialsLeaveTwoBlanks)
{
    g.gSurname = "Botha";
    g.gIInvIntInc = 1;
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    // The title puts a space after "for" and another after the initials, so empty initials leave
    // two spaces before the surname.
    EXPECT_EQ(Title(), "Schedule of Itemised Details for  Botha");
}

TEST_F(PrintItemiseTest, TargetTwoRefillsEveryTableAndRunsNothing)
{
    // gPrintDirect 2 fills every table, including the title and the dividends table, yet runs no
    // report.
    g.gPrintDirect = 2;
    g.gSurname = "Botha";
    g.gIInvIntInc = 1;
    g.gItemiseTaxFreeDivs = 1;
    AddInterest(999999, 4201, "Bank", 100);
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(Printed().size(), 3);
    EXPECT_EQ(Printed("ItemisePrintLTFD").size(), 2);
    EXPECT_EQ(Title(), "Schedule of Itemised Details for  Botha");
}

TEST_F(PrintItemiseTest, RecordNumberIsBoundNotPasted)
{
    // A record number with a fraction is matched exactly as a number.
    g.gAssessmentLoaded = 1;
    // 12.5 must match only the row stored as 12.5 and never the row stored as 12, which holds only
    // if the value is compared as a number.
    g.gDCLNO = 12.5;
    g.gIInvIntInc = 1;
    AddInterest(12.5, 4201, "Half", 1);
    AddInterest(12, 4201, "Whole", 2);
    ASSERT_TRUE(PrintItemise::LoadItemisedSchedules());
    ASSERT_EQ(Buffer(1).count, 1);
    EXPECT_EQ(Buffer(1).rows[0][0].toString(), "Half");
}

TEST_F(PrintItemiseTest, AMissingTempTableIsToldAndNothingRuns)
{
    // The missing source table makes the load return false, and the log shows "failed" with no
    // report run.
    Exec(g.gMainDbPath, "DROP TABLE TempInvestInterest");
    g.gIInvIntInc = 1;
    EXPECT_FALSE(PrintItemise::LoadItemisedSchedules());
    EXPECT_EQ(log, QStringList{"failed"});
}

TEST_F(PrintItemiseTest, AFailedFillKeepsTheTablesOldRowsAndRunsNothing)
{
    Exec(folder.printDb(), "INSERT INTO ItemisePrint (NewGrid, Source) VALUES (99, 'earlier')");
    // Without the title row the fill fails, and ItemisePrint keeps its earlier single row, so the
    // fill is all or nothing.
    Exec(folder.printDb(), "DELETE FROM ItemisePrintName");
    g.gIInvIntInc = 1;
    AddInterest(999999, 4201, "Bank", 100);
    EXPECT_FALSE(PrintItemise::LoadItemisedSchedules());
    EXPECT_EQ(log, QStringList{"failed"});
    EXPECT_EQ(Printed().size(), 1);
}

} // namespace
} // namespace rz::test
