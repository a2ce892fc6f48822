#pragma once
// The figures of the 2019/20 tax year (1 March 2019 to 29 February 2020) as
// the assessment applies them to a deceased estate. No rebates apply.
#include <array>

namespace rz::tax2020 {

// Assessment period as day serials.
inline constexpr double kYearStartSerial = 43525; // 1 March 2019
inline constexpr double kYearEndSerial = 43890;   // 29 February 2020

// Income-tax table. A bracket applies when the taxable amount is above the
// previous bracket's upper bound and not above its own. The base tax is the
// published figure, not the lower bracket's tax at its top: at 423300, 708310
// and 1500000 the tax steps up by 0.50, 0.10 and 0.10.
struct TaxBracket {
    double upperBound;  // inclusive; the last bracket has none
    double threshold;   // the tax at this amount is the base tax
    double baseTax;
    int ratePercent;
};
inline constexpr int kBracketCount = 7;
inline constexpr std::array<TaxBracket, kBracketCount> kTaxTable{{
    {195850, 0, 0, 18},
    {305850, 195850, 35253, 26},
    {423300, 305850, 63853, 31},
    {555600, 423300, 100263, 36},
    {708310, 555600, 147891, 39},
    {1500000, 708310, 207448, 41},
    {0, 1500000, 532041, 45}, // no upper bound
}};

// Local interest exempt from tax.
inline constexpr double kInterestExemption = 23800;

// Share of foreign dividends taken into income: the amount divided by 45,
// then times 20.
inline constexpr double kForeignDividendDivisor = 45;
inline constexpr double kForeignDividendMultiplier = 20;

// Donations are allowed up to this fraction of income less other deductions.
inline constexpr double kDonationLimitFraction = 0.1;

// Capital gains as the foreign-credit limit works them out: the annual
// exclusion, shared in proportion to the foreign gain, and the inclusion rate.
inline constexpr double kCapitalGainAnnualExclusion = 40000;
inline constexpr double kCapitalGainInclusionRate = 0.4;

// Learnership allowances per learnership registered and completed.
inline constexpr double kLearnershipRegistrationAllowance = 20000;
inline constexpr double kLearnershipCompletionAllowance = 30000;

} // namespace rz::tax2020
