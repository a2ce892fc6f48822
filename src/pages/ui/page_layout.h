#pragma once
// Building blocks shared by the entry pages: controls placed in twips, caption
// labels that are their input's buddy, the yellow display fields, the SARS
// code boxes and the information panel.
#include "platform/ui/twips.h"

#include <QFrame>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace rz {
class ChildWindow;
class LabelBox;
class NumericEdit;
}

namespace rz::pages {

// Places a control at a position and size given in twips.
template <class W>
W *PlaceTwips(W *widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
    return widget;
}

// A caption as a label shows it without a buddy: "&&" is one "&".
QString ShownCaption(const QString &caption);

// A caption label; with a buddy the label announces it ("&&" shows as "&").
QLabel *Caption(QWidget *parent, const QString &text, int left, int top, int width, int height = 255,
                QWidget *buddy = nullptr);

// A section heading in bold.
QLabel *Heading(QWidget *parent, const QString &text, int left, int top, int width, int height = 255);

// An amount edit in rand ("## ### ### ##0.00") with its limits.
NumericEdit *AmountEdit(QWidget *parent, const QString &name, double min, double max);
// A whole-number edit without unit.
NumericEdit *CountEdit(QWidget *parent, const QString &name, double min, double max);
// Yellow: an amount the program fills (editable or not).
void MakeYellow(QWidget *edit);
// A display field: read-only and skipped by Tab.
void MakeDisplayOnly(NumericEdit *edit);

// The small box with a SARS source code beside an amount; takes no focus.
LabelBox *CodeBox(QWidget *parent, const QString &code, int left, int top);

// The information panel: a frame hidden until an information button fills it,
// hidden again by its own "&OK".
class InfoPanel : public QFrame {
    Q_OBJECT
public:
    InfoPanel(QWidget *window, int left, int width);

    // Moves the panel into view (Top 960, Height 2445), brings it to the
    // front and shows the title and text.
    void showInfo(const QString &title, const QString &text);
    QLabel *title() const { return lblInfo_; }
    QPlainTextEdit *text() const { return txtInfo_; }
    QPushButton *okButton() const { return cmdOKInfo_; }

private:
    QLabel *lblInfo_;
    QPlainTextEdit *txtInfo_;
    QPushButton *cmdOKInfo_;
};

// Fits a button's caption to its width: a button tall enough for two lines
// shows a long caption on two lines (its accessible name stays the caption
// on one line); otherwise the font shrinks until the caption fits.
void FitText(QPushButton *button);

// A small "i" button that opens an information text. Named by its topic
// ("Information: Local Income"), since a window holds several of them.
QPushButton *InfoButton(QWidget *parent, const QString &name, int left, int top, const QString &topic = QString());

// Every page's Help button, at the right of its button row `top` (twips):
// it opens the frame's help window over the frame, and leaves the figure
// being typed as it is.
QPushButton *PageHelpButton(QWidget *page, int top);

// Focus moves here from code only when the window is shown.
void FocusIfVisible(QWidget *window, QWidget *control);

// True when the program has a window of that name to open.
bool WindowAvailable(const QString &name);

// Opens the itemise editor or the capital-gains window from a page: the
// window is shown at the page's Left + 280, Top + 400 (twips) with the given
// caption (none: its own), and the page is disabled until that window's OK
// enables it again.
void OpenFromPage(ChildWindow *page, const QString &name, const QString &caption);

// Commits an itemise window left open (its totals reach their page), then
// makes sure it is closed.
void UnloadItemiseWindow();

} // namespace rz::pages
