#include "platform/common/decimal_comma.h"

#include <algorithm>

namespace rz {

namespace {

int digitsAfter(const QString &text, qsizetype mark)
{
    int digits = 0;
    for (qsizetype i = mark + 1; i < text.size(); ++i)
        if (text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++digits;
    return digits;
}

} // namespace

DecimalReading ReadDecimalComma(const QString &typed, int places)
{
    const qsizetype comma = typed.indexOf(QLatin1Char(','));
    if (comma < 0) return {false, typed};
    if (places <= 0 || typed.count(QLatin1Char(',')) > 1 || typed.contains(QLatin1Char('.'))) return {true, {}};
    if (digitsAfter(typed, comma) > places) return {true, {}};
    QString text = typed;
    text[comma] = QLatin1Char('.');
    return {false, text};
}

DecimalReading ReadDecimals(const QString &typed, int places)
{
    const DecimalReading comma = ReadDecimalComma(typed, places);
    if (comma.refused) return comma;
    const qsizetype point = comma.text.indexOf(QLatin1Char('.'));
    if (point >= 0 && digitsAfter(comma.text, point) > std::max(places, 0)) return {true, {}};
    return comma;
}

QString DecimalsRefusedMessage(const QString &figure, const QString &typed, int places)
{
    const QString name = figure.isEmpty() ? QStringLiteral("this figure") : figure;
    if (places <= 0)
        return QStringLiteral("%1 takes a whole number: \"%2\" cannot be accepted. Type the figure without a decimal "
                              "point or comma.")
            .arg(name, typed.trimmed());
    const QString digits = places == 1 ? QStringLiteral("1 digit") : QStringLiteral("%1 digits").arg(places);
    return QStringLiteral("\"%1\" cannot be accepted for %2, which takes at most %3 after the decimal point or "
                          "comma. Type the figure without thousands separators.")
        .arg(typed.trimmed(), name, digits);
}

} // namespace rz
