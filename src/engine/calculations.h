#pragma once
// The assessment's routines. They take no arguments and return nothing: they
// read and write the shared assessment variables (rz::g), as every caller
// expects.

namespace Calculations {

// The year's income-tax table applied to g.gTaxableIncome. Writes the bracket
// (gTaxBracketRate, gTaxBracketThreshold, gTaxBracketBase, gMarginalRate) and
// the tax before rebates (gTaxOnExcess, gTaxBeforeRebates, gNormalTax and its
// copy gTaxOnTaxableIncome), unrounded. Also used by the PAYE calculators.
void ComputeNormalTax();

// Works out every computed figure of the open assessment from its inputs,
// shows the result through the display hooks (engine/assessment_display.h)
// and never leaves an infinity or NaN in a result.
void CalculateAssessment();

// Puts the assessment variables back to a new, empty assessment, closes the
// three entry pages (each runs its own close behaviour at that point) and
// ends with CalculateAssessment().
void ResetAssessment();

} // namespace Calculations
