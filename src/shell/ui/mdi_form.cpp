/*
 * Builds the program's main frame: a multiple-document area that holds the child windows, a menu
 * bar and toolbar built from two static tables, and an eight-panel status bar with a clock. The
 * constructor connects the frame to the rest of the program by installing hooks for result
 * display, print runs and frame-command changes; the destructor clears the listener, the display
 * hooks, the report control and runReport. An item or button is enabled only when the window it
 * shows is registered, the command it runs is installed and no lock has been set on it, and
 * refreshAvailability re-applies this rule. Every handled item and button passes PassCommand
 * before its handler runs. Closing follows a fixed sequence: pending entry, commit hook, unloading
 * the child windows, unload hook, then the other top-level windows.
 */
#include "shell/ui/mdi_form.h"

#include "engine/assessment_display.h"
#include "engine/assessment_variables.h"
#include "platform/common/number_format.h"
#include "shell/display_mask.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/menu_bar_walk.h"
#include "platform/ui/startup_warm_up.h"
#include "platform/ui/strip_background_tool_bar.h"
#include "platform/ui/twips.h"
#include "platform/controls/pending_entry.h"
#include "platform/ui/closing_windows.h"
#include "platform/ui/command_gate.h"
#include "platform/ui/window_registry.h"
#include "platform/windows/window_hooks.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_printer.h"
#include "printing/assessment_print_hooks.h"
#include "printing/ui/report_control.h"
#include "shell/file_commands.h"
#include "shell/desktop_calculator.h"
#include "shell/frame_commands.h"
#include "shell/shell_variables.h"
#include "shell/ui/frm_auto_summary.h"
#include "shell/ui/help_window.h"
#include "shell/ui/toolbar_icons.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDesktopServices>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace rz {

namespace {

// A function-local static, so the pointer exists before any frame does. The constructor sets it,
// the destructor clears it only while it still points at that frame, and instance() reads it.
MDIForm1 *&current()
{
    static MDIForm1 *frame = nullptr;
    return frame;
}

// Opens the video lectures address with the desktop's handler by default. SetUrlOpener replaces
// this function and restores the same default when given an empty function.
std::function<void(const QUrl &)> &urlOpener()
{
    static std::function<void(const QUrl &)> opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return opener;
}

// Starts a program detached, with no arguments, and reports whether it started. Calculator_Click
// treats false the same as no calculator being found. SetProgramStarter restores this default when
// given an empty function.
std::function<bool(const QString &)> &programStarter()
{
    static std::function<bool(const QString &)> starter = [](const QString &program) {
        return QProcess::startDetached(program, {});
    };
    return starter;
}

// An empty optional means Calculator_Click searches DesktopCalculatorPaths();
// SetCalculatorCandidates fills it with another list or empties it again.
std::optional<QStringList> &calculatorCandidates()
{
    static std::optional<QStringList> candidates;
    return candidates;
}

// Each flag is one bit, so flags combine: kHidden | kDisabled | kSubmenu is 19. buildMenus tests
// kSubmenu before kSeparator, so a row carrying both becomes a submenu.
enum ItemFlag : unsigned {
    kNone = 0,
    kHidden = 1,
    kDisabled = 2,
    kChecked = 4,
    kSeparator = 8,
    kSubmenu = 16,
};

using Handler = void (MDIForm1::*)();

// One row of the menu tree. level is the row's depth: 0 on the bar, 1 inside a bar menu, 2 inside
// a submenu. buildMenus keeps parents for three levels only, and a row can go at most one level
// deeper than the last submenu above it. name keys every lookup table. A row with no handler does
// nothing when chosen.
struct ItemDef {
    int level;
    const char *name;
    const char *caption;
    const char *shortcut;
    unsigned flags;
    const char *window;  // shown by the item: enabled once registered
    const char *command; // run by the item: enabled once installed (and its window, when it names one)
    Handler handler;
};

// The menu tree in menu order. Level 0 stands on the menu bar.
const ItemDef kMenu[] = {
    {0, "FileMnu", "  &File ", nullptr, kSubmenu, nullptr, nullptr, nullptr},
    {1, "New", "I&nitialise", "Ctrl+I", kNone, nullptr, kCmdNewSub, &MDIForm1::New_Click},
    {1, "BROWSE", "&Browse Files", "Ctrl+B", kNone, "frmBrowse", kCmdOpenBrowse, &MDIForm1::BROWSE_Click},
    {1, "Retrieve", "Retr&ieve File", nullptr, kNone, "frmRetrieve", kCmdRetrieve, &MDIForm1::Retrieve_Click},
    {1, "mnuSearchFor", "Search For &Assessments ", nullptr, kNone, nullptr, nullptr, nullptr},
    {1, "mnuFUnUsed", "Find &Unutilised R/A deductions", nullptr, kNone, nullptr, nullptr, nullptr},
    {1, "Save", "&Save File", "Ctrl+S", kNone, nullptr, kCmdSave, &MDIForm1::Save_Click},
    {1, "SavefileAs", "S&ave File As..", nullptr, kNone, "frmSaveFileAs", kCmdSaveFileAs, &MDIForm1::SavefileAs_Click},
    {1, "DelRecord", "&Delete File", "Ctrl+D", kNone, "frmDelete", kCmdDelRecord, &MDIForm1::DelRecord_Click},
    {1, "ResortData", "Re-s&ort Data", nullptr, kNone, nullptr, kCmdResortData, &MDIForm1::ResortData_Click},
    {1, "mnuImpQYAss", "Import Record From Calloway 2020", nullptr, kNone, "frmImpQYAss", kCmdOpenSisterImport,
     &MDIForm1::mnuImpQYAss_Click},
    {1, "mnuBackup", "Backup Redozozav 2020 Database", nullptr, kNone, nullptr, kCmdBackup, &MDIForm1::mnuBackup_Click},
    {1, "mnuRestore", "Restore Redozozav 2020 Database", nullptr, kNone, nullptr, kCmdRestore,
     &MDIForm1::mnuRestore_Click},
    {1, "mnuToFromA", "Copy Assessment/s To/From Remote Media", nullptr, kHidden | kDisabled | kSubmenu, nullptr,
     nullptr, nullptr},
    {2, "mnuToA", "Save TO     Remote Media", nullptr, kNone, nullptr, nullptr, nullptr},
    {2, "mnuFromA", "Read FROM    Remote Media", nullptr, kNone, nullptr, nullptr, nullptr},
    {1, "mnuImport", "Import Redozozav 2019 Data", nullptr, kNone, "frmImport", kCmdOpenImportPreviousYear,
     &MDIForm1::mnuImport_Click},
    {1, "Space", "", nullptr, kSeparator | kHidden, nullptr, nullptr, nullptr},
    {1, "mnuDiary", "Diary", nullptr, kHidden, nullptr, nullptr, nullptr},
    {1, "space0", "", nullptr, kSeparator, nullptr, nullptr, nullptr},
    {1, "PrintSetup", "Set&up... ", nullptr, kSubmenu, nullptr, nullptr, nullptr},
    {2, "Printer", "Printe&r", nullptr, kNone, nullptr, nullptr, &MDIForm1::Printer_Click},
    {2, "HeadFoot", "&Header && Footer", nullptr, kNone, "frmHeadFoot", nullptr, &MDIForm1::HeadFoot_Click},
    {2, "VHIntermediarySetup", "Varnholt Intermediary Setup", nullptr, kNone, "frmVHIntermediarySetup",
     kCmdIntermediarySetup,
     &MDIForm1::VHIntermediarySetup_Click},
    {1, "space1", "", nullptr, kSeparator, nullptr, nullptr, nullptr},
    {1, "Exit", "E&xit", nullptr, kNone, nullptr, nullptr, &MDIForm1::Exit_Click},
    {0, "VideoLectures", "   Video Lectures", nullptr, kNone, nullptr, nullptr, &MDIForm1::VideoLectures_Click},
    {0, "EditMnu", "  &Edit/Input  ", nullptr, kSubmenu, nullptr, nullptr, nullptr},
    {1, "Page1", "&Personal Details", nullptr, kNone, "frmPersDetails", nullptr, &MDIForm1::Page1_Click},
    {1, "Page2", "Income Details", nullptr, kNone, "frmIncome", nullptr, &MDIForm1::Page2_Click},
    {1, "Page3", "&Deductions && Claims Details", nullptr, kNone, "frmDeduct", nullptr, &MDIForm1::Page3_Click},
    {1, "Page4", "&Local Business && Trade", nullptr, kHidden, nullptr, nullptr, nullptr},
    {1, "mnuFinTools1", "&Financial Tools", nullptr, kSubmenu, nullptr, nullptr, nullptr},
    {2, "UnitTrusts", "Unit Trusts", nullptr, kNone, "frmUnitTrusts", nullptr, &MDIForm1::UnitTrusts_Click},
    {2, "mnuInflaPro1", "Inflation Projections", nullptr, kNone, "frmInflation", nullptr, &MDIForm1::mnuInflaPro1_Click},
    {2, "mnuLoans1", "Loans", nullptr, kNone, "frmLoans", nullptr, &MDIForm1::mnuLoans1_Click},
    {2, "mnuLoanBuster1", "Loan Buster", nullptr, kNone, "frmLoanBuster", nullptr, &MDIForm1::mnuLoanBuster1_Click},
    {2, "mnuLoanComp1", "Loan Comparison", nullptr, kNone, "frmLoanComp", nullptr, &MDIForm1::mnuLoanComp1_Click},
    {2, "mnuLOCap1", "Life of Capital", nullptr, kNone, "frmLOCap", nullptr, &MDIForm1::mnuLOCap1_Click},
    {2, "mnuOffShore1", "Offshore Investments", nullptr, kNone, "frmOffShore", nullptr, &MDIForm1::mnuOffShore1_Click},
    {2, "mnuDailyBal1", "Daily Balance", nullptr, kNone, "frmDayBal", nullptr, &MDIForm1::mnuDailyBal1_Click},
    {2, "mnuNomEff1", "Nominal to Effective", nullptr, kNone, "frmNomEffec", nullptr, &MDIForm1::mnuNomEff1_Click},
    // Hidden and disabled as designed; no window name, so the availability
    // refresh never enables it.
    {2, "mnuFormGen1", "Form Generator", nullptr, kHidden | kDisabled, nullptr, nullptr, &MDIForm1::mnuFormGen1_Click},
    {2, "mnuRRR", "Real Rate of Return", nullptr, kNone, "frmRRRNEW", nullptr, &MDIForm1::mnuRRR_Click},
    {0, "Window", "   &Window   ", nullptr, kSubmenu, nullptr, nullptr, nullptr},
    {1, "mnuAutoSummarySettings", "Auto Summary", nullptr, kChecked, nullptr, nullptr,
     &MDIForm1::mnuAutoSummarySettings_Click},
    {1, "mnuToolBarView", "&View Toolbar", nullptr, kChecked, nullptr, nullptr, &MDIForm1::mnuToolBarView_Click},
    {1, "mnuCascade", "&Cascade", nullptr, kNone, nullptr, nullptr, &MDIForm1::mnuCascade_Click},
    {1, "mnuIcons", "Arrange &Icons", nullptr, kNone, nullptr, nullptr, &MDIForm1::mnuIcons_Click},
    {0, "Reports", "  &Report  ", nullptr, kSubmenu, nullptr, nullptr, nullptr},
    {1, "FullAsses", "&Assessment", nullptr, kNone, "frmSSumm", nullptr, &MDIForm1::FullAsses_Click},
    {1, "AnnualTrend", "Annual Trend", nullptr, kHidden | kDisabled, nullptr, nullptr, nullptr},
    {1, "SPACE3", "", nullptr, kSeparator, nullptr, nullptr, nullptr},
    {1, "Calculator", "&Calculator", nullptr, kNone, nullptr, nullptr, &MDIForm1::Calculator_Click},
    {0, "IrpCheck", "  &EMP 10 Check ", nullptr, kSubmenu, nullptr, nullptr, nullptr},
    {1, "Annual", "&Annual", nullptr, kNone, "frmAnnual", nullptr, &MDIForm1::Annual_Click},
    {1, "Monthly", "&Monthly", nullptr, kNone, "frmMonthly", nullptr, &MDIForm1::Monthly_Click},
    {1, "Fortnightly", "&Fortnightly", nullptr, kNone, "frmFortNight", nullptr, &MDIForm1::Fortnightly_Click},
    {1, "Weekly", "&Weekly", nullptr, kNone, "frmWeekly", nullptr, &MDIForm1::Weekly_Click},
    {1, "Daily", "&Daily", nullptr, kNone, "frmDaily", nullptr, &MDIForm1::Daily_Click},
    {0, "help", "   Tax&Help and Support", nullptr, kSubmenu, nullptr, nullptr, nullptr},
    {1, "Contents", "&Contents and Support", nullptr, kNone, nullptr, nullptr, &MDIForm1::Contents_Click},
    {1, "VideoLectures1", "Video Lectures", nullptr, kNone, nullptr, nullptr, &MDIForm1::VideoLectures1_Click},
    {1, "mnuHelpSearchForHelpOn", "Search For Help On...", nullptr, kHidden, nullptr, nullptr, nullptr},
    {1, "space2", "", nullptr, kSeparator, nullptr, nullptr, nullptr},
    {1, "About", "&About  Redozozav 2020...", nullptr, kNone, nullptr, nullptr, &MDIForm1::About_Click},
    {1, "mnuTrainingCourse", "Calloway Training Course", nullptr, kHidden, nullptr, nullptr, nullptr},
};

// key picks the icon, forms the object name and selects the branch in Toolbar2_ButtonClick. A null
// item means the button's enabled state depends only on its lock.
struct ButtonDef {
    const char *key;
    const char *tooltip;
    const char *item; // the menu item whose availability it shares
};

// The order here fixes the button numbers 1 to 11 used by toolbarButton(int) and
// setToolbarButtonEnabled, so "save" is number 3. A separator follows "save".
const ButtonDef kButtons[] = {
    {"new", "Initialise", "New"},
    {"browse", "Browse Files", "BROWSE"},
    {"save", "Save Assessment", "Save"},
    {"persdet", "Personal Details", "Page1"},
    {"income", "Income", "Page2"},
    {"deduct", "Deductions && Claims ", "Page3"},
    {"fintools", "Financial Tools", nullptr},
    {"reports", "Reports Menu", nullptr},
    {"irp10", "EMP10", nullptr},
    {"mscalculator", "MS Calculator", nullptr},
    {"Video Lectures", "Video Lectures", nullptr},
};

// Both heights are converted from twips to pixels by Twips(); the toolbar adds 4 pixels to its
// height.
constexpr int kStatusBarHeightTwips = 375;
// How long the status bar tells where an export went.
constexpr int kExportNoticeMs = 15000;
constexpr int kToolbarHeightTwips = 405;

} // namespace

// The order matters. The area must exist before the registry that takes it. The menus must be
// built before the first refreshAvailability. The status bar's panels must exist before the
// display hooks, which index panels_.
MDIForm1::MDIForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName("MDIForm1");
    setWindowTitle(kProgramTitle);
    // Set at once, so instance() returns this frame to anything that runs during the rest of
    // construction.
    current() = this;

    area_ = new QMdiArea(this);
    area_->setObjectName("MDIClient");
    area_->setBackground(QColor(0xC0, 0xC0, 0xC0));
    setCentralWidget(area_);

    // SetWindows publishes the registry. RegisterCatalogueWindows supplies the names that
    // isAvailable checks.
    registry_ = new WindowRegistry(area_, this);
    SetWindows(registry_);
    RegisterCatalogueWindows(*registry_);
    // The summary panel takes no input: a window closing does not hand it
    // the keyboard (the user may still go there). The area makes its pick
    // once the window is gone; the topmost other window takes the keyboard
    // instead, or with none the frame keeps it for its menus.
    connect(registry_, &WindowRegistry::windowLoaded, this, [this](const QString &name) {
        // Each time a window loads inside a sub-window, that sub-window's destruction is linked to
        // keepKeyboardFromSummary. The connection is queued so that the check runs after the area
        // has reacted to the window being gone. A window that is loaded again brings a new
        // sub-window and gets a new connection.
        if (ChildWindow *w = registry_->loadedWindow(name); w && w->subWindow())
            connect(w->subWindow(), &QObject::destroyed, this, [this] { keepKeyboardFromSummary(); },
                    Qt::QueuedConnection);
    });
    report_ = new ReportControl(this);
    report_->setObjectName("rptMainReport");
    // The report control is published for printing code elsewhere; the destructor withdraws it.
    SetMainReportControl(report_);
    // A preview's export is confirmed with where the file went.
    connect(report_, &ReportControl::previewOpened, this, [this](report::ReportPreview *preview) {
        // A connection is made for each preview that opens. The message shows the path with the
        // platform's separators for kExportNoticeMs, which is 15 seconds.
        connect(preview, &report::ReportPreview::pdfExported, this, [this](const QString &path) {
            statusBar()->showMessage(
                QString("The printout was exported to \"%1\".").arg(QDir::toNativeSeparators(path)),
                kExportNoticeMs);
        });
    });
    // The Assessment window's printouts run on this control.
    AssessmentPrintHooks &print = InstalledAssessmentPrintHooks();
    // Captures this frame, so the destructor resets it. checkPrintInc and printoutFailed capture
    // nothing and stay installed.
    print.runReport = [this](const QString &templateLiteral, const QString &title, int target) {
        return RunTemplate(*report_, templateLiteral, title, target);
    };
    print.checkPrintInc = [] { CheckPrintInc(); };
    print.printoutFailed = [](const QString &why) { report::ShowPrintoutFailed(why); };

    buildMenus();
    setWindowIcon(FrameIcon());
    buildToolbar();
    // The status bar's panels lay out text: the fonts must be read.
    WaitForFonts();
    // Built after WaitForFonts, as the comment above requires.
    buildStatusBar();

    AssessmentDisplayHooks hooks;
    // Panel 2 holds the estate name. Panels 3 and 4 hold the amount-due caption and the amount,
    // formatted with the mask "# ### ##0.00". Text is written only when the panel is to be shown,
    // so a hidden panel keeps its last text.
    hooks.showResult = [this](const AssessmentDisplay &d) {
        panels_[1]->setVisible(d.showEstateName);
        if (d.showEstateName) panels_[1]->setText(d.estateName);
        if (d.showAmountDue) {
            panels_[2]->setText(d.statusDueCaption);
            panels_[3]->setText(FormatDisplayMask(d.statusAmountDue, "# ### ##0.00"));
        }
        panels_[2]->setVisible(d.showAmountDue);
        panels_[3]->setVisible(d.showAmountDue);
        // Results reach the summary panel only when the registry returns one; otherwise only the
        // status bar changes.
        if (auto *panel = registry_->get<frmAutoSummary>("frmAutoSummary")) panel->showResult(d);
    };
    hooks.showCapitalGainLayout = [this](bool showMarginalRate) {
        if (auto *panel = registry_->get<frmAutoSummary>("frmAutoSummary"))
            panel->showCapitalGainLayout(showMarginalRate);
    };
    SetAssessmentDisplayHooks(std::move(hooks));
    // Availability is re-evaluated each time the frame-command code calls this listener, so items
    // follow the commands as they are installed.
    SetFrameCommandListener([this] { refreshAvailability(); });
    // Availability is re-applied after each window load, and once now so that items start in the
    // right state before any window has loaded.
    connect(registry_, &WindowRegistry::windowLoaded, this, [this] { refreshAvailability(); });
    refreshAvailability();
}

// Global references to this frame are withdrawn first, so that hooks called later cannot reach a
// frame being destroyed.
MDIForm1::~MDIForm1()
{
    SetFrameCommandListener(nullptr);
    SetAssessmentDisplayHooks({});
    SetMainReportControl(nullptr);
    InstalledAssessmentPrintHooks().runReport = nullptr;
    // The published registry is cleared only while it is still this frame's own, which leaves any
    // other frame's registry in place.
    if (Windows() == registry_) SetWindows(nullptr);
    if (current() == this) current() = nullptr;
    // Children of the registry's area go before the registry itself.
    delete registry_;
    // Nulled so that code running during the rest of destruction sees no registry.
    registry_ = nullptr;
}

MDIForm1 *MDIForm1::instance()
{
    return current();
}

// Walks kMenu once. parents[level] holds the last submenu made at each depth, and each row
// attaches under parents[level - 1]. For example, "PrintSetup" at level 1 sets parents[1], so
// "Printer" at level 2 goes inside it, and "space1" at level 1 goes back under parents[0], which
// is still FileMnu.
void MDIForm1::buildMenus()
{
    setMenuBar(NewWalkedMenuBar(this));
    QMenu *parents[3] = {nullptr, nullptr, nullptr};
    for (const ItemDef &def : kMenu) {
        // A level-0 row that is not a submenu goes straight onto the bar as a plain action;
        // "VideoLectures" is such a row.
        QMenu *owner = def.level == 0 ? nullptr : parents[def.level - 1];
        QAction *action = nullptr;
        if (def.flags & kSubmenu) {
            auto *m = new QMenu(def.caption, this);
            m->setObjectName(def.name);
            menus_.insert(def.name, m);
            action = owner ? owner->addMenu(m) : menuBar()->addMenu(m);
            parents[def.level] = m;
        } else if (def.flags & kSeparator) {
            action = owner->addSeparator();
        } else {
            action = owner ? owner->addAction(def.caption) : menuBar()->addAction(def.caption);
        }
        // A submenu's own action gets the same object name as its menu.
        action->setObjectName(def.name);
        if (def.shortcut) action->setShortcut(QKeySequence(def.shortcut));
        if (def.flags & kHidden) action->setVisible(false);
        if (def.flags & kChecked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (def.handler) {
            // Qt flips a checkable action's state before it emits triggered. The lambda flips it
            // back, so the handler reads the state the item had when it was chosen and sets the
            // new state itself. For example, with "mnuToolBarView" checked, Qt unchecks it, the
            // lambda re-checks it, and then the handler hides the toolbar and unchecks it.
            const Handler h = def.handler;
            // A check mark changes only through its handler, which decides
            // on the state the item had when chosen.
            const bool toggles = def.flags & kChecked;
            connect(action, &QAction::triggered, this, [this, h, action, toggles] {
                // However it was chosen (a screen reader's press included):
                // the figure being typed first.
                if (!PassCommand(action, this)) return;
                if (toggles) action->setChecked(!action->isChecked());
                (this->*h)();
            });
        }
        // Only rows that name a window or a command enter these tables. refreshAvailability never
        // touches any other row, so that row keeps the enabled state it was built with.
        if (def.window) itemWindow_.insert(def.name, def.window);
        if (def.command) itemCommand_.insert(def.name, def.command);
        items_.insert(def.name, action);
        itemOrder_ << def.name;
    }
    // A second pass over the finished tree. The rows disabled here (mnuToFromA, mnuFormGen1,
    // AnnualTrend) name neither a window nor a command, so no refresh ever enables them.
    for (const ItemDef &def : kMenu)
        if (def.flags & kDisabled) items_.value(def.name)->setEnabled(false);
    // The Window menu lists the open child windows below its own items.
    connect(menus_.value("Window"), &QMenu::aboutToShow, this, &MDIForm1::fillWindowList);
    // The help window and the lectures open beside the typing and leave it
    // as it is (the lectures' toolbar button likewise, buildToolbar).
    for (const char *name : {"Contents", "VideoLectures", "VideoLectures1"})
        SetFigureUse(items_.value(name), FigureUse::Keep);

    // F1 opens the help from every window of the program.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this, [] { ShowHelpWindow(); });
    // An application-wide context, so F1 also works in top-level windows such as the help window,
    // which is not a child of the area.
    help->setObjectName("helpKey");
    help->setContext(Qt::ApplicationShortcut);
    // F10 opens the menu bar's first menu, as Alt alone readies the bar:
    // the menus stay reachable by keys whatever a window's own Alt letters.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this, [this] {
        // Takes the first title that is visible, enabled and owns a menu. The plain
        // "VideoLectures" action has no menu and is skipped, so this normally opens File.
        for (QAction *title : menuBar()->actions())
            if (title->isVisible() && title->isEnabled() && title->menu()) {
                menuBar()->setActiveAction(title);
                break;
            }
    });
    menuKey->setObjectName("menuKey");
    // Ctrl+F6 and Ctrl+Shift+F6 move to the next and the previous child
    // window, as Ctrl+Tab and Ctrl+Shift+Tab do.
    for (const bool next : {true, false}) {
        // Added to the frame with the default window context, so these keys work wherever the
        // frame's window has focus.
        auto *move = new QAction(this);
        move->setObjectName(next ? "nextWindow" : "previousWindow");
        move->setShortcut(QKeySequence(next ? "Ctrl+F6" : "Ctrl+Shift+F6"));
        connect(move, &QAction::triggered, this, [this, next] {
            if (next) area_->activateNextSubWindow();
            else area_->activatePreviousSubWindow();
        });
        addAction(move);
    }
    // Ctrl+F4 closes the active child window as its close box does.
    auto *closeChild = new QAction(this);
    closeChild->setObjectName("closeWindow");
    closeChild->setShortcut(QKeySequence("Ctrl+F4"));
    // closeActiveSubWindow does nothing when no child window is active.
    connect(closeChild, &QAction::triggered, area_, &QMdiArea::closeActiveSubWindow);
    addAction(closeChild);
}

void MDIForm1::buildToolbar()
{
    toolbar_ = new StripBackgroundToolBar("Toolbar2", this);
    addToolBar(toolbar_);
    toolbar_->setObjectName("Toolbar2");
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(25, 19));
    // The same twips height as the constant, plus 4 pixels.
    toolbar_->setFixedHeight(Twips(kToolbarHeightTwips) + 4);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // No toggle action and no context menu, so the toolbar can be hidden only through the View
    // Toolbar item, whose check mark then stays in step with it.
    toolbar_->toggleViewAction()->setEnabled(false);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ButtonDef &def : kButtons) {
        // Icon only: the text is empty, and the tooltip names the button.
        QAction *a = toolbar_->addAction(ToolbarIcon(def.key), QString());
        a->setObjectName(QString("Toolbar2_") + def.key);
        a->setToolTip(def.tooltip);
        // Icon-only buttons are announced by their tooltip, "&&" read as "&".
        if (QWidget *button = toolbar_->widgetForAction(a))
            button->setAccessibleName(QString::fromLatin1(def.tooltip).replace("&&", "&").trimmed());
        // Copied into the lambda, so each button dispatches on its own key.
        const QString key = def.key;
        // Among the buttons, only the lectures button keeps the figure being typed, as its menu
        // items do.
        if (key == "Video Lectures") SetFigureUse(a, FigureUse::Keep);
        connect(a, &QAction::triggered, this, [this, a, key] {
            if (PassCommand(a, this)) Toolbar2_ButtonClick(key);
        });
        buttons_.insert(key, a);
        buttonOrder_ << key;
        if (def.item) buttonItem_.insert(key, def.item);
        // The separator splits the buttons into three file buttons and eight others.
        if (key == "save") toolbar_->addSeparator();
    }
    // The arrow that lists the buttons a narrow frame cannot show is read
    // by name as well.
    if (auto *more = toolbar_->findChild<QToolButton *>("qt_toolbar_ext_button"))
        more->setAccessibleName(QStringLiteral("More toolbar buttons"));
}

// Eight sunken labels. Panels 1 to 5 sit at the left, panel 6 stretches over the free space, and
// panels 7 and 8 are permanent at the right, holding the time and date. Panel 4 is right-aligned
// for the amount. Panels 2 to 4 start hidden until a result shows them.
void MDIForm1::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(Twips(kStatusBarHeightTwips));
    // Minimum widths in pixels, one for each panel in order.
    const int widths[8] = {60, 220, 170, 110, 60, 60, 80, 90};
    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(QString("StatusBar1_Panel%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(widths[i]);
        label->setContentsMargins(3, 0, 3, 0);
        if (i == 3) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panels_[i] = label;
        if (i == 5)
            bar->addWidget(label, 1);
        else if (i >= 6)
            bar->addPermanentWidget(label);
        else
            bar->addWidget(label);
    }
    panels_[0]->setText(" Client :");
    for (int i = 1; i <= 3; ++i) panels_[i]->hide();
    // Ticks every second, though the display shows only minutes, so a new minute appears within a
    // second. updateClock runs once now so that the clock panels are never blank.
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &MDIForm1::updateClock);
    clock_->start(1000);
    updateClock();
}

void MDIForm1::updateClock()
{
    // Read once, so the time and the date come from the same instant and change together at
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    panels_[6]->setText(now.toString("HH:mm"));
    panels_[7]->setText(now.toString("dd/MM/yyyy"));
}

QAction *MDIForm1::item(const QString &name) const
{
    return items_.value(name);
}

QMenu *MDIForm1::menu(const QString &name) const
{
    return menus_.value(name);
}

QAction *MDIForm1::toolbarButton(const QString &key) const
{
    return buttons_.value(key);
}

QAction *MDIForm1::toolbarButton(int number) const
{
    // One-based: 3 gives buttonOrder_[2], "save". Numbers outside 1 to the button count give
    // nullptr.
    return number >= 1 && number <= buttonOrder_.size() ? buttons_.value(buttonOrder_[number - 1]) : nullptr;
}

QStringList MDIForm1::toolbarKeys() const
{
    return buttonOrder_;
}

QLabel *MDIForm1::statusPanel(int number) const
{
    // One-based: 1 gives the " Client :" panel. Numbers outside 1 to 8 give nullptr.
    return number >= 1 && number <= 8 ? panels_[number - 1] : nullptr;
}

void MDIForm1::hideResultPanels()
{
    // Hides the estate-name and amount panels; the next showResult makes them visible again if its
    // result asks for them.
    for (int i = 1; i <= 3; ++i) panels_[i]->hide();
}

int MDIForm1::widthTwips() const
{
    // frameGeometry includes the window's border and title bar.
    return PixelsToTwips(frameGeometry().width());
}

int MDIForm1::heightTwips() const
{
    return PixelsToTwips(frameGeometry().height());
}

// A name found in neither table is always available. For example, "Save" is checked against its
// command, "HeadFoot" against its window, and "BROWSE" against both.
bool MDIForm1::isAvailable(const QString &name) const
{
    // Both the routine the item runs and the window it opens must exist:
    // an item that would ask its questions and then open nothing is grey.
    if (const auto w = itemWindow_.constFind(name); w != itemWindow_.constEnd())
        if (!registry_ || !registry_->isRegistered(*w)) return false;
    if (const auto c = itemCommand_.constFind(name); c != itemCommand_.constEnd())
        if (!IsFrameCommandInstalled(*c)) return false;
    return true;
}

void MDIForm1::applyEnabled(const QString &name)
{
    QAction *a = items_.value(name);
    if (!a) return;
    // A lock always wins: a locked item stays grey even when it is available.
    a->setEnabled(isAvailable(name) && !locked_.contains(name));
}

// Items found in both tables are applied twice, with the same result. A button with no item is
// available, so "fintools" is enabled unless its number is locked. Item locks are keyed by name
// and button locks by number.
void MDIForm1::refreshAvailability()
{
    for (auto it = itemWindow_.constBegin(); it != itemWindow_.constEnd(); ++it) applyEnabled(it.key());
    for (auto it = itemCommand_.constBegin(); it != itemCommand_.constEnd(); ++it) applyEnabled(it.key());
    for (int n = 1; n <= buttonOrder_.size(); ++n) {
        const QString key = buttonOrder_[n - 1];
        const QString item = buttonItem_.value(key);
        const bool available = item.isEmpty() || isAvailable(item);
        buttons_.value(key)->setEnabled(available && !lockedButtons_.contains(n));
    }
}

void MDIForm1::setItemEnabled(const QString &name, bool enabled)
{
    // Enabling only removes the lock; an unavailable item stays grey.
    if (enabled)
        locked_.remove(name);
    else
        locked_.insert(name);
    applyEnabled(name);
}

void MDIForm1::setToolbarButtonEnabled(int number, bool enabled)
{
    // Locking by number rather than by key, then recomputing every button, because a button's
    // state combines its item's availability with its lock.
    if (enabled)
        lockedButtons_.remove(number);
    else
        lockedButtons_.insert(number);
    refreshAvailability();
}

// Rebuilt each time the Window menu opens. Entries from the previous opening are removed and
// deleted later rather than at once. Hidden child windows, such as a hidden summary, are skipped.
// The separator is added only before the first listed window, so with no visible window the menu
// shows just its own items.
void MDIForm1::fillWindowList()
{
    QMenu *m = menus_.value("Window");
    for (QAction *a : windowListActions_) {
        m->removeAction(a);
        a->deleteLater();
    }
    windowListActions_.clear();
    int n = 0;
    for (QMdiSubWindow *sub : area_->subWindowList()) {
        if (!sub->isVisible()) continue;
        if (n == 0) windowListActions_ << m->addSeparator();
        ++n;
        QAction *a = m->addAction(QString("&%1 %2").arg(n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == area_->activeSubWindow());
        // Guarded pointer, so a window closed before its entry is chosen is detected and skipped.
        QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, this, [this, a, target] {
            if (!target || !PassCommand(a, this)) return;
            // A minimised window is restored before it is activated, so that it appears.
            if (target->isMinimized()) target->showNormal();
            area_->setActiveSubWindow(target);
        });
        windowListActions_ << a;
    }
}

// ---- showing windows ----

void MDIForm1::showChild(const QString &name, std::optional<QPoint> twips, bool entryPage)
{
    // Names the registry does not know do nothing, and busy is never set for them.
    if (!registry_->isRegistered(name)) return;
    SetBusy(true);
    ChildWindow *w = registry_->window(name);
    // Read before show, which may restore the window. An entry page sets g.gDataChanged to 1 when
    // it opens fresh or is not minimised, but not when it is restored from minimised. A window
    // that is not loaded counts as not minimised.
    const bool minimised = w && w->frameWidget()->isMinimized();
    registry_->show(name, twips);
    if (entryPage && !minimised) g.gDataChanged = 1;
    SetBusy(false);
}

// The three entry pages pass entryPage as true; the other windows do not.
void MDIForm1::ShowPersonalDetails() { showChild("frmPersDetails", std::nullopt, true); }
void MDIForm1::ShowIncomeDetails() { showChild("frmIncome", std::nullopt, true); }
void MDIForm1::ShowDeductions() { showChild("frmDeduct", std::nullopt, true); }
void MDIForm1::ShowInflation() { showChild("frmInflation"); }
void MDIForm1::ShowLoans() { showChild("frmLoans"); }
void MDIForm1::ShowLoanBuster() { showChild("frmLoanBuster"); }
void MDIForm1::ShowLoanComparison() { showChild("frmLoanComp"); }
void MDIForm1::ShowLifeOfCapital() { showChild("frmLOCap"); }
void MDIForm1::ShowOffshore() { showChild("frmOffShore"); }
void MDIForm1::ShowDailyBalance() { showChild("frmDayBal"); }
void MDIForm1::ShowNominalEffective() { showChild("frmNomEffec"); }
void MDIForm1::ShowFormGenerator() { showChild("frmFormGen"); }

void MDIForm1::Page1_Click() { ShowPersonalDetails(); }
void MDIForm1::Page2_Click() { ShowIncomeDetails(); }
void MDIForm1::Page3_Click() { ShowDeductions(); }
void MDIForm1::UnitTrusts_Click() { showChild("frmUnitTrusts"); }
void MDIForm1::mnuInflaPro1_Click() { ShowInflation(); }
void MDIForm1::mnuLoans1_Click() { ShowLoans(); }
void MDIForm1::mnuLoanBuster1_Click() { ShowLoanBuster(); }
void MDIForm1::mnuLoanComp1_Click() { ShowLoanComparison(); }
void MDIForm1::mnuLOCap1_Click() { ShowLifeOfCapital(); }
void MDIForm1::mnuOffShore1_Click() { ShowOffshore(); }
void MDIForm1::mnuDailyBal1_Click() { ShowDailyBalance(); }
void MDIForm1::mnuNomEff1_Click() { ShowNominalEffective(); }
void MDIForm1::mnuRRR_Click() { showChild("frmRRRNEW"); }
void MDIForm1::mnuFormGen1_Click() { ShowFormGenerator(); }
void MDIForm1::Annual_Click() { showChild("frmAnnual"); }
void MDIForm1::Monthly_Click() { showChild("frmMonthly"); }
void MDIForm1::Fortnightly_Click() { showChild("frmFortNight"); }
void MDIForm1::Weekly_Click() { showChild("frmWeekly"); }
void MDIForm1::Daily_Click() { showChild("frmDaily"); }
// These two return to the top-left corner every time they are chosen.
void MDIForm1::FullAsses_Click() { showChild("frmSSumm", QPoint(0, 0)); }
void MDIForm1::HeadFoot_Click() { showChild("frmHeadFoot", QPoint(0, 0)); }

// ---- file commands: routines installed by the file-command code ----

void MDIForm1::runCommand(const char *name)
{
    // Runs by name whichever routine the file-command code installed under that name.
    RunFrameCommand(name);
}

void MDIForm1::New_Click()
{
    // The menu's Initialise runs this whole method; the toolbar's "new" button runs only the
    // command and does not place the summary.
    runCommand(kCmdNewSub);
    // Whatever the new-assessment routine did, Cancel included.
    placeAndShowSummary();
}
void MDIForm1::BROWSE_Click() { runCommand(kCmdOpenBrowse); }
void MDIForm1::Retrieve_Click() { runCommand(kCmdRetrieve); }
void MDIForm1::Save_Click() { runCommand(kCmdSave); }
void MDIForm1::SavefileAs_Click() { runCommand(kCmdSaveFileAs); }
void MDIForm1::DelRecord_Click() { runCommand(kCmdDelRecord); }
void MDIForm1::ResortData_Click() { runCommand(kCmdResortData); }
void MDIForm1::mnuImpQYAss_Click() { runCommand(kCmdOpenSisterImport); }
void MDIForm1::mnuBackup_Click() { runCommand(kCmdBackup); }
void MDIForm1::mnuRestore_Click() { runCommand(kCmdRestore); }
void MDIForm1::mnuImport_Click() { runCommand(kCmdOpenImportPreviousYear); }
void MDIForm1::VHIntermediarySetup_Click() { runCommand(kCmdIntermediarySetup); }

void MDIForm1::Exit_Click()
{
    // Goes through closeEvent like any other close.
    close();
}

// ---- the frame's own small commands ----

void MDIForm1::Printer_Click()
{
    // Nothing is taken from the dialog; cancelling and choosing are the same.
    ShowPrinterDialog();
}

// Acts only when the summary panel is loaded and is the active window. The stacking list ends with
// the topmost window, so the search runs from the end for the first other window that is visible
// and enabled. With none, no window is active and the area takes focus so that the frame's menus
// answer the keys.
void MDIForm1::keepKeyboardFromSummary()
{
    ChildWindow *panel = registry_->loadedWindow("frmAutoSummary");
    QMdiSubWindow *active = area_->activeSubWindow();
    if (!panel || !active || active != panel->subWindow()) return;
    QMdiSubWindow *other = nullptr;
    const QList<QMdiSubWindow *> stack = area_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend() && !other; ++it)
        if (*it != active && (*it)->isVisible() && (*it)->widget() && (*it)->widget()->isEnabled()) other = *it;
    area_->setActiveSubWindow(other);
    if (!other) area_->setFocus(Qt::OtherFocusReason);
}

// Puts the panel 300 twips in from the frame's right edge, at the top. For example, with a frame
// 12000 twips wide and a panel 3000 wide, left is 8700. The float result is truncated to an int.
// Nothing happens if the registry gives no panel.
void MDIForm1::placeAndShowSummary()
{
    ChildWindow *panel = registry_->window("frmAutoSummary");
    if (!panel) return;
    const float left = static_cast<float>(widthTwips()) - static_cast<float>(panel->widthTwips()) - 300.0f;
    panel->moveTwips(static_cast<int>(left), 0);
    QWidget *frame = panel->frameWidget();
    // In front, but not given the keyboard: it takes no input, and the
    // window being worked in keeps it.
    QMdiSubWindow *before = area_->activeSubWindow();
    panel->show();
    frame->show();
    frame->raise();
    // The previous active window is restored only when showing the panel made it active and it was
    // not active before. When nothing was active before, nothing is left active.
    if (QMdiSubWindow *sub = panel->subWindow(); sub && area_->activeSubWindow() == sub && before != sub)
        area_->setActiveSubWindow(before);
}

void MDIForm1::mnuAutoSummarySettings_Click()
{
    QAction *a = items_.value("mnuAutoSummarySettings");
    // The check shows the state before the choice, as buildMenus arranges: unchecked means show
    // the panel, checked means hide it.
    if (!a->isChecked()) {
        placeAndShowSummary();
        a->setChecked(true);
    } else {
        // Hidden, not unloaded: it keeps its figures.
        if (ChildWindow *panel = registry_->window("frmAutoSummary")) panel->frameWidget()->hide();
        a->setChecked(false);
    }
}

void MDIForm1::mnuToolBarView_Click()
{
    QAction *a = items_.value("mnuToolBarView");
    // The check shows the state before the choice, so a checked item (toolbar visible) hides the
    // toolbar and then clears the check.
    toolbar_->setVisible(!a->isChecked());
    a->setChecked(!a->isChecked());
}

void MDIForm1::mnuCascade_Click()
{
    area_->cascadeSubWindows();
}

// Slots are 160 by 26 pixels, filled left to right from the bottom row, and a row wraps upward
// when the next slot would pass the viewport's width. For example, with a width of 400 the slots
// fall at x 0 and 160; the third would end at 480, so it goes to x 0, 26 pixels higher. A first
// slot wider than the viewport still stays on its row.
void MDIForm1::mnuIcons_Click()
{
    // Lines up the minimised child windows along the bottom of the area.
    const QSize icon(160, 26);
    int x = 0;
    int y = area_->viewport()->height() - icon.height();
    for (QMdiSubWindow *sub : area_->subWindowList()) {
        if (!sub->isMinimized()) continue;
        if (x + icon.width() > area_->viewport()->width() && x > 0) {
            x = 0;
            y -= icon.height();
        }
        sub->move(x, y);
        x += icon.width();
    }
}

void MDIForm1::Calculator_Click()
{
    // Searches the list set through SetCalculatorCandidates when there is one, otherwise the
    // default desktop paths.
    const QString calculator =
        FindDesktopCalculator(calculatorCandidates() ? *calculatorCandidates() : DesktopCalculatorPaths());
    // A calculator that is missing and one that fails to start both give the same message.
    if (calculator.isEmpty() || !programStarter()(calculator))
        MsgBox(kNoCalculatorMessage, MsgButtons::Ok, MsgIcon::None, kProgramTitle);
}

void MDIForm1::Contents_Click()
{
    ShowHelpWindow();
}

void MDIForm1::VideoLectures_Click()
{
    urlOpener()(QUrl(kVideoLecturesUrl));
}

void MDIForm1::VideoLectures1_Click()
{
    // Both lectures items open the same address.
    VideoLectures_Click();
}

void MDIForm1::showAbout(int topDivisor)
{
    // Nothing happens if the registry gives no About window.
    ChildWindow *about = registry_->window("frmAbout");
    if (!about) return;
    QWidget *frame = about->frameWidget();
    // The size is fitted only when the window is not showing, so an open About window keeps its
    // size while it moves.
    if (!frame->isVisible()) frame->adjustSize();
    // Centred across the frame. For example, with a frame 9000 twips wide and the window 3000
    // wide, left is 3000. Top is the vertical gap divided by topDivisor; About_Click passes 2,
    // which centres it.
    const int left = (widthTwips() - about->widthTwips()) / 2;
    const int top = (heightTwips() - about->heightTwips()) / topDivisor;
    registry_->show("frmAbout", QPoint(left, top));
}

void MDIForm1::About_Click()
{
    SetBusy(true);
    showAbout(2);
    SetBusy(false);
}

void MDIForm1::popup(const QString &menuName)
{
    QMenu *m = menus_.value(menuName);
    if (!m) return;
    lastPopup_ = m;
    // When popupsBlock_ is set, exec returns only after the menu closes; otherwise popup returns
    // at once. lastPopup_ records the menu either way. Unknown menu names do nothing.
    if (popupsBlock_)
        m->exec(QCursor::pos());
    else
        m->popup(QCursor::pos());
}

void MDIForm1::Toolbar2_ButtonClick(const QString &key)
{
    // Unknown keys do nothing. "new" runs the command directly, without New_Click's placing of the
    // summary.
    if (key == "new") RunFrameCommand(kCmdNewSub);
    else if (key == "browse") BROWSE_Click();
    else if (key == "save") Save_Click();
    else if (key == "persdet") ShowPersonalDetails();
    else if (key == "income") ShowIncomeDetails();
    else if (key == "deduct") ShowDeductions();
    else if (key == "fintools") popup("mnuFinTools1");
    else if (key == "reports") popup("Reports");
    else if (key == "irp10") popup("IrpCheck");
    else if (key == "mscalculator") Calculator_Click();
    else if (key == "Video Lectures") VideoLectures_Click();
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    // Any later close, such as one arriving while the other windows are being closed, is accepted
    // at once.
    if (closing_) {
        event->accept();
        return;
    }
    const FrameCloseHooks &hooks = FrameCloseHooksInstalled();
    // With gExitNoPrompt set to 1, the pending entry and both hooks are skipped and the result of
    // unloadAll is not consulted.
    if (gExitNoPrompt == 1) {
        closing_ = true;
        registry_->unloadAll(UnloadMode::ProgramExit);
        CloseEveryOtherWindow(this);
        event->accept();
        return;
    }
    // A figure being typed is taken first, as for any command; a refused
    // one keeps the program open.
    if (!CommitPendingEntry(this)) {
        event->ignore();
        return;
    }
    // While every child window is still open: the commit step.
    if (hooks.queryUnload) hooks.queryUnload();
    // The child windows close (the help window among them), each by its own
    // close handling; then the frame decides.
    if (!registry_->unloadAll(UnloadMode::ProgramExit)) {
        event->ignore();
        return;
    }
    // An unload hook that returns false keeps the program open even after the child windows have
    // gone.
    if (hooks.unload && !hooks.unload()) {
        event->ignore();
        return;
    }
    // Set before the other windows close, so any close re-entered during that step is accepted.
    closing_ = true;
    // A print preview, and a dialog over it, go with the frame: left open,
    // they would keep the program running.
    CloseEveryOtherWindow(this);
    event->accept();
}

void MDIForm1::SetUrlOpener(std::function<void(const QUrl &)> opener)
{
    // An empty function restores the desktop default rather than leaving the lectures with no
    // opener.
    urlOpener() = opener ? std::move(opener) : [](const QUrl &url) { QDesktopServices::openUrl(url); };
}

void MDIForm1::SetProgramStarter(std::function<bool(const QString &)> starter)
{
    programStarter() = starter ? std::move(starter)
                               : [](const QString &program) { return QProcess::startDetached(program, {}); };
}

void MDIForm1::SetCalculatorCandidates(std::optional<QStringList> candidates)
{
    // nullopt returns Calculator_Click to the default desktop paths.
    calculatorCandidates() = std::move(candidates);
}

} // namespace rz
