// The real dialogs behind the seam: what they show and what they answer.
#include "platform/ui/widget_dialogs.h"
#include "shell/program_lock.h"
#include "support/qt_printers.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace rz;

namespace {

// Runs `act` on the modal dialog as soon as it is up.
void whenModal(std::function<void(QWidget *)> act)
{
    // Polls every 5 ms from a parentless timer because the dialog only exists once the blocking
    // call under test has entered its own modal loop, where these timeouts are delivered. The
    // timer is stopped and queued for deletion before act runs, so act is called for one dialog
    // only, even if act itself lets events through.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// The last argument picks the default button by its place, counting from one: with Yes, No,
// Cancel, 2 makes No the default. With an empty fourth argument the test expects the program's
// name as the title.
TEST(WidgetDialogs, MessageBoxShowsTitleButtonsAndDefaultAndReportsTheAnswer)
{
    WidgetDialogs dialogs;
    QString title, text;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // Mnemonic ampersands are stripped so the texts compare as shown; the list is sorted later
        // so the check does not depend on the order the box keeps its buttons in.
        for (QAbstractButton *b : box->buttons()) buttons << b->text().remove('&');
        defaultButton = box->defaultButton()->text().remove('&');
        box->button(QMessageBox::No)->click();
    });
    const MsgAnswer answer = MsgBox("Current changes have not been saved. Do you want to save them. ?",
                                    MsgButtons::YesNoCancel, MsgIcon::Question, "", 2);
    EXPECT_EQ(answer, MsgAnswer::No);
    EXPECT_EQ(title, "Redozozav 2020");
    EXPECT_EQ(text, "Current changes have not been saved. Do you want to save them. ?");
    EXPECT_EQ(icon, QMessageBox::Question);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "No", "Yes"}));
    EXPECT_EQ(defaultButton, "No");
}

TEST(WidgetDialogs, EnterOnAMessageBoxGivesItsDefaultButton)
{
    WidgetDialogs dialogs;
    whenModal([](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Retry is the second of Abort, Retry, Ignore, so a default given as 2 answers Retry.
        box->defaultButton()->click();
    });
    EXPECT_EQ(MsgBox("Retry?", MsgButtons::AbortRetryIgnore, MsgIcon::Critical, "Path Error!", 2), MsgAnswer::Retry);
}

TEST(WidgetDialogs, CancelledFileDialogReportsError32755)
{
    WidgetDialogs dialogs;
    // Rejecting the dialog stands for pressing Cancel; the result carries both the cancelled flag
    // and the error number 32755.
    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    FileDialogRequest request;
    request.title = "Open";
    const FileDialogResult result = ShowFileDialog(request);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.error(), 32755);
}

// The filter string is split at each double semicolon into the dialog's name filters, and the
// folder is compared in absolute form so two spellings of the same temporary path still match.
// Accepting at once returns a path ending in the requested file name.
TEST(WidgetDialogs, FileDialogStartsInItsFolderWithItsNameAndFilter)
{
    QTemporaryDir dir;
    WidgetDialogs dialogs;
    QString folder;
    QStringList filters;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        static_cast<QDialog *>(dialog)->accept();
    });
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "Save the transfer file";
    request.filter = "Database (*.Mdb);;All files (*)";
    request.initialFolder = dir.path();
    request.fileName = "Copy2018.Mdb";
    const FileDialogResult result = ShowFileDialog(request);
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(filters, (QStringList{"Database (*.Mdb)", "All files (*)"}));
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.error(), 0);
    EXPECT_EQ(QFileInfo(result.path).fileName(), "Copy2018.Mdb");
}

// Installing works like a stack: constructing points the current seam at the new object, and
// destroying it restores whatever was current before.
TEST(WidgetDialogs, InstallsItselfAndPutsBackThePreviousSeam)
{
    DialogSeam *before = CurrentDialogSeam();
    {
        WidgetDialogs dialogs;
        EXPECT_EQ(CurrentDialogSeam(), &dialogs);
    }
    EXPECT_EQ(CurrentDialogSeam(), before);
}

} // namespace

namespace {

// A window closed for good while its dialog waits (a screen reader can reach
// a window under a modal dialog): the dialog goes with it, is never freed a
// second time, and reads as cancelled.
struct DialogKind {
    const char *name;
    // Shows one kind of dialog and answers true when it came back as cancelled; for the message
    // kind a No answer counts as cancelled.
    std::function<bool()> askIsCancelled;
};

class WindowDeletedUnderItsDialog : public ::testing::TestWithParam<DialogKind> {};

TEST_P(WindowDeletedUnderItsDialog, TheDialogGoesWithItAndReadsAsCancelled)
{
    // The window deletes itself on close; inside the dialog's loop it is closed and its deletion
    // forced, so the window and the dialog parented to it are destroyed before the dialog call
    // returns. The QPointer turns null once the window is gone.
    WidgetDialogs dialogs;
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QPointer<QWidget> alive(window);
    bool ownedByTheWindow = false;
    whenModal([&](QWidget *modal) {
        ownedByTheWindow = modal->parentWidget() == window;
        window->close();
        // close only posts the deletion; sending the posted DeferredDelete events now destroys the
        // window during the dialog's loop instead of after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    EXPECT_TRUE(GetParam().askIsCancelled());
    EXPECT_TRUE(ownedByTheWindow);
    EXPECT_TRUE(alive.isNull());
}

// Withdrawn while it waits (the program ending): the dialog closes and reads
// as cancelled, a question's default not taken.
class WithdrawnDialog : public ::testing::TestWithParam<DialogKind> {};

TEST_P(WithdrawnDialog, ReadsAsCancelled)
{
    WidgetDialogs dialogs;
    QPointer<QWidget> shown;
    whenModal([&](QWidget *modal) {
        shown = modal;
        WithdrawDialog(qobject_cast<QDialog *>(modal));
    });
    EXPECT_TRUE(GetParam().askIsCancelled());
    // After withdrawal the dialog may already be deleted, so either a null pointer or a hidden
    // dialog passes.
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
}

// The same three kinds drive both suites below. The message kind has Yes as its default (place 1),
// so reading No shows the default was not taken when the dialog went away.
const DialogKind kDialogKinds[] = {
    DialogKind{"Message",
               [] {
                   // Its default would go ahead.
                   return MsgBox("Delete?", MsgButtons::YesNo, MsgIcon::Question, "", 1) == MsgAnswer::No;
               }},
    DialogKind{"File",
               [] {
                   FileDialogRequest request;
                   request.kind = FileDialogRequest::Kind::Save;
                   request.title = "Export Printout";
                   return ShowFileDialog(request).cancelled;
               }},
    DialogKind{"Printer", [] { return ShowPrinterDialog({}).cancelled; }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, WithdrawnDialog, ::testing::ValuesIn(kDialogKinds),
                         [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Kinds, WindowDeletedUnderItsDialog, ::testing::ValuesIn(kDialogKinds),
                         [](const auto &info) { return std::string(info.param.name); });

// A message written with CR LF between its lines (as the program's are) is
// shown, and read over the accessibility interface, with line breaks: no
// carriage return reaches the reader.
struct MessageLines {
    const char *name;
    QString text;
    QString shown;
};
std::ostream &operator<<(std::ostream &os, const MessageLines &m) { return os << m.name; }

class MessageReadByLines : public ::testing::TestWithParam<MessageLines> {};

// Gathers the name, description and value of an accessible node and of every node beneath it,
// depth first; past depth 20 it stops, so an overly deep or looping tree still ends.
void readAll(QAccessibleInterface *iface, QStringList &texts, int depth = 0)
{
    if (!iface || depth > 20) return;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        texts << iface->text(t);
    for (int i = 0; i < iface->childCount(); ++i) readAll(iface->child(i), texts, depth + 1);
}

TEST_P(MessageReadByLines, NoCarriageReturnIsShownOrRead)
{
    WidgetDialogs dialogs;
    QString shown;
    QStringList read;
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        readAll(QAccessible::queryAccessibleInterface(box), read);
        box->button(QMessageBox::Ok)->click();
    });
    MsgBox(GetParam().text, MsgButtons::Ok, MsgIcon::Critical, "Redozozav 2020 Currently Loaded!!!!!");
    EXPECT_EQ(shown, GetParam().shown);
    // All collected texts are joined into one string so a single search covers every node; the
    // joined string is printed on failure.
    EXPECT_TRUE(read.join("|").contains(GetParam().shown)) << read.join("|").toStdString();
    EXPECT_FALSE(read.join("|").contains(QLatin1Char('\r'))) << read.join("|").toStdString();
}

// Three forms of break: the program's own CR LF text, a doubled CR LF that must leave a blank
// line, and a lone CR, which also becomes a line feed.
INSTANTIATE_TEST_SUITE_P(
    EveryBreak, MessageReadByLines,
    ::testing::Values(
        MessageLines{"CurrentlyLoaded", AlreadyRunningText(),
                     "Redozozav 2020 is already running(open) on this computer!\nThe First Instance of the program is "
                     "probably minimised.  Check your Taskbar.\nHaving the program open twice will cause errors in "
                     "the working of the program.  \nThis second instance will now be closed down!"},
        MessageLines{"BlankLineBetween", "Nothing has been changed.\r\n\r\nThe copy is kept.",
                     "Nothing has been changed.\n\nThe copy is kept."},
        MessageLines{"LoneCarriageReturn", "Replace it?\rNo keeps it.", "Replace it?\nNo keeps it."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WidgetDialogs, CancelledPrinterDialogReportsError32755)
{
    WidgetDialogs dialogs;
    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    PrinterDialogRequest request;
    request.copies = 2;
    // Two copies are asked for, yet a rejected dialog still reports cancellation and the same
    // 32755 as a cancelled file dialog.
    const PrinterDialogResult result = ShowPrinterDialog(request);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.error(), 32755);
}

} // namespace
