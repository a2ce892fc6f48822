// The frame as designed: its menu tree, toolbar and status bar; the show
// routine; the toggles; the calculator, video-lecture and printer items; the
// close sequence; how windows and commands of other subsystems plug in.
#include "frame_fixture.h"

#include "app/window_catalogue.h"
#include "pages/ui/page_windows.h"
#include "platform/ui/strip_background_tool_bar.h"
#include "platform/ui/window_registry.h"
#include "shell/ui/file_command_windows.h"
#include "shell/ui/shell_windows.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QStyle>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <utility>
#include <vector>

namespace rz::testing {
namespace {

// One expected menu item: its object name, the name of the menu that holds it, and its designed
// state.
struct MenuCase {
    const char *name;
    // The owner's object name, which is looked up with frame->menu when not empty.
    const char *parent; // "" on the menu bar
    const char *caption;
    // Text for QKeySequence. An empty string expects no shortcut.
    const char *shortcut;
    bool visible;
    bool checked;
};

// Prints only the item name, so a failing parameter reads as the item rather than raw bytes.
std::ostream &operator<<(std::ostream &os, const MenuCase &c)
{
    return os << c.name;
}

// The menu tree as designed, in menu order.
const MenuCase kMenuTable[] = {
    {"FileMnu", "", "  &File ", "", true, false},
    {"New", "FileMnu", "I&nitialise", "Ctrl+I", true, false},
    {"BROWSE", "FileMnu", "&Browse Files", "Ctrl+B", true, false},
    {"Retrieve", "FileMnu", "Retr&ieve File", "", true, false},
    {"mnuSearchFor", "FileMnu", "Search For &Assessments ", "", true, false},
    {"mnuFUnUsed", "FileMnu", "Find &Unutilised R/A deductions", "", true, false},
    {"Save", "FileMnu", "&Save File", "Ctrl+S", true, false},
    {"SavefileAs", "FileMnu", "S&ave File As..", "", true, false},
    {"DelRecord", "FileMnu", "&Delete File", "Ctrl+D", true, false},
    {"ResortData", "FileMnu", "Re-s&ort Data", "", true, false},
    {"mnuImpQYAss", "FileMnu", "Import Record From Calloway 2020", "", true, false},
    {"mnuBackup", "FileMnu", "Backup Redozozav 2020 Database", "", true, false},
    {"mnuRestore", "FileMnu", "Restore Redozozav 2020 Database", "", true, false},
    {"mnuToFromA", "FileMnu", "Copy Assessment/s To/From Remote Media", "", false, false},
    {"mnuToA", "mnuToFromA", "Save TO     Remote Media", "", true, false},
    {"mnuFromA", "mnuToFromA", "Read FROM    Remote Media", "", true, false},
    {"mnuImport", "FileMnu", "Import Redozozav 2019 Data", "", true, false},
    {"Space", "FileMnu", "", "", false, false},
    {"mnuDiary", "FileMnu", "Diary", "", false, false},
    {"space0", "FileMnu", "", "", true, false},
    {"PrintSetup", "FileMnu", "Set&up... ", "", true, false},
    {"Printer", "PrintSetup", "Printe&r", "", true, false},
    {"HeadFoot", "PrintSetup", "&Header && Footer", "", true, false},
    {"VHIntermediarySetup", "PrintSetup", "Varnholt Intermediary Setup", "", true, false},
    {"space1", "FileMnu", "", "", true, false},
    {"Exit", "FileMnu", "E&xit", "", true, false},
    {"VideoLectures", "", "   Video Lectures", "", true, false},
    {"EditMnu", "", "  &Edit/Input  ", "", true, false},
    {"Page1", "EditMnu", "&Personal Details", "", true, false},
    {"Page2", "EditMnu", "Income Details", "", true, false},
    {"Page3", "EditMnu", "&Deductions && Claims Details", "", true, false},
    {"Page4", "EditMnu", "&Local Business && Trade", "", false, false},
    {"mnuFinTools1", "EditMnu", "&Financial Tools", "", true, false},
    {"UnitTrusts", "mnuFinTools1", "Unit Trusts", "", true, false},
    {"mnuInflaPro1", "mnuFinTools1", "Inflation Projections", "", true, false},
    {"mnuLoans1", "mnuFinTools1", "Loans", "", true, false},
    {"mnuLoanBuster1", "mnuFinTools1", "Loan Buster", "", true, false},
    {"mnuLoanComp1", "mnuFinTools1", "Loan Comparison", "", true, false},
    {"mnuLOCap1", "mnuFinTools1", "Life of Capital", "", true, false},
    {"mnuOffShore1", "mnuFinTools1", "Offshore Investments", "", true, false},
    {"mnuDailyBal1", "mnuFinTools1", "Daily Balance", "", true, false},
    {"mnuNomEff1", "mnuFinTools1", "Nominal to Effective", "", true, false},
    {"mnuFormGen1", "mnuFinTools1", "Form Generator", "", false, false},
    {"mnuRRR", "mnuFinTools1", "Real Rate of Return", "", true, false},
    {"Window", "", "   &Window   ", "", true, false},
    {"mnuAutoSummarySettings", "Window", "Auto Summary", "", true, true},
    {"mnuToolBarView", "Window", "&View Toolbar", "", true, true},
    {"mnuCascade", "Window", "&Cascade", "", true, false},
    {"mnuIcons", "Window", "Arrange &Icons", "", true, false},
    {"Reports", "", "  &Report  ", "", true, false},
    {"FullAsses", "Reports", "&Assessment", "", true, false},
    {"AnnualTrend", "Reports", "Annual Trend", "", false, false},
    {"SPACE3", "Reports", "", "", true, false},
    {"Calculator", "Reports", "&Calculator", "", true, false},
    {"IrpCheck", "", "  &EMP 10 Check ", "", true, false},
    {"Annual", "IrpCheck", "&Annual", "", true, false},
    {"Monthly", "IrpCheck", "&Monthly", "", true, false},
    {"Fortnightly", "IrpCheck", "&Fortnightly", "", true, false},
    {"Weekly", "IrpCheck", "&Weekly", "", true, false},
    {"Daily", "IrpCheck", "&Daily", "", true, false},
    {"help", "", "   Tax&Help and Support", "", true, false},
    {"Contents", "help", "&Contents and Support", "", true, false},
    {"VideoLectures1", "help", "Video Lectures", "", true, false},
    {"mnuHelpSearchForHelpOn", "help", "Search For Help On...", "", false, false},
    {"space2", "help", "", "", true, false},
    {"About", "help", "&About  Redozozav 2020...", "", true, false},
    {"mnuTrainingCourse", "help", "Calloway Training Course", "", false, false},
};

// One test instance per row of kMenuTable, each with a fresh frame from FrameTest.
class FrameMenuItem : public FrameTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(FrameMenuItem, StandsAsDesigned)
{
    const MenuCase &c = GetParam();
    QAction *a = frame->item(c.name);
    ASSERT_NE(nullptr, a) << c.name;
    EXPECT_EQ(QString(c.caption), a->text());
    EXPECT_EQ(QKeySequence(c.shortcut), a->shortcut());
    EXPECT_EQ(c.visible, a->isVisible());
    EXPECT_EQ(c.checked, a->isChecked());
    // Items with an empty parent must sit directly on the menu bar. All others must sit in their
    // named menu, and a menu found elsewhere fails.
    QWidget *owner = QString(c.parent).isEmpty() ? static_cast<QWidget *>(frame->menuBar()) : frame->menu(c.parent);
    ASSERT_NE(nullptr, owner);
    EXPECT_TRUE(owner->actions().contains(a)) << "not under " << c.parent;
}

// Names each instance after its item. Every name in the table is alphanumeric, which gtest
// requires of instance names.
INSTANTIATE_TEST_SUITE_P(Table, FrameMenuItem, ::testing::ValuesIn(kMenuTable),
                         [](const auto &info) { return std::string(info.param.name); });

// The frame's full item list must follow the table row by row. The File menu's own actions list
// only its direct children, so submenu items such as mnuToA and Printer are missing from
// fileOrder.
TEST_F(FrameTest, MenusKeepTheDesignedOrder)
{
    QStringList expected;
    for (const MenuCase &c : kMenuTable) expected << c.name;
    EXPECT_EQ(expected, frame->itemNames());
    QStringList fileOrder;
    for (QAction *a : frame->menu("FileMnu")->actions()) fileOrder << a->objectName();
    EXPECT_EQ(QStringList({"New", "BROWSE", "Retrieve", "mnuSearchFor", "mnuFUnUsed", "Save", "SavefileAs",
                           "DelRecord", "ResortData", "mnuImpQYAss", "mnuBackup", "mnuRestore", "mnuToFromA",
                           "mnuImport", "Space", "mnuDiary", "space0", "PrintSetup", "space1", "Exit"}),
              fileOrder);
}

// These three items are both hidden and disabled. Installing a command and refreshing availability
// must not enable the form generator.
TEST_F(FrameTest, ItemsHiddenAndDisabledByDesignAreNeverEnabled)
{
    for (const char *name : {"mnuToFromA", "mnuFormGen1", "AnnualTrend"}) {
        EXPECT_FALSE(frame->item(name)->isEnabled()) << name;
        EXPECT_FALSE(frame->item(name)->isVisible()) << name;
    }
    InstallFrameCommand(kCmdSave, [] {});
    frame->refreshAvailability();
    EXPECT_FALSE(frame->item("mnuFormGen1")->isEnabled());
}

// A frame with only its own windows and the entry pages registered.
class BareFrameTest : public FrameTest {
protected:
    // The catalogue must be set before FrameTest::SetUp builds the frame, because the frame
    // registers windows from it. ASSERT_NO_FATAL_FAILURE stops here if the base setup failed.
    void SetUp() override
    {
        SetWindowCatalogue([](WindowRegistry &registry) {
            RegisterShellWindows(registry);
            RegisterShellFileWindows(registry);
            pages::RegisterPageWindows(registry);
        });
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
    }
    // The full catalogue is restored only after the base teardown has destroyed the frame, so
    // later fixtures build the complete set.
    void TearDown() override
    {
        FrameTest::TearDown();
        InstallWindowCatalogue();
    }
};

// Items whose window is not in the registry are greyed out. Registering a probe under the window's
// name, followed by the refresh in registerProbe, enables the item.
TEST_F(BareFrameTest, ItemsOfWindowsNotBuiltYetAreGreyUntilTheWindowIsRegistered)
{
    EXPECT_FALSE(frame->item("UnitTrusts")->isEnabled());
    // The frame's own windows and commands, and the entry pages, are there
    // from the start.
    for (const char *name :
         {"HeadFoot", "Printer", "Exit", "Contents", "About", "Calculator", "mnuCascade", "Page1", "Page2", "Page3"})
        EXPECT_TRUE(frame->item(name)->isEnabled()) << name;
    EXPECT_TRUE(frame->toolbarButton("persdet")->isEnabled());

    registerProbe("frmUnitTrusts");
    EXPECT_TRUE(frame->item("UnitTrusts")->isEnabled());
}

// Buttons count from 1, so button 3 is save. Installing a command enables its item and button
// straight away, with no refresh needed.
TEST_F(FrameTest, FileCommandsPlugInByRoutineNameAndWindowsCanLockThem)
{
    EXPECT_FALSE(frame->item("Save")->isEnabled());
    EXPECT_FALSE(frame->toolbarButton(3)->isEnabled());
    QStringList ran;
    InstallFrameCommand(kCmdSave, [&] { ran << "save"; });
    InstallFrameCommand(kCmdNewSub, [&] { ran << "new"; });
    EXPECT_TRUE(frame->item("Save")->isEnabled());
    EXPECT_TRUE(frame->toolbarButton(3)->isEnabled());

    frame->item("Save")->trigger();
    frame->toolbarButton("save")->trigger();
    frame->toolbarButton("new")->trigger();
    EXPECT_EQ(QStringList({"save", "save", "new"}), ran);

    // A file window open: items and buttons 1 to 3 locked until it closes.
    frame->setItemEnabled("Save", false);
    frame->setToolbarButtonEnabled(3, false);
    EXPECT_FALSE(frame->item("Save")->isEnabled());
    EXPECT_FALSE(frame->toolbarButton(3)->isEnabled());
    frame->refreshAvailability();
    EXPECT_FALSE(frame->item("Save")->isEnabled());
    frame->setItemEnabled("Save", true);
    frame->setToolbarButtonEnabled(3, true);
    EXPECT_TRUE(frame->item("Save")->isEnabled());
    EXPECT_TRUE(frame->toolbarButton(3)->isEnabled());
}

// Both routes run the new routine once each. Only the menu item then shows the summary panel; the
// toolbar key leaves it hidden.
TEST_F(FrameTest, InitialiseRunsTheNewRoutineAndThenPlacesTheSummaryPanelButTheToolbarKeyDoesNot)
{
    int news = 0;
    InstallFrameCommand(kCmdNewSub, [&] { ++news; });
    ChildWindow *panel = windows().window("frmAutoSummary");
    panel->frameWidget()->hide();
    frame->toolbarButton("new")->trigger();
    EXPECT_EQ(1, news);
    EXPECT_FALSE(panel->frameWidget()->isVisible());
    frame->item("New")->trigger();
    EXPECT_EQ(2, news);
    EXPECT_TRUE(panel->frameWidget()->isVisible());
}

// A toolbar key and the tooltip expected for it.
struct ButtonCase {
    const char *key;
    const char *tooltip;
};
std::ostream &operator<<(std::ostream &os, const ButtonCase &c)
{
    return os << c.key;
}

// Keys come back in strip order, and toolbarButton takes the 1-based position. Each button shows
// only an icon, with empty text.
TEST_F(FrameTest, ToolbarHasElevenButtonsWithTheirTooltipsAndDrawnIcons)
{
    const ButtonCase expected[] = {
        {"new", "Initialise"},           {"browse", "Browse Files"},       {"save", "Save Assessment"},
        {"persdet", "Personal Details"}, {"income", "Income"},             {"deduct", "Deductions && Claims "},
        {"fintools", "Financial Tools"}, {"reports", "Reports Menu"},      {"irp10", "EMP10"},
        {"mscalculator", "MS Calculator"}, {"Video Lectures", "Video Lectures"},
    };
    ASSERT_EQ(11, frame->toolbarKeys().size());
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(QString(expected[i].key), frame->toolbarKeys()[i]);
        QAction *b = frame->toolbarButton(i + 1);
        EXPECT_EQ(QString(expected[i].tooltip), b->toolTip()) << expected[i];
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_FALSE(b->icon().isNull()) << expected[i];
    }
    // The gap after save.
    const QList<QAction *> strip = frame->toolbar()->actions();
    // Strip index 3 comes after new, browse and save, at indices 0 to 2.
    EXPECT_TRUE(strip[3]->isSeparator());
    // Its background is stretched from a strip (the style's look, drawn fast).
    const auto *fast = qobject_cast<StripBackgroundToolBar *>(frame->toolbar());
    ASSERT_NE(fast, nullptr);
    // The stretched strip is checked only under the Fusion style.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) == 0) {
        EXPECT_TRUE(fast->drawsStrip());
    }
}

// The accessible name shows a single ampersand and no trailing space where the tooltip has
// "Deductions && Claims ".
TEST_F(FrameTest, ScreenReadersNameEachToolbarButtonByItsTooltip)
{
    const char *names[] = {"Initialise",      "Browse Files", "Save Assessment", "Personal Details",
                           "Income",          "Deductions & Claims", "Financial Tools", "Reports Menu",
                           "EMP10",           "MS Calculator", "Video Lectures"};
    for (int i = 0; i < 11; ++i) {
        QWidget *button = frame->toolbar()->widgetForAction(frame->toolbarButton(i + 1));
        ASSERT_NE(button, nullptr) << i;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(a, nullptr) << i;
        EXPECT_EQ(a->role(), QAccessible::Button) << names[i];
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(names[i]));
    }
}

// Each menu key pops up its menu, and the form generator stays hidden in the financial tools menu.
TEST_F(FrameTest, MenuButtonsPopUpTheirMenusWithoutTheHiddenItems)
{
    frame->Toolbar2_ButtonClick("fintools");
    ASSERT_EQ(frame->menu("mnuFinTools1"), frame->lastPopup());
    EXPECT_FALSE(frame->item("mnuFormGen1")->isVisible());
    frame->lastPopup()->hide();
    frame->Toolbar2_ButtonClick("reports");
    EXPECT_EQ(frame->menu("Reports"), frame->lastPopup());
    frame->lastPopup()->hide();
    frame->Toolbar2_ButtonClick("irp10");
    EXPECT_EQ(frame->menu("IrpCheck"), frame->lastPopup());
    frame->lastPopup()->hide();
    // Keys compare exactly.
    frame->Toolbar2_ButtonClick("Fintools");
    EXPECT_EQ(frame->menu("IrpCheck"), frame->lastPopup());
}

// Panels 2 to 4 stay hidden until a result is shown, and 5 and 6 start empty.
TEST_F(FrameTest, StatusBarHasEightPanelsWithTheClientCaptionTimeAndDate)
{
    EXPECT_EQ(QString(" Client :"), frame->statusPanel(1)->text());
    for (int n = 2; n <= 4; ++n) EXPECT_FALSE(frame->statusPanel(n)->isVisible()) << n;
    EXPECT_TRUE(frame->statusPanel(5)->text().isEmpty());
    EXPECT_TRUE(frame->statusPanel(6)->text().isEmpty());
    // Only the hour is compared, so a minute passing between the two readings cannot fail the
    // check.
    EXPECT_EQ(QTime::currentTime().toString("HH:mm").left(2), frame->statusPanel(7)->text().left(2));
    EXPECT_EQ(QDate::currentDate().toString("dd/MM/yyyy"), frame->statusPanel(8)->text());
}

// Probes stand in for the personal-details, loans and assessment windows, so the show routines
// have something to load.
TEST_F(FrameTest, ShowRoutineBeepsForAMinimisedWindowAndOtherwisePlacesAndRaises)
{
    registerProbe("frmPersDetails");
    registerProbe("frmLoans");
    registerProbe("frmSSumm");

    frame->ShowLoans();
    ChildWindow *loans = windows().loadedWindow("frmLoans");
    ASSERT_NE(nullptr, loans);
    EXPECT_TRUE(loans->frameWidget()->isVisible());
    EXPECT_EQ(loans->subWindow(), frame->mdiArea()->activeSubWindow());

    // Opening a page counts as a change; a minimised page only beeps.
    frame->item("Page1")->trigger();
    // Opening a page through its menu item sets the change flag to 1.
    EXPECT_EQ(1, g.gDataChanged);
    ChildWindow *page = windows().loadedWindow("frmPersDetails");
    page->subWindow()->showMinimized();
    g.gDataChanged = 0;
    // A minimised page is not restored. The routine beeps once and leaves the change flag at 0.
    frame->ShowPersonalDetails();
    EXPECT_EQ(1, dialogs.beeps);
    EXPECT_EQ(0, g.gDataChanged);
    EXPECT_TRUE(page->subWindow()->isMinimized());

    // Assessment goes back to the top-left corner every time it is chosen.
    frame->FullAsses_Click();
    ChildWindow *assessment = windows().loadedWindow("frmSSumm");
    // The window is moved to 3000 by 1500 twips. The next choice of the item must return it to 0,
    // 0 and make it the active subwindow.
    assessment->moveTwips(3000, 1500);
    frame->FullAsses_Click();
    EXPECT_EQ(0, assessment->leftTwips());
    EXPECT_EQ(0, assessment->topTwips());
    EXPECT_EQ(assessment->subWindow(), frame->mdiArea()->activeSubWindow());
    // Showing it again reuses the one instance.
    EXPECT_EQ(assessment, windows().loadedWindow("frmSSumm"));
}

// Both the widget and its subwindow get the title, so the listed entry reads "Loans".
TEST_F(FrameTest, WindowMenuListsTheOpenChildWindows)
{
    registerProbe("frmLoans");
    windows().window("frmLoans")->setWindowTitle("Loans");
    windows().window("frmLoans")->subWindow()->setWindowTitle("Loans");
    frame->ShowLoans();
    frame->placeAndShowSummary();
    QMenu *m = frame->menu("Window");
    // Emitting aboutToShow fills the window list without opening the menu.
    emit m->aboutToShow();
    QStringList listed;
    for (QAction *a : m->actions())
        if (a->text().startsWith('&') && a->text().at(1).isDigit()) listed << a->text().mid(3);
    EXPECT_TRUE(listed.contains("Loans")) << listed.join(",").toStdString();
    EXPECT_TRUE(listed.contains("Auto Summary"));
}

// Unticking hides the panel but keeps it loaded. Ticking again moves it to the top, 300 twips in
// from the right edge: for example, an 18000-twip frame and a 4000-twip panel give a left of
// 13700, with 15 twips of tolerance.
TEST_F(FrameTest, AutoSummaryToggleHidesAndPlacesThePanelAtTheRightEdge)
{
    frame->placeAndShowSummary();
    ChildWindow *panel = windows().window("frmAutoSummary");
    QAction *item = frame->item("mnuAutoSummarySettings");
    ASSERT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(panel->frameWidget()->isVisible());
    EXPECT_EQ(panel, windows().loadedWindow("frmAutoSummary")); // hidden, not unloaded

    panel->moveTwips(150, 900);
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(panel->frameWidget()->isVisible());
    EXPECT_EQ(0, panel->topTwips());
    EXPECT_NEAR(frame->widthTwips() - panel->widthTwips() - 300, panel->leftTwips(), 15);
}

// After the close box has unloaded the panel, the item is still ticked. The first click therefore
// unticks it and leaves the panel hidden, and the second click shows it.
TEST_F(FrameTest, AutoSummaryAfterThePanelWasClosedByItsCloseBoxFirstHidesIt)
{
    frame->placeAndShowSummary();
    windows().loadedWindow("frmAutoSummary")->subWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(nullptr, windows().loadedWindow("frmAutoSummary"));
    frame->mnuAutoSummarySettings_Click();
    EXPECT_FALSE(frame->item("mnuAutoSummarySettings")->isChecked());
    EXPECT_FALSE(windows().window("frmAutoSummary")->frameWidget()->isVisible());
    frame->mnuAutoSummarySettings_Click();
    EXPECT_TRUE(windows().window("frmAutoSummary")->frameWidget()->isVisible());
}

TEST_F(FrameTest, ViewToolbarToggleHidesAndShowsTheToolbar)
{
    QAction *item = frame->item("mnuToolBarView");
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(frame->toolbar()->isVisible());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(frame->toolbar()->isVisible());
}

// The only candidate path does not exist, so the starter is never called. The menu item and the
// toolbar button each show the same plain message, giving two.
TEST_F(FrameTest, CalculatorWithoutADesktopCalculatorShowsThePlainMessage)
{
    MDIForm1::SetCalculatorCandidates(QStringList{dir.filePath("no-such-calculator")});
    QStringList started;
    MDIForm1::SetProgramStarter([&](const QString &p) {
        started << p;
        return true;
    });
    frame->item("Calculator")->trigger();
    frame->toolbarButton("mscalculator")->trigger();
    EXPECT_TRUE(started.isEmpty());
    ASSERT_EQ(2, dialogs.messages.size());
    const MessageRequest &m = dialogs.messages.first();
    EXPECT_EQ(QString("The Microsoft Calculator is not installed or in the Windows directory"), m.text);
    EXPECT_EQ(QString("Redozozav 2020"), m.title);
    EXPECT_EQ(MsgIcon::None, m.icon);
    EXPECT_EQ(MsgButtons::Ok, m.buttons);
}

TEST_F(FrameTest, CalculatorStartsTheFirstInstalledOneEveryTime)
{
    QStringList started;
    // The first candidate is missing and "/bin/true" is found, so it is started on both clicks
    // without a message. This relies on /bin/true existing on the test host.
    MDIForm1::SetCalculatorCandidates(QStringList{dir.filePath("none"), "/bin/true"});
    MDIForm1::SetProgramStarter([&](const QString &p) {
        started << p;
        return true;
    });
    frame->Calculator_Click();
    frame->Calculator_Click();
    EXPECT_EQ(QStringList({"/bin/true", "/bin/true"}), started);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Both menu items and the toolbar button open the same address, over https.
TEST_F(FrameTest, VideoLecturesOpenOneFixedAddressFromBothItemsAndTheToolbar)
{
    QList<QUrl> opened;
    MDIForm1::SetUrlOpener([&](const QUrl &u) { opened << u; });
    frame->item("VideoLectures")->trigger();
    frame->item("VideoLectures1")->trigger();
    frame->toolbarButton("Video Lectures")->trigger();
    ASSERT_EQ(3, opened.size());
    for (const QUrl &u : opened) EXPECT_EQ(QUrl(kVideoLecturesUrl), u);
    EXPECT_EQ(QString("https"), opened.first().scheme());
}

// Cancelling the printer dialog yields exactly one printer request and no message.
TEST_F(FrameTest, PrinterItemShowsThePrinterDialogAndIgnoresItsCancel)
{
    dialogs.cancelPrinter();
    frame->item("Printer")->trigger();
    EXPECT_EQ(1, dialogs.printerRequests.size());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FrameTest, HeaderAndFooterItemOpensItsWindowAtTheTopLeft)
{
    frame->item("HeadFoot")->trigger();
    ChildWindow *w = windows().loadedWindow("frmHeadFoot");
    ASSERT_NE(nullptr, w);
    EXPECT_TRUE(w->frameWidget()->isVisible());
    EXPECT_EQ(QString("Header & Footer Setup"), w->subWindow()->windowTitle());
    EXPECT_EQ(0, w->leftTwips());
    EXPECT_EQ(0, w->topTwips());
}

// The first hook commits and runs while loans is still open. The second asks and runs after the
// children have closed; its false answer refuses the close and keeps the frame visible.
TEST_F(FrameTest, CloseCommitsWhileChildrenAreOpenThenAsksAfterTheyClosed)
{
    registerProbe("frmLoans");
    frame->ShowLoans();
    QStringList steps;
    bool allow = false;
    SetFrameCloseHooks({[&] { steps << QString("commit, loans open: %1").arg(windows().isLoaded("frmLoans")); },
                        [&] {
                            steps << QString("ask, loans open: %1").arg(windows().isLoaded("frmLoans"));
                            return allow;
                        }});
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(QStringList({"commit, loans open: 1", "ask, loans open: 0"}), steps);
    EXPECT_TRUE(frame->isVisible());

    // With the ask hook now allowing it, the Exit item goes through the same close path and hides
    // the frame.
    allow = true;
    steps.clear();
    frame->item("Exit")->trigger();
    EXPECT_FALSE(frame->isVisible());
}

// With gExitNoPrompt set, close succeeds without calling either hook.
TEST_F(FrameTest, CloseWithExitNoPromptAsksNothing)
{
    int asked = 0;
    SetFrameCloseHooks({[&] { ++asked; }, [&] {
                            ++asked;
                            return false;
                        }});
    gExitNoPrompt = 1;
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(0, asked);
}

// With an empty hook set, nothing commits or asks, and close is accepted.
TEST_F(FrameTest, WithoutCloseHooksTheFrameJustCloses)
{
    EXPECT_TRUE(frame->close());
}

} // namespace
} // namespace rz::testing
