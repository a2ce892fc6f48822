#pragma once
// The result display's masks write their literal blanks even where the digit
// positions to their left stay empty: "# ### ##0.00" shows 9172.4 as
// " 9 172.40" and "## ### ### ##0.00" shows 0 as "   0.00". A figure with
// more digits than the mask's positions is shown whole.
#include <QString>

namespace rz {

QString FormatDisplayMask(double value, const QString &mask);

} // namespace rz
