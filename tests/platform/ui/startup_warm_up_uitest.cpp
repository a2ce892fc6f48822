// The start-up warm-up never holds the program up: waiting ends once its
// work is done, with or without the application object it waits for, and
// leaves Qt's list of fonts made.
#include "platform/ui/startup_warm_up.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

namespace rz::testing {
namespace {

TEST(StartupWarmUp, WaitingEndsWithTheFontsListed)
{
    StartupWarmUp warmUp;
    warmUp.applicationMade();
    WaitForFonts();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    WaitForFonts(); // a second wait returns at once
}

TEST(StartupWarmUp, EndsOnItsOwnWhenNeverToldOfTheApplicationObject)
{
    {
        StartupWarmUp warmUp;
    }
    WaitForFonts(); // none living: returns at once
    SUCCEED();
}

} // namespace
} // namespace rz::testing
