#pragma once
// What the financial calculator windows share: an MDI child with a fixed
// border and no maximise button; white input edits and yellow read-only
// result edits, each the buddy of its caption label; range messages (critical
// icon, focus back in the edit); the tidy-up of an edit's text when the focus
// leaves it; the hourglass while computing; and the cyan print frame with its
// two outputs and Cancel, through which a printout is filled and run.
#include "calculators/calculator_printout.h"
#include "platform/ui/child_window.h"

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rz {
class NumericEdit;
}

namespace rz::calculators {

// The print frame fraPrint: "P&rint directly to printer" (cmdPD) and
// "&View/Export report" (cmdVR) at its top, room for print options below
// them, "C&ancel" (cmdPrintCancel) at the bottom. Hidden until shown.
class PrintFrame : public QFrame {
    Q_OBJECT
public:
    explicit PrintFrame(QWidget *parent);

    QPushButton *cmdPD = nullptr;
    QPushButton *cmdVR = nullptr;
    QPushButton *cmdPrintCancel = nullptr;
    // Where a window puts its print options (between the outputs and Cancel).
    QWidget *options() const { return options_; }

    // Places the frame (twips) and shows it in front.
    void showAt(int left, int top, int width, int height);

signals:
    // 1 to the printer, 0 to the preview window.
    void printTo(int target);

private:
    QWidget *options_ = nullptr;
};

class CalculatorWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit CalculatorWindow(const QString &name, const QString &title);

    Qt::WindowFlags mdiFrameFlags() const override;

    PrintFrame *fraPrint = nullptr;

    static constexpr const char *kYellow = "#FFFF00";

protected:
    // A caption label (twips) that is the buddy's label: the buddy is named by
    // the caption for screen readers.
    QLabel *caption(const QString &text, QWidget *buddy, int left, int top, int width);
    // A white input edit: decimals shown, minimum and maximum, no unit prefix
    // in its messages. `store` receives the value read by the leading-number
    // rule on every change.
    NumericEdit *makeInput(const QString &name, int decimals, double min, double max,
                           std::function<void(double)> store);
    // A whole-number input edit.
    NumericEdit *makeWholeInput(const QString &name, double min, double max, std::function<void(double)> store);
    // A yellow, read-only result edit skipped by Tab; a result beyond the
    // largest figure it shows says "Amount too large to display".
    NumericEdit *makeResult(const QString &name, int decimals);
    // Makes an input edit a result edit (yellow, read-only, no tab stop) or
    // back (white, editable, a tab stop).
    static void setResultLook(NumericEdit *edit, bool result);
    QPushButton *button(const QString &name, const QString &text, int left, int top, int width, int height = 375);

    // A typed entry outside the edit's range: the message (critical icon, OK)
    // and the focus back in the edit.
    void rangeMessage(NumericEdit *edit, const QString &text, const QString &title);
    // When the focus leaves the edit its text is shown again in its format;
    // a text that reads as no number, or as 0, becomes 0.
    void reformatOnLeave(NumericEdit *edit);

    // Runs `work` with the hourglass as this window's pointer.
    void withHourglass(const std::function<void()> &work);

    // Runs a filled printout to the printer (1) or the preview window (0). A
    // fill that failed is told to the user and nothing runs. True when the
    // report was made.
    bool runPrintout(const CalculatorPrintout &printout, int target);
};

// The print database the calculators fill: gPrintDbPath, or the file beside
// the program while start-up has not set it.
QString CalculatorPrintDb();

} // namespace rz::calculators
