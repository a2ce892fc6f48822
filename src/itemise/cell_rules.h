#pragma once
// The check the itemise grid runs on a cell the user has edited, before the
// value enters the row: the column's rule from the catalogue decides whether
// the typed text is taken (perhaps rewritten: an amount brought to whole
// rand, an empty code filled with its default, a code written as its number,
// a yes/no answer turned into 1 or 0) or refused, with the column's message
// or silently. It reads no other cell and writes nothing.
//
// Every numeric column refuses text that is not a number, with the column's
// message or, where the column has none, "Only a number can be accepted
// here!": the Temp tables would keep such text and the totals would miss it.
// A comma in an amount stands for the decimal point where it can be nothing
// else (see decimal_comma.h); any other comma in a numeric column, and a
// point in an amount with more than two digits after it, is refused with a
// message that names the column and says why, the text kept.
#include "itemise/itemise_catalogue.h"

#include <QString>
#include <QVariant>

namespace rz::itemise {

inline constexpr const char *kOnlyANumber = "Only a number can be accepted here!";

struct CellVerdict {
    bool accepted = true;
    // Accepted: the cell's text after the check and the value to store
    // (a double for a numeric column, Null for an emptied one; the text for
    // a text column).
    QString text;
    QVariant value;
    // Refused: the message to show (empty: refused without a message), and
    // whether the cell's old value comes back (not for text that is too long).
    QString message;
    bool restoreOld = false;
};

// The refusal of a row whose code, which decides the total it counts in,
// would be stored empty: names the column and its codes ("The Code of a
// row cannot be left empty: type 4111, 4112 or 4113.").
QString EmptyCodeMessage(const Column &column);

// Checks `typed` for the column of the schedule (index as the list's columns
// are numbered: 0 is DCLNO).
CellVerdict CheckCell(const Schedule &schedule, int column, const QString &typed);
// The same for a mode and schedule number; a schedule outside the catalogue
// takes every text unchanged.
CellVerdict CheckCell(const QString &mode, const QVariant &number, int column, const QString &typed);

// True when the text, its blanks, tabs and line feeds left out, is one
// number written with digits and at most one "." ("1 000.50", "-12", ".5").
bool IsNumberText(const QString &text);
// The leading number of a text written plainly: no grouping, no leading
// zeros, no decimal part of zeros ("0192" -> "192", "42 18" -> "4218").
QString PlainLeadingNumber(const QString &text);

} // namespace rz::itemise
