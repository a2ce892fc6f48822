#include "platform/ui/reader_text_answers.h"

#include "platform/ui/gated_accessibility.h"
#include "platform/ui/reader_call_replies.h"
#include "platform/ui/reader_text_attributes.h"
#include "platform/ui/reader_text_pieces.h"

#include <QAccessibleInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QRect>

namespace rz {

namespace {

// The text as the object shows it to a reader (a password shows none).
QString shownText(QAccessibleTextInterface *text)
{
    return text->text(0, qMax(0, text->characterCount()));
}

bool within(int offset, int size)
{
    return offset >= 0 && offset <= size;
}

// A range [start, end) of a text of `size`; an end of -1 is the text's end.
struct Range {
    int start, end;
};
Range rangeWithin(int start, int end, int size)
{
    if (end == -1) end = size;
    start = qBound(0, start, size);
    return {start, qBound(start, end, size)};
}

QVariantList box(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QDBusMessage piece(const QDBusMessage &call, const QString &text, const QVariantList &args, Around where)
{
    const uint boundary = args.at(1).toUInt();
    if (!KnownTextBoundary(boundary))
        return InvalidArguments(call, QStringLiteral("AT-SPI has no text boundary %1").arg(boundary));
    const TextPiece p = TextPieceAround(text, args.at(0).toInt(), boundary, where);
    return call.createReply(QVariantList{p.text, p.start, p.end});
}

QDBusMessage outside(const QDBusMessage &call, int offset, int size)
{
    return InvalidArguments(call, QStringLiteral("offset %1 lies outside the text (0 to %2)").arg(offset).arg(size));
}

void copyToTheClipboard(QAccessibleTextInterface *text, const Range &r)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->setText(text->text(r.start, r.end));
}

QDBusMessage noCoordinates(const QDBusMessage &call, uint type)
{
    return InvalidArguments(call, QStringLiteral("AT-SPI has no coordinate type %1").arg(type));
}

} // namespace

QDBusMessage AnswerTextCall(QAccessibleInterface *object, const QString &member, const QVariantList &args,
                            const QDBusMessage &call)
{
    QAccessibleTextInterface *text = object->textInterface();
    if (!text) return NotSupported(call, QStringLiteral("the object offers no text"));
    auto arg = [&](int i) { return args.at(i).toInt(); };
    // Only what the members below need: most calls read no text at all.
    auto content = [&] { return shownText(text); };

    if (member == u"GetTextAtOffset") return piece(call, content(), args, Around::At);
    if (member == u"GetTextBeforeOffset") return piece(call, content(), args, Around::Before);
    if (member == u"GetTextAfterOffset") return piece(call, content(), args, Around::After);
    if (member == u"GetText") {
        const QString shown = content();
        const Range r = rangeWithin(arg(0), arg(1), int(shown.size()));
        return call.createReply(shown.mid(r.start, r.end - r.start));
    }
    if (member == u"GetCharacterAtOffset") return call.createReply(CharacterAt(content(), arg(0)));
    if (member == u"GetCharacterExtents") {
        const uint type = args.at(1).toUInt();
        if (!KnownCoordinateType(type)) return noCoordinates(call, type);
        const int size = int(content().size());
        if (!within(arg(0), size)) return outside(call, arg(0), size);
        const QPoint origin = CoordinateOrigin(object, type);
        return call.createReply(box(text->characterRect(arg(0)).translated(-origin)));
    }
    if (member == u"GetRangeExtents") {
        const uint type = args.at(2).toUInt();
        if (!KnownCoordinateType(type)) return noCoordinates(call, type);
        const Range r = rangeWithin(arg(0), arg(1), int(content().size()));
        if (r.end <= r.start) return call.createReply(QVariantList{-1, -1, 0, 0});
        QRect all;
        for (int i = r.start; i < r.end; ++i) all |= text->characterRect(i);
        return call.createReply(box(all.translated(-CoordinateOrigin(object, type))));
    }
    if (member == u"GetOffsetAtPoint") {
        const uint type = args.at(2).toUInt();
        if (!KnownCoordinateType(type)) return noCoordinates(call, type);
        return call.createReply(text->offsetAtPoint(OnTheScreen(object, arg(0), arg(1), type)));
    }
    // The bridge finds no range in a box, and then fails to send even that
    // (its list's type is not registered): the reader waits for good.
    if (member == u"GetBoundedRanges") {
        if (!KnownCoordinateType(args.at(4).toUInt())) return noCoordinates(call, args.at(4).toUInt());
        // AT-SPI's clip types: none, the lower edge, the upper, both.
        if (args.at(5).toUInt() > 3 || args.at(6).toUInt() > 3)
            return InvalidArguments(call, QStringLiteral("AT-SPI has clip types 0 to 3"));
        RegisterReaderObjectReference();
        return call.createReply(QVariant::fromValue(QList<ReaderTextRange>()));
    }
    if (member == u"GetAttributes" || member == u"GetAttributeRun") {
        const int size = int(content().size());
        if (!within(arg(0), size)) return outside(call, arg(0), size);
        return AttributeRunReply(call, TextAttributeRunAt(text, arg(0), size));
    }
    // Left to the bridge once their offsets lie within the text.
    if (member == u"GetAttributeValue" || member == u"SetCaretOffset") {
        const int size = int(content().size());
        return within(arg(0), size) ? QDBusMessage() : outside(call, arg(0), size);
    }
    if (member == u"AddSelection" || member == u"SetSelection") {
        const int first = member == u"SetSelection" ? 1 : 0;
        if (first == 1 && (arg(0) < 0 || arg(0) > text->selectionCount()))
            return InvalidArguments(call, QStringLiteral("there is no selection %1").arg(arg(0)));
        const int size = int(content().size());
        for (int i = first; i < first + 2; ++i)
            if (!within(arg(i), size)) return outside(call, arg(i), size);
        return {};
    }
    if (member == u"GetSelection" || member == u"RemoveSelection") {
        if (arg(0) < 0 || (arg(0) > 0 && arg(0) >= text->selectionCount()))
            return InvalidArguments(call, QStringLiteral("there is no selection %1").arg(arg(0)));
        return {};
    }
    return {};
}

QDBusMessage AnswerEditableTextCall(QAccessibleInterface *object, const QString &member, const QVariantList &args,
                                    const QDBusMessage &call)
{
    QAccessibleEditableTextInterface *editable = object->editableTextInterface();
    QAccessibleTextInterface *text = object->textInterface();
    if (!editable || !text) return NotSupported(call, QStringLiteral("the object offers no text to edit"));
    const int size = qMax(0, text->characterCount());
    auto range = [&] { return rangeWithin(args.at(0).toInt(), args.at(1).toInt(), size); };

    // A range that would change the text starts within it and ends within
    // it or at -1 (its end): one starting before it once took the whole
    // text from its first character, so that a reader's empty delete at -1
    // wiped a filled field.
    if (member == u"CopyText" || member == u"CutText" || member == u"DeleteText") {
        const int start = args.at(0).toInt(), end = args.at(1).toInt();
        if (!within(start, size)) return outside(call, start, size);
        if (end != -1 && !within(end, size)) return outside(call, end, size);
    }
    if (member == u"CopyText") {
        copyToTheClipboard(text, range());
        return call.createReply(true);
    }
    if (member == u"InsertText" && args.at(2).toInt() < 0)
        return InvalidArguments(call, QStringLiteral("a length below 0"));
    // Text goes in at a place within the text, never at the front for a
    // place before it.
    if ((member == u"InsertText" || member == u"PasteText") && !within(args.at(0).toInt(), size))
        return outside(call, args.at(0).toInt(), size);
    // Every set below: refused, and answered so, where the field takes no
    // text now.
    if (!ReaderTextSetTaken(object)) return call.createReply(false);
    if (member == u"CutText" || member == u"DeleteText") {
        const Range r = range();
        if (member == u"CutText") copyToTheClipboard(text, r);
        editable->deleteText(r.start, r.end);
    } else if (member == u"InsertText") {
        const QString typed = args.at(1).toString();
        const int length = args.at(2).toInt();
        editable->insertText(args.at(0).toInt(), length < typed.size() ? typed.left(length) : typed);
    } else if (member == u"PasteText") {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        editable->insertText(args.at(0).toInt(), clipboard ? clipboard->text() : QString());
    } else if (member == u"SetTextContents") {
        editable->replaceText(0, size, args.at(0).toString());
    } else {
        return NotSupported(call, QStringLiteral("EditableText has no member %1").arg(member));
    }
    return call.createReply(true);
}

} // namespace rz
