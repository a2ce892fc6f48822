#include "engine/assessment_display.h"

#include "engine/assessment_variables.h"

namespace rz {

namespace {
AssessmentDisplayHooks &hooks()
{
    static AssessmentDisplayHooks installed;
    return installed;
}

// Credits claimed less the capital-gains credit limit, against the s6quat
// limit. Equal (no credits at all, in particular) shows the designed caption,
// so the caption never depends on an earlier run.
QString taxesPaidCaption(const AssessmentVariables &v)
{
    const double claimed = (v.gTP6D + v.gTP6I + v.gForCGTTaxCred4114 + v.gTP6) - v.gForCGTCreditLimit;
    if (claimed < v.gS6quatLimit) return QString::fromLatin1(kTaxPaidCaption);
    if (claimed > v.gS6quatLimit) return QString::fromLatin1(kTaxPaidS6quatCaption);
    return QString::fromLatin1(kTaxesPaidDesignCaption);
}
} // namespace

void SetAssessmentDisplayHooks(AssessmentDisplayHooks h)
{
    hooks() = std::move(h);
}

const AssessmentDisplayHooks &AssessmentDisplayHooksInstalled()
{
    return hooks();
}

AssessmentDisplay MakeAssessmentDisplay()
{
    const AssessmentVariables &v = g;
    const bool refund = v.gTaxesPaid >= v.gTotalTaxDue;
    AssessmentDisplay d;

    d.showEstateName = !v.gSurname.isEmpty();
    if (d.showEstateName) d.estateName = v.gPERS2.trimmed() + u' ' + v.gSurname.trimmed() + u' ';

    d.showAmountDue = v.gAmountDue != 0;
    d.statusDueCaption = QString::fromLatin1(refund ? kDueToYouStatusCaption : kDueByYouStatusCaption);
    d.statusAmountDue = v.gAmountDue;

    d.totalIncomeForTax = v.gTotalIncomeForTax;
    d.deductionsClaimed = v.gDeductionsClaimed;
    d.deductionsAllowed = v.gDeductionsAllowed;
    d.taxableIncome = v.gTaxableIncome;
    d.normalTax = v.gNormalTax;
    d.taxDue = v.gTaxDue;
    d.totalTaxDue = v.gTotalTaxDue;
    d.taxesPaid = v.gTaxesPaid;
    d.amountDue = v.gAmountDue;
    d.dueCaption = QString::fromLatin1(refund ? kDueToYouPanelCaption : kDueByYouPanelCaption);
    d.taxesPaidCaption = taxesPaidCaption(v);
    d.marginalRate = v.gMarginalRate;
    return d;
}

} // namespace rz
