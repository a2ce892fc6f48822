#include "platform/ui/bridge_call_arguments.h"

#include <QHash>

namespace rz {

int ArgumentsTheBridgeReads(const QString &interface, const QString &member)
{
    static const QHash<QString, int> reads{
        {QStringLiteral("Accessible.GetChildAtIndex"), 1},
        {QStringLiteral("Application.SetId"), 1},
        {QStringLiteral("Application.GetLocale"), 1},
        {QStringLiteral("Component.Contains"), 3},
        {QStringLiteral("Component.GetAccessibleAtPoint"), 3},
        {QStringLiteral("Component.GetExtents"), 1},
        {QStringLiteral("Component.GetPosition"), 1},
        {QStringLiteral("Action.DoAction"), 1},
        {QStringLiteral("Action.GetName"), 1},
        {QStringLiteral("Action.GetDescription"), 1},
        {QStringLiteral("Action.GetKeyBinding"), 1},
        {QStringLiteral("Text.AddSelection"), 2},
        {QStringLiteral("Text.GetAttributeRun"), 2},
        {QStringLiteral("Text.GetAttributeValue"), 2},
        {QStringLiteral("Text.GetAttributes"), 1},
        {QStringLiteral("Text.GetBoundedRanges"), 7},
        {QStringLiteral("Text.GetCharacterAtOffset"), 1},
        {QStringLiteral("Text.GetCharacterExtents"), 2},
        {QStringLiteral("Text.GetOffsetAtPoint"), 3},
        {QStringLiteral("Text.GetRangeExtents"), 3},
        {QStringLiteral("Text.GetSelection"), 1},
        {QStringLiteral("Text.GetText"), 2},
        {QStringLiteral("Text.GetTextAfterOffset"), 2},
        {QStringLiteral("Text.GetTextAtOffset"), 2},
        {QStringLiteral("Text.GetTextBeforeOffset"), 2},
        {QStringLiteral("Text.RemoveSelection"), 1},
        {QStringLiteral("Text.SetCaretOffset"), 1},
        {QStringLiteral("Text.SetSelection"), 3},
        {QStringLiteral("EditableText.CopyText"), 2},
        {QStringLiteral("EditableText.CutText"), 2},
        {QStringLiteral("EditableText.DeleteText"), 2},
        {QStringLiteral("EditableText.InsertText"), 3},
        {QStringLiteral("EditableText.PasteText"), 1},
        {QStringLiteral("EditableText.SetTextContents"), 1},
        {QStringLiteral("Value.SetCurrentValue"), 1},
        {QStringLiteral("Table.GetAccessibleAt"), 2},
        {QStringLiteral("Table.GetIndexAt"), 2},
        {QStringLiteral("Table.GetColumnAtIndex"), 1},
        {QStringLiteral("Table.GetRowAtIndex"), 1},
        {QStringLiteral("Table.GetColumnDescription"), 1},
        {QStringLiteral("Table.GetRowDescription"), 1},
        {QStringLiteral("Table.GetRowColumnExtentsAtIndex"), 1},
        {QStringLiteral("Table.GetColumnExtentAt"), 2},
        {QStringLiteral("Table.GetRowExtentAt"), 2},
        {QStringLiteral("Table.GetColumnHeader"), 1},
        {QStringLiteral("Table.GetRowHeader"), 1},
        {QStringLiteral("Table.IsColumnSelected"), 1},
        {QStringLiteral("Table.IsRowSelected"), 1},
        {QStringLiteral("Table.IsSelected"), 2},
        {QStringLiteral("Table.AddColumnSelection"), 1},
        {QStringLiteral("Table.AddRowSelection"), 1},
        {QStringLiteral("Table.RemoveColumnSelection"), 1},
        {QStringLiteral("Table.RemoveRowSelection"), 1},
    };
    static const QString prefix = QStringLiteral("org.a11y.atspi.");
    if (!interface.startsWith(prefix)) return 0;
    return reads.value(interface.sliced(prefix.size()) + u'.' + member, 0);
}

} // namespace rz
