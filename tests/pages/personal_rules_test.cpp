/*
 * Checks the rules behind the personal details page without opening any window: age at the end of
 * the tax year, which stored dates count as shown, the limits for personal dates, the exact
 * account type captions, and the postal copy of a physical address.
 */
#include "pages/personal_rules.h"

#include "platform/common/number_rules.h"
#include "support/qt_printers.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace rz;
using namespace rz::pages;

namespace {

struct AgeCase {
    QDate birth;
    int age;
};

// Prints the birth date and the expected age, so each parameter names itself in the test output.
std::ostream &operator<<(std::ostream &os, const AgeCase &c)
{
    return os << c.birth.toString("dd/MM/yyyy").toStdString() << " -> " << c.age;
}

class AgeAtYearEndTest : public ::testing::TestWithParam<AgeCase> {};

// AgeAtYearEnd takes both the serial and its shown text; here the text is made from the serial,
// the same way the page would show it.
TEST_P(AgeAtYearEndTest, WholeYearsToTheEndOfTheTaxYear)
{
    const AgeCase &c = GetParam();
    const double serial = DateToSerial(c.birth);
    EXPECT_EQ(AgeAtYearEnd(serial, SerialToText(serial)), c.age);
}

// Worked by hand: 1 March 1950 to 29 February 2020 is 25 567 days (69.998
// years); 28 February 1950 is one day more, 25 568 days (70.001 years).
// 29 February 1952: counted from the day before, 24 838 days, 68.003 years.
INSTANTIATE_TEST_SUITE_P(Births, AgeAtYearEndTest,
                         ::testing::Values(AgeCase{QDate(1950, 3, 1), 69}, AgeCase{QDate(1950, 2, 28), 70},
                                           AgeCase{QDate(1952, 2, 29), 68}, AgeCase{QDate(2020, 3, 1), -1},
                                           AgeCase{QDate(2020, 2, 29), 0}, AgeCase{QDate(1900, 1, 1), 120}));

// The empty-date serial with no text gives zero instead of an age counted from that serial.
TEST(AgeAtYearEnd, EmptyBirthDateGivesZero)
{
    EXPECT_EQ(AgeAtYearEnd(kEmptyDateSerial, QString()), 0);
}

TEST(AgeAtYearEnd, OnlyTheShownTextDecidesTheLeapDayRule)
{
    // 1 March 1950 is 69.9986 years before the year end; counted from the
    // day before it is 70.0014.
    const double serial = DateToSerial(QDate(1950, 3, 1));
    // The same serial with a 29 February text switches to the day-before count, which gives 70
    // instead of 69.
    EXPECT_EQ(AgeAtYearEnd(serial, "01/03/1950"), 69);
    EXPECT_EQ(AgeAtYearEnd(serial, "29/02/1950"), 70);
}

// -36522 is the highest value shown to be rejected and -36521 the lowest shown to be accepted; a
// null variant, the emptied-date value -693959 and a non-numeric string are rejected as well.
TEST(PersonalDates, OnlyDatesAfterFirstJanuary1800AreShown)
{
    EXPECT_FALSE(IsShownPersonalDate(QVariant()));
    EXPECT_FALSE(IsShownPersonalDate(QVariant(-36522)));
    EXPECT_FALSE(IsShownPersonalDate(QVariant(-693959)));
    EXPECT_TRUE(IsShownPersonalDate(QVariant(-36521)));
    EXPECT_TRUE(IsShownPersonalDate(QVariant(18323)));
    EXPECT_FALSE(IsShownPersonalDate(QVariant(QStringLiteral("not a date"))));
}

TEST(PersonalDates, LimitsRunFrom1900ToTheEndOfTheTaxYear)
{
    EXPECT_EQ(SerialToDate(kPersonalDateMin), QDate(1900, 1, 1));
    EXPECT_EQ(SerialToDate(kPersonalDateMax), QDate(2020, 2, 29));
}

// Captions map to option indexes 0 to 2 only on an exact match, and an index past the last option
// gives an empty caption.
TEST(AccountType, ExactCaptionsOnly)
{
    EXPECT_EQ(AccountTypeOption("Current"), 0);
    EXPECT_EQ(AccountTypeOption("Savings"), 1);
    EXPECT_EQ(AccountTypeOption("Transmission"), 2);
    EXPECT_EQ(AccountTypeOption("savings"), -1);
    EXPECT_EQ(AccountTypeOption(""), -1);
    EXPECT_EQ(AccountTypeCaption(2), "Transmission");
    EXPECT_EQ(AccountTypeCaption(3), "");
}

TEST(AddressCopy, EveryLineGoesToTheSamePosition)
{
    const Address physical{"1 Main Road", "Rondebosch", "Cape Town", "Western Cape", "7700"};
    const Address postal = PostalFromPhysical(physical);
    EXPECT_EQ(postal.line1, "1 Main Road");
    EXPECT_EQ(postal.line2, "Rondebosch");
    EXPECT_EQ(postal.line3, "Cape Town");
    EXPECT_EQ(postal.line4, "Western Cape");
    EXPECT_EQ(postal.code, "7700");
}

} // namespace
