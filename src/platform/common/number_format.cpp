#include "platform/common/number_format.h"

#include <QRegularExpression>

#include <cmath>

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

// Half away from zero, judged on the decimal figure rather than binary noise.
double roundHalfAway(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double y = std::fabs(x) * scale;
    double r = std::floor(y);
    const double diff = y - r;
    if (diff >= 0.5 - std::max(1e-9, y * 1e-14)) r += 1.0;
    return std::copysign(r / scale, x);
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
    if (!std::isfinite(value)) value = 0.0;
    const MaskShape shape = parseMask(mask);
    double v = shape.percent ? value * 100.0 : value;
    v = roundHalfAway(v, shape.decimals);
    const bool negative = v < 0.0;
    const QString fixed = QString::number(std::fabs(v), 'f', shape.decimals);
    const qsizetype point = fixed.indexOf('.');
    QString integerDigits = point < 0 ? fixed : fixed.left(point);
    const QString decimals = point < 0 ? QString() : fixed.mid(point + 1);

    // '#' placeholders show nothing for a leading zero; '0' ones force a digit.
    while (integerDigits.size() > 1 && integerDigits.startsWith('0')) integerDigits.remove(0, 1);
    if (integerDigits == "0" && shape.minIntegerDigits == 0) integerDigits.clear();
    while (integerDigits.size() < shape.minIntegerDigits) integerDigits.prepend('0');

    QString out = shape.grouped ? groupDigits(integerDigits) : integerDigits;
    if (shape.decimals > 0) out += '.' + decimals;
    const bool allZero = !out.contains(QRegularExpression("[1-9]"));
    if (negative && !allZero) out.prepend('-');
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

} // namespace rz
