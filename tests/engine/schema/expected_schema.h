/*
 * Holds, as constant data, the expected shape of a new main database. It gives each table's
 * columns with type, size and rule, the order tables are created in, the column count per table,
 * the indexes, and the columns an older Vadid2020 loses. Each list is a function-local static
 * returned by const reference, built on the first call and shared by every later caller. Itemised
 * pairs show as adjacent stored and Temp names in the creation order, while the column lists name
 * only the stored table, so a twin is expected to carry its stored table's columns.
 */
#pragma once
// The main database's tables as the house documentation lists them, written
// out independently of the schema data the program builds from, so that a
// slip in either shows up as a difference.
#include <vector>

namespace rz::expected {

// All four fields are string literals or a plain int, so a Column can be written as a brace
// literal and owns no memory.
struct Column {
    // Names are matched verbatim and include spaces and a slash, as in "In Use" or
    // "Fund/Organisation", so SQL built from them has to quote them.
    const char *name;
    // Compared as these exact strings, Date/Time with its slash. DateAquired and DateSale in
    // CGTDetails are listed as Double, not Date/Time.
    const char *type;  // "Boolean", "Integer", "Double", "Date/Time", "Text", "Memo"
    // For example Memo Note carries 2000, and the Date/Time columns of TempSARS and TempSARSExt
    // carry 60, though neither is Text.
    int size;          // Text length, else 0 (or the unused size some columns are given)
    // Only two rule forms occur besides "-". A Code default on ForIntDiv (4216), ForBussTrade
    // (4222), ForFarm (192) and ForIncome (4228), and "default 0, required" on Vadid2020Cont's
    // TaxFreeDivs, CGTTrustOther's "COP Split" and all nine UnitTrusts columns after In Use.
    const char *rule;  // "-" or "default N, required"
};

// One table by name, with its columns in the order written.
struct Table {
    const char *name;
    std::vector<Column> columns;
};

// Columns of each table in a new file; an itemised pair appears once, by
// its stored table's name.
inline const std::vector<Table> &ColumnLists()
{
    // Every listed table starts with Boolean "In Use". The other 24 follow it with Double DCLNO;
    // DefInvOpt, HeadFoot, VHIntermediarySetup, TempSARS, TempSARSExt and UnitTrusts have none.
    // Some names recur: TaxFreeDivs is a table and a Vadid2020Cont column, Donation a table and
    // its own column, and PropRentDetails keeps LegalCost and LegalCosts, and DoubtDebts and
    // DoubtDebt, as separate columns.
    static const std::vector<Table> tables = {
    {"Vadid2020",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"PERS2", "Text", 20, "-"},
      {"PERS3", "Text", 20, "-"}, {"PERS5", "Integer", 0, "-"}, {"PERS9", "Double", 0, "-"},
      {"PERS10", "Double", 0, "-"}, {"DESC", "Text", 40, "-"}, {"Note", "Memo", 2000, "-"},
      {"MPERSDECEASED", "Integer", 0, "-"}, {"INC1", "Double", 0, "-"}, {"INC4A", "Double", 0, "-"},
      {"INC4B", "Double", 0, "-"}, {"TACapGain", "Double", 0, "-"}, {"AdditCapGain", "Double", 0, "-"},
      {"LARATE", "Double", 0, "-"}, {"INC14", "Double", 0, "-"}, {"INC14A", "Double", 0, "-"},
      {"TP6", "Double", 0, "-"}, {"IInvIntInc", "Integer", 0, "-"}, {"ILump", "Integer", 0, "-"},
      {"IOInc", "Integer", 0, "-"}, {"ICGT", "Integer", 0, "-"}, {"ITPropRent", "Integer", 0, "-"},
      {"DED3", "Double", 0, "-"}, {"CPROV", "Double", 0, "-"}, {"DDON", "Integer", 0, "-"},
      {"ITProvFund4003", "Integer", 0, "-"}, {"DRACC", "Integer", 0, "-"}, {"DODED", "Integer", 0, "-"},
      {"LINT1", "Double", 0, "-"}, {"INT", "Double", 0, "-"}, {"LINT2", "Double", 0, "-"},
      {"LINT3", "Integer", 0, "-"}, {"RACC1", "Double", 0, "-"}, {"RACC2", "Integer", 0, "-"},
      {"RACC3", "Integer", 0, "-"}, {"RACC4", "Integer", 0, "-"}, {"RACC5", "Double", 0, "-"},
      {"RACC6", "Integer", 0, "-"}, {"MLS1", "Integer", 0, "-"}, {"MLS2", "Double", 0, "-"},
      {"MLS3", "Double", 0, "-"}, {"MLS4", "Double", 0, "-"}, {"MLS5", "Double", 0, "-"},
      {"MLS6", "Double", 0, "-"}, {"CTaxFreeI", "Double", 0, "-"}, {"CTaxInc", "Double", 0, "-"},
      {"AnnAmount", "Double", 0, "-"}, {"AnnDet", "Text", 80, "-"}, {"MonTFAnn", "Double", 0, "-"},
      {"MonTAnn", "Double", 0, "-"}, {"FDAmount", "Double", 0, "-"}, {"FXInt", "Double", 0, "-"},
      {"FXDet", "Text", 80, "-"}, {"FNameSelf", "Text", 30, "-"}, {"FNameSpouse", "Text", 30, "-"},
      {"IDNumSelf", "Text", 25, "-"}, {"IDNumSpouse", "Text", 25, "-"}, {"SelfPAYE", "Text", 25, "-"},
      {"SpouseTaxRefNum", "Text", 25, "-"}, {"DateOfBirth", "Date/Time", 0, "-"}, {"TelHome", "Text", 25, "-"},
      {"TelWork", "Text", 25, "-"}, {"CelPhone", "Text", 25, "-"}, {"Email", "Text", 45, "-"},
      {"PhsAdd1", "Text", 30, "-"}, {"PhsAdd2", "Text", 30, "-"}, {"PhsAdd3", "Text", 30, "-"},
      {"PhsAdd4", "Text", 10, "-"}, {"PostAdd1", "Text", 30, "-"}, {"PostAdd2", "Text", 30, "-"},
      {"PostAdd3", "Text", 30, "-"}, {"PostAdd4", "Text", 10, "-"}, {"BranchNumber", "Text", 30, "-"},
      {"AccHolderName", "Text", 30, "-"}, {"AccNumber", "Text", 30, "-"}, {"BankName", "Text", 30, "-"},
      {"TypeAcc", "Text", 25, "-"}, {"LocTaxPaid", "Double", 0, "-"}, {"LocIncome", "Double", 0, "-"},
      {"AssLossBFInc", "Double", 0, "-"}, {"AssLossEntered", "Double", 0, "-"}, {"AssLossCFInc", "Double", 0, "-"},
      {"DBTotalNetRentInc", "Double", 0, "-"}, {"ODAMT2A", "Double", 0, "-"}, {"CarryOverCapGainPrev", "Double", 0, "-"},
      {"CarryOverCapGain", "Double", 0, "-"}, {"ControlNum", "Double", 0, "-"}, {"ItemiseAdditCapGain", "Double", 0, "-"},
      {"TP6D", "Double", 0, "-"}, {"INC4C", "Double", 0, "-"}, {"TP6I", "Double", 0, "-"},
      {"LoanThreshold", "Double", 0, "-"}, {"HiddenAdditCapGain", "Double", 0, "-"}, {"Surname", "Text", 50, "-"},
      {"Email75", "Text", 75, "-"}, {"First2Names", "Text", 50, "-"}, {"OtherName", "Text", 50, "-"},
      {"RedozozavTaxNo", "Text", 20, "-"}, {"DateOfDeath", "Date/Time", 0, "-"}, {"PassportIssueDate", "Date/Time", 0, "-"},
      {"PassportCountry", "Text", 50, "-"}}},
    {"Vadid2020Cont",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"PassportNoSelf", "Text", 16, "-"},
      {"FaxNoDialCode", "Text", 4, "-"}, {"FaxNo", "Text", 7, "-"}, {"TelHomeDialCode", "Text", 4, "-"},
      {"TelBussDialCode", "Text", 4, "-"}, {"PostAdd3Half", "Text", 18, "-"}, {"PhsAdd3Half", "Text", 18, "-"},
      {"PractNo", "Text", 7, "-"}, {"PracTelNoDialCode", "Text", 4, "-"}, {"txtPracTelNo", "Text", 7, "-"},
      {"InterestInc4201", "Double", 0, "-"}, {"IncomeRec1", "Double", 0, "-"}, {"IncomeRec2", "Double", 0, "-"},
      {"IncomeRec3", "Double", 0, "-"}, {"IncomeRec4", "Double", 0, "-"}, {"IncomeRec5", "Double", 0, "-"},
      {"IncomeRec6", "Double", 0, "-"}, {"IncomeRec7", "Double", 0, "-"}, {"IncomeRec8", "Double", 0, "-"},
      {"IncomeRec9", "Double", 0, "-"}, {"IncomeRec10", "Double", 0, "-"}, {"IncomeRec11", "Double", 0, "-"},
      {"IncomeRec12", "Double", 0, "-"}, {"IncomeRec13", "Double", 0, "-"}, {"IncomeRecCode1", "Integer", 0, "-"},
      {"IncomeRecCode2", "Integer", 0, "-"}, {"IncomeRecCode3", "Integer", 0, "-"}, {"IncomeRecCode4", "Integer", 0, "-"},
      {"IncomeRecCode5", "Integer", 0, "-"}, {"IncomeRecCode6", "Integer", 0, "-"}, {"IncomeRecCode7", "Integer", 0, "-"},
      {"IncomeRecCode8", "Integer", 0, "-"}, {"IncomeRecCode9", "Integer", 0, "-"}, {"IncomeRecCode10", "Integer", 0, "-"},
      {"IncomeRecCode11", "Integer", 0, "-"}, {"IncomeRecCode12", "Integer", 0, "-"}, {"IncomeRecCode13", "Integer", 0, "-"},
      {"ItemiseForInvDivInc", "Integer", 0, "-"}, {"Itemise4222", "Integer", 0, "-"}, {"Itemise0192", "Integer", 0, "-"},
      {"Itemise4228", "Integer", 0, "-"}, {"Itemise4230", "Integer", 0, "-"}, {"ItemiseForTaxCredit", "Integer", 0, "-"},
      {"ItemiseForTaxCredCGT", "Integer", 0, "-"}, {"ItemiseREITS", "Integer", 0, "-"}, {"ItemiseNonTaxableInc", "Integer", 0, "-"},
      {"ItemiseTaxFreeDivs", "Integer", 0, "-"}, {"ForInterest4218", "Double", 0, "-"}, {"ForDivInc4216", "Double", 0, "-"},
      {"ProfBuss4222", "Double", 0, "-"}, {"LossBuss4223", "Double", 0, "-"}, {"ProfFarm0192", "Double", 0, "-"},
      {"LossFarm0193", "Double", 0, "-"}, {"ProfOther4228", "Double", 0, "-"}, {"LossOther4229", "Double", 0, "-"},
      {"ProfCFC4230", "Double", 0, "-"}, {"ElectNetForDivYesNo", "Integer", 0, "-"}, {"CapGain4250", "Double", 0, "-"},
      {"CapGain4251", "Double", 0, "-"}, {"ForeignCapGain4252", "Double", 0, "-"}, {"ForeignCapGain4253", "Double", 0, "-"},
      {"QYCGTTotal", "Double", 0, "-"}, {"ForCGTTaxCred4114", "Double", 0, "-"}, {"RoyalOther", "Double", 0, "-"},
      {"RoyaltiesCode", "Integer", 0, "-"}, {"FarmYesNo", "Integer", 0, "-"}, {"RnDYesNo", "Integer", 0, "-"},
      {"LearnReg4498", "Double", 0, "-"}, {"LearnComp4499", "Double", 0, "-"}, {"UDZ4480", "Double", 0, "-"},
      {"NoIRP5s", "Integer", 0, "-"}, {"NoVehicles", "Integer", 0, "-"}, {"SourceTrading", "Integer", 0, "-"},
      {"AdditCapGainLocal", "Double", 0, "-"}, {"AdditCapGainForeign", "Double", 0, "-"}, {"FarmProfitLoss", "Double", 0, "-"},
      {"FarmRingFenceYesNo", "Integer", 0, "-"}, {"Royal4213", "Double", 0, "-"}, {"RolatyRingFenceYesNo", "Integer", 0, "-"},
      {"Other4214", "Double", 0, "-"}, {"RET4238", "Double", 0, "-"}, {"LocDivTaxFree", "Double", 0, "-"},
      {"TaxFreeDivs", "Double", 0, "default 0, required"}}},
    {"PropRentDetails",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"MaxNum", "Integer", 0, "-"},
      {"PropNum", "Integer", 0, "-"}, {"ItemiseProp", "Integer", 0, "-"}, {"Address", "Text", 60, "-"},
      {"BondBalance", "Double", 0, "-"}, {"RentIncome", "Double", 0, "-"}, {"IntOnBond", "Double", 0, "-"},
      {"Rates", "Double", 0, "-"}, {"Insurance", "Double", 0, "-"}, {"Maintenance", "Double", 0, "-"},
      {"COPSplit", "Text", 10, "-"}, {"UniqIdent", "Double", 0, "-"}, {"CostSale", "Double", 0, "-"},
      {"IncOtherTurnOver", "Double", 0, "-"}, {"AccConCom", "Double", 0, "-"}, {"BadDebts", "Double", 0, "-"},
      {"CapAllDep", "Double", 0, "-"}, {"Entertainment", "Double", 0, "-"}, {"LeasePay", "Double", 0, "-"},
      {"LegalCost", "Double", 0, "-"}, {"Rental", "Double", 0, "-"}, {"RoyaltiesLicenceFees", "Double", 0, "-"},
      {"SalWages", "Double", 0, "-"}, {"TelCosts", "Double", 0, "-"}, {"TravelCosts", "Double", 0, "-"},
      {"OtherExpenditure", "Double", 0, "-"}, {"Levies", "Double", 0, "-"}, {"Depreciation", "Double", 0, "-"},
      {"DisForExpense", "Double", 0, "-"}, {"LBTDonations", "Double", 0, "-"}, {"DoubtDebts", "Double", 0, "-"},
      {"FinCharge", "Double", 0, "-"}, {"LegalCosts", "Double", 0, "-"}, {"PersPrivate", "Double", 0, "-"},
      {"Provisions", "Double", 0, "-"}, {"Recoupment", "Double", 0, "-"}, {"UnProdInt", "Double", 0, "-"},
      {"OtherAjustAB", "Double", 0, "-"}, {"DepreciationAllow", "Double", 0, "-"}, {"DepreciationAllow12C", "Double", 0, "-"},
      {"Depreciate11o", "Double", 0, "-"}, {"DoubtDebt", "Double", 0, "-"}, {"FutureExpend", "Double", 0, "-"},
      {"LearnAllow", "Double", 0, "-"}, {"RnD11d", "Double", 0, "-"}, {"UDZ", "Double", 0, "-"},
      {"OtherAdjAllow", "Double", 0, "-"}, {"RingFenceLossBF", "Double", 0, "-"}, {"SourceCodeLBTP", "Double", 0, "-"},
      {"AssLossBF", "Double", 0, "-"}, {"LBTCalcedTotal", "Double", 0, "-"}, {"LBTCalcedTotal3698", "Double", 0, "-"},
      {"IRP5TradingInc", "Double", 0, "-"}, {"IncomeDescript", "Text", 72, "-"}, {"AdminCosts", "Double", 0, "-"},
      {"BankCharges", "Double", 0, "-"}, {"CommPaid", "Double", 0, "-"}, {"ConsultsPaid", "Double", 0, "-"},
      {"LBTDepreciation", "Double", 0, "-"}, {"ProvOfBadDebts", "Double", 0, "-"}, {"TravCostsForeign", "Double", 0, "-"},
      {"ExpenDescript", "Text", 72, "-"}, {"AdjustmentsDescript", "Text", 72, "-"}, {"UDZAcgNewBuid", "Double", 0, "-"},
      {"ODediro13quat", "Double", 0, "-"}, {"DediroVentCap", "Double", 0, "-"}, {"AdjustAllowedDescript", "Text", 72, "-"},
      {"UDZTotCostImpBuild", "Double", 0, "-"}, {"ExpDiscSciTechYesNo", "Text", 10, "-"}, {"DevDesCompProgYesNo", "Text", 10, "-"},
      {"CapExpYesNo", "Text", 10, "-"}, {"RecGovGrantRDYesNo", "Text", 10, "-"}, {"SubQuestSciTechYesNo", "Text", 10, "-"},
      {"ClaimDeds12nYesNo", "Text", 10, "-"}}},
    {"CGTDetails",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"CGTMaxNum", "Integer", 0, "-"},
      {"CGTAssetNum", "Integer", 0, "-"}, {"CGTAsset", "Text", 4, "-"}, {"AssetDesc", "Text", 60, "-"},
      {"Size", "Double", 0, "-"}, {"ResOccPerc", "Double", 0, "-"}, {"DateAquired", "Double", 0, "-"},
      {"OrigPurPrice", "Double", 0, "-"}, {"AcquiCost", "Double", 0, "-"}, {"ItemiseAcqCost", "Integer", 0, "-"},
      {"AppVal", "Double", 0, "-"}, {"DeemVal", "Double", 0, "-"}, {"ImproveMade", "Double", 0, "-"},
      {"ItemiseImproveMade", "Integer", 0, "-"}, {"SaleCost", "Double", 0, "-"}, {"ItemiseSaleCost", "Integer", 0, "-"},
      {"DateSale", "Double", 0, "-"}, {"SellPrice", "Double", 0, "-"}, {"CapGain", "Double", 0, "-"},
      {"SBFiveDed", "Text", 10, "-"}, {"SB750PortDed", "Double", 0, "-"}, {"LocForeign", "Integer", 0, "-"},
      {"ImproveMadeBefore", "Double", 0, "-"}, {"ItemiseImproveMadeBefore", "Integer", 0, "-"}, {"CapGainUser", "Double", 0, "-"},
      {"PerShare", "Double", 0, "-"}, {"ProfitDisp", "Double", 0, "-"}}},
    {"InvestInterest",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Code", "Double", 0, "-"},
      {"Source", "Text", 60, "-"}, {"Amount", "Double", 0, "-"}}},
    {"Donation",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Fund/Organisation", "Text", 60, "-"},
      {"Donation", "Double", 0, "-"}}},
    {"OtherDed",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Other deductions", "Text", 60, "-"},
      {"Amount", "Double", 0, "-"}}},
    {"LocIncTaxP",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Code", "Double", 0, "-"},
      {"Source", "Text", 60, "-"}, {"Amount", "Double", 0, "-"}, {"Taxpaid", "Double", 0, "-"}}},
    {"ForIntDiv",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Code", "Double", 0, "default 4216, required"},
      {"Source", "Text", 60, "-"}, {"Amount", "Double", 0, "-"}}},
    {"ForBussTrade",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Code", "Double", 0, "default 4222, required"},
      {"Source", "Text", 60, "-"}, {"Amount", "Double", 0, "-"}}},
    {"ForFarm",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Code", "Double", 0, "default 192, required"},
      {"Source", "Text", 60, "-"}, {"Amount", "Double", 0, "-"}}},
    {"ForIncome",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Code", "Double", 0, "default 4228, required"},
      {"Source", "Text", 60, "-"}, {"Amount", "Double", 0, "-"}}},
    {"ForCFC",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Source", "Text", 60, "-"},
      {"Amount", "Double", 0, "-"}}},
    {"ForTaxCredits",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Code", "Double", 0, "-"},
      {"Source", "Text", 60, "-"}, {"Amount", "Double", 0, "-"}}},
    {"ForTaxCredCGT",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Source", "Text", 60, "-"},
      {"Amount", "Double", 0, "-"}}},
    {"NonTaxableInc",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Code", "Double", 0, "-"},
      {"Source", "Text", 60, "-"}, {"Amount", "Double", 0, "-"}}},
    {"TaxFreeDivs",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Source Company", "Text", 60, "-"},
      {"Certificate ref", "Text", 30, "-"}, {"Gross", "Double", 0, "-"}, {"Tax", "Double", 0, "-"},
      {"Nett", "Double", 0, "-"}}},
    {"PropRIMainExp",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Maintenance Details", "Text", 60, "-"},
      {"Cost", "Double", 0, "-"}, {"Property Number", "Double", 0, "-"}}},
    {"CGTAcqCost",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Acquisition costs Details", "Text", 60, "-"},
      {"Cost", "Double", 0, "-"}, {"CGTAsset Number", "Double", 0, "-"}}},
    {"CGTImproveMade",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Improvements made Details", "Text", 60, "-"},
      {"Cost", "Double", 0, "-"}, {"CGTAsset Number", "Double", 0, "-"}}},
    {"CGTSaleCost",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Sale costs Details", "Text", 60, "-"},
      {"Cost", "Double", 0, "-"}, {"CGTAsset Number", "Double", 0, "-"}}},
    {"CGTImproveMadeBefore",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Improvements made Details", "Text", 60, "-"},
      {"Cost", "Double", 0, "-"}, {"CGTAsset Number", "Double", 0, "-"}}},
    {"CGTTrustOther",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Trust or Other Source", "Text", 60, "-"},
      {"COP Split", "Double", 0, "default 0, required"}, {"Amount", "Double", 0, "-"}, {"Base Cost", "Double", 0, "-"},
      {"Proceeds", "Double", 0, "-"}}},
    {"REITS",
     {{"In Use", "Boolean", 0, "-"}, {"DCLNO", "Double", 0, "-"}, {"Source", "Text", 60, "-"},
      {"Amount", "Double", 0, "-"}}},
    {"DefInvOpt",
     {{"In Use", "Boolean", 0, "-"}, {"UpDateDB", "Integer", 0, "-"}, {"LoanThreshold", "Double", 0, "-"},
      {"OffIntRate", "Double", 0, "-"}, {"DisclaimerYesNo", "Boolean", 0, "-"}, {"VerNum", "Double", 0, "-"},
      {"PractNo", "Text", 7, "-"}, {"PracTelNoDialCode", "Text", 4, "-"}, {"txtPracTelNo", "Text", 7, "-"},
      {"SurnameShift", "Text", 3, "-"}}},
    {"HeadFoot",
     {{"In Use", "Boolean", 0, "-"}, {"HEADERV0", "Text", 80, "-"}, {"HEADERV1", "Text", 80, "-"},
      {"HEADERV2", "Text", 80, "-"}, {"HEADERV3", "Text", 80, "-"}, {"footv0", "Text", 80, "-"},
      {"footv1", "Text", 80, "-"}, {"footv2", "Text", 80, "-"}, {"footv3", "Text", 80, "-"}}},
    {"VHIntermediarySetup",
     {{"In Use", "Boolean", 0, "-"}, {"Intermediary Initials", "Text", 20, "-"}, {"Intermediary Surname", "Text", 50, "-"},
      {"Intermediary Code", "Text", 15, "-"}}},
    {"TempSARS",
     {{"In Use", "Boolean", 0, "-"}, {"Initials", "Text", 20, "-"}, {"Last Name", "Text", 25, "-"},
      {"Tax Reference Number", "Text", 20, "-"}, {"IDNumSelf", "Text", 25, "-"}, {"Date Submitted", "Date/Time", 60, "-"}}},
    {"TempSARSExt",
     {{"In Use", "Boolean", 0, "-"}, {"Initials", "Text", 20, "-"}, {"Last Name", "Text", 25, "-"},
      {"Tax Reference Number", "Text", 20, "-"}, {"IDNumSelf", "Text", 25, "-"}, {"Date Due", "Date/Time", 60, "-"}}},
    {"UnitTrusts",
     {{"In Use", "Boolean", 0, "-"}, {"InitCom", "Double", 0, "default 0, required"}, {"InitAdminFee", "Double", 0, "default 0, required"},
      {"AnnDivBonus", "Double", 0, "default 0, required"}, {"AnnManFee", "Double", 0, "default 0, required"}, {"TrailComm", "Double", 0, "default 0, required"},
      {"UTCOM", "Double", 0, "default 0, required"}, {"UTDiv", "Double", 0, "default 0, required"}, {"UTAMFee", "Double", 0, "default 0, required"},
      {"UTAComPortVal", "Double", 0, "default 0, required"}}},
    };
    // The static is initialised once, on the first call, and C++11 makes that initialisation
    // thread-safe. Inside an inline function in a header it is one object for every translation
    // unit, so the returned reference stays valid for the program's life.
    return tables;
}

// Tables of a new main database, in the order they are created.
inline const std::vector<const char *> &MainTableOrder()
{
    // Each of the twenty itemised pairs appears as its stored table immediately followed by its
    // Temp twin. The other nine names have no twin, TempSARS and TempSARSExt included despite
    // their prefix, giving 49 in all. Four single tables lead the list and CGTDetails sits between
    // PropRIMainExp and CGTAcqCost, so pairs cannot be found by fixed position.
    static const std::vector<const char *> order = {
        "Vadid2020", "Vadid2020Cont", "PropRentDetails", "DefInvOpt",
        "InvestInterest", "TempInvestInterest", "Donation", "TempDonation",
        "OtherDed", "TempOtherDed", "LocIncTaxP", "TempLocIncTaxP",
        "ForIntDiv", "TempForIntDiv", "ForBussTrade", "TempForBussTrade",
        "ForFarm", "TempForFarm", "ForIncome", "TempForIncome",
        "ForCFC", "TempForCFC", "ForTaxCredits", "TempForTaxCredits",
        "ForTaxCredCGT", "TempForTaxCredCGT", "NonTaxableInc", "TempNonTaxableInc",
        "TaxFreeDivs", "TempTaxFreeDivs", "PropRIMainExp", "TempPropRIMainExp",
        "CGTDetails",
        "CGTAcqCost", "TempCGTAcqCost", "CGTImproveMade", "TempCGTImproveMade",
        "CGTSaleCost", "TempCGTSaleCost", "CGTImproveMadeBefore", "TempCGTImproveMadeBefore",
        "CGTTrustOther", "TempCGTTrustOther",
        "HeadFoot", "VHIntermediarySetup", "TempSARS", "TempSARSExt",
        "REITS", "TempREITS",
    };
    // Holds string literals only, so the stored pointers never dangle.
    return order;
}

// Column count of each table in a new file, as its description states it.
struct Count {
    const char *table;
    // Includes In Use and DCLNO. For example, 103 for Vadid2020 matches the 103 entries written
    // for it in ColumnLists.
    int columns;
};
// Thirty entries, one per table of ColumnLists, in a different order. The twins of the itemised
// pairs are absent, while TempSARS and TempSARSExt, which have no stored partner, are listed.
inline const std::vector<Count> &ColumnCounts()
{
    // A count that differs from the length of the matching ColumnLists entry points to a slip in
    // one of the two. CGTTrustOther's 7, for instance, is In Use, DCLNO and the five named columns
    // after them.
    static const std::vector<Count> counts = {
        {"Vadid2020", 103}, {"Vadid2020Cont", 85}, {"PropRentDetails", 76}, {"CGTDetails", 29},
        {"InvestInterest", 5}, {"Donation", 4}, {"OtherDed", 4}, {"LocIncTaxP", 6},
        {"ForIntDiv", 5}, {"ForBussTrade", 5}, {"ForFarm", 5}, {"ForIncome", 5},
        {"ForCFC", 4}, {"ForTaxCredits", 5}, {"ForTaxCredCGT", 4}, {"NonTaxableInc", 5},
        {"TaxFreeDivs", 7}, {"PropRIMainExp", 5}, {"CGTAcqCost", 5}, {"CGTImproveMade", 5},
        {"CGTSaleCost", 5}, {"CGTImproveMadeBefore", 5}, {"CGTTrustOther", 7}, {"REITS", 4},
        {"DefInvOpt", 10}, {"HeadFoot", 9}, {"VHIntermediarySetup", 4},
        {"TempSARS", 6}, {"TempSARSExt", 6}, {"UnitTrusts", 10},
    };
    return counts;
}

// One single-column index: the table it is on, its name and the column it covers.
struct Index {
    const char *table;
    // Names repeat across tables: each Code index appears on a stored table and its twin, and
    // DCLNOIndex on both PropRentDetails and CGTDetails. An index is therefore identified by table
    // and name together.
    const char *name;
    const char *column;
};
// The 23 indexes of a new main database; none is primary or unique.
inline const std::vector<Index> &MainIndexes()
{
    // Five on Vadid2020, one each on Vadid2020Cont, PropRentDetails and CGTDetails, fourteen on
    // the seven pairs that index Code, and PNumIndex on TempPropRIMainExp only: 5 + 3 + 14 + 1 =
    // 23. Column names keep their spaces, as in "Property Number".
    static const std::vector<Index> indexes = {
        {"Vadid2020", "PERSNUM", "DCLNO"},
        {"Vadid2020", "indxSurname", "Surname"},
        {"Vadid2020", "RefNo", "ControlNum"},
        {"Vadid2020", "indxTAxRefNo", "PERS3"},
        {"Vadid2020", "indxIDNumSelf", "IDNumSelf"},
        {"Vadid2020Cont", "LinkNumIndex", "DCLNO"},
        {"PropRentDetails", "DCLNOIndex", "DCLNO"},
        {"InvestInterest", "IIntCodeIndex", "Code"},
        {"TempInvestInterest", "IIntCodeIndex", "Code"},
        {"LocIncTaxP", "ESICodeIndex", "Code"},
        {"TempLocIncTaxP", "ESICodeIndex", "Code"},
        {"ForIntDiv", "ForIntCodeIndex", "Code"},
        {"TempForIntDiv", "ForIntCodeIndex", "Code"},
        {"ForBussTrade", "ForBussTradeCodeIndex", "Code"},
        {"TempForBussTrade", "ForBussTradeCodeIndex", "Code"},
        {"ForFarm", "ForFarmCodeIndex", "Code"},
        {"TempForFarm", "ForFarmCodeIndex", "Code"},
        {"ForIncome", "ForIncomeCodeIndex", "Code"},
        {"TempForIncome", "ForIncomeCodeIndex", "Code"},
        {"ForTaxCredits", "ForTaxCreditCodeIndex", "Code"},
        {"TempForTaxCredits", "ForTaxCreditCodeIndex", "Code"},
        {"TempPropRIMainExp", "PNumIndex", "Property Number"},
        {"CGTDetails", "DCLNOIndex", "DCLNO"},
    };
    return indexes;
}

// The five columns an older Vadid2020 may still carry and a run removes.
inline const std::vector<const char *> &ObsoleteVadid2020Columns()
{
    // None of these five appears in the Vadid2020 column list above, so a file still holding one
    // does not match ColumnLists. Only the names are recorded, not the types, so a check can test
    // only whether they are present.
    static const std::vector<const char *> names = {"RFOtherLoss", "RFPropLoss", "DED9", "DENT", "OTPT"};
    return names;
}

} // namespace rz::expected
