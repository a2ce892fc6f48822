#include "shell/ui/startup.h"

#include "engine/calculations.h"
#include "engine/schema/database_files.h"
#include "platform/common/number_rules.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/widget_dialogs.h"
#include "platform/ui/window_registry.h"
#include "shell/background_startup_road.h"
#include "shell/frame_commands.h"
#include "platform/application/program_folder.h"
#include "shell/program_lock.h"
#include "shell/shell_variables.h"
#include "shell/startup_road.h"
#include "shell/ui/file_command_windows.h"
#include "shell/ui/mdi_form.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace rz {

namespace {

// While the frame waits for the database steps, what they say they are
// doing stands in its status bar, so that a long check or repair never
// looks like a hang; their questions go to the seam as before.
class StatusBarProgress : public DialogSeam {
public:
    explicit StatusBarProgress(QMainWindow &frame) : frame_(frame), inner_(CurrentDialogSeam())
    {
        SetThreadDialogSeam(this);
    }
    ~StatusBarProgress() override
    {
        SetThreadDialogSeam(nullptr);
        frame_.statusBar()->clearMessage();
    }
    StatusBarProgress(const StatusBarProgress &) = delete;
    StatusBarProgress &operator=(const StatusBarProgress &) = delete;

    MsgAnswer message(const MessageRequest &request) override { return inner_->message(request); }
    FileDialogResult fileDialog(const FileDialogRequest &request) override { return inner_->fileDialog(request); }
    PrinterDialogResult printerDialog(const PrinterDialogRequest &request) override
    {
        return inner_->printerDialog(request);
    }
    void beep() override { inner_->beep(); }
    void progress(const QString &words) override
    {
        if (words.isEmpty()) frame_.statusBar()->clearMessage();
        else frame_.statusBar()->showMessage(words);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QMainWindow &frame_;
    DialogSeam *inner_;
};

bool endStartup(MDIForm1 &frame)
{
    gExitNoPrompt = 1;
    frame.close();
    ShowBusyCursor(false);
    return false;
}

} // namespace

bool RunStartup(MDIForm1 &frame, BackgroundStartupRoad *started)
{
    ShowBusyCursor(true);
    std::optional<BackgroundStartupRoad> ownRoad;
    BackgroundStartupRoad &road = started ? *started : ownRoad.emplace();
    if (QAction *about = frame.item("About")) about->setText("&About  Redozozav 2020...");
    frame.setWindowTitle("Redozozav 2020   Ver: " + ProgramVersionCaption());

    // Without a window manager "maximised" means nothing: fill the screen ourselves.
    if (QScreen *screen = QGuiApplication::primaryScreen()) frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();
    QCoreApplication::processEvents();

    // The database steps' questions come up now, over the painted frame,
    // and those after the reset over the summary panel.
    bool finished = false;
    {
        StatusBarProgress progress(frame); // cleared before the reset
        finished = road.finishBeforeReset();
    }
    if (!finished) return endStartup(frame);
    Calculations::ResetAssessment();
    frame.placeAndShowSummary();
    // Painted now, while the steps after the reset may still be running:
    // their questions come up over it, and the frame's thread would only
    // wait for them meanwhile. Keys and clicks wait for the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!road.finishAfterReset()) return endStartup(frame);

    if (DisclaimerNeeded(ProgramVersionNumber(), gStoredVerNum, gDisclaimerAccepted)) {
        frame.windows().showModal("frmDisclaimerYesNo");
        if (gDisclaimerAccepted == 0) return endStartup(frame);
    }
    if (gDisclaimerAccepted == -1 && gViewAbout.value_or(false)) {
        ShowBusyCursor(true);
        frame.showAbout(4);
        ShowBusyCursor(true); // the show routine ends its own hourglass
        RunFrameCommand(kCmdIntermediaryCheck);
    }
    ShowBusyCursor(false);
    return true;
}

int RunProgram(QApplication &app)
{
    QApplication::setApplicationName("Redozozav 2020");
    WidgetDialogs dialogs; // every message box and common dialog from here on
    ShowBusyCursor(true);
    QString why;
    if (!CanWriteProgramFolder(&why)) {
        ShowBusyCursor(false);
        std::fprintf(stderr, "%s\n", qPrintable(why));
        MsgBox(why, MsgButtons::Ok, MsgIcon::Critical);
        return 1;
    }
    ProgramLocks lock(MainDbPathBesideProgram());
    if (!lock.tryLock()) {
        ShowBusyCursor(false);
        gExitNoPrompt = 1;
        if (lock.heldByAnotherCopy()) {
            MsgBox(lock.heldText(), MsgButtons::Ok, MsgIcon::Critical, kAlreadyRunningTitle);
            return 0;
        }
        MsgBox(lock.failureText(), MsgButtons::Ok, MsgIcon::Critical);
        return 1;
    }

    // The databases are checked and prepared while the frame is built and painted.
    BackgroundStartupRoad road;
    MDIForm1 frame;
    InstallFileCommands(frame);
    if (!RunStartup(frame, &road)) return 0;
    // Timing start-up: end here, without the close sequence and its questions.
    if (qEnvironmentVariableIsSet(kQuitWhenReadyVariable))
        QTimer::singleShot(0, &app, [] {
            // What start-up left to paint is painted first: the timing ends
            // on the frame as the user first sees it whole.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::exit(0);
        });
    return app.exec();
}

} // namespace rz
