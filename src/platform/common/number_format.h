#pragma once
// Display masks the screens, messages and printouts use: "# ### ##0",
// "# ### ##0.00", "## ### ### ##0.00", "#0.000%". A blank inside the digits is
// the thousands separator; "%" shows the value times 100.
#include <QString>

namespace rz {

// What a figure that is not finite (a computation that overflowed) shows in
// place of digits, so it is never read as 0.
inline constexpr const char *kOverflowText = "Overflow";

// The largest figure, either way, that a result box or a printed result
// shows; one beyond it shows kTooLargeText in its place, never a part of its
// digits, so the screen and the paper say the same.
inline constexpr double kLargestShownFigure = 999999999999.99;
inline constexpr const char *kTooLargeText = "Amount too large to display";
bool TooLargeToShow(double value, double largest = kLargestShownFigure);

// The value as the mask shows it, without leading blanks ("1 234.50").
// Halves round away from zero, as the original's Format did, exactly at
// every magnitude. A value that is not finite shows kOverflowText.
QString FormatMask(double value, const QString &mask);

// The same text right-aligned to the mask's width with leading blanks, as an
// edit shows it; a figure wider than the mask is shown whole.
QString FormatMaskPadded(double value, const QString &mask);

// Money as the messages write it: "R 99 999 999" style digits, no decimals.
QString FormatRands(double value);

} // namespace rz
