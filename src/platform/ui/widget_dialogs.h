#pragma once
// The real message boxes and common dialogs behind the dialog seam. The
// program installs one at start-up; tests use ScriptedDialogs instead.
#include "platform/dialogs/dialogs.h"

class QDialog;
class QWidget;

namespace rz {

class WidgetDialogs : public DialogSeam {
public:
    // Installs itself as the seam; the destructor puts back the one it replaced.
    WidgetDialogs();
    ~WidgetDialogs() override;
    WidgetDialogs(const WidgetDialogs &) = delete;
    WidgetDialogs &operator=(const WidgetDialogs &) = delete;

    MsgAnswer message(const MessageRequest &request) override;
    // Qt's own file dialog (the same on every desktop); Cancel gives 32755.
    FileDialogResult fileDialog(const FileDialogRequest &request) override;
    PrinterDialogResult printerDialog(const PrinterDialogRequest &request) override;
    void beep() override;

private:
    DialogSeam *previous_ = nullptr;
};

// The window a dialog belongs to: the active window, else none.
QWidget *DialogParent();

// Ends a dialog's wait as though nobody answered it: a message reads as
// withdrawn (its answer lets nothing go ahead), a file or printer dialog as
// cancelled.
void WithdrawDialog(QDialog *dialog);

} // namespace rz
