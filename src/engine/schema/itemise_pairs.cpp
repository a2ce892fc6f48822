#include "engine/schema/itemise_pairs.h"

namespace rz::schema {
namespace {

constexpr const char *kCodeSourceAmount[] = {"Code", "Source", "Amount", "DCLNO"};
constexpr const char *kSourceAmount[] = {"Source", "Amount", "DCLNO"};
constexpr const char *kDonation[] = {"Fund/Organisation", "Donation", "DCLNO"};
constexpr const char *kOtherDed[] = {"Other deductions", "Amount", "DCLNO"};
constexpr const char *kLocIncTaxP[] = {"DCLNO", "Code", "Source", "Amount", "Taxpaid"};
constexpr const char *kTaxFreeDivs[] = {"DCLNO", "Source Company", "Certificate ref", "Gross", "Tax", "Nett"};
constexpr const char *kPropRIMainExp[] = {"Maintenance Details", "Cost", "Property Number", "DCLNO"};
constexpr const char *kCGTAcqCost[] = {"Acquisition costs Details", "Cost", "CGTAsset Number", "DCLNO"};
constexpr const char *kCGTImproveMade[] = {"Improvements made Details", "Cost", "CGTAsset Number", "DCLNO"};
constexpr const char *kCGTSaleCost[] = {"Sale costs Details", "Cost", "CGTAsset Number", "DCLNO"};
constexpr const char *kCGTTrustOther[] = {"Trust or Other Source", "COP Split", "Amount", "Base Cost", "Proceeds",
                                          "DCLNO"};

constexpr ItemisePair kPairs[] = {
    {"InvestInterest", "TempInvestInterest", kCodeSourceAmount},
    {"Donation", "TempDonation", kDonation},
    {"OtherDed", "TempOtherDed", kOtherDed},
    {"LocIncTaxP", "TempLocIncTaxP", kLocIncTaxP},
    {"ForIntDiv", "TempForIntDiv", kCodeSourceAmount},
    {"ForBussTrade", "TempForBussTrade", kCodeSourceAmount},
    {"ForFarm", "TempForFarm", kCodeSourceAmount},
    {"ForIncome", "TempForIncome", kCodeSourceAmount},
    {"ForCFC", "TempForCFC", kSourceAmount},
    {"ForTaxCredits", "TempForTaxCredits", kCodeSourceAmount},
    {"ForTaxCredCGT", "TempForTaxCredCGT", kSourceAmount},
    {"REITS", "TempREITS", kSourceAmount},
    {"NonTaxableInc", "TempNonTaxableInc", kCodeSourceAmount},
    {"TaxFreeDivs", "TempTaxFreeDivs", kTaxFreeDivs},
    {"PropRIMainExp", "TempPropRIMainExp", kPropRIMainExp},
    {"CGTAcqCost", "TempCGTAcqCost", kCGTAcqCost},
    {"CGTImproveMade", "TempCGTImproveMade", kCGTImproveMade},
    {"CGTSaleCost", "TempCGTSaleCost", kCGTSaleCost},
    {"CGTImproveMadeBefore", "TempCGTImproveMadeBefore", kCGTImproveMade},
    {"CGTTrustOther", "TempCGTTrustOther", kCGTTrustOther},
};

} // namespace

std::span<const ItemisePair> ItemisePairs() { return kPairs; }

} // namespace rz::schema
