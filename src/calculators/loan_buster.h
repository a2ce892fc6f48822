#pragma once
// The loan buster: a bond repaid in equal monthly instalments over its agreed
// term, against the same bond with a fixed extra payment every month. The
// inputs are rz::g.gBustPrincipal, gBustIntRate (single precision, % a year)
// and gBustExtraPayment, and the entered period kept in LoanBuster(): it
// lives for the whole run, and a new assessment does not reset it. The
// working repayment is the loan calculator's gLoanMonthlyRepayment.
#include "calculators/calculator_printout.h"

#include <cstdint>
#include <optional>

namespace rz::calculators {

inline constexpr int kBustMaxPeriod = 600;
inline constexpr double kBustMaxRate = 50;
inline constexpr double kBustMaxAmount = 99999999.99;
// The extra payment may be at most this many monthly repayments.
inline constexpr double kBustExtraLimit = 10;

struct LoanBusterState {
    std::int16_t enteredPeriod = 0; // months, as entered (0 to 600)
    std::int16_t workingPeriod = 0; // the term the formulas use
    // The loan as entered.
    double monthlyRepayment = 0;
    double totalInterest = 0;
    double totalRepayments = 0;
    // The loan with the extra payment.
    std::int16_t newTerm = 0;
    double newRepayment = 0;
    double newTotalInterest = 0;
    double newTotalRepayments = 0;
    double totalSaving = 0;
    // What the last computation started from and what it raised the extra
    // payment to: computing again from the same figures (a second Calculate,
    // Print) starts from the extra payment as entered, so it gives the same
    // result even when the raised amount is above ten repayments.
    struct Run {
        bool done = false;
        double principal = 0;
        std::int16_t period = 0;
        float rate = 0;
        double enteredExtra = 0;
        double raisedExtra = 0;
    } lastRun;
};

// The window-level values, kept for the whole run.
LoanBusterState &LoanBuster();

// Repayment: i × P / (1 − (1 + i)^−n) into gLoanMonthlyRepayment; 0 unless
// the principal, the working period and the rate are all non-zero.
void BRPAYMENT();
// Principal from gLoanMonthlyRepayment into gBustPrincipal.
void BPAMOUNT();
// Term search: the whole number of months just below the first that
// over-pays, the repayment raised by cents until it repays the loan in that
// term. When one month's repayment already clears the loan: 1 month at
// principal × (1 + i). 0 when an input is 0 or no term up to 600 months
// repays it. gBustPrincipal is unchanged on every exit.
void BPER();

struct BusterOutcome {
    bool overLimit = false; // an extra payment above ten repayments: not applied
};
// The whole computation: the left column from the entered period, the right
// with the extra payment (raised to the whole cent that repays the loan in
// the new whole number of months). Without an extra payment, or above the
// limit, the right column repeats the left. Run again on the figures it left
// (the raised extra payment shown), it gives the same result.
BusterOutcome BBCalc();

// The print routine: computes first; nothing (nullopt) without a principal.
std::optional<CalculatorPrintout> PrintLoanBuster(const QString &printDbPath);
PrintRow BondBustRow();

} // namespace rz::calculators
