#pragma once
// Rules of the Personal Details page that need no window: the age at the end
// of the year of assessment, which stored dates count as dates, the limits of
// the date edits, the account-type options and the address copy.
#include <QString>
#include <QVariant>

#include <cstdint>

namespace rz::pages {

// Personal dates (birth, death, passport issue) accept real dates of a
// deceased person: 1 January 1900 to the last day of the tax year.
inline constexpr double kPersonalDateMin = 2;      // 1 January 1900
inline constexpr double kPersonalDateMax = 43890;  // 29 February 2020

inline constexpr const char *kIncorrectDateTitle = "Incorrect Date";
inline constexpr const char *kIncorrectPeriodText =
    "The date entered is not correct please enter a date between 01/03/2019  and 29/02/2020";
inline constexpr const char *kInvalidDateTitle = "Invalid Date";
inline constexpr const char *kInvalidBirthDateText = "The date entered is not valid.  Please enter a valid date.";

// The age at 29 February 2020 of someone born on birthSerial, as the birth
// edit shows it (shownText "dd/mm/yyyy"): whole years of 365.25 days, rounded
// down; a birthday on 29 February counts from the day before. 0 when the edit
// is empty (birthSerial not above -693959).
std::int16_t AgeAtYearEnd(double birthSerial, const QString &shownText);

// A stored personal date (a day serial in a variant) that the page shows: one
// later than 1 January 1800. Empty and -36522 mean no date.
bool IsShownPersonalDate(const QVariant &stored);

// The account-type option whose caption equals the stored text exactly
// ("Current" 0, "Savings" 1, "Transmission" 2), else -1.
int AccountTypeOption(const QString &stored);
QString AccountTypeCaption(int option);

// An address of the executor: four lines and a postal code.
struct Address {
    QString line1;
    QString line2;
    QString line3;
    QString line4;
    QString code;
    bool operator==(const Address &) const = default;
};

// The postal address "same as physical": every line and the code copied to
// the same position.
Address PostalFromPhysical(const Address &physical);

} // namespace rz::pages
