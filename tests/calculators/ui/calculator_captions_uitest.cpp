// The calculators' captions in the states that lengthen them or put a text
// in a field's place, read as drawn: none cut, none covering another.
#include "calculators/ui/calculator_fixture.h"
#include "calculators/ui/frm_inflation.h"
#include "calculators/ui/frm_locap.h"
#include "support/caption_fit.h"

#include <QLabel>
#include <QPushButton>

namespace rz::calculators {
namespace {

struct CaptionCase {
    const char *name;
    const char *menuItem;
    const char *window;
    std::vector<std::pair<const char *, const char *>> typed; // edit, text
    const char *calculate;
    const char *resultField;
    const char *resultShown; // the field's text after Calculate
};

std::ostream &operator<<(std::ostream &os, const CaptionCase &c)
{
    return os << c.name;
}

class CalculatorCaptions : public testing::CalculatorTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CalculatorCaptions, NoneCutOrCovered)
{
    const CaptionCase &c = GetParam();
    auto *w = open<QWidget>(c.menuItem, c.window);
    ASSERT_TRUE(w);
    for (auto [edit, text] : c.typed) {
        auto *e = w->findChild<NumericEdit *>(edit);
        ASSERT_TRUE(e) << edit;
        type(e, text);
    }
    w->findChild<QPushButton *>(c.calculate)->click();
    QApplication::processEvents();
    w->grab().save(out(QString("captions-%1.png").arg(c.name)));
    if (c.resultField) {
        auto *field = w->findChild<NumericEdit *>(c.resultField);
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->isVisible());
        EXPECT_EQ(field->text().trimmed(), c.resultShown);
    }
    const QStringList faults = rz::testing::CaptionFaults(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Life of Capital: 1 000 000 at 10 %, no tax or escalation. 10 000 a month
// lasts 18 years; 5 000 a month is less than the interest (100 000 a year),
// so the capital grows and the sentence reads "more than" 45 years.
// Inflation: 1 000 at 5 % for 10 years is 1 628.89, shown 1 629; 100 000 at
// 40 % for 40 years is 100 000 × 1.4^40 = 70 004 billion, past the ceiling,
// and "Amount too large to display" takes the field's place.
INSTANTIATE_TEST_SUITE_P(
    Table, CalculatorCaptions,
    ::testing::Values(
        CaptionCase{"LifeOfCapitalYears", "mnuLOCap1", "frmLOCap",
                    {{"sidbEdit13", "1000000"}, {"sidbEdit14", "10000"}, {"sidbEdit15", "10"}},
                    "cmdLCCalculate", "sidbEdit18", "18"},
        CaptionCase{"LifeOfCapitalMoreThan", "mnuLOCap1", "frmLOCap",
                    {{"sidbEdit13", "1000000"}, {"sidbEdit14", "5000"}, {"sidbEdit15", "10"}},
                    "cmdLCCalculate", "sidbEdit18", "45"},
        CaptionCase{"InflationShown", "mnuInflaPro1", "frmInflation",
                    {{"numPresCost", "1000"}, {"numPeriod", "10"}, {"numInflaRate", "5"}}, "cmdCalculate",
                    "numAns1", "1 629"},
        CaptionCase{"InflationTooLarge", "mnuInflaPro1", "frmInflation",
                    {{"numPresCost", "100000"}, {"numPeriod", "40"}, {"numInflaRate", "40"}}, "cmdCalculate",
                    nullptr, nullptr},
        // Results too large for their figure say so over their units, in the
        // frames and rows they stand in.
        CaptionCase{"OffshoreTooLarge", "mnuOffShore1", "frmOffShore",
                    {{"numInvAmount", "2147483647"}, {"numPeriod", "40"}, {"numOFInvRate", "40"},
                     {"numLInvRate", "40"}, {"numLCurrChange", "999"}},
                    "cmdCalculate", "numOFRealMatVal", "Amount too large to display"},
        CaptionCase{"RealRateOfReturnTooLarge", "mnuRRR", "frmRRRNEW",
                    {{"numRegMpay1", "999999999999.99"}, {"numPayEsc1", "99.99"}, {"numPeriod", "600"}},
                    "cmdCalculate", "numTotPremPaid", "Amount too large to display"},
        // The largest loan over the longest term at the highest rate, an
        // extra payment that shortens it.
        CaptionCase{"LoanBusterLargest", "mnuLoanBuster1", "frmLoanBuster",
                    {{"numPrinAmount", "99999999.99"}, {"numPeriod", "600"}, {"numIntRate", "50"},
                     {"numXtraPay", "1000000"}},
                    "cmdCalculate", nullptr, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

class LifeOfCapitalCaption : public testing::CalculatorTest {};

TEST_F(LifeOfCapitalCaption, ReadsMoreThanBeforeItsField)
{
    auto *w = open<frmLOCap>("mnuLOCap1", "frmLOCap");
    ASSERT_TRUE(w);
    type(w->sidbEdit13, "1000000");
    type(w->sidbEdit14, "5000");
    type(w->sidbEdit15, "10");
    w->cmdLCCalculate->click();
    // The whole caption is drawn, ending before the field: "… for more than
    // [45] years".
    const QFontMetrics fm = w->Label10->fontMetrics();
    EXPECT_EQ(w->Label10->text(), "Will provide required income for more than ");
    EXPECT_LE(fm.horizontalAdvance(w->Label10->text().trimmed()), w->Label10->contentsRect().width());
    EXPECT_LT(w->Label10->geometry().right(), w->sidbEdit18->geometry().left());
    EXPECT_EQ(w->sidbEdit18->text().trimmed(), "45");
}

} // namespace
} // namespace rz::calculators
