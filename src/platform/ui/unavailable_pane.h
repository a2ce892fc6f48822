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

// A window's pane from its module (pane_modules.h), or the reason it could
// not be made, standing in its place.
template <class Pane>
class PaneOrReason {
public:
    using Create = Pane *(*)(QWidget *parent, QString *why);

    // failure: the message, with %1 for the reason.
    PaneOrReason(Create create, QWidget *parent, const char *failure)
    {
        QString why;
        pane_ = create(parent, &why);
        if (pane_)
            widget_ = pane_->widget();
        else
            widget_ = reason_ = new UnavailablePane(QString(failure).arg(why), parent);
    }

    // nullptr when the module is missing.
    Pane *pane() const { return pane_; }
    // The pane's widget or the reason.
    QWidget *widget() const { return widget_; }
    // Says why there is no pane, the first time only.
    void tellOnce()
    {
        if (reason_) reason_->tellOnce();
    }

private:
    Pane *pane_ = nullptr;
    UnavailablePane *reason_ = nullptr;
    QWidget *widget_ = nullptr;
};

} // namespace rz
