// The result display's masks, with the figures worked by hand.
#include "shell/display_mask.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

struct MaskCase {
    const char *name;
    double value;
    const char *mask;
    const char *shown;
};
std::ostream &operator<<(std::ostream &os, const MaskCase &c)
{
    return os << c.name;
}

class DisplayMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(DisplayMask, WritesTheLiteralBlanksOfTheMask)
{
    EXPECT_EQ(QString(GetParam().shown), FormatDisplayMask(GetParam().value, GetParam().mask));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayMask,
    ::testing::Values(MaskCase{"PanelZero", 0, "## ### ### ##0.00", "   0.00"},
                      MaskCase{"PanelWorkedTaxable", 108180, "## ### ### ##0.00", "  108 180.00"},
                      MaskCase{"PanelWorkedTax", 19472.40, "## ### ### ##0.00", "  19 472.40"},
                      MaskCase{"StatusRefund", 1234.5, "# ### ##0.00", " 1 234.50"},
                      MaskCase{"StatusWorkedDue", 9172.40, "# ### ##0.00", " 9 172.40"},
                      MaskCase{"StatusMillions", 2000000, "# ### ##0.00", "2 000 000.00"},
                      MaskCase{"StatusNineDigits", 123456789, "# ### ##0.00", "123 456 789.00"},
                      MaskCase{"StatusSmall", 12.5, "# ### ##0.00", "  12.50"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz
