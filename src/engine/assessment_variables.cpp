#include "engine/assessment_variables.h"

namespace rz {

namespace {
template <typename T>
void redim(std::vector<T> &array, int upper, bool keep)
{
    const auto size = static_cast<std::size_t>(upper < 0 ? 0 : upper + 1);
    if (!keep) array.assign(size, T{});
    else array.resize(size);
}
} // namespace

void RedimPropArrays(AssessmentVariables &v, int upper, bool keep)
{
    redim(v.gPropCOPSplit, upper, keep);
    redim(v.gPropAddress, upper, keep);
    redim(v.gPropIncomeDescript, upper, keep);
    redim(v.gPropExpenDescript, upper, keep);
    redim(v.gPropAdjustmentsDescript, upper, keep);
    redim(v.gPropAdjustAllowedDescript, upper, keep);
    redim(v.gPropExpDiscSciTechYesNo, upper, keep);
    redim(v.gPropDevDesCompProgYesNo, upper, keep);
    redim(v.gPropCapExpYesNo, upper, keep);
    redim(v.gPropRecGovGrantRDYesNo, upper, keep);
    redim(v.gPropSubQuestSciTechYesNo, upper, keep);
    redim(v.gPropClaimDeds12nYesNo, upper, keep);
    redim(v.gPropUniqIdent, upper, keep);
    redim(v.gPropRentIncome, upper, keep);
    redim(v.gPropCostSale, upper, keep);
    redim(v.gPropIncOtherTurnOver, upper, keep);
    redim(v.gPropAccConCom, upper, keep);
    redim(v.gPropBadDebts, upper, keep);
    redim(v.gPropCapAllDep, upper, keep);
    redim(v.gPropRates, upper, keep);
    redim(v.gPropEntertainment, upper, keep);
    redim(v.gPropInsurance, upper, keep);
    redim(v.gPropIntOnBond, upper, keep);
    redim(v.gPropLeasePay, upper, keep);
    redim(v.gPropLegalCost, upper, keep);
    redim(v.gPropRental, upper, keep);
    redim(v.gPropMaintenance, upper, keep);
    redim(v.gPropRoyaltiesLicenceFees, upper, keep);
    redim(v.gPropSalWages, upper, keep);
    redim(v.gPropTelCosts, upper, keep);
    redim(v.gPropTravelCosts, upper, keep);
    redim(v.gPropOtherExpenditure, upper, keep);
    redim(v.gPropLevies, upper, keep);
    redim(v.gPropDepreciation, upper, keep);
    redim(v.gPropDisForExpense, upper, keep);
    redim(v.gPropLBTDonations, upper, keep);
    redim(v.gPropDoubtDebts, upper, keep);
    redim(v.gPropFinCharge, upper, keep);
    redim(v.gPropLegalCosts, upper, keep);
    redim(v.gPropPersPrivate, upper, keep);
    redim(v.gPropProvisions, upper, keep);
    redim(v.gPropRecoupment, upper, keep);
    redim(v.gPropUnProdInt, upper, keep);
    redim(v.gPropOtherAjustAB, upper, keep);
    redim(v.gPropDepreciationAllow, upper, keep);
    redim(v.gPropDepreciationAllow12C, upper, keep);
    redim(v.gPropDepreciate11o, upper, keep);
    redim(v.gPropDoubtDebt, upper, keep);
    redim(v.gPropFutureExpend, upper, keep);
    redim(v.gPropLearnAllow, upper, keep);
    redim(v.gPropRnD11d, upper, keep);
    redim(v.gPropUDZ, upper, keep);
    redim(v.gPropOtherAdjAllow, upper, keep);
    redim(v.gPropSourceCodeLBTP, upper, keep);
    redim(v.gPropAssLossBF, upper, keep);
    redim(v.gPropIRP5TradingInc, upper, keep);
    redim(v.gPropAdminCosts, upper, keep);
    redim(v.gPropBankCharges, upper, keep);
    redim(v.gPropCommPaid, upper, keep);
    redim(v.gPropConsultsPaid, upper, keep);
    redim(v.gPropLBTDepreciation, upper, keep);
    redim(v.gPropProvOfBadDebts, upper, keep);
    redim(v.gPropTravCostsForeign, upper, keep);
    redim(v.gPropUDZAcgNewBuid, upper, keep);
    redim(v.gPropODediro13quat, upper, keep);
    redim(v.gPropDediroVentCap, upper, keep);
    redim(v.gPropUDZTotCostImpBuild, upper, keep);
    redim(v.gLBTGrossProfit, upper, keep);
    redim(v.gLBTAccountingProfLoss, upper, keep);
    redim(v.gLBTTaxableProfLoss, upper, keep);
}

void RedimCGTArrays(AssessmentVariables &v, int upper, bool keep)
{
    redim(v.gCGTAsset, upper, keep);
    redim(v.gCGTAssetDesc, upper, keep);
    redim(v.gCGTSBFiveDed, upper, keep);
    redim(v.gCGTDateAquired, upper, keep);
    redim(v.gCGTDateSale, upper, keep);
    redim(v.gCGTLocForeign, upper, keep);
    redim(v.gCGTSize, upper, keep);
    redim(v.gCGTResOccPerc, upper, keep);
    redim(v.gCGTPerShare, upper, keep);
    redim(v.gCGTOrigPurPrice, upper, keep);
    redim(v.gCGTAcquiCost, upper, keep);
    redim(v.gCGTAppVal, upper, keep);
    redim(v.gCGTDeemVal, upper, keep);
    redim(v.gCGTImproveMadeBefore, upper, keep);
    redim(v.gCGTImproveMade, upper, keep);
    redim(v.gCGTSellPrice, upper, keep);
    redim(v.gCGTSaleCost, upper, keep);
    redim(v.gCGTCapGain, upper, keep);
    redim(v.gCGTSB750PortDed, upper, keep);
    redim(v.gCGTCapGainUser, upper, keep);
    redim(v.gCGTProfitDisp, upper, keep);
    redim(v.gCGTCapGainCalc, upper, keep);
}

AssessmentVariables::AssessmentVariables()
{
    // The scratch asset exists from the start, so the calculator can address
    // element 0 before any asset is added.
    RedimCGTArrays(*this, 0, false);
}

void RedimPropArrays(int upper, bool keep)
{
    RedimPropArrays(g, upper, keep);
}

void RedimCGTArrays(int upper, bool keep)
{
    RedimCGTArrays(g, upper, keep);
}

QVariant VariantInteger(std::int16_t value)
{
    return QVariant::fromValue<std::int16_t>(value);
}

QVariant VariantLong(std::int32_t value)
{
    return QVariant::fromValue<std::int32_t>(value);
}

QVariant VariantString(const QString &value)
{
    // A non-null empty text, so that "empty String" differs from Empty.
    return QVariant(value.isNull() ? QString(QLatin1String("")) : value);
}

} // namespace rz
