#include "pages/income_rules.h"

#include "engine/assessment_variables.h"

namespace rz::pages {

bool RoyaltyRingFenceAsked(double royaltyLoss4213)
{
    return royaltyLoss4213 > 0;
}

bool FarmRingFenceAsked(double farmProfitLoss)
{
    return farmProfitLoss <= 0;
}

QString BusinessEntryNumberCaption(int entryNo, int entryCount)
{
    return QStringLiteral("Local Buss.,Trade, Pro. && Rental Income : Number %1 of %2").arg(entryNo).arg(entryCount);
}

void ReturnBusinessScheduleToFirstEntry()
{
    auto &v = g;
    if (v.gPropMaxNum >= 1) {
        v.gLBTIndex = 1;
        v.gLBTEntryNo = 1;
        return;
    }
    v.gLBTEntryNo = 0;
    v.gLBTIndex = 0;
    RedimPropArrays(0, true);
    v.gPropMaxNum = 0;
    const QString no = QStringLiteral("No");
    v.gPropCOPSplit[0] = no;
    v.gPropExpDiscSciTechYesNo[0] = no;
    v.gPropDevDesCompProgYesNo[0] = no;
    v.gPropCapExpYesNo[0] = no;
    v.gPropRecGovGrantRDYesNo[0] = no;
    v.gPropSubQuestSciTechYesNo[0] = no;
    v.gPropClaimDeds12nYesNo[0] = no;
}

} // namespace rz::pages
