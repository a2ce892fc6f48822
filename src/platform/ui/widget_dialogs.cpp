#include "platform/ui/widget_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace rz {

namespace {

constexpr const char *kWithdrawn = "rzWithdrawn";

struct ButtonSpec {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
};

QList<ButtonSpec> buttonsFor(MsgButtons buttons)
{
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::Ok: return {{B::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel: return {{B::Ok, MsgAnswer::Ok}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo: return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::RetryCancel: return {{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, MsgAnswer::Abort}, {B::Retry, MsgAnswer::Retry}, {B::Ignore, MsgAnswer::Ignore}};
    }
    return {{B::Ok, MsgAnswer::Ok}};
}

QMessageBox::Icon iconFor(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The answer of a box that went away unanswered: the one that lets nothing
// go ahead.
MsgAnswer withdrawnAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

// Gives the activation back to the window that had it before a dialog. A
// desktop without a window manager (or one slow to act) leaves no window
// active once the dialog is gone: keys still reach the edit that had the
// focus, but it never hears that the focus leaves, so a figure typed next
// would never be taken.
class ActivationKeeper {
public:
    ActivationKeeper() : before_(QApplication::activeWindow()) {}
    ~ActivationKeeper()
    {
        if (!before_ || !before_->isVisible() || QApplication::activeWindow() == before_) return;
        before_->activateWindow();
    }

private:
    QPointer<QWidget> before_;
};

// A dialog made on the heap and deleted once it has been answered. Its
// window may be closed and deleted while the dialog waits (a screen reader
// can reach a window under a modal dialog); the dialog then goes with it and
// reads as cancelled, never freed twice.
template <typename D>
class OwnedDialog {
public:
    explicit OwnedDialog(D *dialog) : dialog_(dialog) {}
    ~OwnedDialog() { delete dialog_.data(); }
    OwnedDialog(const OwnedDialog &) = delete;
    OwnedDialog &operator=(const OwnedDialog &) = delete;
    D *operator->() const { return dialog_.data(); }
    explicit operator bool() const { return !dialog_.isNull(); }

private:
    QPointer<D> dialog_;
};

// The text as the box shows it and a screen reader reads it: lines broken
// by CR LF (as the messages are written) or a lone CR broken by a line
// feed, which the label draws and the reader reads as a break, not a CR.
QString shownText(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

QWidget *DialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

WidgetDialogs::WidgetDialogs()
    : previous_(CurrentDialogSeam())
{
    SetDialogSeam(this);
}

WidgetDialogs::~WidgetDialogs()
{
    if (CurrentDialogSeam() == this) SetDialogSeam(previous_);
}

MsgAnswer WidgetDialogs::message(const MessageRequest &request)
{
    ActivationKeeper keeper;
    OwnedDialog<QMessageBox> box(new QMessageBox(DialogParent()));
    box->setWindowTitle(request.title.isEmpty() ? QString(kProgramTitle) : request.title);
    box->setText(shownText(request.text));
    box->setIcon(iconFor(request.icon));
    const QList<ButtonSpec> specs = buttonsFor(request.buttons);
    QList<QPushButton *> made;
    for (const ButtonSpec &spec : specs) made << box->addButton(spec.button);
    const int index = qBound(1, request.defaultButton, static_cast<int>(made.size())) - 1;
    box->setDefaultButton(made.at(index));
    box->exec();
    // Gone with its window, or withdrawn: nobody answered, so nothing goes ahead.
    if (!box || box->property(kWithdrawn).toBool()) return withdrawnAnswer(request.buttons);
    for (int i = 0; i < made.size(); ++i) {
        if (box->clickedButton() == made.at(i)) return specs.at(i).answer;
    }
    // Closed without a button (Escape on a box without Cancel): its default.
    return DefaultAnswer(request);
}

FileDialogResult WidgetDialogs::fileDialog(const FileDialogRequest &request)
{
    ActivationKeeper keeper;
    OwnedDialog<QFileDialog> dialog(new QFileDialog(DialogParent(), request.title, request.initialFolder));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(!save && request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.filter.isEmpty()) dialog->setNameFilters(request.filter.split(";;"));
    if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
    FileDialogResult result;
    if (dialog->exec() != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty()) return result;
    result.cancelled = false;
    result.path = dialog->selectedFiles().constFirst();
    return result;
}

PrinterDialogResult WidgetDialogs::printerDialog(const PrinterDialogRequest &request)
{
    ActivationKeeper keeper;
    QPrinter printer;
    printer.setCopyCount(qMax(1, request.copies));
    OwnedDialog<QPrintDialog> dialog(new QPrintDialog(&printer, DialogParent()));
    PrinterDialogResult result;
    if (dialog->exec() != QDialog::Accepted || !dialog) return result;
    result.cancelled = false;
    result.printerName = printer.printerName();
    result.copies = printer.copyCount();
    if (printer.outputFormat() == QPrinter::PdfFormat) result.outputFile = printer.outputFileName();
    return result;
}

void WithdrawDialog(QDialog *dialog)
{
    dialog->setProperty(kWithdrawn, true);
    dialog->reject();
}

void WidgetDialogs::beep()
{
    QApplication::beep();
}

} // namespace rz
