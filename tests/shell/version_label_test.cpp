// The version forms the frame's caption, the About window and the
// disclaimer's stored number use: padded, never cut.
#include "platform/common/number_rules.h"
#include "shell/startup_road.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

TEST(VersionLabel, PadsButNeverCutsTheMinorAndRevision)
{
    EXPECT_EQ(QString("1.123.4567"), VersionCaption(1, 123, 4567));
    EXPECT_EQ(11234567.0, VersionNumber(1, 123, 4567));
    EXPECT_EQ(QString("2.00.000"), VersionCaption(2, 0, 0));
    EXPECT_EQ(200.0, VersionNumber(2, 0, 0));
}

TEST(VersionLabel, ANewerBuildAsksTheDisclaimerAgain)
{
    // 1.10.0 joins to 1100, above 1.2.0's 120, although "1.10" reads like less.
    EXPECT_TRUE(DisclaimerNeeded(VersionNumber(1, 10, 0), 120, -1));
    EXPECT_FALSE(DisclaimerNeeded(VersionNumber(1, 1, 9), 120, -1));
    EXPECT_TRUE(DisclaimerNeeded(VersionNumber(1, 2, 1), 120, -1));
}

} // namespace
} // namespace rz
