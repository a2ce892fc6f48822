/*
 * Builds the AT-SPI calls and property reads a screen reader sends over the bus to a Qt
 * accessibility object, and works out for each one which interface or table cell the bridge would
 * reach for and not find. BridgeCall and BridgeProperty build single messages, and
 * EveryInterfaceCall and TextCallsQtWouldNotEnd put together batches of them. WhatTheBridgeMisses
 * takes the object separately and reads only each message's interface, member and arguments, never
 * its destination or path. Described turns a message into one short line for a test's failure
 * text.
 */
#include "support/bridge_calls.h"

#include <QAccessibleInterface>

#include <climits>

namespace rz::testing {

namespace {

// Application-role objects take the fixed root path; any other object's path ends in its
// QAccessible unique id.
QString pathOf(QAccessibleInterface *object)
{
    if (object && object->role() == QAccessible::Application) return QStringLiteral("/org/a11y/atspi/accessible/root");
    return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(object));
}

QString spiInterface(const QString &name)
{
    return QStringLiteral("org.a11y.atspi.") + name;
}

// The cell the bridge takes for a place, and what it then asks of it.
QString missingCell(QAccessibleTableInterface *table, int row, int column)
{
    // Returns empty when a cell is there and offers the cell interface; otherwise it names the
    // first of the two that is missing, with the place asked for.
    QAccessibleInterface *cell = table->cellAt(row, column);
    if (!cell) return QStringLiteral("a cell at %1, %2").arg(row).arg(column);
    if (!cell->tableCellInterface()) return QStringLiteral("the table cell interface at %1, %2").arg(row).arg(column);
    return {};
}

} // namespace

QDBusMessage BridgeCall(QAccessibleInterface *object, const QString &interface, const QString &member,
                        const QVariantList &args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral(":1.0"), pathOf(object), spiInterface(interface),
                                                       member);
    call.setArguments(args);
    return call;
}

QDBusMessage BridgeProperty(QAccessibleInterface *object, const QString &interface, const QString &name)
{
    // A property read travels as the standard Properties.Get method, whose two arguments are the
    // full AT-SPI interface name and the property name.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral(":1.0"), pathOf(object),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call.setArguments({spiInterface(interface), name});
    return call;
}

QString WhatTheBridgeMisses(QAccessibleInterface *object, const QDBusMessage &call)
{
    QString interface = call.interface(), member = call.member();
    QVariantList args = call.arguments();
    // A property read is unwrapped so it looks like a method: Get with (org.a11y.atspi.Table,
    // NRows) becomes interface org.a11y.atspi.Table and member GetNRows, and its first two
    // arguments are dropped.
    if (interface == u"org.freedesktop.DBus.Properties") {
        interface = args.value(0).toString();
        member += args.value(1).toString();
        args = args.mid(2);
    }
    // An argument the call lacks is an invalid QVariant, which converts to 0, so a missing place
    // is checked at 0.
    auto arg = [&](int i) { return args.value(i).toInt(); };
    if (interface == spiInterface(QStringLiteral("Table"))) {
        // The bridge turns away only what offers neither a table nor a cell.
        if (!object->tableInterface() && !object->tableCellInterface()) return {};
        QAccessibleTableInterface *table = object->tableInterface();
        // An object with only a cell interface gets past the test above, but every table call
        // below needs the table.
        if (!table) return QStringLiteral("a table (the object offers a cell only)");
        if (member == u"IsSelected" || member == u"GetRowExtentAt" || member == u"GetColumnExtentAt")
            return missingCell(table, arg(0), arg(1));
        if (member == u"GetRowHeader") return missingCell(table, arg(0), 0);
        // The number is read row by row over columnCount: with 4 columns, 9 is row 2, column 1.
        // The columns > 0 test keeps the division off a table with no columns.
        if (member == u"GetRowColumnExtentsAtIndex") {
            const int columns = table->columnCount();
            if (columns > 0 && !table->cellAt(arg(0) / columns, arg(0) % columns))
                return QStringLiteral("a cell for the number %1").arg(arg(0));
        }
        if (member == u"GetRowAtIndex" && arg(0) >= 0) {
            QAccessibleInterface *child = object->child(arg(0));
            if (child && child->role() == QAccessible::RowHeader && table->columnCount() == 0)
                return QStringLiteral("a column to divide by");
        }
        return {};
    }
    if (interface == spiInterface(QStringLiteral("Text"))) {
        QAccessibleTextInterface *text = object->textInterface();
        if (!text) return QStringLiteral("a text interface");
        // Qt's own word and sentence search loops for good at the text's end
        // and before its first word.
        if (member.startsWith(u"GetText") && member.endsWith(u"Offset") && args.value(1).toUInt() >= 1
            && args.value(1).toUInt() <= 4)
            return QStringLiteral("a word or sentence search that ends");
        // An end of -1 stands for the text's end. With 10 characters, 0 to INT_MAX is flagged
        // because INT_MAX > 10, while 2 to -1 gives 10 - 2 = 8 and passes.
        if (member == u"GetRangeExtents" && (arg(1) == -1 ? text->characterCount() : arg(1)) - arg(0) > text->characterCount())
            return QStringLiteral("a range within the text");
        // Coordinate type 1 is AT-SPI's window coordinates, which need the object's window.
        if ((member == u"GetOffsetAtPoint" && args.value(2).toUInt() == 1) && !object->window())
            return QStringLiteral("a window");
        return {};
    }
    if (interface == spiInterface(QStringLiteral("EditableText"))) {
        // Without one the bridge writes the whole text with setText.
        if (!object->editableTextInterface()) return QStringLiteral("an editable text interface");
        if (member == u"SetTextContents" && !object->textInterface()) return QStringLiteral("a text interface");
    }
    return {};
}

std::vector<QDBusMessage> EveryInterfaceCall(QAccessibleInterface *object, const std::vector<int> &rows,
                                             const std::vector<int> &columns)
{
    const QString table = QStringLiteral("Table");
    // Ten fixed calls come first, then three per row and three per row and column pair: 2 rows and
    // 3 columns give 10 + 2 × (3 + 9) = 34 messages.
    std::vector<QDBusMessage> calls{
        BridgeProperty(object, table, QStringLiteral("NRows")),
        BridgeProperty(object, table, QStringLiteral("NColumns")),
        BridgeCall(object, table, QStringLiteral("GetNSelectedRows")),
        BridgeCall(object, QStringLiteral("TableCell"), QStringLiteral("GetRowSpan")),
        BridgeProperty(object, QStringLiteral("Text"), QStringLiteral("CharacterCount")),
        BridgeCall(object, QStringLiteral("Text"), QStringLiteral("GetText"), {0, -1}),
        BridgeCall(object, QStringLiteral("EditableText"), QStringLiteral("SetTextContents"), {QStringLiteral("1")}),
        BridgeCall(object, QStringLiteral("EditableText"), QStringLiteral("DeleteText"), {0, 1}),
        BridgeProperty(object, QStringLiteral("Value"), QStringLiteral("CurrentValue")),
        BridgeProperty(object, QStringLiteral("Action"), QStringLiteral("NActions")),
    };
    for (int row : rows) {
        calls.push_back(BridgeCall(object, table, QStringLiteral("GetRowHeader"), {row}));
        calls.push_back(BridgeCall(object, table, QStringLiteral("GetRowColumnExtentsAtIndex"), {row}));
        calls.push_back(BridgeCall(object, table, QStringLiteral("GetRowAtIndex"), {row}));
        for (int column : columns)
            for (const char *member : {"IsSelected", "GetRowExtentAt", "GetColumnExtentAt"})
                calls.push_back(BridgeCall(object, table, QString::fromLatin1(member), {row, column}));
    }
    return calls;
}

std::vector<QDBusMessage> TextCallsQtWouldNotEnd(QAccessibleInterface *object)
{
    // With no text interface the size is 0, so the end-of-text calls aim at offset 0.
    const int size = object->textInterface() ? object->textInterface()->characterCount() : 0;
    const QString text = QStringLiteral("Text");
    // Boundary and coordinate types are passed unsigned, as AT-SPI carries them. The range 0 to
    // INT_MAX exceeds any real character count.
    return {
        BridgeCall(object, text, QStringLiteral("GetTextAtOffset"), {-1, 1u}),
        BridgeCall(object, text, QStringLiteral("GetTextAtOffset"), {size, 3u}),
        BridgeCall(object, text, QStringLiteral("GetTextBeforeOffset"), {size, 2u}),
        BridgeCall(object, text, QStringLiteral("GetTextAfterOffset"), {INT_MAX, 4u}),
        BridgeCall(object, text, QStringLiteral("GetRangeExtents"), {0, INT_MAX, 0u}),
        BridgeCall(object, text, QStringLiteral("GetOffsetAtPoint"), {10, 10, 1u}),
    };
}

QString Described(const QDBusMessage &call)
{
    QStringList args;
    for (const QVariant &a : call.arguments()) args << a.toString();
    // The last dot section of the interface names it, so a property read shows as
    // Properties.Get(org.a11y.atspi.Table, NRows) and a call as Table.IsSelected(1, 2).
    return QStringLiteral("%1.%2(%3)").arg(call.interface().section(u'.', -1), call.member(), args.join(u", "));
}

} // namespace rz::testing
