#include "platform/ui/unowned_alt_chords.h"

#include "platform/dialogs/dialogs.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace rz {

namespace {

// A widget that takes a key's character as typed text.
bool takesText(const QWidget *w)
{
    if (!w) return false;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return true;
    // A text edit's viewport hands its keys to the edit.
    if (const QWidget *parent = w->parentWidget();
        parent && (qobject_cast<const QTextEdit *>(parent) || qobject_cast<const QPlainTextEdit *>(parent))
        && static_cast<const QAbstractScrollArea *>(parent)->viewport() == w)
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(w);
    return combo && combo->isEditable();
}

// A completer's list shown under a text input: it hands every key it does
// not use to the input itself, past the application's filters.
bool completerListOfAnInput(const QWidget *w)
{
    return qobject_cast<const QAbstractItemView *>(w) && w->isWindow() && w->windowType() == Qt::Popup
           && takesText(QApplication::focusWidget());
}

// Alt alone or with Shift, and a key that makes a character.
bool isAltChordWithCharacter(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier && mods != (Qt::AltModifier | Qt::ShiftModifier)) return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Alt+Shift with a letter: what nothing owns as such is the Alt letter.
bool isAltShiftLetter(const QKeyEvent *key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == (Qt::AltModifier | Qt::ShiftModifier)
           && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
}

// Super (Meta, Hyper) held with a key that makes a character: nothing
// of the program's own is pressed with it.
bool isSuperChordWithCharacter(const QKeyEvent *key)
{
    const QString text = key->text();
    return key->modifiers().testFlag(Qt::MetaModifier) && !text.isEmpty() && text.at(0).isPrint();
}

class UnownedAltChordFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (isAltShiftLetter(key)) {
            // Sent as the Alt letter, it meets the shortcuts (captions,
            // buttons, menu titles) first, and this filter after them.
            QKeyEvent asAlt(QEvent::KeyPress, key->key(), Qt::AltModifier, key->text().toLower(),
                            key->isAutoRepeat(), key->count());
            QApplication::sendEvent(w, &asAlt);
            return true;
        }
        if (!isAltChordWithCharacter(key) && !isSuperChordWithCharacter(key)) return false;
        if (!takesText(w) && !completerListOfAnInput(w)) return false;
        Beep();
        return true;
    }
};

} // namespace

void InstallUnownedAltChordFilter(QObject *application)
{
    application->installEventFilter(new UnownedAltChordFilter(application));
}

} // namespace rz
