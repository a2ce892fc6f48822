#pragma once
// Text edit with a maximum length, which limits what the user types, pastes
// or drops, as the original text boxes do. Text written from code (setText)
// is shown and kept whole, however long, so a stored text is never cut by
// being shown; the user can shorten it, and not lengthen it beyond the
// maximum. textChanged fires for typing and for text written from code
// alike, whenever the text differs. gotFocus and lostFocus as the other
// edits raise them.
#include <QLineEdit>

namespace rz {

class TextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TextEdit(QWidget *parent = nullptr);
    explicit TextEdit(int maxLength, QWidget *parent = nullptr);

    // The limit on what the user types; -1 for none. (QLineEdit's own
    // maximum would cut text written from code, so it stays unused.)
    int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }

signals:
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class TypedLengthLimit;

    int maxLength_ = -1;
    QString shown_; // the text before the edit being checked
    bool userEdit_ = false;
};

} // namespace rz
