#pragma once
// What a window shows where a pane's module could not be loaded: the reason
// in words, in the pane's place, and once by message, so the user knows why
// the window is empty and can still close it.
#include <QLabel>

namespace rz {

class UnavailablePane : public QLabel {
public:
    // text: the whole message, e.g. "The help viewer could not be loaded: …"
    UnavailablePane(const QString &text, QWidget *parent);

    // The message, the first time only: the window is activated again when
    // the message box goes, and must not ask again.
    void tellOnce();

private:
    bool told_ = false;
};

} // namespace rz
