#pragma once
// A text box of several lines with a vertical scroll bar and a maximum
// length. textChanged fires for typing and for text written from code
// (setText) alike, whenever the text differs. The maximum limits what the
// user types or pastes, as in the original text boxes: what goes beyond it is
// cut from the typing, while text written from code is shown and kept whole,
// however long. Tab moves the focus on rather than typing a tab.
#include <QPlainTextEdit>

namespace rz {

class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoEdit(int maxLength, QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    int maxLength() const { return maxLength_; }

signals:
    void textChanged(const QString &text);

private:
    void onContentsChanged();

    int maxLength_;
    QString last_;
    bool cutting_ = false;
    bool fromCode_ = false;
};

} // namespace rz
