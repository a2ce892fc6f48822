#pragma once
// The decimal point or comma typed into a figure. Practitioners here often
// type the decimal comma, and a comma left out of "35000,50" makes the figure
// a hundred times too large. So a comma that can only be the decimal
// separator - the only comma, no point typed, and at most as many digits
// after it as the figure has places - stands for the point; any other comma
// (a grouping comma, a comma in a whole number) is refused with a message,
// never dropped. A point followed by more digits than the figure has places
// is refused the same way, with the same message: "35.505" in a figure of
// cents may be 35 505 grouped by a point, and cutting it to 35.50 would
// change the figure unseen.
#include <QString>

namespace rz {

struct DecimalReading {
    // The point or comma typed cannot be the figure's decimal separator.
    bool refused = false;
    // The typed text with a decimal comma written as the point; the text as
    // typed when it holds no comma.
    QString text;
};

// Reads the commas of `typed` for a figure of `places` decimal places; a
// point is left to the figure's own rule (a code read by its leading
// number).
DecimalReading ReadDecimalComma(const QString &typed, int places);

// Reads the commas as ReadDecimalComma does, and refuses a point followed by
// more digits than the figure's `places` too.
DecimalReading ReadDecimals(const QString &typed, int places);

// Why `typed` was refused in the figure named `figure` of `places` decimal
// places, whichever separator was typed.
QString DecimalsRefusedMessage(const QString &figure, const QString &typed, int places);

} // namespace rz
