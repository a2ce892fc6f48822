#pragma once
// The nineteen itemised schedules the itemise editor shows, as data: which
// opener chooses each (mode and number), its caption, its Temp table, the
// columns of its list in order with each column's cell rule, layout and help
// text. The grid, the cell check and the totals all read this one catalogue.
#include <QString>
#include <QVariant>

#include <span>

namespace rz::itemise {

// The modes an opener puts into gItemiseMode.
inline constexpr const char *kIncomeScreen = "IncomeScreen";
inline constexpr const char *kDeductionScreen = "DeductionScreen";
inline constexpr const char *kCGTAcqCost = "CGTAcqCost";
inline constexpr const char *kCGTImproveMade = "CGTImproveMade";
inline constexpr const char *kCGTSaleCost = "CGTSaleCost";
inline constexpr const char *kCGTImproveMadeBefore = "CGTImproveMadeBefore";
inline constexpr const char *kCGTAdditCapGain = "CGTAdditCapGain";

// How a typed cell is checked (see cell_rules.h).
enum class CellRule {
    None,            // taken as typed (a number in a numeric column)
    Text,            // at most `bound` characters
    WholeRand,       // 0 .. bound, brought to whole rand (halves to even)
    Cents,           // 0 .. bound, kept with its cents
    SignedWholeRand, // -999 999 999 .. 999 999 999, whole rand
    ListedCode,      // one of `codes`; an empty cell takes `defaultCode`
    FourCharCode,    // a number written with four characters
    YesNo,           // y / n (either case): 1 / 0
};

enum class Alignment { General, Left };

struct Column {
    const char *name;            // as the Temp table spells it
    bool numeric = false;        // a Double column
    CellRule rule = CellRule::None;
    double bound = 0;            // Text: characters; amounts: the upper bound
    const char *message = nullptr; // the refusal's message; none: silent
    std::span<const int> codes{};  // ListedCode: the codes allowed
    const char *defaultCode = nullptr; // ListedCode: the text an empty cell takes
    int codeWidth = 4;           // ListedCode: characters of an allowed code
    bool hidden = false;         // DCLNO and the asset number
    int widthTwips = 0;          // 0: the grid's default
    const char *format = nullptr; // "## ### ###", "General Number", "Yes/No"; none: as stored
    Alignment alignment = Alignment::General;
    const char *caption = nullptr; // heading; none: the column's name
    const char *help = nullptr;    // the help line's text; none: the line stays as it is

    QString heading() const { return QString::fromLatin1(caption ? caption : name); }
};

struct Schedule {
    const char *mode;
    int number;                  // the opener's button index; 0 for the capital-gains lists
    const char *caption;         // the window's caption, as shown
    const char *table;           // the Temp table
    std::span<const Column> columns;
    int assetColumn = -1;        // the cost lists: the [CGTAsset Number] column

    bool isCostList() const { return assetColumn >= 0; }
    // The column whose code decides which total a row counts in (a listed
    // code: 4216 or 4218, 4111 to 4113, ...); -1 when the list has none.
    int totalsCodeColumn() const;
};

// Every schedule, in the catalogue's order: twelve of Income Details, two of
// Deductions & Claims, five of the capital-gains calculator.
std::span<const Schedule> Schedules();

// The schedule an opener chose: the mode and, in the two page modes, the
// number compared as a number. nullptr for a number outside the catalogue
// (Income Details 3 or 10) or an unknown mode.
const Schedule *FindSchedule(const QString &mode, const QVariant &number);
// The schedule the assessment variables select (gItemiseMode with
// gItemiseIncomeNo or gItemiseDeductNo).
const Schedule *SelectedSchedule();

} // namespace rz::itemise
