#pragma once
// A screen reader's Text and EditableText calls, answered by the guard in
// front of Qt's AT-SPI bridge where the bridge would loop, walk a range
// past the text, use a window a list item does not have, or answer a text
// set "done" whatever became of it; the other calls checked against the
// text and left to the bridge.
//
// Text: the piece at, before or after an offset (reader_text_pieces.h); the
// text of a range, a range's box and a character's, each within the text
// shown, so that the cost follows the text and not the range asked; the
// offset at a point in any coordinates; the run of like attributes at an
// offset (reader_text_attributes.h). An offset that lies outside the
// text, a selection that is not there or a boundary or coordinate type
// AT-SPI does not have is refused as invalid.
//
// EditableText: the set is made as the gate makes it
// (gated_accessibility.h), and answered True where the field takes it,
// False where it does not (not showing, read-only, under a message or an
// open menu); the refusal's message, where there is one, follows as it
// does for the set.
#include <QDBusMessage>
#include <QVariantList>

class QAccessibleInterface;

namespace rz {

// The guard's answer to `member` of the object's Text or EditableText
// interface (its arguments of the kinds the member reads), or an invalid
// message where the bridge answers it.
QDBusMessage AnswerTextCall(QAccessibleInterface *object, const QString &member, const QVariantList &args,
                            const QDBusMessage &call);
QDBusMessage AnswerEditableTextCall(QAccessibleInterface *object, const QString &member, const QVariantList &args,
                                    const QDBusMessage &call);

} // namespace rz
