#pragma once
// Text edit with a maximum length. textChanged fires for typing and for text
// written from code (setText) alike, whenever the text differs; text written
// from code longer than the maximum is cut to it. gotFocus and lostFocus as
// the other edits raise them.
#include <QLineEdit>

namespace rz {

class TextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TextEdit(QWidget *parent = nullptr);
    explicit TextEdit(int maxLength, QWidget *parent = nullptr);

signals:
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace rz
