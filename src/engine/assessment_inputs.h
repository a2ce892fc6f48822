#pragma once
// Inputs of the computation that are worked out from other inputs. The
// Income and Deductions pages and the record loaders call these, so that the
// rule stands in one place.

namespace rz {

// gNetForeignBusIncome = (4222 + 0192 + 4228 + 4230) - (4223 + 0193 + 4229).
void UpdateNetForeignBusIncome();

// gLearnRegAllowance = gLearnReg4498 x 20000 and
// gLearnCompAllowance = gLearnComp4499 x 30000.
void UpdateLearnershipAllowances();

} // namespace rz
