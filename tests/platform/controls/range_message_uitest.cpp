// The edits' range message names its bounds exactly, however large.
#include "platform/controls/numeric_edit.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

TEST(RangeMessage, NamesTheLargestBoundsAsThemselves)
{
    EXPECT_EQ(RangeMessage(0, 999999999999.99, "", 2),
              "Only a value between 0 and 999 999 999 999.99 can be accepted!");
    EXPECT_EQ(RangeMessage(-999999999999.0, 999999999999.0, "R ", 2),
              "Only a value between -R 999 999 999 999 and R 999 999 999 999 can be accepted!");
    EXPECT_EQ(RangeMessage(-600000000000.0, 600000000000.0, "", 2),
              "Only a value between -600 000 000 000 and 600 000 000 000 can be accepted!");
}

} // namespace
} // namespace rz
