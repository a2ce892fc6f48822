#pragma once
// Inflation projections: what a present cost becomes after whole years of
// constant inflation (rz::g.gInflaPresCost, gInflaPeriod, gInflaRate), and
// what it will buy then in today's money. Results go to gInflaFutureCost and
// gInflaBuyingPower.
#include "calculators/calculator_printout.h"

#include <optional>

namespace rz::calculators {

// A future cost above this is not shown ("Amount too large to display") and
// not printed. The buying power has no ceiling.
inline constexpr double kInflationCeiling = 9999999999.0;

// What the inputs accept. The present cost has no bound of its own; its edit
// still stops at a figure the screen can show.
inline constexpr double kInflationMaxPresentCost = 999999999999.0;
inline constexpr double kInflationMaxPeriod = 40;
inline constexpr double kInflationMinRate = -5;
inline constexpr double kInflationMaxRate = 40;

// Year by year: the future cost grows by the rate, the buying power shrinks
// by rate / (rate + 100). Returns false when the future cost is above the
// ceiling (not to be shown).
bool CalcInflation();

// The largest buying power the inputs allow (the largest present cost over
// the longest period at the lowest rate): what its box must hold.
double LargestBuyingPower();

// The print routine: computes from the inputs first; nothing (nullopt) when
// the future cost is 0 or above the ceiling, else the Inflation row written.
std::optional<CalculatorPrintout> PrintInflation(const QString &printDbPath);
PrintRow InflationRow();

} // namespace rz::calculators
