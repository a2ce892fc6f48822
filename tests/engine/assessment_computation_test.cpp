// Assessment figures worked by hand from the rules; each case starts from a
// new assessment (all inputs 0, both ring-fence options 2 = "no").
#include "engine_test_support.h"
#include "engine/worked_example.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

using rz::AssessmentVariables;
using rz::g;

namespace {

// One expected figure for a case. The name is only used in the failure message. Exactly one of the
// two member pointers is set by the macros below, and the value is always held as a double so both
// kinds compare the same way.
struct Expect {
    const char *name;
    // Set for double results; when null, the check reads the flag member instead.
    double AssessmentVariables::*number = nullptr;
    // Set only for std::int16_t results such as gS6quatApplied.
    std::int16_t AssessmentVariables::*flag = nullptr;
    double value = 0;
};
// Builds an Expect for a double member. #field turns the member name into the message printed on
// failure, and the cast lets integer literals be written as expected values.
#define ED(field, v) Expect{#field, &AssessmentVariables::field, nullptr, static_cast<double>(v)}
// Builds an Expect for an int16 flag member. Its value is still stored as a double and compared
// within the same tolerance.
#define EI(field, v) Expect{#field, nullptr, &AssessmentVariables::field, static_cast<double>(v)}

// One row of a parameterised suite: the inputs lambda sets only the fields the case needs on a new
// assessment, and expected lists the results to check after one CalculateAssessment run.
struct ComputationCase {
    const char *name;
    // Takes the variables by reference so the lambdas can write straight into the global g.
    std::function<void(AssessmentVariables &)> inputs;
    std::vector<Expect> expected;
};
// Lets googletest print a failing parameter by its case name instead of dumping its bytes.
std::ostream &operator<<(std::ostream &os, const ComputationCase &c) { return os << c.name; }
// The case name becomes the test-name suffix, so names must be unique within a suite and contain
// only letters, digits or underscores.
std::string caseName(const ::testing::TestParamInfo<ComputationCase> &info) { return info.param.name; }

// The fixture comes from the support header; each parameter starts from a new assessment, so a
// case sees only the inputs it sets.
class ComputationTest : public EngineTestP<ComputationCase> {};

TEST_P(ComputationTest, GivesTheFiguresWorkedByHand)
{
    // The inputs are applied once and the engine runs once, so every expectation in the row checks
    // the same run.
    const ComputationCase &c = GetParam();
    c.inputs(g);
    Calculations::CalculateAssessment();
    for (const Expect &e : c.expected) {
        // ED leaves flag null and sets number, EI does the opposite, so testing number alone picks
        // the right pointer-to-member. The int16 flag is widened to double to share the comparison
        // below.
        const double actual = e.number ? g.*(e.number) : static_cast<double>(g.*(e.flag));
        // The tolerance of 1e-6 absorbs floating error in products such as 6200 x 0.18 while still
        // failing on a one-cent difference.
        EXPECT_NEAR(actual, e.value, 1e-6) << e.name;
    }
}

// Local interest is exempt up to 23800; a negative amount lands in exempt
// income so that it cannot lower total income.
INSTANTIATE_TEST_SUITE_P(InterestExemption, ComputationTest, ::testing::Values(
    ComputationCase{"Exactly23800", [](auto &v) { v.gINC4A = 23800; },
        // 23800 - 23800 = 0 taxable; gross 23800 - exempt 23800 = 0
        {ED(gTaxableLocInterest, 0), ED(gExemptIncome, 23800), ED(gTotalIncomeForTax, 0)}},
    ComputationCase{"Above", [](auto &v) { v.gINC4A = 30000; },
        // 30000 - 23800 = 6200 taxable
        {ED(gTaxableLocInterest, 6200), ED(gExemptIncome, 23800), ED(gTotalIncomeForTax, 6200),
         ED(gTaxableIncome, 6200), ED(gTaxDue, 1116)}}, // 6200 x 0.18
    ComputationCase{"Below", [](auto &v) { v.gINC4A = 23799.99; },
        {ED(gTaxableLocInterest, 0), ED(gExemptIncome, 23799.99), ED(gTotalIncomeForTax, 0)}},
    ComputationCase{"Negative", [](auto &v) { v.gINC4A = -500; },
        // gross -500 - exempt -500 = 0
        {ED(gTaxableLocInterest, 0), ED(gExemptIncome, -500), ED(gGrossIncome, -500),
         ED(gTotalIncomeForTax, 0), ED(gAssLossCFInc, 0)}},
    ComputationCase{"HalfRandRoundsToEvenDown", [](auto &v) { v.gINC4A = 23800.5; },
        // gross 23800.5 - exempt 23800 = 0.5 -> 0 (half to even)
        {ED(gTaxableLocInterest, 0.5), ED(gTotalIncomeForTax, 0)}},
    ComputationCase{"HalfRandRoundsToEvenUp", [](auto &v) { v.gINC4A = 23801.5; },
        // 1.5 -> 2
        {ED(gTaxableLocInterest, 1.5), ED(gTotalIncomeForTax, 2)}},
    ComputationCase{"ForeignInterestHasNoExemption", [](auto &v) { v.gINC4C = 30000; },
        {ED(gTaxableForInterest, 30000), ED(gExemptIncome, 0), ED(gTotalIncomeForTax, 30000)}}),
    caseName);

// Foreign dividends: 20/45 taken in; the credit rounded to cents, then capped
// back to the claim. A negative amount earns no credit.
INSTANTIATE_TEST_SUITE_P(ForeignDividendsAndInterest, ComputationTest, ::testing::Values(
    ComputationCase{"DividendsTwentyOverFortyFive", [](auto &v) { v.gINC4B = 45000; },
        // 45000 / 45 x 20 = 20000
        {ED(gCalcForDividends4216, 20000), ED(gTaxableForDividends, 20000), ED(gGrossIncome, 20000),
         ED(gExemptIncome, 0), ED(gTotalIncomeForTax, 20000)}},
    ComputationCase{"CreditRoundedUpThenCapped", [](auto &v) { v.gINC4B = 45000; v.gTP6D = 1000.456; },
        // RoundEven(1000.456, 2) = 1000.46 > 1000.456 claimed -> 1000.456
        {ED(gForDivTaxCredit, 1000.456)}},
    ComputationCase{"CreditRoundedDown", [](auto &v) { v.gINC4B = 45000; v.gTP6D = 1000.454; },
        {ED(gForDivTaxCredit, 1000.45)}},
    ComputationCase{"NegativeDividendsNoCredit", [](auto &v) { v.gINC4B = -4500; v.gTP6D = 100; },
        // -4500 / 45 x 20 = -2000: nothing taxable, -2000 exempt, credit 0
        {ED(gCalcForDividends4216, -2000), ED(gTaxableForDividends, 0), ED(gExemptIncome, -2000),
         ED(gForDivTaxCredit, 0), ED(gTotalIncomeForTax, 0)}},
    ComputationCase{"NoDividendsNoCredit", [](auto &v) { v.gTP6D = 100; },
        {ED(gForDivTaxCredit, 0)}},
    ComputationCase{"InterestCreditToCents", [](auto &v) { v.gINC4C = 5000; v.gTP6I = 200.123; },
        {ED(gForIntTaxCredit, 200.12)}},
    ComputationCase{"NegativeInterestNoCredit", [](auto &v) { v.gINC4C = -100; v.gTP6I = 50; },
        {ED(gTaxableForInterest, 0), ED(gExemptIncome, -100), ED(gForIntTaxCredit, 0)}}),
    caseName);

// An entered assessed loss is used when it is positive; otherwise the loss brought forward is
// used. Either one reduces local income only.
INSTANTIATE_TEST_SUITE_P(AssessedLoss, ComputationTest, ::testing::Values(
    ComputationCase{"EnteredLossWins", [](auto &v) {
            // Entered 3000 beats imported 5000: 100000 - 3000 = 97000.
            v.gLocIncome = 100000; v.gAssLossEntered = 3000; v.gAssLossBFInc = 5000; },
        {ED(gLocIncomeAfterLoss, 97000), ED(gTotalIncomeForTax, 97000)}},
    ComputationCase{"ImportedLossWhenNoneEntered", [](auto &v) {
            // Entered 0 falls back to the imported 5000: 100000 - 5000 = 95000.
            v.gLocIncome = 100000; v.gAssLossEntered = 0; v.gAssLossBFInc = 5000; },
        {ED(gLocIncomeAfterLoss, 95000), ED(gTotalIncomeForTax, 95000)}},
    ComputationCase{"NegativeEnteredCountsAsNone", [](auto &v) {
            // -1 is not positive, so it counts as nothing entered and the imported 5000 is used
            // again.
            v.gLocIncome = 100000; v.gAssLossEntered = -1; v.gAssLossBFInc = 5000; },
        {ED(gLocIncomeAfterLoss, 95000)}},
    ComputationCase{"LossReducesLocalIncomeOnly", [](auto &v) {
            // The foreign interest of 10000 is added after the loss, so the loss can take local
            // income below zero but cannot reach foreign income.
            v.gLocIncome = 1000; v.gINC4C = 10000; v.gAssLossEntered = 4000; },
        // 1000 - 4000 = -3000 local; gross -3000 + 10000 = 7000
        {ED(gLocIncomeAfterLoss, -3000), ED(gTotalIncomeForTax, 7000)}},
    ComputationCase{"NegativeTotalIsCarriedForward", [](auto &v) { v.gLocIncome = -12345.6; },
        // RoundEven(-12345.6) = -12346
        {ED(gTotalIncomeForTax, 0), ED(gAssLossCFInc, -12346)}},
    ComputationCase{"ExcessDeductionsAddToTheLoss", [](auto &v) { v.gLocIncome = -12345.6; v.gODAMT2A = 1000; },
        // -12346 + (0 - 1000) = -13346
        {ED(gDeductionsAllowed, 1000), ED(gAssLossCFInc, -13346), ED(gTaxableIncome, 0)}},
    ComputationCase{"DeductionsAboveIncome", [](auto &v) { v.gLocIncome = 50000; v.gODAMT2A = 80000; },
        // 50000 - 80000 = -30000
        {ED(gTaxableIncome, 0), ED(gTaxDue, 0), ED(gAssLossCFInc, -30000)}}),
    caseName);

// Farming and royalty losses count only with the option "no" (2); any other
// value ring-fences them. Profits always count.
INSTANTIATE_TEST_SUITE_P(RingFenceOptions, ComputationTest, ::testing::Values(
    ComputationCase{"FarmLossRingFenced", [](auto &v) {
            // Option 1 ring-fences the farming loss, so gross income keeps the full 100000.
            v.gLocIncome = 100000; v.gFarmProfitLoss = -10000; v.gFarmRingFenceYesNo = 1; },
        {ED(gGrossIncome, 100000)}},
    ComputationCase{"FarmLossDeducted", [](auto &v) {
            // Only option 2 lets the loss through: 100000 - 10000 = 90000.
            v.gLocIncome = 100000; v.gFarmProfitLoss = -10000; v.gFarmRingFenceYesNo = 2; },
        {ED(gGrossIncome, 90000), ED(gTotalIncomeForTax, 90000)}},
    ComputationCase{"FarmLossUnansweredOption", [](auto &v) {
            // An unanswered option (0) is not 2, so it also ring-fences.
            v.gLocIncome = 100000; v.gFarmProfitLoss = -10000; v.gFarmRingFenceYesNo = 0; },
        {ED(gGrossIncome, 100000)}},
    ComputationCase{"FarmProfitWithOptionYes", [](auto &v) {
            // A farming profit is added whatever the option: 100000 + 10000 = 110000.
            v.gLocIncome = 100000; v.gFarmProfitLoss = 10000; v.gFarmRingFenceYesNo = 1; },
        {ED(gGrossIncome, 110000)}},
    ComputationCase{"FarmProfitWithOptionNo", [](auto &v) {
            // With the option at 2 the profit is still simply added, giving the same 110000.
            v.gLocIncome = 100000; v.gFarmProfitLoss = 10000; v.gFarmRingFenceYesNo = 2; },
        {ED(gGrossIncome, 110000)}},
    ComputationCase{"RoyaltyLossDeducted", [](auto &v) {
            // The royalty loss is entered as a positive 8000 and subtracted: 100000 - 8000 =
            // 92000.
            v.gLocIncome = 100000; v.gRoyal4213 = 8000; v.gRolatyRingFenceYesNo = 2; },
        {ED(gGrossIncome, 92000)}},
    ComputationCase{"RoyaltyLossRingFenced", [](auto &v) {
            // With option 1 the 8000 royalty loss is left out, so gross income stays 100000.
            v.gLocIncome = 100000; v.gRoyal4213 = 8000; v.gRolatyRingFenceYesNo = 1; },
        {ED(gGrossIncome, 100000)}},
    ComputationCase{"RoyaltyProfitAndLoss", [](auto &v) {
            // Other royalties 5000 less the loss 8000 give a negative gross. That is carried
            // forward rather than taxed.
            v.gRoyalOther = 5000; v.gRoyal4213 = 8000; v.gRolatyRingFenceYesNo = 2; },
        // 5000 - 8000 = -3000 -> total 0, loss carried -3000
        {ED(gGrossIncome, -3000), ED(gTotalIncomeForTax, 0), ED(gAssLossCFInc, -3000)}},
    ComputationCase{"EverySourceAdds", [](auto &v) {
            // 1000 + 2000 + 3000 + 4000 + 5000 + 6000 + 7000 = 28000; each field adds once to
            // gross income.
            v.gLocIncome = 1000; v.gNetForeignBusIncome = 2000; v.gTACapGain = 3000; v.gRoyalOther = 4000;
            v.gOther4214 = 5000; v.gRET4238 = 6000; v.gPropLBTCalcedTotal3698 = 7000; },
        {ED(gGrossIncome, 28000), ED(gTotalIncomeForTax, 28000)}},
    ComputationCase{"NegativeForeignBusinessCountsAsZero", [](auto &v) {
            // A net foreign business loss is clamped to 0 in gCalcNetForeignBusIncome, so gross
            // income is just the local 1000.
            v.gLocIncome = 1000; v.gNetForeignBusIncome = -2000; },
        {ED(gCalcNetForeignBusIncome, 0), ED(gGrossIncome, 1000)}}),
    caseName);

// Donations up to 10 % of total income less the other deductions; the sum of
// allowed deductions to whole rands, fractions dropped.
INSTANTIATE_TEST_SUITE_P(DonationLimit, ComputationTest, ::testing::Values(
    ComputationCase{"LimitedToTenPercent", [](auto &v) { v.gLocIncome = 100000; v.gODAMT2A = 20000; v.gDED3 = 10000; },
        // base 100000 - 20000 = 80000; 10 % = 8000 < 10000; 8000 + 20000 = 28000
        {ED(gDeductionsClaimed, 30000), ED(gOtherDeductionsAllowed, 20000), ED(gDonationsAllowed, 8000),
         ED(gDeductionsAllowed, 28000), ED(gTaxableIncome, 72000), ED(gTaxDue, 12960)}}, // 72000 x 0.18
    ComputationCase{"AllowedInFull", [](auto &v) { v.gLocIncome = 100000; v.gODAMT2A = 20000; v.gDED3 = 5000; },
        {ED(gDonationsAllowed, 5000), ED(gDeductionsAllowed, 25000)}},
    ComputationCase{"NoneWhenOtherDeductionsExceedIncome", [](auto &v) {
            // Other deductions 120000 leave a base of -20000, which gives a donation limit of 0
            // rather than a negative one. The excess of deductions over income becomes the carried
            // loss.
            v.gLocIncome = 100000; v.gODAMT2A = 120000; v.gDED3 = 5000; },
        // base -20000 -> limit 0; loss carried 100000 - 120000 = -20000
        {ED(gDonationsAllowed, 0), ED(gDeductionsAllowed, 120000), ED(gTaxableIncome, 0),
         ED(gAssLossCFInc, -20000)}},
    ComputationCase{"LearnershipsAndUrbanZone", [](auto &v) {
            // Learnership allowances and the urban zone amount count as other deductions (20000 +
            // 30000 + 5000 = 55000). They are left out of gDeductionsClaimed, which here holds
            // only the 10000 donations. The base is 100000 - 55000 = 45000, so the limit is 4500.
            v.gLocIncome = 100000; v.gLearnRegAllowance = 20000; v.gLearnCompAllowance = 30000;
            v.gUDZ4480 = 5000; v.gDED3 = 10000; },
        // other 55000; base 45000; 4500 donations; 59500 allowed
        {ED(gOtherDeductionsAllowed, 55000), ED(gDonationsAllowed, 4500), ED(gDeductionsAllowed, 59500),
         ED(gDeductionsClaimed, 10000)}},
    ComputationCase{"FractionsDropped", [](auto &v) { v.gLocIncome = 100000; v.gODAMT2A = 1000.75; },
        {ED(gDeductionsAllowed, 1000), ED(gTaxableIncome, 99000)}},
    ComputationCase{"FractionalDonationDropped", [](auto &v) { v.gLocIncome = 100005; v.gDED3 = 50000; },
        // 10 % of 100005 = 10000.5 -> 10000
        {ED(gDonationsAllowed, 10000.5), ED(gDeductionsAllowed, 10000)}}),
    caseName);

// A tax of 1800 on 10000 taxable: foreign interest 100000 less other
// deductions 90000. The s6quat limit is 100000 / 10000 x 1800 = 18000, so the
// interest credit is allowed in full.
void tax1800WithForeignInterest(AssessmentVariables &v)
{
    // Foreign interest gets no 23800 exemption, so all 100000 is taxable before deductions.
    v.gINC4C = 100000;
    // 100000 - 90000 = 10000 taxable; 10000 x 0.18 = 1800 tax.
    v.gODAMT2A = 90000;
}

// Foreign credits reduce the tax but are never refunded.
INSTANTIATE_TEST_SUITE_P(RefundCap, ComputationTest, ::testing::Values(
    ComputationCase{"CreditAloneRefundsNothing", [](auto &v) { tax1800WithForeignInterest(v); v.gTP6I = 3000; },
        // paid 3000 >= 1800: 1200, then 0 (nothing local), then 3000 - 3000 = 0
        {ED(gTaxDue, 1800), ED(gS6quatLimit, 18000), ED(gForTaxCreditAllowed, 3000), ED(gTaxesPaid, 3000),
         ED(gAmountDue, 0)}},
    ComputationCase{"RefundAtMostLocalTaxPaid", [](auto &v) {
            // Taxes paid are 3000 + 5000 = 8000. The refund is limited to what exceeds the credit,
            // 8000 - 3000 = 5000, which is the local tax paid.
            tax1800WithForeignInterest(v); v.gTP6I = 3000; v.gLocTaxPaid = 5000; },
        // 8000 - 1800 = 6200, but the credit 3000 exceeds the tax: 8000 - 3000 = 5000
        {ED(gTaxesPaid, 8000), ED(gAmountDue, 5000)}},
    ComputationCase{"CreditBelowTaxCountsAgainstIt", [](auto &v) {
            // A 1000 credit is below the 1800 tax, so all of it counts: 1000 + 5000 - 1800 = 4200
            // refundable.
            tax1800WithForeignInterest(v); v.gTP6I = 1000; v.gLocTaxPaid = 5000; },
        // 6000 - 1800 = 4200
        {ED(gTaxesPaid, 6000), ED(gAmountDue, 4200)}},
    ComputationCase{"Payable", [](auto &v) { tax1800WithForeignInterest(v); v.gTP6I = 300; v.gLocTaxPaid = 500; },
        // 1800 - 800 = 1000
        {ED(gTaxesPaid, 800), ED(gAmountDue, 1000)}},
    ComputationCase{"LocalRefund", [](auto &v) { tax1800WithForeignInterest(v); v.gLocTaxPaid = 5000; },
        {ED(gTaxesPaid, 5000), ED(gAmountDue, 3200)}}),
    caseName);

// A foreign gain of 100000 beside a local one of 100000 with a taxable gain of
// 64000 and nothing else: T = 64000, tax 11520; share 0.5, so
// P = (100000 - 40000 x 0.5) x 0.4 = 32000 and both limits are
// 32000 / 64000 x 11520 = 5760.
void foreignCapitalGain(AssessmentVariables &v)
{
    // The foreign gain is half of the 200000 total gain, giving the share 0.5 used in the header
    // comment.
    v.gForeignCapGain4252 = 100000;
    v.gCapGain4250 = 100000;
    // With no other income, the taxable gain 64000 is the whole of T, and 64000 x 0.18 = 11520.
    v.gTACapGain = 64000;
}

// The s6quat limit caps the sum of foreign credits. gS6quatApplied is expected to be 1 exactly
// when the credits claimed exceed that limit (500 > 0, 1000 > 720, 6760 > 5760) and 0 when they
// fit (5000 and 5760 against 5760).
INSTANTIATE_TEST_SUITE_P(S6quat, ComputationTest, ::testing::Values(
    ComputationCase{"CreditWithoutForeignIncome", [](auto &v) { v.gLocIncome = 100000; v.gTP6 = 500; },
        // FT = 0 -> limit 0; 500 > 0 -> allowed 0, applied; payable 18000
        {ED(gS6quatLimit, 0), ED(gForTaxCreditAllowed, 0), EI(gS6quatApplied, 1), ED(gAmountDue, 18000)}},
    ComputationCase{"DividendCreditAboveLimit", [](auto &v) {
            // The worked-example inputs below, but with a 1000 dividend credit instead of 300, so
            // the credit exceeds the 720 limit.
            v.gLocIncome = 100000; v.gINC4A = 40000; v.gINC4B = 9000; v.gTP6D = 1000; v.gDED3 = 20000;
            v.gLocTaxPaid = 10000; },
        // the worked example with a credit of 1000: limit 4000 / 108180 x 19472.40 = 720;
        // 10000 + 720 = 10720 paid; 19472.40 - 10720 = 8752.40
        {ED(gS6quatLimit, 720), ED(gForTaxCreditAllowed, 720), EI(gS6quatApplied, 1), ED(gTaxesPaid, 10720),
         ED(gAmountDue, 8752.4)}},
    ComputationCase{"DenominatorZero", [](auto &v) {
            // Foreign interest 5000 with no exemption plus local 15000, less the unfenced farming
            // loss 10000, gives T = 10000. The denominator adds the farming figure back, which
            // makes it 0, so no limit is formed.
            v.gLocIncome = 15000; v.gINC4C = 5000; v.gFarmProfitLoss = -10000; v.gTP6I = 100; },
        // gross 15000 + 5000 - 10000 = 10000 = T; D = 10000 - 10000 = 0 -> limit 0
        {ED(gTaxableIncome, 10000), ED(gTaxDue, 1800), ED(gS6quatLimit, 0), ED(gForTaxCreditAllowed, 0),
         EI(gS6quatApplied, 1), ED(gAmountDue, 1800)}},
    ComputationCase{"DenominatorAddsFarming", [](auto &v) {
            // The two 20000 sources give T = 40000. The denominator adds the 20000 farming profit
            // again, giving 60000, so the limit is a third of the 7200 tax.
            v.gINC4C = 20000; v.gFarmProfitLoss = 20000; v.gTP6I = 5000; },
        // T = 40000, tax 7200; D = 40000 + 20000 = 60000; limit 20000 / 60000 x 7200 = 2400
        {ED(gTaxDue, 7200), ED(gS6quatLimit, 2400), ED(gForTaxCreditAllowed, 2400), EI(gS6quatApplied, 1)}},
    ComputationCase{"CapitalGainCreditBelowLimit", [](auto &v) { foreignCapitalGain(v); v.gForCGTTaxCred4114 = 5000; },
        // 5760 > 5000 claimed -> 5000; 5000 <= 5760 allowed; 11520 - 5000 = 6520
        {ED(gTaxDue, 11520), ED(gForCGTCreditLimit, 5760), ED(gCalcTaxCredit4114, 5000), ED(gS6quatLimit, 5760),
         ED(gForTaxCreditAllowed, 5000), EI(gS6quatApplied, 0), ED(gAmountDue, 6520)}},
    ComputationCase{"CapitalGainCreditLimited", [](auto &v) { foreignCapitalGain(v); v.gForCGTTaxCred4114 = 8000; },
        {ED(gCalcTaxCredit4114, 5760), ED(gForTaxCreditAllowed, 5760), EI(gS6quatApplied, 0), ED(gAmountDue, 5760)}},
    ComputationCase{"CapitalGainCreditOnTop", [](auto &v) {
            // The other foreign credit 1000 is added to the capital-gains credit already capped at
            // 5760. The total exceeds the limit, yet the case expects all 6760 allowed.
            foreignCapitalGain(v); v.gForCGTTaxCred4114 = 8000; v.gTP6 = 1000; },
        // S = 1000 + 5760 = 6760 > 5760, but 1000 < 5760: S allowed; 11520 - 6760 = 4760
        {ED(gForTaxCreditAllowed, 6760), EI(gS6quatApplied, 1), ED(gAmountDue, 4760)}},
    ComputationCase{"CapitalGainCreditWithoutTaxableIncome", [](auto &v) {
            // Deductions of 64000 bring T to 0, so the capital-gains limit has nothing to divide
            // by. Every credit figure is expected to fall to 0 instead of becoming infinite.
            foreignCapitalGain(v); v.gForCGTTaxCred4114 = 5000; v.gODAMT2A = 64000; },
        // T = 0: the division cannot be made, the credit is 0
        {ED(gTaxableIncome, 0), ED(gCalcTaxCredit4114, 0), ED(gForCGTCreditLimit, 0), ED(gS6quatLimit, 0),
         ED(gForTaxCreditAllowed, 0), ED(gAmountDue, 0)}},
    ComputationCase{"CapitalGainShareCannotBeFormed", [](auto &v) {
            // The foreign and local gains sum to 0, so the foreign share of the gain cannot be
            // formed.
            v.gForeignCapGain4252 = 1000; v.gCapGain4250 = -1000; v.gForCGTTaxCred4114 = 100;
            // Alongside that, the case expects no foreign credit at all in this run, including the
            // 500 interest credit. Only the local 2000 counts against the 1800 tax.
            v.gINC4C = 10000; v.gTP6I = 500; v.gLocTaxPaid = 2000; },
        // no foreign credit in this run: paid 2000, tax 1800, refund 200
        {ED(gTaxDue, 1800), ED(gForTaxCreditAllowed, 0), ED(gTaxesPaid, 2000), ED(gAmountDue, 200),
         ED(gCalcTaxCredit4114, 0)}},
    ComputationCase{"CapitalGainCreditWithoutForeignGainIsDropped", [](auto &v) {
            // With no foreign gain the claimed capital-gains credit is written back to 0 in the
            // input field itself, not only in the computed one.
            v.gLocIncome = 100000; v.gForCGTTaxCred4114 = 500; },
        {ED(gForCGTTaxCred4114, 0), ED(gCalcTaxCredit4114, 0), ED(gForTaxCreditAllowed, 0)}}),
    caseName);

// Runs on the untouched new assessment: the period falls back to its default dates, 43890 - 43525
// + 1 = 366 days.
TEST_F(EngineTest, AfterAResetEverythingIsZeroForTheWholeYear)
{
    Calculations::CalculateAssessment();
    EXPECT_EQ(g.gPERS9, 43525);
    EXPECT_EQ(g.gPERS10, 43890);
    EXPECT_EQ(g.gAssessmentDays, 366);
    for (double x : {g.gGrossIncome, g.gExemptIncome, g.gTotalIncomeForTax, g.gDeductionsAllowed, g.gTaxableIncome,
                     g.gNormalTax, g.gTaxDue, g.gTotalTaxDue, g.gTaxesPaid, g.gAmountDue, g.gAssLossCFInc})
        EXPECT_EQ(x, 0);
    // With zero taxable income the bracket and marginal rates are still the lowest rate, 18.
    EXPECT_EQ(g.gTaxBracketRate, 18);
    EXPECT_EQ(g.gMarginalRate, 18);
    // An amount due of 0 takes the "to you" caption, not the payable one.
    EXPECT_EQ(g.gDueCaption, QStringLiteral("Due to you(allowable)"));
}

TEST_F(EngineTest, PeriodKeepsItsDatesOnlyWhenSet)
{
    // Neither date is marked as set, so both values written here are expected to be replaced.
    g.gPERS9 = 43600;
    g.gPERS10 = 43700;
    Calculations::CalculateAssessment();
    // Both dates went back to their defaults, so gPERS10 stays 43890 for the second run below.
    EXPECT_EQ(g.gPERS9, 43525);
    EXPECT_EQ(g.gPERS10, 43890);

    g.gPERS9 = 43600;
    // Marking the start date as set keeps 43600; the end date is not written again, so it stays at
    // the default.
    g.gAssStartDateSet = 1;
    Calculations::CalculateAssessment();
    EXPECT_EQ(g.gPERS9, 43600);
    EXPECT_EQ(g.gAssessmentDays, 291); // 43890 - 43600 + 1
}

// Local income 100000, local interest 40000, foreign dividends 9000 with a
// 4112 credit of 300, donations 20000, local tax paid 10000:
//   dividends 9000 / 45 x 20 = 4000; taxable interest 40000 - 23800 = 16200
//   gross 100000 + 40000 + 4000 = 144000; exempt 23800; total 120200
//   donations 10 % x 120200 = 12020 (< 20000); taxable 120200 - 12020 = 108180
//   tax 108180 x 0.18 = 19472.40; s6quat 4000 / 108180 x 19472.40 = 720
//   credit 300 <= 720 allowed; paid 10300; payable 19472.40 - 10300 = 9172.40
TEST_F(EngineTest, WorkedExample)
{
    // Loads the inputs described in the comment above from the shared worked-example helper.
    SetWorkedExampleInputs();
    Calculations::CalculateAssessment();

    EXPECT_DOUBLE_EQ(g.gCalcForDividends4216, 4000);
    EXPECT_DOUBLE_EQ(g.gTaxableLocInterest, 16200);
    EXPECT_DOUBLE_EQ(g.gExemptIncome, 23800);
    EXPECT_DOUBLE_EQ(g.gGrossIncome, 144000);
    EXPECT_DOUBLE_EQ(g.gTotalIncomeForTax, 120200);
    EXPECT_DOUBLE_EQ(g.gDeductionsClaimed, 20000);
    EXPECT_DOUBLE_EQ(g.gDonationsAllowed, 12020);
    // Donations are the only deduction, so the allowed total equals the 12020 donation limit.
    EXPECT_DOUBLE_EQ(g.gDeductionsAllowed, 12020);
    EXPECT_DOUBLE_EQ(g.gTaxableIncome, 108180);
    // 108180 x 0.18 is not exact in binary floating point, so the tax figures are checked within a
    // tolerance.
    EXPECT_NEAR(g.gNormalTax, 19472.40, 1e-9);
    EXPECT_NEAR(g.gTaxDue, 19472.40, 1e-9);
    EXPECT_NEAR(g.gTotalTaxDue, 19472.40, 1e-9);
    EXPECT_EQ(g.gMarginalRate, 18);
    EXPECT_NEAR(g.gS6quatLimit, 720, 1e-9);
    EXPECT_DOUBLE_EQ(g.gForDivTaxCredit, 300);
    EXPECT_DOUBLE_EQ(g.gForTaxCreditAllowed, 300);
    // The 300 credit fits under the 720 limit, so the limit is not applied.
    EXPECT_EQ(g.gS6quatApplied, 0);
    EXPECT_DOUBLE_EQ(g.gTaxesPaid, 10300);
    EXPECT_NEAR(g.gAmountDue, 9172.40, 1e-9);
    // A positive amount due takes the "by you" caption.
    EXPECT_EQ(g.gDueCaption, QStringLiteral("Due by you"));
    EXPECT_EQ(g.gAssLossCFInc, 0);
    EXPECT_EQ(g.gAssessmentDays, 366);
}

// A result never depends on an earlier run: a credit left from positive
// dividends goes when the dividends turn negative.
TEST_F(EngineTest, NegativeForeignAmountsDropTheEarlierCredit)
{
    // The first run uses positive foreign amounts so that both credits are set before the second
    // run.
    g.gLocIncome = 100000;
    g.gINC4B = 45000;
    g.gTP6D = 500;
    g.gINC4C = 10000;
    g.gTP6I = 200;
    Calculations::CalculateAssessment();
    // The credits equal the claims because 500 and 200 are already whole cents and within the
    // rules.
    ASSERT_EQ(g.gForDivTaxCredit, 500);
    ASSERT_EQ(g.gForIntTaxCredit, 200);

    // Only the foreign amounts change. The credits must be recomputed to 0, not kept from the
    // first run's outputs.
    g.gINC4B = -45000;
    g.gINC4C = -10000;
    Calculations::CalculateAssessment();
    EXPECT_EQ(g.gForDivTaxCredit, 0);
    EXPECT_EQ(g.gForIntTaxCredit, 0);
}

// Covers two division hazards in turn: T = 0 with a capital-gains credit, then a gain share whose
// denominator is 0.
TEST_F(EngineTest, DivisionFailuresLeaveNoInfinityOrNaN)
{
    // T = 0 with a capital-gains credit, then a share that cannot be formed.
    foreignCapitalGain(g);
    g.gForCGTTaxCred4114 = 5000;
    g.gODAMT2A = 64000;
    Calculations::CalculateAssessment();
    for (double x : {g.gForCGTCreditLimit, g.gCalcTaxCredit4114, g.gS6quatLimit, g.gForTaxCreditAllowed,
                     g.gTaxesPaid, g.gAmountDue})
        EXPECT_TRUE(std::isfinite(x));

    // Removing the deductions restores T = 64000. The local gain of -100000 makes the two gains
    // sum to 0 instead.
    g.gODAMT2A = 0;
    g.gCapGain4250 = -100000;
    Calculations::CalculateAssessment();
    for (double x : {g.gForCGTCreditLimit, g.gCalcTaxCredit4114, g.gS6quatLimit, g.gForTaxCreditAllowed,
                     g.gTaxesPaid, g.gAmountDue})
        EXPECT_TRUE(std::isfinite(x));
    // With the share impossible, no foreign credit is allowed at all, as in
    // CapitalGainShareCannotBeFormed.
    EXPECT_EQ(g.gForTaxCreditAllowed, 0);
}

} // namespace
