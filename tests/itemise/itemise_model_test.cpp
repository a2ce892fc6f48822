// The rows of a schedule as the grid edits them: the order they were added,
// the empty line for a new row, rows stamped with the record number and the
// asset when written, untouched columns left to the table's defaults, only
// changed columns updated, deletes, the shown formats, and a failed write
// that keeps the row.
#include "itemise/itemise_model.h"

#include "itemise/itemise_test_support.h"

using namespace rz;
using namespace rz::itemise;
using namespace rz::testing;

namespace {

class ItemiseModelTest : public ItemiseDbTest {
protected:
    void open(const char *mode, int number = 0)
    {
        schedule = FindSchedule(mode, number);
        ASSERT_NE(schedule, nullptr);
        db = db::Database::open(path());
        model = std::make_unique<ItemiseModel>(*schedule, db);
        model->select();
    }
    void TearDown() override
    {
        model.reset();
        db.close();
        ItemiseDbTest::TearDown();
    }
    void set(int row, int column, const QVariant &value) { ASSERT_TRUE(model->setData(model->index(row, column), value)); }
    QString shown(int row, int column) const { return model->data(model->index(row, column)).toString(); }

    const Schedule *schedule = nullptr;
    db::Database db;
    std::unique_ptr<ItemiseModel> model;
};

TEST_F(ItemiseModelTest, RowsInTheOrderTheyWereAddedWithAnEmptyLineBelow)
{
    // The code index would sort 4216 first; the list keeps the typing order.
    addRow("TempForIntDiv", {{"Code", 4218}, {"Source", "first"}, {"Amount", 1}});
    addRow("TempForIntDiv", {{"Code", 4216}, {"Source", "second"}, {"Amount", 2}});
    addRow("TempForIntDiv", {{"Code", 4218}, {"Source", "third"}, {"Amount", 3}});
    open("IncomeScreen", 4);
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(shown(0, 2), "first");
    EXPECT_EQ(shown(1, 2), "second");
    EXPECT_EQ(shown(2, 2), "third");
    EXPECT_TRUE(model->isNewRowLine(3));
    EXPECT_EQ(shown(3, 2), "");
    EXPECT_EQ(model->headerData(3, Qt::Vertical).toString(), "*");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Source");
}

TEST_F(ItemiseModelTest, ANewRowOfAnUnsavedAssessmentIsStamped999999AndKeepsTheDefaultCode)
{
    open("IncomeScreen", 4);
    set(0, 2, QString("Dividends abroad"));
    set(0, 3, 1500.0);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_TRUE(model->isDirty(0));
    g.gDataChanged = 0;
    model->writeRow(0);
    EXPECT_FALSE(model->isDirty(0));
    EXPECT_EQ(g.gDataChanged, 1);
    const auto stored = rows("TempForIntDiv", {"DCLNO", "Code", "Source", "Amount"});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0], (QVariantList{999999.0, 4216.0, "Dividends abroad", 1500.0}));
    // The default code read back is shown.
    EXPECT_EQ(shown(0, 1), "4216");
}

TEST_F(ItemiseModelTest, RowsOfRecordNAreStampedN)
{
    g.gLoadedDCLNO = 12;
    open("DeductionScreen", 8);
    set(0, 1, QString("Red Cross"));
    set(0, 2, 250.0);
    model->writeRow(0);
    EXPECT_EQ(rows("TempDonation", {"DCLNO", "Fund/Organisation", "Donation"}),
              (QList<QVariantList>{{12.0, "Red Cross", 250.0}}));
}

TEST_F(ItemiseModelTest, ACostListShowsAndStampsOnlyItsAsset)
{
    addRow("TempCGTAcqCost", {{"Acquisition costs Details", "asset 1"}, {"Cost", 10}, {"CGTAsset Number", 1}});
    addRow("TempCGTAcqCost", {{"Acquisition costs Details", "asset 3"}, {"Cost", 30}, {"CGTAsset Number", 3}});
    g.gItemiseAsset = 3;
    open("CGTAcqCost");
    ASSERT_EQ(model->storedRowCount(), 1);
    EXPECT_EQ(shown(0, 1), "asset 3");
    set(1, 1, QString("transfer duty"));
    set(1, 2, 4500.0);
    model->writeRow(1);
    EXPECT_EQ(rows("TempCGTAcqCost", {"Acquisition costs Details", "CGTAsset Number"}),
              (QList<QVariantList>{{"asset 1", 1.0}, {"asset 3", 3.0}, {"transfer duty", 3.0}}));
}

TEST_F(ItemiseModelTest, AChangedRowUpdatesOnlyWhatWasTyped)
{
    addRow("TempLocIncTaxP", {{"DCLNO", 999999}, {"Code", 3601}, {"Source", "Pension"}, {"Amount", 100}, {"Taxpaid", 10}});
    g.gLoadedDCLNO = 4;
    open("IncomeScreen", 2);
    set(0, 3, 200.0);
    // Someone else's change to another column survives the update.
    db.execute("UPDATE TempLocIncTaxP SET Taxpaid = 15");
    model->writeRow(0);
    EXPECT_EQ(rows("TempLocIncTaxP", {"DCLNO", "Code", "Source", "Amount", "Taxpaid"}),
              (QList<QVariantList>{{4.0, 3601.0, "Pension", 200.0, 15.0}}));
}

TEST_F(ItemiseModelTest, DeleteRemovesTheStoredRowAndAPendingOneOnlyFromTheList)
{
    addRow("TempOtherDed", {{"Other deductions", "keep"}, {"Amount", 1}});
    addRow("TempOtherDed", {{"Other deductions", "drop"}, {"Amount", 2}});
    open("DeductionScreen", 12);
    set(2, 1, QString("never written"));
    model->deleteRow(2);
    model->deleteRow(1);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(rows("TempOtherDed", {"Other deductions"}), (QList<QVariantList>{{"keep"}}));
}

TEST_F(ItemiseModelTest, FormatsOfTheColumns)
{
    addRow("TempCGTTrustOther", {{"Trust or Other Source", "T"}, {"COP Split", 1}, {"Base Cost", 1234567},
                                 {"Proceeds", -2500}, {"Amount", 0}});
    addRow("TempCGTTrustOther", {{"Trust or Other Source", "U"}});
    open("CGTAdditCapGain");
    EXPECT_EQ(shown(0, 2), "Yes");
    EXPECT_EQ(shown(1, 2), "No"); // the table's default 0
    EXPECT_EQ(shown(0, 3), "1 234 567");
    EXPECT_EQ(shown(0, 4), "-2 500");
    EXPECT_EQ(model->data(model->index(0, 2), Qt::EditRole).toString(), "Y");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Foreign Y/N?");
    EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), "Gain/Loss");
    EXPECT_EQ(model->data(model->index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft,
              Qt::AlignLeft);
    EXPECT_EQ(model->data(model->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
}

TEST_F(ItemiseModelTest, CentsAndGeneralNumbers)
{
    addRow("TempForTaxCredits", {{"Code", 4113}, {"Amount", 1234.5}});
    open("IncomeScreen", 9);
    EXPECT_EQ(shown(0, 1), "4113");
    EXPECT_EQ(shown(0, 3), "1 234.50");
    EXPECT_EQ(model->data(model->index(0, 3), Qt::EditRole).toString(), "1234.5");
}

TEST_F(ItemiseModelTest, AFailedWriteKeepsTheRowToBeWritten)
{
    open("IncomeScreen", 1);
    set(0, 2, 10.0);
    db.dropTable("TempInvestInterest");
    EXPECT_THROW(model->writeRow(0), db::DbError);
    EXPECT_TRUE(model->isDirty(0));
    EXPECT_EQ(model->value(0, 2).toDouble(), 10.0);
}

} // namespace

// Where the code decides which total a row counts in, a row that would be
// stored without a code is refused and nothing is written; the four foreign
// income lists give an untouched code the table's default, the foreign
// tax-credit list has none.
struct EmptyCodeCase {
    const char *name;
    int number;           // Income Details list
    const char *table;
    bool refused;         // a new row with its code untouched
    const char *message;  // when refused
};

class EmptyCodeTest : public ItemiseModelTest, public ::testing::WithParamInterface<EmptyCodeCase> {};

TEST_P(EmptyCodeTest, ARowWithoutItsCodeIsRefusedWhereTheTableGivesNone)
{
    const EmptyCodeCase &c = GetParam();
    open("IncomeScreen", c.number);
    set(0, 2, QString("No code row"));
    set(0, 3, 100.0);
    const auto refusal = model->refusal(0);
    ASSERT_EQ(refusal.has_value(), c.refused);
    if (c.refused) {
        EXPECT_EQ(refusal->column, 1);
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_THROW(model->writeRow(0), RowRefused);
        EXPECT_TRUE(model->isDirty(0));
        EXPECT_TRUE(rows(c.table, {"Source"}).isEmpty());
        // With its code the row is written.
        set(0, 1, 4112.0);
        EXPECT_FALSE(model->refusal(0).has_value());
        model->writeRow(0);
        EXPECT_EQ(rows(c.table, {"Code", "Source"}), (QList<QVariantList>{{4112.0, "No code row"}}));
    } else {
        model->writeRow(0);
        EXPECT_EQ(rows(c.table, {"Source"}).size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EmptyCodeTest,
    ::testing::Values(EmptyCodeCase{"ForeignInterestDividends", 4, "TempForIntDiv", false, ""},
                      EmptyCodeCase{"ForeignBusiness", 5, "TempForBussTrade", false, ""},
                      EmptyCodeCase{"ForeignFarming", 6, "TempForFarm", false, ""},
                      EmptyCodeCase{"OtherForeignIncome", 7, "TempForIncome", false, ""},
                      EmptyCodeCase{"ForeignTaxCredits", 9, "TempForTaxCredits", true,
                                    "The Code of a row cannot be left empty: type 4111, 4112 or 4113."},
                      // The code of the non-taxable list decides no total.
                      EmptyCodeCase{"NonTaxableIncome", 12, "TempNonTaxableInc", false, ""}),
    [](const ::testing::TestParamInfo<EmptyCodeCase> &info) { return std::string(info.param.name); });

TEST_F(ItemiseModelTest, AStoredRowWithoutACodeIsRefusedWhenItIsChanged)
{
    addRow("TempForTaxCredits", {{"Source", "imported"}, {"Amount", 50}});
    open("IncomeScreen", 9);
    EXPECT_FALSE(model->refusal(0).has_value()); // untouched: nothing to write
    set(0, 3, 60.0);
    ASSERT_TRUE(model->refusal(0).has_value());
    EXPECT_THROW(model->writeRow(0), RowRefused);
    EXPECT_EQ(rows("TempForTaxCredits", {"Amount"}), (QList<QVariantList>{{50.0}}));
}
