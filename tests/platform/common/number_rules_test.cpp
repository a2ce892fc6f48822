/*
 * Checks the numeric rules behind the program's figures as tables of input and expected result:
 * rounding halves to even, the floor rule, reading the leading number of a text, narrowing to a
 * 16-bit integer, day serials for dates, version forms and masked display. Each parameterised
 * suite prints its case through its own operator<<, so a failing row names its input. No test
 * shares state with another.
 */
#include "platform/common/number_format.h"
#include "platform/common/number_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace rz;

struct RoundCase { double x; int n; double expected; };
std::ostream &operator<<(std::ostream &os, const RoundCase &c) { return os << c.x << " to " << c.n; }
class RoundEvenTest : public ::testing::TestWithParam<RoundCase> {};
// RoundEven(x, n) rounds to n places with halves to the even neighbour: 0.125 to 0.12, 0.135 to
// 0.14, 1234.565 to 1234.56; 99999999.995 carries to 100000000.
TEST_P(RoundEvenTest, HalvesGoToTheEvenNeighbour)
{
    const auto c = GetParam();
    EXPECT_DOUBLE_EQ(RoundEven(c.x, c.n), c.expected) << c.x << " to " << c.n;
}
INSTANTIATE_TEST_SUITE_P(Table, RoundEvenTest, ::testing::Values(
    RoundCase{2.5, 0, 2}, RoundCase{3.5, 0, 4}, RoundCase{-2.5, 0, -2}, RoundCase{-3.5, 0, -4},
    RoundCase{2.4999, 0, 2}, RoundCase{2.5001, 0, 3}, RoundCase{0.125, 2, 0.12}, RoundCase{0.135, 2, 0.14},
    RoundCase{2.675, 2, 2.68}, RoundCase{1234.565, 2, 1234.56}, RoundCase{23800.0, 2, 23800.0},
    RoundCase{-0.4, 0, 0.0}, RoundCase{99999999.995, 2, 100000000.0}));

// Int rounds toward negative infinity, unlike truncation: -2.5 gives -3 and -0.0001 gives -1.
TEST(IntRule, IsFloor)
{
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Int(-0.0001), -1);
    EXPECT_EQ(Int(7), 7);
}

struct ValCase { const char *text; double expected; };
std::ostream &operator<<(std::ostream &os, const ValCase &c) { return os << '"' << c.text << '"'; }
class ValTest : public ::testing::TestWithParam<ValCase> {};
TEST_P(ValTest, ReadsTheLeadingNumber)
{
    const auto c = GetParam();
    EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}
// Val skips spaces, tabs and newlines anywhere ("1 2 3" gives 123, "\t9\n9" gives 99) and stops at
// the first character that cannot continue the number: "4,218" gives 4, "12.3.4" gives 12.3; 'D'
// is an exponent as 'e' is, a dangling "7e" gives 7, and nothing readable gives 0.
INSTANTIATE_TEST_SUITE_P(Table, ValTest, ::testing::Values(
    ValCase{"1 000.50", 1000.5}, ValCase{"4,218", 4}, ValCase{"", 0}, ValCase{"abc", 0},
    ValCase{"  -12.5kg", -12.5}, ValCase{"1 2 3", 123}, ValCase{".5", 0.5}, ValCase{"-", 0},
    ValCase{"1e3", 1000}, ValCase{"2D2", 200}, ValCase{"7e", 7}, ValCase{"12.3.4", 12.3},
    ValCase{"\t9\n9", 99}, ValCase{"+4", 4}));

// The result is an empty optional outside the signed 16-bit range or for NaN; rounding comes
// first, so 32767.5 goes to the even 32768 and is refused, while 32766.5 goes to 32766.
TEST(ToInt16Rule, DetectsOverflowAndRoundsHalvesToEven)
{
    EXPECT_EQ(ToInt16(32767.0).value(), 32767);
    EXPECT_EQ(ToInt16(-32768.0).value(), -32768);
    EXPECT_FALSE(ToInt16(32768.0).has_value());
    EXPECT_FALSE(ToInt16(32767.5).has_value()); // rounds to 32768
    EXPECT_EQ(ToInt16(32766.5).value(), 32766);
    EXPECT_FALSE(ToInt16(-32769.0).has_value());
    EXPECT_FALSE(ToInt16(std::nan("")).has_value());
}

// Serials count whole days; a fractional serial such as 43525.75 gives the same date as 43525, and
// the empty serial round-trips and shows as empty text.
TEST(DaySerials, TaxYearAndEmptyDatesRoundTrip)
{
    EXPECT_EQ(DateToSerial(QDate(2019, 3, 1)), 43525);
    EXPECT_EQ(DateToSerial(QDate(2020, 2, 29)), 43890);
    EXPECT_EQ(DateToSerial(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DateToSerial(QDate(1800, 1, 1)), kEmptyPersonalDate);
    EXPECT_EQ(SerialToDate(-36522), QDate(1800, 1, 1));
    EXPECT_EQ(DateToSerial(SerialToDate(kEmptyDateSerial)), kEmptyDateSerial);
    EXPECT_EQ(SerialToDate(43525.75), QDate(2019, 3, 1));
    EXPECT_EQ(SerialToText(43890), "29/02/2020");
    EXPECT_EQ(SerialToText(kEmptyDateSerial), "");
}

// VersionNumber joins the parts' decimal digits unpadded, "1" "10" "5" giving 1105; the caption
// pads the middle part to two digits and the last to three.
TEST(VersionForms, JoinedDigitsAndCaption)
{
    EXPECT_EQ(VersionNumber(1, 2, 0), 120);
    EXPECT_EQ(VersionNumber(1, 10, 5), 1105);
    EXPECT_EQ(VersionNumber(1, 10, 0), 1100);
    EXPECT_EQ(VersionCaption(1, 2, 0), "1.02.000");
    EXPECT_EQ(VersionCaption(1, 10, 5), "1.10.005");
    EXPECT_EQ(ProgramVersionNumber(), 120);
    EXPECT_EQ(ProgramVersionCaption(), "1.02.000");
}

struct MaskCase { double value; const char *mask; const char *expected; };
std::ostream &operator<<(std::ostream &os, const MaskCase &c) { return os << c.value << " as " << c.mask; }
class MaskTest : public ::testing::TestWithParam<MaskCase> {};
TEST_P(MaskTest, FormatsAsTheScreensShow)
{
    const auto c = GetParam();
    EXPECT_EQ(FormatMask(c.value, c.mask).toStdString(), c.expected);
}
// A figure wider than its mask still shows all its digits, grouped in threes: 123456789012 under
// "# ### ##0".
INSTANTIATE_TEST_SUITE_P(Table, MaskTest, ::testing::Values(
    MaskCase{1234.5, "# ### ##0.00", "1 234.50"}, MaskCase{0, "# ### ##0.00", "0.00"},
    MaskCase{-1234567.891, "## ### ### ##0.00", "-1 234 567.89"}, MaskCase{999, "# ### ##0", "999"},
    MaskCase{1000, "# ### ##0", "1 000"}, MaskCase{0.155, "#0.000%", "15.500%"},
    MaskCase{0.005, "# ### ##0.00", "0.01"}, MaskCase{-0.001, "# ### ##0.00", "0.00"},
    MaskCase{99999999, "# ### ### ##0", "99 999 999"}, MaskCase{123456789012.0, "# ### ##0", "123 456 789 012"}));

// Spaces on the left bring the text to the mask's 12 characters, seven before "12.50"; a wider
// figure comes back whole, unpadded.
TEST(MaskPadding, RightAlignsToTheMaskWidth)
{
    EXPECT_EQ(FormatMaskPadded(12.5, "# ### ##0.00").toStdString(), "       12.50");
    EXPECT_EQ(FormatMaskPadded(123456789.0, "# ### ##0.00").toStdString(), "123 456 789.00");
}
