// The itemise grid's cell check, worked case by case from the column rules:
// amounts brought to whole rand (halves to the even rand) within each
// schedule's bounds, cents kept in the two tax-credit lists, signed gains,
// listed codes with their defaults, the four-character code, yes/no answers,
// text limits, and text that is not a number.
#include "itemise/cell_rules.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

using namespace rz::itemise;

namespace {

constexpr const char *kRands8 = "Only a value between R 0 and R 99 999 999 can be accepted!";
constexpr const char *kRands11 = "Only a value between R 0 and R 99 999 999 999 can be accepted!";
constexpr const char *kSigned = "Only a value between -R 999 999 999 and R 999 999 999 can be accepted!";
constexpr const char *kText60 = "A maximum of only 60 characters can be accepted !";
constexpr const char *kText30 = "A maximum of only 30 characters can be accepted !";
constexpr const char *kSilent = "";

struct Case {
    const char *mode;
    int number;
    int column;
    QString typed;
    bool accepted;
    QString text;                 // accepted: the cell's text after the check
    std::optional<double> value;  // accepted: the number stored (none: Null, or the text for text columns)
    const char *message = kSilent; // refused
    bool restoreOld = true;        // refused
    QString commaMessage = {};     // refused for a comma: the message in place of `message`
};

std::ostream &operator<<(std::ostream &os, const Case &c)
{
    return os << c.mode << ' ' << c.number << " col " << c.column << " \"" << c.typed.toStdString() << '"';
}

class CellRuleTest : public ::testing::TestWithParam<Case> {};

TEST_P(CellRuleTest, Verdict)
{
    const Case &c = GetParam();
    const CellVerdict v = CheckCell(QString::fromLatin1(c.mode), c.number, c.column, c.typed);
    ASSERT_EQ(v.accepted, c.accepted);
    if (c.accepted) {
        EXPECT_EQ(v.text, c.text);
        if (c.value) {
            EXPECT_EQ(v.value.toDouble(), *c.value);
        } else if (v.value.typeId() == QMetaType::Double) {
            EXPECT_TRUE(v.value.isNull());
        } else {
            EXPECT_EQ(v.value.toString(), c.typed);
        }
    } else {
        EXPECT_EQ(v.message, c.commaMessage.isEmpty() ? QString::fromLatin1(c.message) : c.commaMessage);
        EXPECT_EQ(v.restoreOld, c.restoreOld);
    }
}

Case Ok(const char *mode, int number, int column, const QString &typed, const QString &text,
        std::optional<double> value)
{
    return {mode, number, column, typed, true, text, value};
}
Case No(const char *mode, int number, int column, const QString &typed, const char *message = kSilent,
        bool restoreOld = true)
{
    return {mode, number, column, typed, false, {}, {}, message, restoreOld};
}

const char *I = "IncomeScreen";
const char *D = "DeductionScreen";

// Whole rand: the typed figure rounded, halves to the even rand.
INSTANTIATE_TEST_SUITE_P(WholeRand, CellRuleTest,
                         ::testing::Values(Ok(I, 1, 2, "2.5", "2", 2),
                                           Ok(I, 1, 2, "3.5", "4", 4),
                                           Ok(I, 1, 2, "1.49", "1", 1),
                                           Ok(I, 4, 3, "12.5", "12", 12),
                                           Ok(I, 4, 3, "13.5", "14", 14),
                                           Ok(I, 1, 2, "1 000", "1000", 1000),
                                           Ok(I, 1, 2, "", "", std::nullopt),
                                           // 99 999 999.4 rounds down to the bound; .5 rounds to the even
                                           // 100 000 000, above it.
                                           Ok(I, 4, 3, "99999999.4", "99999999", 99999999),
                                           No(I, 4, 3, "99999999.5", kRands8),
                                           // Schedules 1 and 2 go to eleven nines.
                                           Ok(I, 1, 2, "99999999999", "99999999999", 99999999999.0),
                                           No(I, 1, 2, "100000000000", kRands11),
                                           Ok(I, 2, 4, "123456789", "123456789", 123456789),
                                           No(I, 2, 3, "-1", kRands11),
                                           No(I, 4, 3, "-1", kRands8),
                                           No(I, 13, 5, "-1", kRands8),
                                           No(D, 8, 2, "-1", kRands8),
                                           No(D, 12, 2, "100000000", kRands8),
                                           No("CGTSaleCost", 0, 2, "-1", kRands8),
                                           // -0.4 rounds to 0, inside the bounds.
                                           Ok(D, 8, 2, "-0.4", "0", 0)));

// The two tax-credit lists keep cents and are not rewritten.
INSTANTIATE_TEST_SUITE_P(Cents, CellRuleTest,
                         ::testing::Values(Ok(I, 9, 3, "9999999.99", "9999999.99", 9999999.99),
                                           No(I, 9, 3, "10000000",
                                              "Only a value between R 0 and R 9 999 999.99 can be accepted!"),
                                           Ok(I, 9, 3, "12.34", "12.34", 12.34),
                                           Ok(I, 11, 2, "99999999.99", "99999999.99", 99999999.99),
                                           No(I, 11, 2, "100000000",
                                              "Only a value between R 0 and R 99 999 999.99 can be accepted!")));

// Gains from trusts and other sources may be negative.
INSTANTIATE_TEST_SUITE_P(Signed, CellRuleTest,
                         ::testing::Values(Ok("CGTAdditCapGain", 0, 5, "-999999999", "-999999999", -999999999),
                                           No("CGTAdditCapGain", 0, 5, "-1000000000", kSigned),
                                           Ok("CGTAdditCapGain", 0, 3, "-200.5", "-200", -200),
                                           No("CGTAdditCapGain", 0, 4, "1000000000", kSigned)));

// Listed codes: the leading number must be an allowed code of the right
// width; an empty cell takes the default.
INSTANTIATE_TEST_SUITE_P(Codes, CellRuleTest,
                         ::testing::Values(Ok(I, 6, 1, "0192", "192", 192),
                                           Ok(I, 6, 1, "192", "192", 192),
                                           Ok(I, 6, 1, "1 9 2", "192", 192),
                                           Ok(I, 6, 1, "", "192", 192),
                                           Ok(I, 6, 1, "193", "193", 193),
                                           No(I, 6, 1, "194"),
                                           Ok(I, 4, 1, "", "4218", 4218),
                                           Ok(I, 4, 1, "4216", "4216", 4216),
                                           Ok(I, 4, 1, "4218.0", "4218", 4218),
                                           No(I, 4, 1, "4217"),
                                           No(I, 4, 1, "42180"),
                                           Ok(I, 5, 1, "", "4222", 4222),
                                           Ok(I, 5, 1, "4223", "4223", 4223),
                                           Ok(I, 7, 1, "", "4228", 4228),
                                           No(I, 7, 1, "4222"),
                                           Ok(I, 9, 1, "", "4113", 4113),
                                           Ok(I, 9, 1, "4111", "4111", 4111),
                                           // Four characters, no default.
                                           Ok(I, 12, 1, "3696", "3696", 3696),
                                           Ok(I, 12, 1, "12.5", "12.5", 12.5),
                                           Ok(I, 12, 1, "-999", "-999", -999),
                                           No(I, 12, 1, "12"),
                                           No(I, 12, 1, ""),
                                           No(I, 12, 1, "10000"),
                                           // The local-income code is taken as typed.
                                           Ok(I, 2, 1, "7", "7", 7),
                                           Ok(I, 2, 1, "", "", std::nullopt)));

// Yes/no: one of y, n, Y, N exactly.
INSTANTIATE_TEST_SUITE_P(YesNo, CellRuleTest,
                         ::testing::Values(Ok("CGTAdditCapGain", 0, 2, "y", "y", 1),
                                           Ok("CGTAdditCapGain", 0, 2, "Y", "Y", 1),
                                           Ok("CGTAdditCapGain", 0, 2, "n", "n", 0),
                                           Ok("CGTAdditCapGain", 0, 2, "N", "N", 0),
                                           No("CGTAdditCapGain", 0, 2, "yes"),
                                           No("CGTAdditCapGain", 0, 2, "Y "),
                                           No("CGTAdditCapGain", 0, 2, "1"),
                                           No("CGTAdditCapGain", 0, 2, "")));

// Text: 60 characters (30 for a certificate reference); a longer text is
// refused and stays in the cell to be shortened.
INSTANTIATE_TEST_SUITE_P(Text, CellRuleTest,
                         ::testing::Values(Ok(I, 1, 1, QString(60, 'a'), QString(60, 'a'), std::nullopt),
                                           No(I, 1, 1, QString(61, 'a'), kText60, false),
                                           No(I, 2, 2, QString(61, 'a'), kText60, false),
                                           Ok(I, 13, 2, QString(30, 'b'), QString(30, 'b'), std::nullopt),
                                           No(I, 13, 2, QString(31, 'b'), kText30, false),
                                           No("CGTImproveMade", 0, 1, QString(61, 'c'), kText60, false),
                                           Ok(D, 12, 1, "", "", std::nullopt)));

// Text that is not a number is refused in every numeric column.
INSTANTIATE_TEST_SUITE_P(NotANumber, CellRuleTest,
                         ::testing::Values(No(I, 1, 2, "abc", kRands11),
                                           No(I, 4, 3, "12abc", kRands8),
                                           No(I, 9, 3, "R 10", "Only a value between R 0 and R 9 999 999.99 can be accepted!"),
                                           No("CGTAdditCapGain", 0, 5, "gain", kSigned),
                                           No(I, 4, 1, "abc", kOnlyANumber),
                                           No(I, 6, 1, "192x", kOnlyANumber),
                                           No(I, 12, 1, "36a6", kOnlyANumber),
                                           No(I, 2, 1, "code", kOnlyANumber)));

// A comma stands for the point in an amount where it can be nothing else
// (no point, at most two digits after it: whole-rand columns then round the
// cents away, as after a point); any other comma, and a comma in a code, is
// refused with the column named and the text kept to correct. 35 000,50 in
// a whole-rand column is 35 000.50, the half going to the even 35 000.
const char *const kAmountComma = "\"%1\" cannot be accepted for Amount, which takes at most 2 digits after the "
                                 "decimal point or comma. Type the figure without thousands separators.";
QString amountComma(const char *typed) { return QString::fromLatin1(kAmountComma).arg(QLatin1String(typed)); }
Case NoComma(const char *mode, int number, int column, const char *typed, const QString &message)
{
    Case c = No(mode, number, column, typed, "", false);
    c.commaMessage = message;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Comma, CellRuleTest,
    ::testing::Values(Ok(I, 4, 3, "35000,50", "35000", 35000),
                      Ok(I, 4, 3, "35001,5", "35002", 35002),
                      Ok(I, 9, 3, "1234,56", "1234.56", 1234.56),
                      Ok(I, 11, 2, "0,5", "0.5", 0.5),
                      Ok("CGTAdditCapGain", 0, 5, "-200,5", "-200", -200),
                      NoComma(I, 4, 3, "1,000", amountComma("1,000")),
                      NoComma(I, 4, 3, "1.234,56", amountComma("1.234,56")),
                      NoComma(I, 9, 3, "1,234.56", amountComma("1,234.56")),
                      NoComma(I, 9, 3, "1,234,567", amountComma("1,234,567")),
                      NoComma(I, 6, 1, "19,2",
                              "Code takes a whole number: \"19,2\" cannot be accepted. Type the figure without a "
                              "decimal point or comma."),
                      NoComma(I, 2, 1, "7,5",
                              "Code takes a whole number: \"7,5\" cannot be accepted. Type the figure without a "
                              "decimal point or comma.")));

// A point in an amount with more digits after it than cents is refused as
// such a comma is, with the same message, in whole-rand, cents and signed
// columns alike ("35.505" may be 35 505 grouped by a point); two digits
// after it are taken. A code's point is its own rule's ("4218.0" is 4218).
INSTANTIATE_TEST_SUITE_P(
    ThirdDecimal, CellRuleTest,
    ::testing::Values(NoComma(I, 4, 3, "35.505", amountComma("35.505")),
                      NoComma(I, 4, 3, "35,505", amountComma("35,505")),
                      NoComma(I, 9, 3, "12.345", amountComma("12.345")),
                      NoComma(I, 9, 3, "0.005", amountComma("0.005")),
                      NoComma(I, 9, 3, "9999999.991", amountComma("9999999.991")),
                      NoComma(I, 11, 2, "99999999.999", amountComma("99999999.999")),
                      NoComma("CGTAdditCapGain", 0, 5, "-200.505",
                              "\"-200.505\" cannot be accepted for Gain/Loss, which takes at most 2 digits after "
                              "the decimal point or comma. Type the figure without thousands separators."),
                      // 35.50 in a whole-rand column: the half to the even 36.
                      Ok(I, 4, 3, "35.50", "36", 36),
                      Ok(I, 9, 3, "35.50", "35.50", 35.5),
                      Ok(I, 9, 3, "35,5", "35.5", 35.5),
                      Ok(I, 9, 3, "0.05", "0.05", 0.05),
                      Ok(I, 4, 1, "4218.000", "4218", 4218)));

// A schedule outside the catalogue, and the hidden key, take anything.
INSTANTIATE_TEST_SUITE_P(Unchecked, CellRuleTest,
                         ::testing::Values(Ok(I, 3, 1, "anything", "anything", std::nullopt),
                                           Ok(D, 9, 2, "-5", "-5", std::nullopt)));

TEST(PlainLeadingNumberTest, WrittenWithoutGroupingOrZeros)
{
    EXPECT_EQ(PlainLeadingNumber("0192"), "192");
    EXPECT_EQ(PlainLeadingNumber("4218.0"), "4218");
    EXPECT_EQ(PlainLeadingNumber("42 18"), "4218");
    EXPECT_EQ(PlainLeadingNumber("12abc"), "12");
    EXPECT_EQ(PlainLeadingNumber("4,218"), "4");
    EXPECT_EQ(PlainLeadingNumber(""), "0");
}

TEST(IsNumberTextTest, DigitsWithOnePointOnly)
{
    EXPECT_TRUE(IsNumberText("1 000.50"));
    EXPECT_TRUE(IsNumberText("-12"));
    EXPECT_TRUE(IsNumberText(".5"));
    EXPECT_FALSE(IsNumberText(""));
    EXPECT_FALSE(IsNumberText("."));
    EXPECT_FALSE(IsNumberText("1.2.3"));
    EXPECT_FALSE(IsNumberText("1e5"));
    EXPECT_FALSE(IsNumberText("abc"));
}

} // namespace
