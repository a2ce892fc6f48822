/*
 * Tests the sized arrays and the variant wrappers of the assessment state. It covers
 * redimensioning the property and capital-gains parallel arrays with and without keeping their
 * contents, the bounds and reset of a two-dimensional flag table, and the Qt type each wrapper
 * yields.
 */
#include "support/qt_printers.h"

#include "engine/assessment_variables.h"

#include <gtest/gtest.h>

#include <QMetaType>

using rz::AssessmentVariables;

TEST(ItemArrays, RedimKeepsOrClearsEveryParallelArray)
{
    AssessmentVariables v;
    rz::RedimPropArrays(v, 2, false);
    ASSERT_EQ(v.gPropRentIncome.size(), 3u); // 0 .. 2
    ASSERT_EQ(v.gPropAddress.size(), 3u);
    ASSERT_EQ(v.gLBTTaxableProfLoss.size(), 3u);
    v.gPropRentIncome[2] = 500;
    v.gPropAddress[1] = QStringLiteral("Farm");

    // With keep set, growing from 2 to 3 keeps the values at indexes 1 and 2. The same call with
    // keep false then resets numbers to 0 and strings to empty.
    rz::RedimPropArrays(v, 3, true);
    EXPECT_EQ(v.gPropUDZTotCostImpBuild.size(), 4u);
    EXPECT_EQ(v.gPropRentIncome[2], 500);
    EXPECT_EQ(v.gPropAddress[1], QStringLiteral("Farm"));

    rz::RedimPropArrays(v, 3, false);
    EXPECT_EQ(v.gPropRentIncome[2], 0);
    EXPECT_TRUE(v.gPropAddress[1].isEmpty());

    rz::RedimCGTArrays(v, 4, false);
    EXPECT_EQ(v.gCGTDateSale.size(), 5u);
    EXPECT_FALSE(v.gCGTDateSale[4].isValid());
    EXPECT_EQ(v.gCGTLocForeign.size(), 5u);
    EXPECT_EQ(v.gCGTCapGainCalc.size(), 5u);
}

TEST(ItemArrays, FlagTableHasInclusiveBounds)
{
    rz::Array2D<std::int16_t> flags;
    // Redim(1, 500) makes both bounds inclusive, allowing 0..1 by 0..500, so 2 and 501 throw. A
    // second Redim with the same bounds zeroes the cell again.
    flags.Redim(1, 500);
    flags(1, 500) = 1;
    EXPECT_EQ(flags(1, 500), 1);
    EXPECT_THROW(flags(2, 0), std::out_of_range);
    EXPECT_THROW(flags(0, 501), std::out_of_range);
    flags.Redim(1, 500);
    EXPECT_EQ(flags(1, 500), 0);
}

TEST(VariantValues, KeepTheirKind)
{
    EXPECT_EQ(rz::VariantInteger(0).typeId(), QMetaType::Short);
    EXPECT_EQ(rz::VariantLong(-36522).typeId(), QMetaType::Int);
    const QVariant empty = rz::VariantString(QString());
    EXPECT_EQ(empty.typeId(), QMetaType::QString);
    EXPECT_TRUE(empty.isValid());
    EXPECT_FALSE(QVariant().isValid()); // Empty stays distinct from every value
}
