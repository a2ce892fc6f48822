/*
 * Holds the catalogue as constant data. Each schedule's columns are one array of Column values
 * built by small constexpr makers, and kSchedules ties a mode, number, caption and Temp table to
 * one of those arrays. FindSchedule searches kSchedules in order and compares the number only in
 * the two page modes. SelectedSchedule feeds it the mode and number from the assessment variables.
 * The arrays have static lifetime, so every span and pointer handed out stays valid for the whole
 * run.
 */
#include "itemise/itemise_catalogue.h"

#include "engine/assessment_variables.h"

namespace rz::itemise {

namespace {

// Refusal messages.
constexpr const char *kText60 = "A maximum of only 60 characters can be accepted !";
constexpr const char *kText30 = "A maximum of only 30 characters can be accepted !";
constexpr const char *kRands11 = "Only a value between R 0 and R 99 999 999 999 can be accepted!";
constexpr const char *kRands8 = "Only a value between R 0 and R 99 999 999 can be accepted!";
constexpr const char *kCents7 = "Only a value between R 0 and R 9 999 999.99 can be accepted!";
constexpr const char *kCents8 = "Only a value between R 0 and R 99 999 999.99 can be accepted!";
constexpr const char *kSigned = "Only a value between -R 999 999 999 and R 999 999 999 can be accepted!";

// Upper bounds that match the messages: eight nines for kRands8, eleven for kRands11. Both are
// exact in a double.
constexpr double kEightNines = 99999999;
constexpr double kElevenNines = 99999999999;

// Code columns hold spans over these arrays, so the arrays must be namespace-scope constants and
// not temporaries.
constexpr int kCodes4216[] = {4216, 4218};
constexpr int kCodes4222[] = {4222, 4223};
constexpr int kCodes192[] = {192, 193};
constexpr int kCodes4228[] = {4228, 4229};
constexpr int kCodes4111[] = {4111, 4112, 4113};

// Column makers, so that each schedule reads as one line per column.
constexpr Column Key(const char *name)
{
    // A numeric, hidden column with no rule. In each schedule these are DCLNO and the CGTAsset
    // Number, which ItemiseModel::writeRow fills from the assessment variables rather than from
    // the cell.
    return {.name = name, .numeric = true, .hidden = true};
}
constexpr Column Text(const char *name, int width, const char *help, int limit = 60)
{
    // The limit is the character bound. Only a limit of exactly 30 picks the 30-character message;
    // every other limit shows the 60-character one, whatever its value.
    return {.name = name, .rule = CellRule::Text, .bound = double(limit), .message = limit == 30 ? kText30 : kText60,
            .widthTwips = width, .help = help};
}
constexpr Column Amount(const char *name, CellRule rule, double bound, const char *message, int width,
                        const char *format, const char *help, const char *caption = nullptr)
{
    // Designated initialisers must follow Column's member order. Members left out keep their
    // defaults, so an amount has General alignment, which the model shows right-aligned because
    // the column is numeric.
    return {.name = name, .numeric = true, .rule = rule, .bound = bound, .message = message, .widthTwips = width,
            .format = format, .caption = caption, .help = help};
}
constexpr Column Whole8(const char *name, int width, const char *format, const char *help)
{
    // A whole-rand amount from 0 to 99 999 999, refused with the matching eight-digit message.
    return Amount(name, CellRule::WholeRand, kEightNines, kRands8, width, format, help);
}
constexpr Column Signed(const char *name, const char *help, const char *caption = nullptr)
{
    // Signed amounts get a fixed width and mask. CheckAmount ignores bound for this rule and
    // applies its own plus and minus 999 999 999.
    return Amount(name, CellRule::SignedWholeRand, 999999999, kSigned, 1100, "### ### ###", help, caption);
}
constexpr Column Code(CellRule rule, std::span<const int> codes = {}, const char *defaultCode = nullptr,
                      int width = 4)
{
    // Every code column is named Code, numeric and left-aligned. The width is the number of
    // characters the code's plain form must have.
    return {.name = "Code", .numeric = true, .rule = rule, .codes = codes, .defaultCode = defaultCode,
            .codeWidth = width, .widthTwips = 620, .format = "General Number", .alignment = Alignment::Left,
            .help = "Code"};
}

// Each array lists a schedule's columns in order. The index here is the grid's column index, and
// the value index after rowid in ItemiseModel's SELECT.
constexpr Column kInvestInterest[] = {
    Key("DCLNO"),
    Text("Source", 7400, "Source(bank account/share details etc.)"),
    Amount("Amount", CellRule::WholeRand, kElevenNines, kRands11, 1200, "## ### ### ###", "Amount of interest earned"),
};
constexpr Column kLocIncTaxP[] = {
    Key("DCLNO"),
    Code(CellRule::None),
    Text("Source", 5980, "Source"),
    Amount("Amount", CellRule::WholeRand, kElevenNines, kRands11, 1000, "## ### ### ##0.00", "Income"),
    Amount("Taxpaid", CellRule::WholeRand, kElevenNines, kRands11, 1000, "## ### ### ##0.00", "Tax paid at Source"),
};
constexpr Column kForIntDiv[] = {
    Key("DCLNO"),
    Code(CellRule::ListedCode, kCodes4216, "4218"),
    Text("Source", 6980, "Foreign Interest/Dividends Income"),
    Whole8("Amount", 1000, "## ### ###", "Amount of Interest/Dividends Income"),
};
constexpr Column kForBussTrade[] = {
    Key("DCLNO"),
    Code(CellRule::ListedCode, kCodes4222, "4222"),
    Text("Source", 6980, "Profit/Loss from Foreign Business/Trading Income."),
    Whole8("Amount", 1000, "## ### ###", "Amount of Profit/Loss from Foreign Business/Trading Income."),
};
constexpr Column kForFarm[] = {
    Key("DCLNO"),
    Code(CellRule::ListedCode, kCodes192, "0192", 3),
    Text("Source", 6980, "Profit/Loss from Foreign Farming Income."),
    Whole8("Amount", 1000, "## ### ###", "Amount of Profit/Loss from Foreign Farming Income"),
};
constexpr Column kForIncome[] = {
    Key("DCLNO"),
    Code(CellRule::ListedCode, kCodes4228, "4228"),
    Text("Source", 6980, "Profit/Loss from Other Foreign Income."),
    Whole8("Amount", 1000, "## ### ###", "Amount of Profit/Loss from Other Foreign Income"),
};
constexpr Column kForCFC[] = {
    Key("DCLNO"),
    Text("Source", 7600, "Profit from Controlled Foreign Company Income."),
    Whole8("Amount", 1000, "## ### ###", "Amount of Profit from Controlled Foreign Company Income"),
};
constexpr Column kForTaxCredits[] = {
    Key("DCLNO"),
    Code(CellRule::ListedCode, kCodes4111, "4113"),
    Text("Source", 6980, "Foreign tax credits i.r.o. : Interest, Dividends & Other Income."),
    Amount("Amount", CellRule::Cents, 9999999.99, kCents7, 1000, "# ### ##0.00",
           "Amount of Interest, Dividends & Other Income"),
};
constexpr Column kForTaxCredCGT[] = {
    Key("DCLNO"),
    Text("Source", 7600, "Foreign tax credit in respect of foreign capital gain."),
    Amount("Amount", CellRule::Cents, 99999999.99, kCents8, 1000, "# ### ##0.00", "Amount of Tax Credit"),
};
constexpr Column kNonTaxableInc[] = {
    Key("DCLNO"),
    Code(CellRule::FourCharCode),
    Text("Source", 6980, "Non-taxable income."),
    Whole8("Amount", 1000, "## ### ###", "Amount of Non-taxable income"),
};
constexpr Column kTaxFreeDivs[] = {
    Key("DCLNO"),
    Text("Source Company", 4600, "Source/company"),
    {.name = "Certificate ref", .rule = CellRule::Text, .bound = 30, .message = kText30, .widthTwips = 1000,
     .format = "General Number", .alignment = Alignment::Left, .help = "Certificate ref."},
    Whole8("Gross", 1000, "## ### ###", "Gross"),
    Whole8("Tax", 1000, "## ### ###", "Tax"),
    Whole8("Nett", 1000, "## ### ###", "Nett"),
};
constexpr Column kREITS[] = {
    Key("DCLNO"),
    Text("Source", 7600, "Real Estate Investment Trust (REIT's) Income."),
    Whole8("Amount", 1000, "# ### ###", "Amount"),
};
constexpr Column kDonation[] = {
    Key("DCLNO"),
    Text("Fund/Organisation", 7400, "Donation details"),
    Whole8("Donation", 1215, "### ### ###", "Amount of Donation"),
};
constexpr Column kOtherDed[] = {
    Key("DCLNO"),
    Text("Other deductions", 7400, "Nature of claim"),
    Whole8("Amount", 1215, "### ### ###", "Amount"),
};
constexpr Column kAcqCost[] = {
    Key("DCLNO"),
    Text("Acquisition costs Details", 7350, "Acquisition costs Particulars"),
    Whole8("Cost", 1215, "### ### ###", "Cost of Acquisition"),
    Key("CGTAsset Number"),
};
constexpr Column kImproveMade[] = {
    Key("DCLNO"),
    Text("Improvements made Details", 7350, "Improvements made after 01/10/2001 Particulars"),
    Whole8("Cost", 1215, "### ### ###", "Cost of Improvements"),
    Key("CGTAsset Number"),
};
constexpr Column kSaleCost[] = {
    Key("DCLNO"),
    Text("Sale costs Details", 7350, "Sale cost Particulars"),
    Whole8("Cost", 1215, "### ### ###", "Sale costs"),
    Key("CGTAsset Number"),
};
constexpr Column kImproveMadeBefore[] = {
    Key("DCLNO"),
    Text("Improvements made Details", 7350, "Improvements made before 01/10/2001 Particulars"),
    Whole8("Cost", 1215, "### ### ###", "Cost of Improvements"),
    Key("CGTAsset Number"),
};
constexpr Column kTrustOther[] = {
    Key("DCLNO"),
    Text("Trust or Other Source", 4290, "Name/Source of Trust/Other Capital Gain Income"),
    {.name = "COP Split", .numeric = true, .rule = CellRule::YesNo, .widthTwips = 1080, .format = "Yes/No",
     .alignment = Alignment::Left, .caption = "Foreign Y/N?",
     .help = "Is this a Foreign Trust/Other Capital Gain Income Yes or No?"},
    Signed("Base Cost", "Base Costs"),
    Signed("Proceeds", "Proceeds"),
    Signed("Amount", "Gain or Loss", "Gain/Loss"),
};

// Order matters, because FindSchedule returns the first match and Schedules() exposes this order.
// The two page modes are told apart by number, and Income Details has no 3 or 10. Each
// capital-gains mode has number 0 and one entry. The trailing 3 sets assetColumn for the four cost
// lists.
const Schedule kSchedules[] = {
    {kIncomeScreen, 1, "Itemising of 4201 - Interest Earned", "TempInvestInterest", kInvestInterest},
    {kIncomeScreen, 2, "Itemising of - Income source", "TempLocIncTaxP", kLocIncTaxP},
    {kIncomeScreen, 4, "Itemising of 4218 & 4216 - Foreign Interest/Dividends Income", "TempForIntDiv", kForIntDiv},
    {kIncomeScreen, 5, "Itemising of 4222/3 - Profit/Loss from Foreign Business / Trading Income", "TempForBussTrade",
     kForBussTrade},
    {kIncomeScreen, 6, "Itemising of 0192/3 - Profit/Loss from Foreign Farming Income", "TempForFarm", kForFarm},
    {kIncomeScreen, 7, "Itemising of 4228/9 - Profit/Loss from Other Foreign Income", "TempForIncome", kForIncome},
    {kIncomeScreen, 8, "Itemising of 4230 - Profit from Controlled Foreign Company Income", "TempForCFC", kForCFC},
    {kIncomeScreen, 9, "Itemising of 4113/2/1 - Foreign tax credits i.r.o. : Interest, Dividends & Other Income",
     "TempForTaxCredits", kForTaxCredits},
    {kIncomeScreen, 11, "Itemising of 4114 - Foreign tax credit in respect of foreign capital gain.",
     "TempForTaxCredCGT", kForTaxCredCGT},
    {kIncomeScreen, 12,
     "Itemising of income which you consider to be non-taxable(excluding, local dividends & code 3696).",
     "TempNonTaxableInc", kNonTaxableInc},
    {kIncomeScreen, 13, "Itemising of Local (SA) dividends received (Tax-free).", "TempTaxFreeDivs", kTaxFreeDivs},
    {kIncomeScreen, 14, "Itemising of Real Estate Investment Trust (REIT's) Income.", "TempREITS", kREITS},
    {kDeductionScreen, 8, "Itemising of 4011 - Donations", "TempDonation", kDonation},
    {kDeductionScreen, 12, "Itemising of 4016 - Other Deductions", "TempOtherDed", kOtherDed},
    {kCGTAcqCost, 0, "Itemising of Acquisition costs", "TempCGTAcqCost", kAcqCost, 3},
    {kCGTImproveMade, 0, "Itemising of Improvements made after 01/10/2001", "TempCGTImproveMade", kImproveMade, 3},
    {kCGTSaleCost, 0, "Itemising of Sale costs", "TempCGTSaleCost", kSaleCost, 3},
    {kCGTImproveMadeBefore, 0, "Itemising of Improvements made before 01/10/2001", "TempCGTImproveMadeBefore",
     kImproveMadeBefore, 3},
    {kCGTAdditCapGain, 0, "Itemising of Capital Gains from Trust/s & Other Sources", "TempCGTTrustOther", kTrustOther},
};

bool IsPageMode(const QString &mode)
{
    // Only these two modes choose a schedule by number.
    return mode == QLatin1String(kIncomeScreen) || mode == QLatin1String(kDeductionScreen);
}

} // namespace

int Schedule::totalsCodeColumn() const
{
    // The first ListedCode column. Each schedule in this catalogue has at most one.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].rule == CellRule::ListedCode) return static_cast<int>(c);
    return -1;
}

std::span<const Schedule> Schedules()
{
    return kSchedules;
}

const Schedule *FindSchedule(const QString &mode, const QVariant &number)
{
    const bool page = IsPageMode(mode);
    bool ok = false;
    // The number is compared as a double, so 4, 4.0 and the text "4" all find schedule 4.
    const double n = number.toDouble(&ok);
    // A page mode whose number does not convert finds nothing. Other modes never read the number,
    // so SelectedSchedule passes an empty QVariant for them.
    if (page && !ok) return nullptr;
    for (const Schedule &s : kSchedules) {
        if (mode != QLatin1String(s.mode)) continue;
        // Outside the page modes, the first schedule with the mode is returned whatever the
        // number.
        if (!page || n == s.number) return &s;
    }
    return nullptr;
}

const Schedule *SelectedSchedule()
{
    // Reads the shared assessment variables in g. The mode decides which number variable applies.
    const QString &mode = g.gItemiseMode;
    if (mode == QLatin1String(kIncomeScreen)) return FindSchedule(mode, g.gItemiseIncomeNo);
    if (mode == QLatin1String(kDeductionScreen)) return FindSchedule(mode, g.gItemiseDeductNo);
    return FindSchedule(mode, QVariant());
}

} // namespace rz::itemise
