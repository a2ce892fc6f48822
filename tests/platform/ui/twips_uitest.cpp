/*
 * Checks the conversion between twips and pixels at fifteen twips a pixel, rounded to the nearest
 * pixel, and back.
 */
#include "platform/ui/twips.h"

#include <gtest/gtest.h>

using namespace rz;

TEST(Twips, FifteenTwipsMakeAPixel)
{
    EXPECT_EQ(Twips(15), 1);
    EXPECT_EQ(Twips(600), 40);
    EXPECT_EQ(Twips(1215), 81);
    EXPECT_EQ(Twips(7), 0);
    EXPECT_EQ(Twips(8), 1);
    EXPECT_EQ(Twips(280), 19); // 18.67 rounds up
    EXPECT_EQ(Twips(-300), -20);
    EXPECT_EQ(PixelsToTwips(40), 600);
    EXPECT_EQ(TwipsRect(3720, 3960, 1215, 285), QRect(248, 264, 81, 19));
}
