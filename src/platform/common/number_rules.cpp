/*
 * Implements the runtime's number rules as stateless functions: noise-tolerant banker's rounding,
 * floor-style Int, a lenient leading-number reader, 16-bit conversion built on RoundEven, day
 * serials counted from one fixed date, and the version forms built from the build's version
 * macros. The only shared value is the constant serial origin.
 */
#include "platform/common/number_rules.h"

#include "redozozav_version.h"

#include <cmath>

namespace rz {

double RoundEven(double x, int decimals)
{
    if (!std::isfinite(x)) return x;
    const double scale = std::pow(10.0, decimals);
    const double y = x * scale;
    const double lower = std::floor(y);
    const double diff = y - lower;
    // Tolerance scaled to the magnitude: binary noise in a decimal half.
    const double tolerance = std::max(1e-9, std::fabs(y) * 1e-14);
    double rounded;
    // Halves go to the even neighbour: 3.5 has lower 3, which is odd, so it rounds to 4. For -2.5,
    // lower is -3, and fmod(-3, 2) is -1, so it rounds to -2. For 2.675 at 2 decimals, y is
    // 267.4999…, which is within tolerance of the half, so it rounds to 268 and gives 2.68.
    if (std::fabs(diff - 0.5) <= tolerance) {
        rounded = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    } else {
        rounded = diff < 0.5 ? lower : lower + 1.0;
    }
    const double result = rounded / scale;
    // A result of -0.0 compares equal to 0.0, so it comes back as plain 0.
    return result == 0.0 ? 0.0 : result; // no negative zero
}

double Int(double x)
{
    return std::floor(x);
}

double Val(const QString &text)
{
    // Keep only the characters the reader looks at: blanks are invisible to it.
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        // Every blank is dropped before parsing, so "- 1 2" reads -12.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        s += c;
    }
    qsizetype i = 0;
    QString number;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) number += s[i++];
    bool digits = false;
    // Only ASCII digits count; QChar::isDigit alone would also accept digits from other scripts.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) { number += s[i++]; digits = true; }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) { number += s[i++]; digits = true; }
    }
    // A sign or point with no digit, such as "-.", reads 0.
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        QString exponent = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) { exponent += s[j++]; expDigits = true; }
        if (expDigits) number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    // A figure too large for a double, such as "1e999", reads 0 instead of infinity.
    return ok && std::isfinite(v) ? v : 0.0;
}

std::optional<std::int16_t> ToInt16(double x)
{
    if (!std::isfinite(x)) return std::nullopt;
    // Rounding comes before the range check: 32767.5 rounds to 32768 and gives empty, while
    // 32766.5 rounds to 32766.
    const double r = RoundEven(x, 0);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

namespace {
const QDate kSerialZero(1899, 12, 30);
}

double DateToSerial(const QDate &date)
{
    return static_cast<double>(kSerialZero.daysTo(date));
}

QDate SerialToDate(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6) return QDate();
    // The fraction is floored, so 1.75 is 31 December 1899 and -0.5 is 29 December 1899.
    return kSerialZero.addDays(static_cast<qint64>(std::floor(serial)));
}

QString SerialToText(double serial)
{
    // The empty-date serial is within the accepted range and would otherwise print as a real date.
    if (serial == kEmptyDateSerial) return QString();
    const QDate d = SerialToDate(serial);
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

double VersionNumber(int major, int minor, int revision)
{
    return QString("%1%2%3").arg(major).arg(minor).arg(revision).toDouble();
}

QString VersionCaption(int major, int minor, int revision)
{
    return QString("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QChar('0'))
        .arg(revision, 3, 10, QChar('0'));
}

double ProgramVersionNumber()
{
    return VersionNumber(REDOZOZAV_VERSION_MAJOR, REDOZOZAV_VERSION_MINOR, REDOZOZAV_VERSION_PATCH);
}

QString ProgramVersionCaption()
{
    return VersionCaption(REDOZOZAV_VERSION_MAJOR, REDOZOZAV_VERSION_MINOR, REDOZOZAV_VERSION_PATCH);
}

} // namespace rz
