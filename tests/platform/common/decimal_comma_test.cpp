// A comma typed into a figure: the decimal point where it can be nothing
// else, refused everywhere else, never dropped.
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
    const CommaReading r = ReadDecimalComma(QString::fromLatin1(c.typed), c.places);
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

TEST(CommaRefusedMessageTest, NamesTheFigureAndSaysWhy)
{
    EXPECT_EQ(CommaRefusedMessage("Local Income", "1.234,56", 2),
              "\"1.234,56\" cannot be accepted for Local Income: a comma is taken as the decimal point only when "
              "no point is typed and at most 2 digits follow it. Type the figure without thousands commas.");
    EXPECT_EQ(CommaRefusedMessage("Period", "1,5", 0),
              "Period takes a whole number: \"1,5\" cannot be accepted. Type the figure without a comma.");
    EXPECT_TRUE(CommaRefusedMessage("", "1,2345", 1).contains("this figure"));
    EXPECT_TRUE(CommaRefusedMessage("", "1,2345", 1).contains("at most 1 digit follows it"));
}

} // namespace
