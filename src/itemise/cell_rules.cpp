/*
 * Checks a cell the itemise grid has edited against its column's rule from the catalogue and
 * returns a verdict: either accepted, with the cell's rewritten text and a value, or refused, with
 * a message and whether the old value comes back. CheckCell finds the column. For a column that
 * takes a figure, it first reads a decimal comma or point through the decimal-comma helpers, and
 * refuses surplus decimals with a message that names the column. What remains goes to CheckTyped,
 * which dispatches on the rule to the amount, code, yes/no or plain checks. Accept and Refuse
 * build the two verdict shapes those checks return.
 */
#include "itemise/cell_rules.h"

#include "platform/common/decimal_comma.h"
#include "platform/common/number_rules.h"

#include <QStringList>

#include <cmath>

namespace rz::itemise {

namespace {

// Drops spaces, tabs, line feeds and carriage returns, so that IsNumberText judges "1 000.50" by
// the shape "1000.50".
QString WithoutBlanks(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    return s;
}

CellVerdict Accept(const QString &text, const QVariant &value)
{
    CellVerdict v;
    v.accepted = true;
    v.text = text;
    v.value = value;
    return v;
}

// A null message gives an empty one, which means refused silently. restoreOld defaults to true, so
// the old value comes back unless a caller passes false, as the too-long text case does.
CellVerdict Refuse(const char *message, bool restoreOld = true)
{
    CellVerdict v;
    v.accepted = false;
    v.message = message ? QString::fromLatin1(message) : QString();
    v.restoreOld = restoreOld;
    return v;
}

// The value an emptied numeric cell stores: typed as a double but given no value, so it is not
// stored as zero.
QVariant NullNumber()
{
    return QVariant(QMetaType::fromType<double>());
}

// The decimal places a comma or point may stand before: an amount takes
// rand and cents (a whole-rand column rounds the cents away); a code takes
// a whole number.
int FigurePlaces(const Column &c)
{
    switch (c.rule) {
    case CellRule::WholeRand:
    case CellRule::Cents:
    case CellRule::SignedWholeRand:
        return 2;
    default:
        return 0;
    }
}

// An amount's point or comma with more digits after it than cents, or a
// comma in a code: refused, told why, the typed text kept to be corrected.
CellVerdict RefuseDecimals(const Column &c, const QString &typed)
{
    CellVerdict v;
    v.accepted = false;
    v.message = DecimalsRefusedMessage(c.heading(), typed, FigurePlaces(c));
    v.restoreOld = false;
    return v;
}

// The whole-rand, cents and signed rules share one shape.
CellVerdict CheckAmount(const Column &c, const QString &typed)
{
    // An empty amount is accepted as a null number rather than as 0.
    if (typed.isEmpty()) return Accept(typed, NullNumber());
    // Text that is not a number is refused with the column's own range message, not the generic
    // one.
    if (!IsNumberText(typed)) return Refuse(c.message);
    double value = Val(typed);
    QString text = typed;
    // Whole-rand and signed amounts are rounded to zero places by RoundEven, and their text is
    // rewritten without decimals, so "12.40" is stored as 12 and shown as "12". Cents keep the
    // text as typed.
    if (c.rule != CellRule::Cents) {
        value = RoundEven(value, 0);
        text = QString::number(value, 'f', 0);
    }
    // The signed rule has fixed bounds of minus and plus 999 999 999. The others run from 0 to the
    // column's bound, so any negative whole-rand or cents amount is refused. The range is checked
    // after rounding: with bound 99 999 999, a typed 99999999.4 becomes 99999999 and passes.
    const double lower = c.rule == CellRule::SignedWholeRand ? -999999999.0 : 0.0;
    const double upper = c.rule == CellRule::SignedWholeRand ? 999999999.0 : c.bound;
    if (value > upper || value < lower) return Refuse(c.message);
    return Accept(text, value);
}

CellVerdict CheckListedCode(const Column &c, const QString &typed)
{
    // An empty cell takes the column's default code before any check. In the farming list, an
    // empty entry is checked as "0192".
    const QString text = typed.isEmpty() && c.defaultCode ? QString::fromLatin1(c.defaultCode) : typed;
    if (!text.isEmpty() && !IsNumberText(text)) return Refuse(kOnlyANumber);
    // The width is measured on the code's plain form, not on the typed text. A wrong length is
    // refused without a message.
    if (PlainLeadingNumber(text).size() != c.codeWidth) return Refuse(nullptr);
    const double code = Val(text);
    // The code is compared as a number, and the accepted text is the allowed code written plainly,
    // so an accepted "0192" is stored as 192 with the text "192".
    for (int allowed : c.codes)
        if (code == allowed) return Accept(QString::number(allowed), double(allowed));
    return Refuse(nullptr);
}

CellVerdict CheckFourCharCode(const QString &typed)
{
    if (!typed.isEmpty() && !IsNumberText(typed)) return Refuse(kOnlyANumber);
    // The length is measured on PlainLeadingNumber's form, but the typed text itself is what is
    // accepted and shown.
    if (PlainLeadingNumber(typed).size() != 4) return Refuse(nullptr);
    return Accept(typed, Val(typed));
}

CellVerdict CheckYesNo(const QString &typed)
{
    // Only a single y or n, in either case, is taken. "yes", "1" or an empty cell is refused
    // without a message.
    if (typed == QLatin1String("y") || typed == QLatin1String("Y")) return Accept(typed, 1.0);
    if (typed == QLatin1String("n") || typed == QLatin1String("N")) return Accept(typed, 0.0);
    return Refuse(nullptr);
}

// A column whose cell holds a number: an amount, a code, a plain number.
bool TakesAFigure(const Column &c)
{
    // Text and yes/no columns never take a figure. A column with no rule takes one only when it is
    // numeric. Every amount and code rule always does.
    return c.rule != CellRule::Text && c.rule != CellRule::YesNo && (c.numeric || c.rule != CellRule::None);
}

CellVerdict CheckTyped(const Column &c, const QString &typed)
{
    switch (c.rule) {
    case CellRule::Text:
        // Too-long text is refused with restoreOld false, so the typed text stays in the cell to
        // be shortened.
        if (typed.size() > static_cast<qsizetype>(c.bound)) return Refuse(c.message, false);
        return Accept(typed, typed);
    case CellRule::WholeRand:
    case CellRule::Cents:
    case CellRule::SignedWholeRand:
        return CheckAmount(c, typed);
    case CellRule::ListedCode:
        return CheckListedCode(c, typed);
    case CellRule::FourCharCode:
        return CheckFourCharCode(typed);
    case CellRule::YesNo:
        return CheckYesNo(typed);
    case CellRule::None:
        break;
    }
    // Only the None rule gets here. A text column takes anything. A numeric column stores empty as
    // a null number, and any other text must be a number, stored as its Val.
    if (!c.numeric) return Accept(typed, typed);
    if (typed.isEmpty()) return Accept(typed, NullNumber());
    if (!IsNumberText(typed)) return Refuse(kOnlyANumber);
    return Accept(typed, Val(typed));
}

} // namespace

QString EmptyCodeMessage(const Column &column)
{
    QStringList codes;
    for (int code : column.codes) codes << QString::number(code).rightJustified(4, QLatin1Char('0'));
    QString list = codes.join(QStringLiteral(", "));
    if (const qsizetype last = list.lastIndexOf(QStringLiteral(", ")); last >= 0)
        list.replace(last, 2, QStringLiteral(" or "));
    return QStringLiteral("The %1 of a row cannot be left empty: type %2.").arg(column.heading(), list);
}

bool IsNumberText(const QString &text)
{
    const QString s = WithoutBlanks(text);
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    bool digits = false;
    auto digit = [&s](qsizetype k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    while (digit(i)) { ++i; digits = true; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (digit(i)) { ++i; digits = true; }
    }
    return digits && i == s.size();
}

QString PlainLeadingNumber(const QString &text)
{
    const double v = Val(text);
    return QString::number(v == 0.0 ? 0.0 : v, 'g', 15);
}

CellVerdict CheckCell(const Schedule &schedule, int column, const QString &typed)
{
    // A column index outside the schedule takes the text unchanged.
    if (column < 0 || column >= static_cast<int>(schedule.columns.size())) return Accept(typed, typed);
    const Column &c = schedule.columns[static_cast<std::size_t>(column)];
    if (!TakesAFigure(c)) return CheckTyped(c, typed);
    // A code is read by its leading number, its point by that rule ("4218.0"
    // is 4218); an amount's point is read as its comma is.
    const int places = FigurePlaces(c);
    // Amounts are read with two places through ReadDecimals; codes and plain numbers through
    // ReadDecimalComma with none. Either may rewrite the text, and the rule check then runs on
    // read.text, not on what was typed.
    const DecimalReading read = places > 0 ? ReadDecimals(typed, places) : ReadDecimalComma(typed, places);
    if (read.refused) return RefuseDecimals(c, typed);
    return CheckTyped(c, read.text);
}

CellVerdict CheckCell(const QString &mode, const QVariant &number, int column, const QString &typed)
{
    if (const Schedule *s = FindSchedule(mode, number)) return CheckCell(*s, column, typed);
    return Accept(typed, typed);
}

} // namespace rz::itemise
