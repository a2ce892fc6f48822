#pragma once
// A comma typed into a figure. Practitioners here often type the decimal
// comma, and a comma left out of "35000,50" makes the figure a hundred times
// too large. So a comma that can only be the decimal separator - the only
// comma, no point typed, and at most as many digits after it as the figure
// has places - stands for the point; any other comma (a grouping comma, a
// comma in a whole number) is refused with a message, never dropped.
#include <QString>

namespace rz {

struct CommaReading {
    // A comma was typed and cannot stand for the point.
    bool refused = false;
    // The typed text with a decimal comma written as the point; the text as
    // typed when it holds no comma.
    QString text;
};

// Reads the commas of `typed` for a figure of `places` decimal places.
CommaReading ReadDecimalComma(const QString &typed, int places);

// Why `typed` was refused in the figure named `figure`.
QString CommaRefusedMessage(const QString &figure, const QString &typed, int places);

} // namespace rz
