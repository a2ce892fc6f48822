/*
 * Wraps Qt's own interface of a line edit so that a masked field reads as it shows.
 * shownTextFactory answers only while Qt's own interface is being made. It makes Qt's interface by
 * a nested query, with makingPlain set so that it declines itself, and wraps the result in
 * ShownTextField. For a masked field with normal echo, the wrapper answers the value, the text,
 * the character count and the boundary reads from displayText(). Every other call goes to Qt's
 * interface unchanged.
 */
#include "platform/ui/shown_text_accessibility.h"

#include "platform/ui/passed_on_interface.h"
#include "platform/ui/qts_own_interface.h"

#include <QAccessible>
#include <QLineEdit>

namespace rz {

namespace {

class ShownTextField : public PassedOnToQt<QLineEdit>, public QAccessibleTextInterface {
public:
    using PassedOnToQt::PassedOnToQt;

    QString text(QAccessible::Text t) const override
    {
        // Only the value is replaced, and only for a masked field; every other text role is Qt's.
        if (t == QAccessible::Value && masked()) return object_->displayText();
        return qt_->text(t);
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The text interface is offered only where Qt's own has one, since the methods below call
        // it through qtText().
        if (type == QAccessible::TextInterface) return qtText() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        return qt_->interface_cast(type);
    }

    // The caret, the selection and places on the screen count what shows
    // already.
    void selection(int index, int *start, int *end) const override { qtText()->selection(index, start, end); }
    int selectionCount() const override { return qtText()->selectionCount(); }
    void addSelection(int start, int end) override { qtText()->addSelection(start, end); }
    void removeSelection(int index) override { qtText()->removeSelection(index); }
    void setSelection(int index, int start, int end) override { qtText()->setSelection(index, start, end); }
    int cursorPosition() const override { return qtText()->cursorPosition(); }
    void setCursorPosition(int position) override { qtText()->setCursorPosition(position); }
    QRect characterRect(int offset) const override { return qtText()->characterRect(offset); }
    int offsetAtPoint(const QPoint &point) const override { return qtText()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { qtText()->scrollToSubstring(start, end); }
    QString attributes(int offset, int *start, int *end) const override { return qtText()->attributes(offset, start, end); }

    QString text(int start, int end) const override
    {
        if (!masked()) return qtText()->text(start, end);
        // A negative or reversed range reads as empty; mid() cuts an end past the text to the
        // text's length.
        if (start < 0 || start > end) return QString();
        return object_->displayText().mid(start, end - start);
    }
    int characterCount() const override
    {
        return masked() ? int(object_->displayText().size()) : qtText()->characterCount();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        if (!masked()) return qtText()->textBeforeOffset(offset, boundary, start, end);
        // The base class searches for the boundary itself; -2, the caret, is turned into the
        // caret's offset first.
        return QAccessibleTextInterface::textBeforeOffset(atCaret(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        if (!masked()) return qtText()->textAtOffset(offset, boundary, start, end);
        return QAccessibleTextInterface::textAtOffset(atCaret(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        if (!masked()) return qtText()->textAfterOffset(offset, boundary, start, end);
        return QAccessibleTextInterface::textAfterOffset(atCaret(offset), boundary, start, end);
    }

private:
    QAccessibleTextInterface *qtText() const { return qt_->textInterface(); }
    // Shown as typed: a mask's blanks and separators are part of what shows.
    bool masked() const
    {
        // Other echo modes, and fields with no mask, keep Qt's answers.
        return object_ && !object_->inputMask().isEmpty() && object_->echoMode() == QLineEdit::Normal;
    }
    // The caret's place, as a reader asks for it (-2).
    int atCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// Set during the nested query, which reaches this factory again and must then decline.
bool makingPlain = false;

// Asked as Qt's own interface is made for the program's interfaces to wrap:
// Qt's is made meanwhile, and wrapped here first.
QAccessibleInterface *shownTextFactory(const QString &, QObject *object)
{
    auto *field = qobject_cast<QLineEdit *>(object);
    // Declines any object that is not a line edit, the nested query, and any query made outside
    // the making of Qt's own interface.
    if (!field || makingPlain || !MakingQtsOwnInterface()) return nullptr;
    makingPlain = true;
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(object);
    makingPlain = false;
    // The result is wrapped only when it answers for this same object.
    return qt && qt->object() == object ? new ShownTextField(qt, field) : nullptr;
}

} // namespace

void InstallShownTextAccessibility()
{
    // From here on, Qt asks this factory as it makes interfaces.
    QAccessible::installFactory(&shownTextFactory);
}

} // namespace rz
