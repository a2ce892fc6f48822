/*
 * Lists which AT-SPI calls and properties the bridge handles, and checks that a call's arguments
 * match the types it expects. ArgumentsTheBridgeReads turns an interface under org.a11y.atspi.
 * plus a member name into a signature string with one D-Bus type code per argument. ArgumentsFit
 * then compares the arguments a call actually carries against that string. A null result means the
 * call is not listed, while an empty one means it is listed and takes no arguments, so callers
 * must test isNull, not isEmpty. PropertiesTheBridgeAnswers gives the property names answered for
 * each interface, keyed the same way.
 */
#include "platform/ui/bridge_call_arguments.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QHash>

namespace rz {

namespace {

// Both lookups share this prefix. Any interface that does not start with it is in neither table.
// It is a function-local static, so it is built once on first use.
const QString &prefix()
{
    static const QString p = QStringLiteral("org.a11y.atspi.");
    return p;
}

// The D-Bus type of one argument as the bus brought it (or as a test made
// it).
QString signatureOf(const QVariant &value)
{
    // A value arriving over the bus is wrapped in a QDBusArgument, which reports its own
    // signature. Any other variant's type is looked up among the types registered with QtDBus.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qvariant_cast<QDBusArgument>(value).currentSignature();
    // A type unknown to QtDBus gives a null pointer and so an empty signature. ArgumentsFit
    // rejects that, because it is not exactly one character long.
    const char *s = QDBusMetaType::typeToSignature(value.metaType());
    return s ? QString::fromLatin1(s) : QString();
}

// These are the D-Bus integer codes: byte, int16, uint16, int32, uint32, int64 and uint64.
// ArgumentsFit treats any of them as matching any other.
bool isInteger(QChar c)
{
    // The argument is a single character, so this is a membership test in the seven-code string,
    // not a substring search.
    return QStringView(u"ynqiuxt").contains(c);
}

} // namespace

QString ArgumentsTheBridgeReads(const QString &interface, const QString &member)
{
    // Each key is the interface name without the prefix, a dot, and the member. Each value has one
    // type code per argument, in order: Component.SetExtents reads four int32 values and then a
    // uint32. Entries written as {} hold a null QString, which is turned into an empty one below.
    static const QHash<QString, QString> reads{
        // Accessible: its properties, answered as calls too.
        {QStringLiteral("Accessible.GetName"), {}},
        {QStringLiteral("Accessible.GetDescription"), {}},
        {QStringLiteral("Accessible.GetParent"), {}},
        {QStringLiteral("Accessible.GetChildCount"), {}},
        {QStringLiteral("Accessible.GetRole"), {}},
        {QStringLiteral("Accessible.GetRoleName"), {}},
        {QStringLiteral("Accessible.GetLocalizedRoleName"), {}},
        {QStringLiteral("Accessible.GetIndexInParent"), {}},
        {QStringLiteral("Accessible.GetChildAtIndex"), QStringLiteral("i")},
        {QStringLiteral("Accessible.GetInterfaces"), {}},
        {QStringLiteral("Accessible.GetState"), {}},
        {QStringLiteral("Accessible.GetAttributes"), {}},
        {QStringLiteral("Accessible.GetRelationSet"), {}},
        {QStringLiteral("Accessible.GetApplication"), {}},
        {QStringLiteral("Accessible.GetChildren"), {}},
        {QStringLiteral("Application.GetId"), {}},
        {QStringLiteral("Application.SetId"), QStringLiteral("v")},
        {QStringLiteral("Application.GetToolkitName"), {}},
        {QStringLiteral("Application.GetVersion"), {}},
        {QStringLiteral("Application.GetLocale"), QStringLiteral("u")},
        {QStringLiteral("Component.Contains"), QStringLiteral("iiu")},
        {QStringLiteral("Component.GetAccessibleAtPoint"), QStringLiteral("iiu")},
        {QStringLiteral("Component.GetAlpha"), {}},
        {QStringLiteral("Component.GetExtents"), QStringLiteral("u")},
        {QStringLiteral("Component.GetLayer"), {}},
        {QStringLiteral("Component.GetMDIZOrder"), {}},
        {QStringLiteral("Component.GetPosition"), QStringLiteral("u")},
        {QStringLiteral("Component.GetSize"), {}},
        {QStringLiteral("Component.GrabFocus"), {}},
        {QStringLiteral("Component.SetExtents"), QStringLiteral("iiiiu")},
        {QStringLiteral("Component.SetPosition"), QStringLiteral("iiu")},
        {QStringLiteral("Component.SetSize"), QStringLiteral("ii")},
        {QStringLiteral("Action.GetNActions"), {}},
        {QStringLiteral("Action.DoAction"), QStringLiteral("i")},
        {QStringLiteral("Action.GetActions"), {}},
        {QStringLiteral("Action.GetName"), QStringLiteral("i")},
        {QStringLiteral("Action.GetDescription"), QStringLiteral("i")},
        {QStringLiteral("Action.GetKeyBinding"), QStringLiteral("i")},
        {QStringLiteral("Text.GetCaretOffset"), {}},
        {QStringLiteral("Text.GetCharacterCount"), {}},
        {QStringLiteral("Text.AddSelection"), QStringLiteral("ii")},
        {QStringLiteral("Text.GetAttributeRun"), QStringLiteral("ib")},
        {QStringLiteral("Text.GetAttributeValue"), QStringLiteral("is")},
        {QStringLiteral("Text.GetAttributes"), QStringLiteral("i")},
        {QStringLiteral("Text.GetBoundedRanges"), QStringLiteral("iiiiuuu")},
        {QStringLiteral("Text.GetCharacterAtOffset"), QStringLiteral("i")},
        {QStringLiteral("Text.GetCharacterExtents"), QStringLiteral("iu")},
        {QStringLiteral("Text.GetDefaultAttributeSet"), {}},
        {QStringLiteral("Text.GetDefaultAttributes"), {}},
        {QStringLiteral("Text.GetNSelections"), {}},
        {QStringLiteral("Text.GetOffsetAtPoint"), QStringLiteral("iiu")},
        {QStringLiteral("Text.GetRangeExtents"), QStringLiteral("iiu")},
        {QStringLiteral("Text.GetSelection"), QStringLiteral("i")},
        {QStringLiteral("Text.GetText"), QStringLiteral("ii")},
        {QStringLiteral("Text.GetTextAfterOffset"), QStringLiteral("iu")},
        {QStringLiteral("Text.GetTextAtOffset"), QStringLiteral("iu")},
        {QStringLiteral("Text.GetTextBeforeOffset"), QStringLiteral("iu")},
        {QStringLiteral("Text.RemoveSelection"), QStringLiteral("i")},
        {QStringLiteral("Text.SetCaretOffset"), QStringLiteral("i")},
        {QStringLiteral("Text.SetSelection"), QStringLiteral("iii")},
        {QStringLiteral("EditableText.CopyText"), QStringLiteral("ii")},
        {QStringLiteral("EditableText.CutText"), QStringLiteral("ii")},
        {QStringLiteral("EditableText.DeleteText"), QStringLiteral("ii")},
        {QStringLiteral("EditableText.InsertText"), QStringLiteral("isi")},
        {QStringLiteral("EditableText.PasteText"), QStringLiteral("i")},
        {QStringLiteral("EditableText.SetTextContents"), QStringLiteral("s")},
        {QStringLiteral("Value.GetCurrentValue"), {}},
        {QStringLiteral("Value.GetMaximumValue"), {}},
        {QStringLiteral("Value.GetMinimumIncrement"), {}},
        {QStringLiteral("Value.GetMinimumValue"), {}},
        {QStringLiteral("Value.SetCurrentValue"), QStringLiteral("v")},
        {QStringLiteral("Table.GetCaption"), {}},
        {QStringLiteral("Table.GetNColumns"), {}},
        {QStringLiteral("Table.GetNRows"), {}},
        {QStringLiteral("Table.GetNSelectedColumns"), {}},
        {QStringLiteral("Table.GetNSelectedRows"), {}},
        {QStringLiteral("Table.GetSummary"), {}},
        {QStringLiteral("Table.GetAccessibleAt"), QStringLiteral("ii")},
        {QStringLiteral("Table.GetIndexAt"), QStringLiteral("ii")},
        {QStringLiteral("Table.GetColumnAtIndex"), QStringLiteral("i")},
        {QStringLiteral("Table.GetRowAtIndex"), QStringLiteral("i")},
        {QStringLiteral("Table.GetColumnDescription"), QStringLiteral("i")},
        {QStringLiteral("Table.GetRowDescription"), QStringLiteral("i")},
        {QStringLiteral("Table.GetRowColumnExtentsAtIndex"), QStringLiteral("i")},
        {QStringLiteral("Table.GetColumnExtentAt"), QStringLiteral("ii")},
        {QStringLiteral("Table.GetRowExtentAt"), QStringLiteral("ii")},
        {QStringLiteral("Table.GetColumnHeader"), QStringLiteral("i")},
        {QStringLiteral("Table.GetRowHeader"), QStringLiteral("i")},
        {QStringLiteral("Table.GetSelectedColumns"), {}},
        {QStringLiteral("Table.GetSelectedRows"), {}},
        {QStringLiteral("Table.IsColumnSelected"), QStringLiteral("i")},
        {QStringLiteral("Table.IsRowSelected"), QStringLiteral("i")},
        {QStringLiteral("Table.IsSelected"), QStringLiteral("ii")},
        {QStringLiteral("Table.AddColumnSelection"), QStringLiteral("i")},
        {QStringLiteral("Table.AddRowSelection"), QStringLiteral("i")},
        {QStringLiteral("Table.RemoveColumnSelection"), QStringLiteral("i")},
        {QStringLiteral("Table.RemoveRowSelection"), QStringLiteral("i")},
        {QStringLiteral("TableCell.GetColumnSpan"), {}},
        {QStringLiteral("TableCell.GetPosition"), {}},
        {QStringLiteral("TableCell.GetRowSpan"), {}},
        {QStringLiteral("TableCell.GetRowColumnSpan"), {}},
        {QStringLiteral("TableCell.GetTable"), {}},
    };
    // For an interface outside the prefix, and below for any member missing from the table, the
    // result is a null QString. Callers can tell that apart from the empty string of a listed call
    // that takes no arguments.
    if (!interface.startsWith(prefix())) return {};
    // For example, interface org.a11y.atspi.Text with member GetText builds the key Text.GetText,
    // which is found with the signature ii.
    const auto found = reads.constFind(interface.sliced(prefix().size()) + u'.' + member);
    if (found == reads.cend()) return {};
    // Known, and reading nothing: an empty string, not a null one.
    return found->isNull() ? QStringLiteral("") : *found;
}

QStringList PropertiesTheBridgeAnswers(const QString &interface)
{
    // Property names for each interface, keyed without the prefix as in the call table. Each has a
    // matching getter in that table, such as Accessible's Name and Accessible.GetName, or Table's
    // NRows and Table.GetNRows.
    static const QHash<QString, QStringList> properties{
        {QStringLiteral("Accessible"),
         {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Parent"), QStringLiteral("ChildCount")}},
        {QStringLiteral("Application"), {QStringLiteral("ToolkitName"), QStringLiteral("Version"), QStringLiteral("Id")}},
        {QStringLiteral("Action"), {QStringLiteral("NActions")}},
        {QStringLiteral("Text"), {QStringLiteral("CharacterCount"), QStringLiteral("CaretOffset")}},
        {QStringLiteral("Value"),
         {QStringLiteral("MinimumValue"), QStringLiteral("MaximumValue"), QStringLiteral("MinimumIncrement"),
          QStringLiteral("CurrentValue")}},
        {QStringLiteral("Table"),
         {QStringLiteral("NRows"), QStringLiteral("NColumns"), QStringLiteral("Caption"), QStringLiteral("Summary"),
          QStringLiteral("NSelectedRows"), QStringLiteral("NSelectedColumns")}},
        {QStringLiteral("TableCell"),
         {QStringLiteral("ColumnSpan"), QStringLiteral("Position"), QStringLiteral("RowSpan"), QStringLiteral("Table")}},
    };
    if (!interface.startsWith(prefix())) return {};
    // QHash::value gives an empty list for an interface not in the table, so an unknown interface
    // simply answers no properties.
    return properties.value(interface.sliced(prefix().size()));
}

bool ArgumentsFit(const QVariantList &args, const QString &signature)
{
    // The signature has exactly one code per argument, so a count mismatch fails at once. An empty
    // signature fits only an empty argument list.
    if (args.size() != signature.size()) return false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString got = signatureOf(args.at(i));
        const QChar wanted = signature.at(i);
        // An array, struct or dictionary argument has a signature longer than one character and
        // never fits. An unregistered type has an empty signature and is rejected here too.
        if (got.size() != 1) return false;
        // Integer codes stand for one another, while every other code must match exactly.
        // Arguments (int32 3, uint32 0) fit both iu and ii, but a string where i is wanted fails,
        // as does an int32 where v or s is wanted.
        if (isInteger(wanted) ? !isInteger(got.at(0)) : got.at(0) != wanted) return false;
    }
    // All positions have matched, so the call can be read with the types its table entry names.
    return true;
}

} // namespace rz
