#include "calculators/loan_buster.h"

#include "calculators/stepped_search.h"
#include "engine/assessment_variables.h"

#include <cmath>

namespace rz::calculators {

namespace {

double monthlyRate()
{
    return static_cast<double>(g.gBustIntRate) / 12.0 / 100.0;
}

double presentValue(double n, double i, double r)
{
    return (1.0 - std::pow(1.0 + i, -n)) * r / i;
}

// The extra payment the computation starts from: the one in the variable,
// unless that is still the amount the last computation raised it to from the
// same loan (to the cent, as the window shows and stores it back); then the
// amount that computation started from.
double extraAsEntered(const LoanBusterState &s)
{
    const LoanBusterState::Run &last = s.lastRun;
    const bool sameRun = last.done && last.principal == g.gBustPrincipal && last.period == s.enteredPeriod &&
                         last.rate == g.gBustIntRate && std::abs(last.raisedExtra - g.gBustExtraPayment) < 0.005;
    return sameRun ? last.enteredExtra : g.gBustExtraPayment;
}

} // namespace

LoanBusterState &LoanBuster()
{
    static LoanBusterState state;
    return state;
}

void BRPAYMENT()
{
    const int n = LoanBuster().workingPeriod;
    if (g.gBustPrincipal != 0 && n != 0 && g.gBustIntRate != 0) {
        const double i = monthlyRate();
        g.gLoanMonthlyRepayment = (i * g.gBustPrincipal) / (1.0 - std::pow(1.0 + i, -n));
    } else {
        g.gLoanMonthlyRepayment = 0;
    }
}

void BPAMOUNT()
{
    const int n = LoanBuster().workingPeriod;
    if (g.gBustIntRate != 0 && n != 0 && g.gLoanMonthlyRepayment != 0)
        g.gBustPrincipal = presentValue(n, monthlyRate(), g.gLoanMonthlyRepayment);
    else
        g.gBustPrincipal = 0;
}

void BPER()
{
    LoanBusterState &s = LoanBuster();
    if (g.gBustPrincipal == 0 || g.gBustIntRate == 0 || g.gLoanMonthlyRepayment == 0) {
        s.workingPeriod = 0;
        return;
    }
    const double target = g.gBustPrincipal;
    g.gLoanSavedPrincipal = target;
    const double i = monthlyRate();
    for (int n = 1; n <= kBustMaxPeriod + 1; ++n) {
        s.workingPeriod = static_cast<std::int16_t>(n);
        BPAMOUNT();
        const double computed = g.gBustPrincipal;
        g.gBustPrincipal = target;
        if (computed > target) {
            if (n == 1) {
                // One month's repayment already clears the loan: one month,
                // the principal and its month's interest.
                g.gLoanMonthlyRepayment = target * (1.0 + i);
                return;
            }
            const double months = n - 1;
            s.workingPeriod = static_cast<std::int16_t>(months);
            // Cent by cent (at least one), the cents below the exact
            // repayment for that term jumped over.
            const double exact = (i * target) / (1.0 - std::pow(1.0 + i, -months));
            const double start = g.gLoanMonthlyRepayment + 0.01;
            g.gLoanMonthlyRepayment = RaiseUntil(start, 0.01, exact, 100000000, [&](double r) {
                return presentValue(months, i, r) >= target;
            });
            return;
        }
        if (computed == target) return;
    }
    s.workingPeriod = 0;
}

BusterOutcome BBCalc()
{
    LoanBusterState &s = LoanBuster();
    BusterOutcome out;
    s.workingPeriod = s.enteredPeriod;
    BRPAYMENT();
    const double r = g.gLoanMonthlyRepayment;
    const double period = s.enteredPeriod;
    s.monthlyRepayment = r;
    s.totalInterest = std::max(0.0, period * r - g.gBustPrincipal);
    s.totalRepayments = std::max(0.0, period * r);

    const double entered = extraAsEntered(s);
    bool applied = false;
    if (kBustExtraLimit * r >= entered) {
        g.gBustExtraPayment = entered - 0.01;
        g.gLoanMonthlyRepayment = g.gBustExtraPayment + r;
        BPER();
        g.gBustExtraPayment = entered != 0 ? g.gLoanMonthlyRepayment - r : 0.0;
        applied = g.gBustExtraPayment != 0;
    } else {
        // Above ten repayments the extra payment is left as entered and not
        // applied.
        out.overLimit = r > 0;
        g.gLoanMonthlyRepayment = r;
    }
    if (!applied) {
        s.newTerm = s.enteredPeriod;
        s.newRepayment = r;
        s.newTotalInterest = s.totalInterest;
        s.newTotalRepayments = s.totalRepayments;
        s.totalSaving = 0;
    } else {
        s.newRepayment = g.gLoanMonthlyRepayment;
        s.newTerm = s.workingPeriod;
        s.newTotalInterest = std::max(0.0, s.newRepayment * s.newTerm - g.gBustPrincipal);
        s.newTotalRepayments = std::max(0.0, s.newTerm * s.newRepayment);
        s.totalSaving = period * r - s.newTerm * s.newRepayment;
    }
    s.lastRun = {true, g.gBustPrincipal, s.enteredPeriod, g.gBustIntRate, entered, g.gBustExtraPayment};
    return out;
}

PrintRow BondBustRow()
{
    const LoanBusterState &s = LoanBuster();
    return {{"PAmt", g.gBustPrincipal},
            {"Period", static_cast<int>(s.enteredPeriod)},
            {"IntRate", static_cast<double>(g.gBustIntRate)},
            {"MonRep", s.monthlyRepayment},
            {"TotIntPaid", s.totalInterest},
            {"TotRep", s.totalRepayments},
            {"XtraPay", g.gBustExtraPayment},
            {"Xper", static_cast<int>(s.newTerm)},
            {"XMonRep", s.newRepayment},
            {"XTotIntPaid", s.newTotalInterest},
            {"XTotRep", s.newTotalRepayments},
            {"XTotSavings", s.totalSaving}};
}

std::optional<CalculatorPrintout> PrintLoanBuster(const QString &printDbPath)
{
    if (!(g.gBustPrincipal > 0)) return std::nullopt;
    BBCalc(); // the same figures again when the window has just computed them
    CalculatorPrintout out;
    out.templateLiteral = QStringLiteral("\\LoanBust.rpt");
    out.title = QStringLiteral("Bond Buster");
    out.error = EditSingleRowTable(printDbPath, QStringLiteral("BondBust"), BondBustRow());
    return out;
}

} // namespace rz::calculators
