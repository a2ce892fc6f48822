#pragma once
// Number and text rules that the original runtime applied everywhere: banker's
// rounding, floor-style Int, the lenient Val reader, 16-bit conversions, day
// serials and the program's version forms. Pure functions, no Qt widgets.
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace rz {

// Round to n decimals, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// A value that is a half only up to binary noise (2.675 stored as
// 2.67499999...) counts as a half, as the decimal figure the user typed.
double RoundEven(double x, int decimals = 0);

// The largest whole number not greater than x (Int(-2.5) is -3).
double Int(double x);

// Reads the leading number of a text: blanks, tabs and line feeds are skipped
// anywhere, so "1 000.50" reads 1000.5; reading stops at the first other
// character ("4,218" reads 4); a text with no number reads 0.
double Val(const QString &text);

// Conversion to a 16-bit integer, halves to even; empty when out of range
// (the original raised an overflow there).
std::optional<std::int16_t> ToInt16(double x);

// Day serials count days from 30 December 1899 (serial 0).
inline constexpr double kEmptyDateSerial = -693959;    // an empty date edit
inline constexpr double kEmptyPersonalDate = -36522;   // 1 January 1800
double DateToSerial(const QDate &date);
// The whole-day part of a serial as a date; an invalid QDate when the serial is
// outside what QDate can hold.
QDate SerialToDate(double serial);
// "dd/mm/yyyy"; empty text for the empty-date serial.
QString SerialToText(double serial);

// Version forms: the three numbers' decimal texts joined (1.2.0 -> 120,
// 1.10.5 -> 1105) and the caption form (1.2.0 -> "1.02.000").
double VersionNumber(int major, int minor, int revision);
QString VersionCaption(int major, int minor, int revision);
// The running build's numbers, from the project version.
double ProgramVersionNumber();
QString ProgramVersionCaption();

} // namespace rz
