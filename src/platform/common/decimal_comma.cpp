#include "platform/common/decimal_comma.h"

namespace rz {

CommaReading ReadDecimalComma(const QString &typed, int places)
{
    const qsizetype comma = typed.indexOf(QLatin1Char(','));
    if (comma < 0) return {false, typed};
    if (places <= 0 || typed.count(QLatin1Char(',')) > 1 || typed.contains(QLatin1Char('.'))) return {true, {}};
    int digitsAfter = 0;
    for (qsizetype i = comma + 1; i < typed.size(); ++i)
        if (typed[i] >= QLatin1Char('0') && typed[i] <= QLatin1Char('9')) ++digitsAfter;
    if (digitsAfter > places) return {true, {}};
    QString text = typed;
    text[comma] = QLatin1Char('.');
    return {false, text};
}

QString CommaRefusedMessage(const QString &figure, const QString &typed, int places)
{
    const QString name = figure.isEmpty() ? QStringLiteral("this figure") : figure;
    if (places <= 0)
        return QStringLiteral("%1 takes a whole number: \"%2\" cannot be accepted. Type the figure without a comma.")
            .arg(name, typed.trimmed());
    const QString digits = places == 1 ? QStringLiteral("1 digit follows") : QStringLiteral("%1 digits follow").arg(places);
    return QStringLiteral("\"%1\" cannot be accepted for %2: a comma is taken as the decimal point only when no "
                          "point is typed and at most %3 it. Type the figure without thousands commas.")
        .arg(typed.trimmed(), name, digits);
}

} // namespace rz
