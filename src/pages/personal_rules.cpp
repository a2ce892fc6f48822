#include "pages/personal_rules.h"

#include "engine/tax_year_2020.h"
#include "platform/common/number_rules.h"

#include <cmath>

namespace rz::pages {

std::int16_t AgeAtYearEnd(double birthSerial, const QString &shownText)
{
    const double birth = RoundEven(birthSerial);
    if (!(birth > kEmptyDateSerial)) return 0;
    constexpr double daysPerYear = 365.25;
    const double counted = shownText.left(6) == QLatin1String("29/02/") ? birth - 1 : birth;
    const double years = Int((tax2020::kYearEndSerial - counted) / daysPerYear);
    return ToInt16(years).value_or(0);
}

bool IsShownPersonalDate(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull()) return false;
    bool ok = false;
    const double serial = stored.toDouble(&ok);
    return ok && serial > kEmptyPersonalDate;
}

namespace {
const char *const kAccountTypes[] = {"Current", "Savings", "Transmission"};
}

int AccountTypeOption(const QString &stored)
{
    for (int i = 0; i < 3; ++i)
        if (stored == QLatin1String(kAccountTypes[i])) return i;
    return -1;
}

QString AccountTypeCaption(int option)
{
    return option >= 0 && option < 3 ? QString::fromLatin1(kAccountTypes[option]) : QString();
}

Address PostalFromPhysical(const Address &physical)
{
    return physical;
}

} // namespace rz::pages
