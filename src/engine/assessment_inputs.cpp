#include "engine/assessment_inputs.h"

#include "engine/assessment_variables.h"
#include "engine/tax_year_2020.h"

namespace rz {

void UpdateNetForeignBusIncome()
{
    auto &v = g;
    v.gNetForeignBusIncome = (v.gProfBuss4222 + v.gProfFarm0192 + v.gProfOther4228 + v.gProfCFC4230)
        - (v.gLossBuss4223 + v.gLossFarm0193 + v.gLossOther4229);
}

void UpdateLearnershipAllowances()
{
    g.gLearnRegAllowance = g.gLearnReg4498 * tax2020::kLearnershipRegistrationAllowance;
    g.gLearnCompAllowance = g.gLearnComp4499 * tax2020::kLearnershipCompletionAllowance;
}

} // namespace rz
