#include "platform/ui/read_as_a_message.h"

#include "platform/ui/passed_on_interface.h"
#include "platform/ui/qts_own_interface.h"

#include <QAccessible>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace rz {

namespace {

constexpr const char *kReadAsAMessage = "rzReadAsAMessage";
constexpr const char *kParagraph = "rzMessageParagraph";

bool readAsAMessage(const QObject *object)
{
    return object && object->isWidgetType() && object->property(kReadAsAMessage).toBool();
}

// Qt's interface of the window with every call passed on but its role and
// its value: an alert whose value is its text, as a message box's is.
class MessageWindow : public PassedOnToQt<QWidget> {
public:
    using PassedOnToQt::PassedOnToQt;

    QAccessible::Role role() const override { return QAccessible::AlertMessage; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return messageText();
        const QString text = qt_->text(t);
        // A message box without a title is named by its text.
        if (t == QAccessible::Name && text.isEmpty()) return messageText();
        return text;
    }

private:
    // The paragraphs as a reader reads each one (its name: the text shown,
    // without markup), in their order.
    QString messageText() const
    {
        if (!object_) return {};
        QList<QLabel *> labels;
        for (QLabel *label : object_->findChildren<QLabel *>())
            if (label->property(kParagraph).isValid()) labels << label;
        std::stable_sort(labels.begin(), labels.end(), [](const QLabel *a, const QLabel *b) {
            return a->property(kParagraph).toInt() < b->property(kParagraph).toInt();
        });
        QStringList paragraphs;
        for (QLabel *label : std::as_const(labels)) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(label);
            const QString text = i ? i->text(QAccessible::Name) : label->text();
            if (!text.trimmed().isEmpty()) paragraphs << text.trimmed();
        }
        return paragraphs.join(QLatin1Char('\n'));
    }
};

QAccessibleInterface *messageWindowFactory(const QString &, QObject *object)
{
    if (MakingQtsOwnInterface() || !readAsAMessage(object)) return nullptr;
    auto *window = static_cast<QWidget *>(object);
    QAccessibleInterface *qt = QtsOwnInterface([window] { return QAccessible::queryAccessibleInterface(window); });
    return qt ? new MessageWindow(qt, window) : nullptr;
}

} // namespace

void ReadAsAMessage(QWidget *window, const QList<QLabel *> &paragraphs)
{
    if (!window) return;
    int order = 0;
    for (QLabel *label : paragraphs) {
        if (!label) continue;
        label->setProperty(kParagraph, order++);
        // Text read with the window labels nothing: a buddy would make it
        // the name of a control instead.
        label->setBuddy(nullptr);
    }
    if (readAsAMessage(window)) return;
    window->setProperty(kReadAsAMessage, true);
    // An interface made while the window was built (a title set raises an
    // event) is Qt's own: dropped, so that the next one asked for is this.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(window);
        made && !dynamic_cast<MessageWindow *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void InstallReadAsAMessage()
{
    QAccessible::installFactory(&messageWindowFactory);
}

} // namespace rz
