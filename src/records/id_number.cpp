#include "records/id_number.h"

#include <QDate>

namespace rz::records {

QString FoldedDetail(const QString &text)
{
    QString folded;
    for (const QChar c : text.toCaseFolded())
        if (!c.isSpace() && c.category() != QChar::Punctuation_Dash) folded += c;
    return folded;
}

namespace {

// Luhn's check over every digit, the last being the check digit.
bool luhnHolds(const QString &digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        int d = digits[digits.size() - 1 - i].digitValue();
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        sum += d;
    }
    return sum % 10 == 0;
}

// A date of birth as the number writes it: YYMMDD, in the 1900s or 2000s
// (29 February only where one of them had it).
bool realBirthDate(const QString &yymmdd)
{
    const int yy = yymmdd.left(2).toInt(), mm = yymmdd.mid(2, 2).toInt(), dd = yymmdd.mid(4, 2).toInt();
    return QDate::isValid(1900 + yy, mm, dd) || QDate::isValid(2000 + yy, mm, dd);
}

} // namespace

bool IsWellFormedIdNumber(const QString &text)
{
    const QString digits = FoldedDetail(text);
    if (digits.size() != 13) return false;
    for (const QChar c : digits)
        if (c < '0' || c > '9') return false;
    return realBirthDate(digits.left(6)) && luhnHolds(digits);
}

} // namespace rz::records
