#include "records/record_columns.h"

namespace rz::records {
namespace {

using S = SaveRule;
using L = LoadRule;

ColumnRule text(const char *c, QString AV::*v) { return {c, v, S::Unchanged, L::Text}; }
ColumnRule integer(const char *c, std::int16_t AV::*v) { return {c, v, S::Unchanged, L::Integer}; }
ColumnRule number(const char *c, double AV::*v) { return {c, v, S::Unchanged, L::Number}; }
ColumnRule variant(const char *c, QVariant AV::*v) { return {c, v, S::Unchanged, L::AsStored}; }
ColumnRule personalDate(const char *c, QVariant AV::*v) { return {c, v, S::PersonalDate, L::AsStored}; }
ColumnRule zero(const char *c) { return {c, std::monostate{}, S::Zero, L::NotLoaded}; }

ColumnRule texts(const char *c, std::vector<QString> AV::*v) { return {c, v, S::Unchanged, L::Text}; }
ColumnRule numbers(const char *c, std::vector<double> AV::*v) { return {c, v, S::Unchanged, L::Number}; }
ColumnRule flags(const char *c, Array2D<std::int16_t> AV::*v) { return {c, v, S::Unchanged, L::Integer}; }

// A question of a business entry: a Null reads as "No".
ColumnRule answer(const char *c, std::vector<QString> AV::*v)
{
    ColumnRule r = texts(c, v);
    r.nullText = "No";
    return r;
}

// One of the four amounts the continuation row repeats from the main row:
// a Null there leaves the main row's value.
ColumnRule repeated(const char *c, double AV::*v)
{
    ColumnRule r = number(c, v);
    r.nullKeeps = true;
    return r;
}

// A yes/no answer kept as 1 (yes) or 2 (no): a Null leaves the reset's 2,
// so a loss is deducted rather than dropped for want of an answer.
ColumnRule answerKept(const char *c, std::int16_t AV::*v)
{
    ColumnRule r = integer(c, v);
    r.nullKeeps = true;
    return r;
}

} // namespace

const ColumnMap &MainRowColumns()
{
    static const ColumnMap map{
        {"DCLNO", &AV::gDCLNO, S::RecordNumber, L::Number},
        text("Surname", &AV::gSurname),
        text("PERS2", &AV::gPERS2),
        text("PERS3", &AV::gPERS3),
        integer("PERS5", &AV::gPERS5),
        integer("MPERSDECEASED", &AV::gMPERSDECEASED),
        number("PERS9", &AV::gPERS9),
        number("PERS10", &AV::gPERS10),
        text("DESC", &AV::gDESC),
        text("Note", &AV::gNote),
        number("INC4A", &AV::gINC4A),
        number("INC4B", &AV::gINC4B),
        number("INC4C", &AV::gINC4C),
        number("TACapGain", &AV::gTACapGain),
        number("AdditCapGain", &AV::gAdditCapGain),
        integer("ItemiseAdditCapGain", &AV::gItemiseAdditCapGain),
        number("LARATE", &AV::gLARATE),
        {"INC14", std::monostate{}, S::InsertOnlyZero, L::NotLoaded},
        {"INC14A", std::monostate{}, S::InsertOnlyZero, L::NotLoaded},
        integer("IInvIntInc", &AV::gIInvIntInc),
        integer("ILump", &AV::gILump),
        integer("IOInc", &AV::gIOInc),
        integer("ICGT", &AV::gICGT),
        zero("ITPropRent"),
        number("DED3", &AV::gDED3),
        number("ODAMT2A", &AV::gODAMT2A),
        integer("DDON", &AV::gDDON),
        zero("DRACC"),
        zero("ITProvFund4003"),
        integer("DODED", &AV::gDODED),
        zero("LINT1"),
        zero("INT"),
        zero("LINT2"),
        zero("LINT3"),
        zero("RACC1"),
        zero("RACC2"),
        zero("RACC3"),
        zero("RACC4"),
        zero("RACC5"),
        zero("RACC6"),
        {"MLS1", std::monostate{}, S::EmptyValue, L::NotLoaded},
        zero("MLS2"),
        zero("MLS3"),
        zero("MLS4"),
        zero("MLS5"),
        zero("MLS6"),
        variant("CTaxFreeI", &AV::gCTaxFreeI),
        variant("CTaxInc", &AV::gCTaxInc),
        variant("AnnAmount", &AV::gAnnAmount),
        variant("AnnDet", &AV::gAnnDet),
        variant("MonTFAnn", &AV::gMonTFAnn),
        variant("MonTAnn", &AV::gMonTAnn),
        variant("FDAmount", &AV::gFDAmount),
        variant("FXInt", &AV::gFXInt),
        variant("FXDet", &AV::gFXDet),
        {"ControlNum", &AV::gControlNum, S::InsertOnly, L::NotLoaded},
        text("FNameSelf", &AV::gFNameSelf),
        text("FNameSpouse", &AV::gFNameSpouse),
        text("IDNumSelf", &AV::gIDNumSelf),
        text("IDNumSpouse", &AV::gIDNumSpouse),
        text("SelfPAYE", &AV::gSelfPAYE),
        text("SpouseTaxRefNum", &AV::gSpouseTaxRefNum),
        personalDate("DateOfBirth", &AV::gDateOfBirth),
        text("TelHome", &AV::gTelHome),
        text("TelWork", &AV::gTelWork),
        text("CelPhone", &AV::gCelPhone),
        text("Email75", &AV::gEmail75),
        text("TypeAcc", &AV::gTypeAcc),
        text("PhsAdd1", &AV::gPhsAdd1),
        text("PhsAdd2", &AV::gPhsAdd2),
        text("PhsAdd3", &AV::gPhsAdd3),
        text("PhsAdd4", &AV::gPhsAdd4),
        text("PostAdd1", &AV::gPostAdd1),
        text("PostAdd2", &AV::gPostAdd2),
        text("PostAdd3", &AV::gPostAdd3),
        text("PostAdd4", &AV::gPostAdd4),
        text("BranchNumber", &AV::gBranchNumber),
        text("AccHolderName", &AV::gAccHolderName),
        text("AccNumber", &AV::gAccNumber),
        text("BankName", &AV::gBankName),
        number("LocTaxPaid", &AV::gLocTaxPaid),
        number("LocIncome", &AV::gLocIncome),
        number("AssLossBFInc", &AV::gAssLossBFInc),
        number("AssLossEntered", &AV::gAssLossEntered),
        number("AssLossCFInc", &AV::gAssLossCFInc),
        number("CarryOverCapGainPrev", &AV::gCarryOverCapGainPrev),
        {"CarryOverCapGain", &AV::gCarryOverCapGain, S::CarryOverCapGain, L::NotLoaded},
        number("TP6", &AV::gTP6),
        number("TP6D", &AV::gTP6D),
        number("TP6I", &AV::gTP6I),
        zero("LoanThreshold"),
        number("HiddenAdditCapGain", &AV::gHiddenAdditCapGain),
        text("First2Names", &AV::gFirst2Names),
        text("OtherName", &AV::gOtherName),
        text("RedozozavTaxNo", &AV::gRedozozavTaxNo),
        personalDate("DateOfDeath", &AV::gDateOfDeath),
        personalDate("PassportIssueDate", &AV::gPassportIssueDate),
        text("PassportCountry", &AV::gPassportCountry),
    };
    return map;
}

const ColumnMap &LBTRowColumns()
{
    static const ColumnMap map{
        {"DCLNO", std::monostate{}, S::RecordNumber, L::NotLoaded},
        {kLBTCountColumn, &AV::gPropMaxNum, S::Unchanged, L::NotLoaded},
        {"LBTCalcedTotal", &AV::gPropLBTCalcedTotal, S::Unchanged, L::Number, 0, "", false, true},
        {"LBTCalcedTotal3698", &AV::gPropLBTCalcedTotal3698, S::Unchanged, L::Number, 0, "", false, true},
        numbers("AssLossBF", &AV::gPropAssLossBF),
        texts("COPSplit", &AV::gPropCOPSplit),
        texts("Address", &AV::gPropAddress),
        numbers("UniqIdent", &AV::gPropUniqIdent),
        numbers("RentIncome", &AV::gPropRentIncome),
        numbers("CostSale", &AV::gPropCostSale),
        numbers("IncOtherTurnOver", &AV::gPropIncOtherTurnOver),
        numbers("AccConCom", &AV::gPropAccConCom),
        numbers("BadDebts", &AV::gPropBadDebts),
        numbers("CapAllDep", &AV::gPropCapAllDep),
        numbers("Rates", &AV::gPropRates),
        numbers("Entertainment", &AV::gPropEntertainment),
        numbers("Insurance", &AV::gPropInsurance),
        numbers("IntOnBond", &AV::gPropIntOnBond),
        numbers("LeasePay", &AV::gPropLeasePay),
        numbers("LegalCost", &AV::gPropLegalCost),
        numbers("Rental", &AV::gPropRental),
        numbers("Maintenance", &AV::gPropMaintenance),
        numbers("RoyaltiesLicenceFees", &AV::gPropRoyaltiesLicenceFees),
        numbers("SalWages", &AV::gPropSalWages),
        numbers("TelCosts", &AV::gPropTelCosts),
        numbers("TravelCosts", &AV::gPropTravelCosts),
        numbers("OtherExpenditure", &AV::gPropOtherExpenditure),
        numbers("Levies", &AV::gPropLevies),
        numbers("Depreciation", &AV::gPropDepreciation),
        numbers("DisForExpense", &AV::gPropDisForExpense),
        numbers("LBTDonations", &AV::gPropLBTDonations),
        numbers("DoubtDebts", &AV::gPropDoubtDebts),
        numbers("FinCharge", &AV::gPropFinCharge),
        numbers("LegalCosts", &AV::gPropLegalCosts),
        numbers("PersPrivate", &AV::gPropPersPrivate),
        numbers("Provisions", &AV::gPropProvisions),
        numbers("Recoupment", &AV::gPropRecoupment),
        numbers("UnProdInt", &AV::gPropUnProdInt),
        numbers("OtherAjustAB", &AV::gPropOtherAjustAB),
        numbers("DepreciationAllow", &AV::gPropDepreciationAllow),
        numbers("DepreciationAllow12C", &AV::gPropDepreciationAllow12C),
        numbers("Depreciate11o", &AV::gPropDepreciate11o),
        numbers("DoubtDebt", &AV::gPropDoubtDebt),
        numbers("FutureExpend", &AV::gPropFutureExpend),
        numbers("LearnAllow", &AV::gPropLearnAllow),
        numbers("RnD11d", &AV::gPropRnD11d),
        numbers("UDZ", &AV::gPropUDZ),
        numbers("OtherAdjAllow", &AV::gPropOtherAdjAllow),
        numbers("SourceCodeLBTP", &AV::gPropSourceCodeLBTP),
        numbers("IRP5TradingInc", &AV::gPropIRP5TradingInc),
        texts("IncomeDescript", &AV::gPropIncomeDescript),
        numbers("AdminCosts", &AV::gPropAdminCosts),
        numbers("BankCharges", &AV::gPropBankCharges),
        numbers("CommPaid", &AV::gPropCommPaid),
        numbers("ConsultsPaid", &AV::gPropConsultsPaid),
        numbers("LBTDepreciation", &AV::gPropLBTDepreciation),
        numbers("ProvOfBadDebts", &AV::gPropProvOfBadDebts),
        numbers("TravCostsForeign", &AV::gPropTravCostsForeign),
        texts("ExpenDescript", &AV::gPropExpenDescript),
        texts("AdjustmentsDescript", &AV::gPropAdjustmentsDescript),
        numbers("UDZAcgNewBuid", &AV::gPropUDZAcgNewBuid),
        numbers("ODediro13quat", &AV::gPropODediro13quat),
        numbers("DediroVentCap", &AV::gPropDediroVentCap),
        texts("AdjustAllowedDescript", &AV::gPropAdjustAllowedDescript),
        numbers("UDZTotCostImpBuild", &AV::gPropUDZTotCostImpBuild),
        answer("ExpDiscSciTechYesNo", &AV::gPropExpDiscSciTechYesNo),
        answer("DevDesCompProgYesNo", &AV::gPropDevDesCompProgYesNo),
        answer("CapExpYesNo", &AV::gPropCapExpYesNo),
        answer("RecGovGrantRDYesNo", &AV::gPropRecGovGrantRDYesNo),
        answer("SubQuestSciTechYesNo", &AV::gPropSubQuestSciTechYesNo),
        answer("ClaimDeds12nYesNo", &AV::gPropClaimDeds12nYesNo),
    };
    return map;
}

const ColumnMap &AssetRowColumns()
{
    static const ColumnMap map{
        {"DCLNO", std::monostate{}, S::RecordNumber, L::NotLoaded},
        {kAssetCountColumn, &AV::gCGTMaxNum, S::Unchanged, L::NotLoaded},
        {kAssetNumberColumn, std::monostate{}, S::ItemNumber, L::NotLoaded},
        texts("CGTAsset", &AV::gCGTAsset),
        texts("AssetDesc", &AV::gCGTAssetDesc),
        numbers("Size", &AV::gCGTSize),
        numbers("ResOccPerc", &AV::gCGTResOccPerc),
        numbers("PerShare", &AV::gCGTPerShare),
        {"DateAquired", &AV::gCGTDateAquired, S::Unchanged, L::AsStored},
        numbers("OrigPurPrice", &AV::gCGTOrigPurPrice),
        numbers("AcquiCost", &AV::gCGTAcquiCost),
        flags("ItemiseAcqCost", &AV::gCGTItemiseAcqCost),
        numbers("AppVal", &AV::gCGTAppVal),
        numbers("DeemVal", &AV::gCGTDeemVal),
        numbers("ImproveMadeBefore", &AV::gCGTImproveMadeBefore),
        numbers("ImproveMade", &AV::gCGTImproveMade),
        flags("ItemiseImproveMade", &AV::gCGTItemiseImproveMade),
        flags("ItemiseImproveMadeBefore", &AV::gCGTItemiseImproveMadeBefore),
        numbers("SaleCost", &AV::gCGTSaleCost),
        flags("ItemiseSaleCost", &AV::gCGTItemiseSaleCost),
        {"DateSale", &AV::gCGTDateSale, S::Unchanged, L::AsStored},
        numbers("SellPrice", &AV::gCGTSellPrice),
        numbers("CapGain", &AV::gCGTCapGain),
        texts("SBFiveDed", &AV::gCGTSBFiveDed),
        {"SB750PortDed", &AV::gCGTSB750PortDed, S::Unchanged, L::Number, 1800000},
        {"LocForeign", &AV::gCGTLocForeign, S::Unchanged, L::LocalAsset},
        numbers("CapGainUser", &AV::gCGTCapGainUser),
        {"ProfitDisp", &AV::gCGTProfitDisp, S::Unchanged, L::Number, 1},
    };
    return map;
}

const ColumnMap &ContinuationRowColumns()
{
    static const ColumnMap map{
        {"DCLNO", std::monostate{}, S::RecordNumber, L::NotLoaded},
        text("PassportNoSelf", &AV::gPassportNoSelf),
        text("FaxNoDialCode", &AV::gFaxNoDialCode),
        text("FaxNo", &AV::gFaxNo),
        text("TelHomeDialCode", &AV::gTelHomeDialCode),
        text("TelBussDialCode", &AV::gTelBussDialCode),
        text("PostAdd3Half", &AV::gPostAdd3Half),
        text("PhsAdd3Half", &AV::gPhsAdd3Half),
        text("PractNo", &AV::gPractNo),
        text("PracTelNoDialCode", &AV::gPracTelNoDialCode),
        text("txtPracTelNo", &AV::gtxtPracTelNo),
        repeated("InterestInc4201", &AV::gINC4A),
        integer("ItemiseForInvDivInc", &AV::gItemiseForInvDivInc),
        integer("Itemise4222", &AV::gItemise4222),
        integer("Itemise0192", &AV::gItemise0192),
        integer("Itemise4228", &AV::gItemise4228),
        integer("Itemise4230", &AV::gItemise4230),
        integer("ItemiseForTaxCredit", &AV::gItemiseForTaxCredit),
        integer("ItemiseForTaxCredCGT", &AV::gItemiseForTaxCredCGT),
        integer("ItemiseREITS", &AV::gItemiseREITS),
        integer("ItemiseNonTaxableInc", &AV::gItemiseNonTaxableInc),
        integer("ItemiseTaxFreeDivs", &AV::gItemiseTaxFreeDivs),
        repeated("ForInterest4218", &AV::gINC4C),
        repeated("ForDivInc4216", &AV::gINC4B),
        number("ProfBuss4222", &AV::gProfBuss4222),
        number("LossBuss4223", &AV::gLossBuss4223),
        number("ProfFarm0192", &AV::gProfFarm0192),
        number("LossFarm0193", &AV::gLossFarm0193),
        number("ProfOther4228", &AV::gProfOther4228),
        number("LossOther4229", &AV::gLossOther4229),
        number("ProfCFC4230", &AV::gProfCFC4230),
        number("CapGain4250", &AV::gCapGain4250),
        number("CapGain4251", &AV::gCapGain4251),
        number("ForeignCapGain4252", &AV::gForeignCapGain4252),
        number("ForeignCapGain4253", &AV::gForeignCapGain4253),
        repeated("QYCGTTotal", &AV::gTACapGain),
        number("ForCGTTaxCred4114", &AV::gForCGTTaxCred4114),
        number("RoyalOther", &AV::gRoyalOther),
        zero("RoyaltiesCode"),
        integer("FarmYesNo", &AV::gFarmYesNo),
        integer("RnDYesNo", &AV::gRnDYesNo),
        number("LearnReg4498", &AV::gLearnReg4498),
        number("LearnComp4499", &AV::gLearnComp4499),
        number("UDZ4480", &AV::gUDZ4480),
        integer("NoIRP5s", &AV::gNoIRP5s),
        integer("NoVehicles", &AV::gNoVehicles),
        integer("SourceTrading", &AV::gSourceTrading),
        number("AdditCapGainLocal", &AV::gAdditCapGainLocal),
        number("AdditCapGainForeign", &AV::gAdditCapGainForeign),
        number("FarmProfitLoss", &AV::gFarmProfitLoss),
        answerKept("FarmRingFenceYesNo", &AV::gFarmRingFenceYesNo),
        number("Royal4213", &AV::gRoyal4213),
        answerKept("RolatyRingFenceYesNo", &AV::gRolatyRingFenceYesNo),
        number("Other4214", &AV::gOther4214),
        number("RET4238", &AV::gRET4238),
        number("LocDivTaxFree", &AV::gLocDivTaxFree),
        number("TaxFreeDivs", &AV::gTaxFreeDivs),
    };
    return map;
}

} // namespace rz::records
