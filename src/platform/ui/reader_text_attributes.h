#pragma once
// The run of text around an offset that carries the same attributes, as a
// screen reader asks for it (Text.GetAttributes, Text.GetAttributeRun).
// Qt 6.4's line edits answer every offset with an empty run of its own
// (the offset to itself); a reader that joins the runs it is given to find
// a line's language then reads the line without its last character: a
// field showing "0.00" is read "0.0". Here the run is widened to the
// offsets beside it whose attributes are the same, within the text shown,
// so the cost follows the text.
#include <QDBusMessage>
#include <QMap>
#include <QString>

class QAccessibleTextInterface;

namespace rz {

struct TextAttributeRun {
    QMap<QString, QString> attributes;
    int start = 0;
    int end = 0;
};

// The run at `offset` (0 to the text's size) of a text of `size`.
TextAttributeRun TextAttributeRunAt(QAccessibleTextInterface *text, int offset, int size);

// The reply to GetAttributes or GetAttributeRun: the attributes ("a{ss}"),
// the run's start and its end.
QDBusMessage AttributeRunReply(const QDBusMessage &call, const TextAttributeRun &run);

} // namespace rz
