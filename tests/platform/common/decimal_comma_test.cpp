// A comma typed into a figure: the decimal point where it can be nothing
// else, refused everywhere else, never dropped; a point with more digits
// after it than the figure's places refused as such a comma is.
#include "platform/common/decimal_comma.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace rz;

namespace {

struct CommaCase {
    const char *typed;
    int places;
    bool refused;
    const char *text; // read: the text with the comma as the point
};

std::ostream &operator<<(std::ostream &os, const CommaCase &c)
{
    return os << '"' << c.typed << "\" with " << c.places << " places";
}

class DecimalCommaTest : public ::testing::TestWithParam<CommaCase> {};

TEST_P(DecimalCommaTest, TakenAsThePointOrRefused)
{
    const CommaCase &c = GetParam();
    const DecimalReading r = ReadDecimalComma(QString::fromLatin1(c.typed), c.places);
    EXPECT_EQ(r.refused, c.refused);
    if (!c.refused) {
        EXPECT_EQ(r.text, QString::fromLatin1(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commas, DecimalCommaTest,
    ::testing::Values(CommaCase{"35000,50", 2, false, "35000.50"},
                      CommaCase{"1234,56", 2, false, "1234.56"},
                      CommaCase{"250000,75", 2, false, "250000.75"},
                      CommaCase{"10,25", 3, false, "10.25"},
                      CommaCase{"12,5%", 3, false, "12.5%"},
                      CommaCase{"1 234,5", 2, false, "1 234.5"},
                      CommaCase{"-0,5", 2, false, "-0.5"},
                      CommaCase{",5", 2, false, ".5"},
                      CommaCase{"35000,", 2, false, "35000."},
                      CommaCase{"35000,50 ", 2, false, "35000.50 "},
                      // No comma: the text as typed.
                      CommaCase{"1 234.56", 2, false, "1 234.56"},
                      CommaCase{"", 2, false, ""},
                      // A comma with a point typed, two commas, more digits
                      // after it than the figure has places: grouping.
                      CommaCase{"1.234,56", 2, true, ""},
                      CommaCase{"1,234.56", 2, true, ""},
                      CommaCase{"1,234,567", 2, true, ""},
                      CommaCase{"1,234", 2, true, ""},
                      CommaCase{"10,2555", 3, true, ""},
                      // A whole number takes no decimal comma.
                      CommaCase{"1,5", 0, true, ""},
                      CommaCase{"12,", 0, true, ""}));

// A point reads as the comma does: followed by more digits than the
// figure's places, refused; a code's point (places 0) is left to the
// code's own rule by ReadDecimalComma only.
class DecimalsTest : public ::testing::TestWithParam<CommaCase> {};

TEST_P(DecimalsTest, AThirdDecimalIsRefusedWhicheverSeparator)
{
    const CommaCase &c = GetParam();
    const DecimalReading r = ReadDecimals(QString::fromLatin1(c.typed), c.places);
    EXPECT_EQ(r.refused, c.refused);
    if (!c.refused) {
        EXPECT_EQ(r.text, QString::fromLatin1(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    PointsAndCommas, DecimalsTest,
    ::testing::Values(CommaCase{"35.505", 2, true, ""},
                      CommaCase{"35,505", 2, true, ""},
                      CommaCase{"0.005", 2, true, ""},
                      CommaCase{"1.234,56", 2, true, ""},
                      CommaCase{"99 999 999.991", 2, true, ""},
                      CommaCase{"-1.234", 2, true, ""},
                      CommaCase{"12.3456%", 3, true, ""},
                      CommaCase{"1.5", 0, true, ""},
                      CommaCase{"1.000", 0, true, ""},
                      // At most the figure's places: taken as typed.
                      CommaCase{"35.50", 2, false, "35.50"},
                      CommaCase{"35,5", 2, false, "35.5"},
                      CommaCase{"0.05", 2, false, "0.05"},
                      CommaCase{"12.345%", 3, false, "12.345%"},
                      CommaCase{"35.", 0, false, "35."},
                      CommaCase{"35", 0, false, "35"},
                      CommaCase{"", 2, false, ""}));

TEST(CommaRefusedMessageTest, NamesTheFigureAndSaysWhy)
{
    EXPECT_EQ(DecimalsRefusedMessage("Local Income", "1.234,56", 2),
              "\"1.234,56\" cannot be accepted for Local Income, which takes at most 2 digits after the decimal "
              "point or comma. Type the figure without thousands separators.");
    EXPECT_EQ(DecimalsRefusedMessage("Period", "1,5", 0),
              "Period takes a whole number: \"1,5\" cannot be accepted. Type the figure without a decimal point or "
              "comma.");
    EXPECT_TRUE(DecimalsRefusedMessage("", "1,2345", 1).contains("this figure"));
    EXPECT_TRUE(DecimalsRefusedMessage("", "1,2345", 1).contains("at most 1 digit after"));
}

// The same message whichever separator is typed: only the text differs.
TEST(CommaRefusedMessageTest, APointsRefusalReadsAsACommas)
{
    QString point = DecimalsRefusedMessage("Local Income", "35.505", 2);
    const QString comma = DecimalsRefusedMessage("Local Income", "35,505", 2);
    EXPECT_EQ(point.replace("35.505", "35,505"), comma);
    EXPECT_EQ(DecimalsRefusedMessage("Period", "1.5", 0),
              "Period takes a whole number: \"1.5\" cannot be accepted. Type the figure without a decimal point or "
              "comma.");
}

} // namespace
