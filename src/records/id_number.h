#pragma once
// The South African ID number: 13 digits, the date of birth (YYMMDD) in the
// first six and a check digit (Luhn) in the last. The field is free text,
// and "0000000000000", "n/a" or "-" stand in for an unknown number: only a
// well-formed one tells a person.
#include <QString>

namespace rz::records {

// The text with case folded and spaces and dashes dropped, as two entries
// of one detail are compared.
QString FoldedDetail(const QString &text);

// True when `text` is a well-formed South African ID number once spaces and
// dashes are dropped: 13 digits, a real date in the first six (of either
// century) and a valid check digit.
bool IsWellFormedIdNumber(const QString &text);

} // namespace rz::records
