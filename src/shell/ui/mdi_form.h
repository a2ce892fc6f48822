#pragma once
// MDIForm1: the program's main window. An MDI frame whose menu bar and
// toolbar start every piece of work, with a status bar of eight panels.
//
// How other parts plug in:
// - Windows: register a ChildWindow under its name (the catalogue at the
//   composition root, src/app/window_catalogue.cpp); the menu item that
//   shows it is enabled once the name is registered.
// - Commands: install the routine under its name (shell/frame_commands.h);
//   the menu item and toolbar button that run it are enabled once installed.
// - File and import windows lock the file commands with setItemEnabled() and
//   setToolbarButtonEnabled(); an item is usable only when it is both
//   available (window or command present) and not locked.
// - The close sequence: SetFrameCloseHooks (shell/frame_commands.h).
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QMenu>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

namespace rz {

class ReportControl;
class WindowRegistry;

inline constexpr const char *kVideoLecturesUrl = "https://www.kelvorin.co.za/redozozav-2020/video-lectures";

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Creates the window registry (installed as rz::Windows()), registers
    // every window, the report control and the result display hooks.
    explicit MDIForm1(QWidget *parent = nullptr);
    ~MDIForm1() override;

    static MDIForm1 *instance();

    QMdiArea *mdiArea() const { return area_; }
    WindowRegistry &windows() const { return *registry_; }
    ReportControl *rptMainReport() const { return report_; }

    // Menu items by the names of the menu table ("New", "mnuAutoSummarySettings").
    QAction *item(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QStringList itemNames() const { return itemOrder_; }
    void setItemEnabled(const QString &name, bool enabled);

    // Toolbar Toolbar2: buttons by key ("new", "persdet") or 1-based number.
    QToolBar *toolbar() const { return toolbar_; }
    QAction *toolbarButton(const QString &key) const;
    QAction *toolbarButton(int number) const;
    QStringList toolbarKeys() const;
    void setToolbarButtonEnabled(int number, bool enabled);
    void Toolbar2_ButtonClick(const QString &key);

    // Status bar StatusBar1: panels 1 to 8.
    QLabel *statusPanel(int number) const;
    // Hides panels 2, 3 and 4 (the new-assessment reset).
    void hideResultPanels();

    // Sizes in twips, outer, as the placement rules use them.
    int widthTwips() const;
    int heightTwips() const;

    // Enables each item whose window or command now exists.
    void refreshAvailability();

    // Where pop-up menus open (tests read it; normally the mouse pointer).
    QMenu *lastPopup() const { return lastPopup_; }
    void setPopupsBlocking(bool blocking) { popupsBlock_ = blocking; }

    // Opens a web address (tests replace it); default the desktop's browser.
    static void SetUrlOpener(std::function<void(const QUrl &)> opener);
    // Starts a program detached (tests replace it); false when it failed.
    static void SetProgramStarter(std::function<bool(const QString &)> starter);
    static void SetCalculatorCandidates(std::optional<QStringList> candidates);

    // ---- menu handlers (one per item of the menu table) ----
    void New_Click();
    void BROWSE_Click();
    void Retrieve_Click();
    void Save_Click();
    void SavefileAs_Click();
    void DelRecord_Click();
    void ResortData_Click();
    void mnuImpQYAss_Click();
    void mnuBackup_Click();
    void mnuRestore_Click();
    void mnuImport_Click();
    void Printer_Click();
    void HeadFoot_Click();
    void VHIntermediarySetup_Click();
    void Exit_Click();
    void VideoLectures_Click();
    void Page1_Click();
    void Page2_Click();
    void Page3_Click();
    void UnitTrusts_Click();
    void mnuInflaPro1_Click();
    void mnuLoans1_Click();
    void mnuLoanBuster1_Click();
    void mnuLoanComp1_Click();
    void mnuLOCap1_Click();
    void mnuOffShore1_Click();
    void mnuDailyBal1_Click();
    void mnuNomEff1_Click();
    void mnuRRR_Click();
    void mnuFormGen1_Click();
    void mnuAutoSummarySettings_Click();
    void mnuToolBarView_Click();
    void mnuCascade_Click();
    void mnuIcons_Click();
    void FullAsses_Click();
    void Calculator_Click();
    void Annual_Click();
    void Monthly_Click();
    void Fortnightly_Click();
    void Weekly_Click();
    void Daily_Click();
    void Contents_Click();
    void VideoLectures1_Click();
    void About_Click();

    // ---- show routines ----
    void ShowPersonalDetails();
    void ShowIncomeDetails();
    void ShowDeductions();
    void ShowInflation();
    void ShowLoans();
    void ShowLoanBuster();
    void ShowLoanComparison();
    void ShowLifeOfCapital();
    void ShowOffshore();
    void ShowDailyBalance();
    void ShowNominalEffective();
    // The form generator; no menu reaches it (its entry is designed hidden).
    void ShowFormGenerator();

    // Places the summary panel at the frame's right edge, shows it and
    // brings it to the front (start-up, Initialise, Auto Summary).
    void placeAndShowSummary();
    // The About window at Left = (frame - window) / 2 and Top = (frame -
    // window) / divisor: 2 from the menu, 4 at start-up.
    void showAbout(int topDivisor);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // After a window closed: the keyboard is not left with the summary panel.
    void keepKeyboardFromSummary();
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void updateClock();
    void fillWindowList();
    void showChild(const QString &name, std::optional<QPoint> twips = std::nullopt, bool entryPage = false);
    void popup(const QString &menuName);
    void runCommand(const char *name);
    bool isAvailable(const QString &name) const;
    void applyEnabled(const QString &name);

    QMdiArea *area_ = nullptr;
    WindowRegistry *registry_ = nullptr;
    ReportControl *report_ = nullptr;
    QToolBar *toolbar_ = nullptr;
    QTimer *clock_ = nullptr;
    std::array<QLabel *, 8> panels_{};
    QHash<QString, QAction *> items_;
    QHash<QString, QMenu *> menus_;
    QStringList itemOrder_;
    QHash<QString, QString> itemWindow_;  // item -> window it shows
    QHash<QString, QString> itemCommand_; // item -> command it runs
    QSet<QString> locked_;                // items disabled by a window
    QHash<QString, QAction *> buttons_;
    QStringList buttonOrder_;
    QHash<QString, QString> buttonItem_;  // toolbar key -> item it stands for
    QSet<int> lockedButtons_;
    QList<QAction *> windowListActions_;
    QPointer<QMenu> lastPopup_;
    bool popupsBlock_ = true;
    bool closing_ = false;
};

} // namespace rz
