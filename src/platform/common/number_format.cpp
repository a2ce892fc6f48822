#include "platform/common/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace rz {

namespace {

struct MaskShape {
    int minIntegerDigits = 1;  // count of '0' before the point
    int decimals = 0;          // places after the point
    bool grouped = false;      // a blank between digit placeholders
    bool percent = false;
};

MaskShape parseMask(const QString &mask)
{
    MaskShape shape;
    QString body = mask.trimmed();
    if (body.endsWith('%')) {
        shape.percent = true;
        body.chop(1);
    }
    const qsizetype point = body.indexOf('.');
    const QString integerPart = point < 0 ? body : body.left(point);
    const QString decimalPart = point < 0 ? QString() : body.mid(point + 1);
    shape.minIntegerDigits = static_cast<int>(integerPart.count('0'));
    shape.grouped = integerPart.trimmed().contains(' ');
    shape.decimals = static_cast<int>(decimalPart.count('0') + decimalPart.count('#'));
    return shape;
}

// A figure rounded for display: its digits before and after the point.
struct RoundedDigits {
    bool negative = false;
    QString integer;  // at least "0"
    QString fraction; // exactly the decimals asked for
};

// Half away from zero, worked in decimal on the shortest text that reads back
// as the same double: 2.675 is rounded as "2.675", not as the binary
// 2.67499999999999982... A figure the user typed is that shortest text, so it
// comes back as itself at every magnitude, and a half is judged on the figure
// the user sees. shiftPlaces moves the point right first (2 for a percent
// mask), exactly.
RoundedDigits roundHalfAway(double x, int decimals, int shiftPlaces = 0)
{
    RoundedDigits out;
    out.negative = std::signbit(x);
    // Shortest round-trip text in scientific form: d[.ddd]e±XX.
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific);
    const std::string text(buffer, done.ptr);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    // The value is 0.digits times 10^pointAt.
    const int pointAt = std::stoi(text.substr(e + 1)) + 1 + shiftPlaces;
    // Keep the digits up to the last place shown; the next one decides.
    const int kept = pointAt + decimals;
    std::string shown; // digits of the rounded figure times 10^decimals
    bool roundUp = false;
    if (kept >= 0) {
        shown = digits.substr(0, std::min<std::size_t>(digits.size(), std::size_t(kept)));
        shown.append(std::size_t(kept) - shown.size(), '0');
        roundUp = std::size_t(kept) < digits.size() && digits[std::size_t(kept)] >= '5';
    }
    if (roundUp) {
        int i = int(shown.size()) - 1;
        while (i >= 0 && shown[std::size_t(i)] == '9') shown[std::size_t(i--)] = '0';
        if (i >= 0) ++shown[std::size_t(i)];
        else shown.insert(shown.begin(), '1');
    }
    if (shown.size() < std::size_t(decimals) + 1) shown.insert(0, std::size_t(decimals) + 1 - shown.size(), '0');
    const std::size_t integerDigits = shown.size() - std::size_t(decimals);
    out.integer = QString::fromStdString(shown.substr(0, integerDigits));
    out.fraction = QString::fromStdString(shown.substr(integerDigits));
    while (out.integer.size() > 1 && out.integer.startsWith('0')) out.integer.remove(0, 1);
    // No "-0.00": a figure that rounds to nothing has no sign.
    if (std::all_of(shown.begin(), shown.end(), [](char c) { return c == '0'; })) out.negative = false;
    return out;
}

QString groupDigits(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

} // namespace

QString FormatMask(double value, const QString &mask)
{
    if (!std::isfinite(value)) return kOverflowText;
    const MaskShape shape = parseMask(mask);
    const RoundedDigits rounded = roundHalfAway(value, shape.decimals, shape.percent ? 2 : 0);
    QString integerDigits = rounded.integer;

    // '#' placeholders show nothing for a leading zero; '0' ones force a digit.
    if (integerDigits == "0" && shape.minIntegerDigits == 0) integerDigits.clear();
    while (integerDigits.size() < shape.minIntegerDigits) integerDigits.prepend('0');

    QString out = shape.grouped ? groupDigits(integerDigits) : integerDigits;
    if (shape.decimals > 0) out += '.' + rounded.fraction;
    if (rounded.negative) out.prepend('-');
    if (shape.percent) out += '%';
    return out;
}

QString FormatMaskPadded(double value, const QString &mask)
{
    const QString text = FormatMask(value, mask);
    return text.size() >= mask.size() ? text : text.rightJustified(mask.size(), ' ');
}

QString FormatRands(double value)
{
    return FormatMask(value, "# ### ### ##0");
}

bool TooLargeToShow(double value, double largest)
{
    return std::isfinite(value) && std::fabs(value) > largest;
}

} // namespace rz
