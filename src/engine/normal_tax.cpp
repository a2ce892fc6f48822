#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "engine/tax_year_2020.h"

namespace Calculations {

void ComputeNormalTax()
{
    using rz::tax2020::kTaxTable;
    auto &v = rz::g;
    const double amount = v.gTaxableIncome;

    // A threshold amount belongs to the lower bracket; zero and negative
    // amounts fall in the first.
    std::size_t hit = 0;
    for (std::size_t i = 1; i < kTaxTable.size(); ++i) {
        const auto &b = kTaxTable[i];
        const bool last = i + 1 == kTaxTable.size();
        if (amount > b.threshold && (last || amount <= b.upperBound)) {
            hit = i;
            break;
        }
    }
    const auto &bracket = kTaxTable[hit];

    v.gTaxBracketRate = static_cast<std::int16_t>(bracket.ratePercent);
    v.gTaxBracketBase = bracket.baseTax;
    // Difference times rate first, then divided by 100; nothing rounded.
    v.gTaxOnExcess = (amount - bracket.threshold) * bracket.ratePercent / 100.0;
    v.gTaxBracketThreshold = bracket.threshold;
    v.gMarginalRate = static_cast<double>(v.gTaxBracketRate);
    v.gTaxBeforeRebates = v.gTaxBracketBase + v.gTaxOnExcess;
    v.gNormalTax = v.gTaxBracketBase + v.gTaxOnExcess;
    v.gTaxOnTaxableIncome = v.gNormalTax;
}

} // namespace Calculations
