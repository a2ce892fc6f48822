// The assessment of a deceased estate for the year: income, exempt income,
// deductions, taxable income, tax from the table, foreign tax credits and the
// amount due. No rebates apply to an estate.
#include "engine/assessment_display.h"
#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "engine/tax_year_2020.h"
#include "platform/common/number_rules.h"

#include <cmath>
#include <initializer_list>

namespace {

using rz::AssessmentVariables;
namespace tax = rz::tax2020;

double notBelowZero(double x)
{
    return x < 0 ? 0 : x;
}

// A ring-fence option of 2 (no) lets a loss count; 1 or anything else
// ring-fences it. A profit always counts.
double farmingAmount(const AssessmentVariables &v)
{
    if (v.gFarmProfitLoss > 0 || v.gFarmRingFenceYesNo == 2) return v.gFarmProfitLoss;
    return 0;
}

void clearNonFinite(std::initializer_list<double *> results)
{
    for (double *x : results) {
        if (!std::isfinite(*x)) *x = 0;
        else if (*x == 0) *x = 0; // no negative zero
    }
}

// The foreign share of the capital gain and the foreign taxable gain.
struct ForeignCapitalGain {
    double taxableGain = 0; // P
    bool shareFailed = false; // local + foreign gain is 0 with a foreign gain
};

ForeignCapitalGain foreignCapitalGain(const AssessmentVariables &v, double foreignGain)
{
    ForeignCapitalGain r;
    if (foreignGain > 0) {
        const double bothGains = v.gCapGain4250 + foreignGain;
        if (bothGains == 0 || !std::isfinite(bothGains)) {
            r.shareFailed = true;
            return r;
        }
        const double share = foreignGain / bothGains;
        r.taxableGain = (foreignGain - tax::kCapitalGainAnnualExclusion * share) * tax::kCapitalGainInclusionRate;
    }
    return r;
}

void showResult()
{
    const auto &hooks = rz::AssessmentDisplayHooksInstalled();
    if (!hooks.showResult) return;
    try {
        hooks.showResult(rz::MakeAssessmentDisplay());
    } catch (...) {
        // A window that cannot be written to loses that write only.
    }
}

void showCapitalGainLayout(bool showMarginalRate)
{
    const auto &hooks = rz::AssessmentDisplayHooksInstalled();
    if (!hooks.showCapitalGainLayout) return;
    try {
        hooks.showCapitalGainLayout(showMarginalRate);
    } catch (...) {
    }
}

} // namespace

namespace Calculations {

void CalculateAssessment()
{
    auto &v = rz::g;

    // Local income less the assessed loss brought forward: the entered loss
    // when there is one, else last year's.
    if (v.gAssLossEntered > 0) v.gLocIncomeAfterLoss = v.gLocIncome - v.gAssLossEntered;
    else v.gLocIncomeAfterLoss = v.gLocIncome - v.gAssLossBFInc;

    // A foreign capital-gains credit without a positive foreign gain is dropped
    // from the assessment itself.
    if (!(v.gForeignCapGain4252 > 0)) v.gForCGTTaxCred4114 = 0;

    // Working copies.
    v.gCalcNetForeignBusIncome = notBelowZero(v.gNetForeignBusIncome);
    v.gCalcInterest4201 = v.gINC4A;
    v.gCalcForDividends4216 = v.gINC4B / tax::kForeignDividendDivisor * tax::kForeignDividendMultiplier;
    v.gCalcForInterest4218 = v.gINC4C;
    v.gCalcTaxCredit4112 = v.gTP6D;
    v.gCalcTaxCredit4113 = v.gTP6I;
    v.gCalcTaxCredit4114 = v.gForCGTTaxCred4114;
    v.gCalcTaxCredit4111 = v.gTP6;
    const double foreignGain = v.gForeignCapGain4252;
    v.gTaxableLocInterest = 0;
    v.gTaxableForDividends = 0;
    v.gTaxableForInterest = 0;
    v.gForTaxCreditAllowed = 0;
    v.gForCGTCreditLimit = 0;
    v.gS6quatLimit = 0;
    v.gS6quatApplied = 0;

    // Without dates of its own the assessment covers the whole year.
    if (v.gAssStartDateSet == 0) v.gPERS9 = tax::kYearStartSerial;
    if (v.gAssEndDateSet == 0) v.gPERS10 = tax::kYearEndSerial;

    // Foreign dividends and interest with their credits, to the cent. A
    // negative amount earns no credit.
    v.gTaxableForDividends = notBelowZero(v.gCalcForDividends4216);
    v.gForDivTaxCredit = v.gCalcForDividends4216 > 0
        ? rz::RoundEven(v.gTaxableForDividends / v.gCalcForDividends4216 * v.gCalcTaxCredit4112, 2)
        : 0;
    v.gTaxableForInterest = notBelowZero(v.gCalcForInterest4218);
    v.gForIntTaxCredit = v.gCalcForInterest4218 > 0
        ? rz::RoundEven(v.gTaxableForInterest / v.gCalcForInterest4218 * v.gCalcTaxCredit4113, 2)
        : 0;

    // Local interest is exempt up to the year's exemption.
    if (v.gCalcInterest4201 != 0) {
        v.gTaxableLocInterest = tax::kInterestExemption <= v.gCalcInterest4201
            ? v.gCalcInterest4201 - tax::kInterestExemption
            : 0;
    }

    // Exempt income; a negative amount of any of the three lands here too, so
    // that it cannot lower total income.
    v.gExemptIncome = (v.gCalcInterest4201 - v.gTaxableLocInterest)
        + (v.gCalcForInterest4218 - v.gTaxableForInterest)
        + (v.gCalcForDividends4216 - v.gTaxableForDividends);
    v.gTaxBracketRate = 0;
    v.gTaxableInvestmentIncome = v.gTaxableForDividends + v.gTaxableForInterest + v.gTaxableLocInterest;

    v.gAssessmentDays = v.gPERS10 - v.gPERS9 + 1;

    const double capitalGain = v.gTACapGain > 0 ? v.gTACapGain : 0;

    // Gross income, summed in this order.
    double gross = v.gLocIncomeAfterLoss + v.gCalcInterest4201 + v.gCalcForInterest4218
        + v.gCalcNetForeignBusIncome + capitalGain + v.gRoyalOther + v.gOther4214 + v.gRET4238
        + v.gCalcForDividends4216;
    gross = gross + v.gPropLBTCalcedTotal3698;
    gross = gross + farmingAmount(v);
    if (v.gRolatyRingFenceYesNo == 2) gross = gross - v.gRoyal4213;
    v.gGrossIncome = gross;

    // Total income in whole rands; below 0 it is a loss carried forward.
    const double netIncome = rz::RoundEven(v.gGrossIncome - v.gExemptIncome, 0);
    v.gTotalIncomeForTax = notBelowZero(netIncome);
    v.gAssLossCFInc = netIncome < 0 ? netIncome : 0;

    // Deductions: the others in full, donations up to 10 % of what remains.
    v.gDeductionTerm1 = 0;
    v.gDeductionTerm2 = 0;
    v.gIncomeForDeductions = v.gTotalIncomeForTax;
    v.gDeductionsClaimed = v.gDED3 + v.gODAMT2A;
    v.gOtherDeductionsAllowed = v.gODAMT2A + v.gLearnRegAllowance + v.gLearnCompAllowance + v.gUDZ4480;
    v.gDeductionsExclDonations = v.gDeductionTerm1 + v.gDeductionTerm2 + v.gDeductionTerm3 + v.gDeductionTerm4
        + v.gDeductionTerm5 + v.gDeductionTerm6 + v.gOtherDeductionsAllowed;
    v.gDonationBaseExclCapGain = notBelowZero(
        v.gTotalIncomeForTax - v.gLearnRegAllowance - v.gLearnCompAllowance - v.gUDZ4480 - capitalGain);
    v.gDonationLimitBase = v.gIncomeForDeductions - v.gOtherDeductionsAllowed;
    v.gDonationLimit = v.gDonationLimitBase > 0 ? v.gDonationLimitBase * tax::kDonationLimitFraction : 0;
    v.gDonationLimitUncapped = notBelowZero(v.gDonationLimit);
    if (v.gDonationLimit >= v.gDED3) v.gDonationLimit = v.gDED3;
    v.gDonationsAllowed = v.gDonationLimit;
    v.gTotalDeductions = v.gDonationsAllowed + v.gDeductionsExclDonations;
    v.gDeductionsAllowed = rz::Int(v.gDonationsAllowed + v.gOtherDeductionsAllowed);
    v.gDonationLimitBase = notBelowZero(v.gDonationLimitBase);
    v.gDonationBasePositive = v.gDonationLimitBase;
    v.gDonationBaseCopy = v.gDonationLimitBase;
    v.gDonationLimit = 0;

    // Tax run 1: the income without the taxable capital gain. Run 2 overwrites
    // every table output before anything reads one.
    v.gNormalTax = 0;
    v.gTaxDue = 0;
    v.gTotalTaxDue = 0;
    double withoutGain = v.gTotalIncomeForTax - v.gDeductionsAllowed;
    if (withoutGain < 0 && v.gTACapGain > 0) withoutGain = withoutGain + v.gTACapGain;
    if (withoutGain <= 0) {
        withoutGain = 0;
        v.gDeductionTerm4 = 0;
        v.gLossCopy1 = v.gDeductionTerm4;
        v.gLossCopy2 = v.gDeductionTerm4;
        v.gLossCopy3 = v.gDeductionTerm4;
        v.gLossZero1 = 0;
        v.gLossZero2 = 0;
    } else {
        withoutGain = notBelowZero(withoutGain - capitalGain);
    }
    v.gTaxableIncome = withoutGain;
    ComputeNormalTax();

    // Tax run 2: the tax on the taxable income.
    v.gTaxableIncome = notBelowZero(v.gTotalIncomeForTax - v.gDeductionsAllowed);
    ComputeNormalTax();
    v.gTaxDue = notBelowZero(v.gTaxOnTaxableIncome);
    v.gTotalTaxDue = notBelowZero(v.gTaxDue);

    // The credit limits work on the unfloored taxable income.
    const double taxable = v.gTotalIncomeForTax - v.gDeductionsAllowed;
    v.gTaxableIncome = taxable;

    // Foreign capital-gains credit, limited to the tax on the foreign taxable
    // gain's share of taxable income. Without taxable income there is none.
    const ForeignCapitalGain cg = foreignCapitalGain(v, foreignGain);
    if (v.gCalcTaxCredit4114 > 0) {
        if (taxable == 0 || cg.shareFailed) {
            v.gForCGTCreditLimit = 0;
            v.gCalcTaxCredit4114 = 0;
        } else {
            v.gForCGTCreditLimit = cg.taxableGain / taxable * v.gTaxOnTaxableIncome;
            v.gCalcTaxCredit4114 = v.gForCGTCreditLimit;
            if (v.gForCGTTaxCred4114 > 0 && v.gForCGTCreditLimit > v.gForCGTTaxCred4114)
                v.gCalcTaxCredit4114 = v.gForCGTTaxCred4114;
        }
    }

    // Rounding to cents never raises the dividend credit above the claim.
    if (v.gCalcTaxCredit4112 > 0 && v.gForDivTaxCredit > v.gCalcTaxCredit4112)
        v.gForDivTaxCredit = v.gCalcTaxCredit4112;

    // When the foreign share of the capital gain cannot be formed, no foreign
    // tax credit is allowed in this run.
    if (!cg.shareFailed) {
        // s6quat: credits are limited to the tax on the foreign share of
        // taxable income. The denominator is T + F, as the rule has it.
        if (taxable > 0) {
            const double farming = farmingAmount(v);
            const double q = taxable + v.gTaxableLocInterest + v.gTACapGain + v.gCalcNetForeignBusIncome + farming;
            const double denominator = taxable + farming;
            const bool nothingForeign = v.gCalcNetForeignBusIncome == 0 && v.gCalcForDividends4216 == 0
                && v.gCalcForInterest4218 == 0 && q == 0;
            if (!nothingForeign) {
                const double foreignTaxable = v.gCalcNetForeignBusIncome + v.gTaxableForDividends
                    + v.gTaxableForInterest + cg.taxableGain;
                v.gS6quatLimit = denominator == 0 ? 0 : foreignTaxable / denominator * v.gTaxOnTaxableIncome;
            }
        }

        const double withoutCapitalGainCredit = v.gForDivTaxCredit + v.gCalcTaxCredit4111 + v.gForIntTaxCredit;
        const double claimed = withoutCapitalGainCredit + v.gCalcTaxCredit4114;
        if (claimed <= v.gS6quatLimit) {
            v.gForTaxCreditAllowed = notBelowZero(claimed);
            v.gS6quatApplied = 0;
        } else {
            // The capital-gains credit, limited on its own, then comes on top.
            v.gForTaxCreditAllowed = withoutCapitalGainCredit < v.gS6quatLimit ? claimed : v.gS6quatLimit;
            v.gForTaxCreditAllowed = notBelowZero(v.gForTaxCreditAllowed);
            v.gS6quatApplied = 1;
        }
    }

    v.gTaxesPaid = v.gLocTaxPaid + v.gForTaxCreditAllowed;

    // Foreign credits reduce the tax but are never refunded: a refund is at
    // most the local tax paid.
    if (v.gTaxesPaid >= v.gTotalTaxDue) {
        v.gAmountDue = v.gTaxesPaid - v.gTotalTaxDue;
        if (v.gForTaxCreditAllowed > 0 && v.gTaxesPaid - v.gForTaxCreditAllowed == 0) v.gAmountDue = 0;
        if (v.gForTaxCreditAllowed > 0 && v.gForTaxCreditAllowed > v.gTotalTaxDue)
            v.gAmountDue = v.gTaxesPaid - v.gForTaxCreditAllowed;
    } else {
        v.gAmountDue = v.gTotalTaxDue - v.gTaxesPaid;
    }

    // Tax runs 3 and 4: the table's outputs describe the final taxable income.
    v.gTaxableIncome = notBelowZero(v.gTotalIncomeForTax - v.gDeductionsAllowed);
    ComputeNormalTax();
    ComputeNormalTax();

    clearNonFinite({&v.gForCGTCreditLimit, &v.gCalcTaxCredit4114, &v.gForDivTaxCredit, &v.gS6quatLimit,
                    &v.gForTaxCreditAllowed, &v.gTaxesPaid, &v.gAmountDue, &v.gTaxableIncome, &v.gNormalTax,
                    &v.gTaxOnTaxableIncome, &v.gTaxBeforeRebates, &v.gTaxOnExcess, &v.gTaxDue,
                    &v.gTotalTaxDue});

    // The amount shown is never negative (a negative local tax paid could make
    // a refund so); status bar and summary panel show the same amount.
    v.gAmountDue = notBelowZero(v.gAmountDue);
    static const QString dueToYou = QString::fromLatin1(rz::kDueToYouPanelCaption);
    static const QString dueByYou = QString::fromLatin1(rz::kDueByYouPanelCaption);
    v.gDueCaption = v.gTaxesPaid >= v.gTotalTaxDue ? dueToYou : dueByYou;
    showResult();

    // Deductions beyond income add to the loss carried forward.
    const double excess = v.gTotalIncomeForTax - v.gDeductionsAllowed;
    if (excess < 0) {
        v.gAssLossCFInc = v.gAssLossCFInc + rz::RoundEven(excess, 0);
        if (v.gAssLossCFInc > 0) v.gAssLossCFInc = 0;
    }

    showCapitalGainLayout(v.gTACapGain == 0);
}

} // namespace Calculations
