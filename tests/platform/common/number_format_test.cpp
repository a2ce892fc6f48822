// Rounding for display at every magnitude the edits allow: halves go away
// from zero on the figure as written, and a typed figure comes back as itself.
#include "platform/common/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using namespace rz;

namespace {

// '#' is a digit place shown only when needed, '0' one always shown, spaces group digits in
// threes; "0.00" for zero shows the '0' before the point forcing a leading digit.
constexpr const char *kTwoPlaces = "# ### ### ### ##0.00";
constexpr const char *kWhole = "# ### ### ### ##0";

struct RoundingCase {
    double value;
    const char *mask;
    const char *shown;
};
std::ostream &operator<<(std::ostream &os, const RoundingCase &c)
{
    // Precision 17 shows the double as stored, e.g. 1.005 prints as 1.0049999999999999, the reason
    // such rows exist.
    return os.precision(17), os << c.value << " as " << c.mask;
}

class DisplayRounding : public ::testing::TestWithParam<RoundingCase> {};

// The figure is rounded as written in decimal, not as its binary value: 2.675 is stored a little
// below 2.675 yet shows 2.68.
TEST_P(DisplayRounding, HalvesGoAwayFromZeroOnTheWrittenFigure)
{
    const RoundingCase c = GetParam();
    EXPECT_EQ(FormatMask(c.value, c.mask).toStdString(), c.shown);
}

// A figure rounding to zero loses its sign (-0.0049 shows "0.00"); 99999999.995 carries into a new
// group; a percent mask multiplies by 100 first, so 0.0105 shows "1.050%".
INSTANTIATE_TEST_SUITE_P(Table, DisplayRounding, ::testing::Values(
    // Halves whose binary value lies just below the half.
    RoundingCase{0.005, kTwoPlaces, "0.01"}, RoundingCase{-0.005, kTwoPlaces, "-0.01"},
    RoundingCase{1.005, kTwoPlaces, "1.01"}, RoundingCase{-1.005, kTwoPlaces, "-1.01"},
    RoundingCase{2.675, kTwoPlaces, "2.68"}, RoundingCase{-2.675, kTwoPlaces, "-2.68"},
    RoundingCase{0.5, kWhole, "1"}, RoundingCase{-0.5, kWhole, "-1"},
    RoundingCase{1.5, kWhole, "2"}, RoundingCase{2.5, kWhole, "3"}, RoundingCase{-2.5, kWhole, "-3"},
    RoundingCase{0.0049, kTwoPlaces, "0.00"}, RoundingCase{-0.0049, kTwoPlaces, "0.00"},
    RoundingCase{99999999.995, kTwoPlaces, "100 000 000.00"},
    RoundingCase{-99999999.995, kTwoPlaces, "-100 000 000.00"},
    RoundingCase{99999999.994, kTwoPlaces, "99 999 999.99"},
    // Large figures come back as typed.
    RoundingCase{600000000000.0, kTwoPlaces, "600 000 000 000.00"},
    RoundingCase{-600000000000.0, kTwoPlaces, "-600 000 000 000.00"},
    RoundingCase{999999999999.0, kTwoPlaces, "999 999 999 999.00"},
    RoundingCase{-999999999999.0, kTwoPlaces, "-999 999 999 999.00"},
    RoundingCase{999999999999.99, kTwoPlaces, "999 999 999 999.99"},
    RoundingCase{-999999999999.99, kTwoPlaces, "-999 999 999 999.99"},
    RoundingCase{999999999999.0, kWhole, "999 999 999 999"},
    RoundingCase{999999999999.5, kWhole, "1 000 000 000 000"},
    RoundingCase{44860296.30, "## ### ### ##0.00", "44 860 296.30"},
    RoundingCase{123456789012345.67, kTwoPlaces, "123 456 789 012 345.67"},
    // Percent masks shift the point before rounding.
    RoundingCase{0.0105, "#0.000%", "1.050%"}, RoundingCase{0.123455, "#0.000%", "12.346%"},
    RoundingCase{-0.123455, "#0.000%", "-12.346%"},
    // Leading '#' places and tiny figures.
    RoundingCase{0.25, "#.00", ".25"}, RoundingCase{1e-12, kTwoPlaces, "0.00"},
    RoundingCase{7, "##", "7"}));

// Infinities and NaN show kOverflowText under a plain mask and a percent mask alike, never a
// rounded number.
TEST(DisplayOverflow, AFigureThatIsNotFiniteShowsTheOverflowTextNeverZero)
{
    for (const double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(FormatMask(v, kTwoPlaces), QString(kOverflowText)) << v;
        EXPECT_EQ(FormatMask(v, "#0.000%"), QString(kOverflowText)) << v;
    }
}

} // namespace
