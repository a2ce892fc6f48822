// While a message or question is up, nothing behind it moves: a screen
// reader's press of a menu item, a menu title or a toolbar button is refused
// as a click there is, so no window closes, opens or comes forward under the
// message. And a window that goes while its message is up (the program
// closing it) is not touched once the message is answered: the program runs
// on. Each message is a real message box, answered with Enter.
#include "app/keys_frame_fixture.h"

#include "calculators/ui/frm_day_bal.h"
#include "calculators/ui/frm_inflation.h"
#include "calculators/ui/frm_loans.h"
#include "capital_gains/ui/cgt_window.h"
#include "files/ui/frm_delete.h"
#include "itemise/ui/itemise_window.h"
#include "pages/ui/income_window.h"
#include "pages/personal_rules.h"
#include "pages/ui/personal_details_window.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"
#include "platform/db/database.h"
#include "support/real_message_boxes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace rz::testing {
namespace {

// ---- the messages ----

void typeInto(QWidget *field, const QString &text)
{
    // The focus is given as Tab gives it, and a QLineEdit has all its text selected so the typed
    // keys replace what it holds. A field that is not a QLineEdit gets no selection here, so the
    // keys go in at its cursor.
    field->setFocus(Qt::TabFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(field)) line->selectAll();
    QTest::keyClicks(field, text);
}

void typeAndTab(QWidget *field, const QString &text)
{
    typeInto(field, text);
    // The Tab goes to whatever holds the focus once the typing is done, which need not be `field`.
    // Leaving the field is what brings up the check's message in the scenes that use this.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Typed key by key where the focus is, as a grid's cell editor opens on
// the first key; then Tab.
void typeHereAndTab(const QString &text)
{
    // The focus widget is looked up again for each character, so keys after the first reach the
    // editor that the first key opened. Each QChar is sent as its Latin-1 byte.
    for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Triggers the frame's menu item named `item` and lets its work finish. It returns the loaded
// window registered as `name`, or null if that window did not load.
ChildWindow *fromMenu(MDIForm1 &frame, const char *item, const char *name)
{
    frame.item(QString::fromLatin1(item))->trigger();
    PageTest::settle();
    return frame.windows().loadedWindow(QString::fromLatin1(name));
}

// Income Details' button on its tab opens the window it stands for.
ChildWindow *fromIncome(MDIForm1 &frame, int tab, int button, const char *name)
{
    // Returns null when Income Details did not open, so the caller's ASSERT_NE on the result stops
    // the test there rather than here.
    auto *income = qobject_cast<frmIncome *>(fromMenu(frame, "Page2", "frmIncome"));
    if (!income) return nullptr;
    // The tab is made current and settled before the click, so the button on that tab can take it.
    // For example, fromIncome(f, 2, 10, "frmCGTCalcIncome") clicks cmdItemise[10] after moving to
    // tab 2.
    income->SSIndexTab1->setCurrentIndex(tab);
    PageTest::settle();
    PageTest::click(income->cmdItemise[button]);
    return frame.windows().loadedWindow(QString::fromLatin1(name));
}

// One saved assessment, for the Delete window to list.
void storeOneAssessment()
{
    // Inserts only into an empty table, so repeated calls leave exactly one assessment, with DCLNO
    // 1 in both tables.
    db::Database d = db::Database::open(g.gMainDbPath);
    if (d.scalar("SELECT Count(*) FROM Vadid2020").toInt() > 0) return;
    d.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2) VALUES (1, 'Smith', 'Mr J')");
    d.execute("INSERT INTO Vadid2020Cont (DCLNO) VALUES (1)");
}

// One way to bring up a message. `open` makes the window, and `bringMessage` does the typing or
// click that raises `message`. A non-empty `kept` is the text the focused QLineEdit must still
// hold afterwards. With the default "", that check is skipped.
struct Scene {
    const char *name;
    const char *window;
    std::function<ChildWindow *(MDIForm1 &)> open;
    std::function<void(ChildWindow *)> bringMessage; // the message comes up inside
    const char *message;
    const char *kept = ""; // the typing the user is given back to correct
};
// Lets googletest print a Scene parameter by its name instead of its bytes.
std::ostream &operator<<(std::ostream &os, const Scene &s) { return os << s.name; }

// Yields null when `w` is null or is not a W, so the `if (auto *x = as<...>(w))` guards below skip
// their typing for a window that failed to open.
template <class W> W *as(ChildWindow *w) { return qobject_cast<W *>(w); }

const Scene kScenes[] = {
    {"LoansRate", "frmLoans", [](MDIForm1 &f) { return fromMenu(f, "mnuLoans1", "frmLoans"); },
     [](ChildWindow *w) { typeAndTab(as<calculators::frmLoans>(w)->numIntRate, "60"); },
     "The maximum interest rate allowed is 50%", "60"},
    {"DateOfDeath", "frmPersDetails", [](MDIForm1 &f) { return fromMenu(f, "Page1", "frmPersDetails"); },
     [](ChildWindow *w) { typeAndTab(as<frmPersDetails>(w)->dtDateOfDeath, "31022019"); },
     "The date entered is not valid. Please enter the date as dd/mm/yyyy."},
    {"CapitalGainsDate", "frmCGTCalcIncome",
     [](MDIForm1 &f) {
         // An entry is added and given a description before the scene types its acquisition date.
         ChildWindow *w = fromIncome(f, 2, 10, "frmCGTCalcIncome");
         if (auto *cgt = as<frmCGTCalcIncome>(w)) {
             PageTest::click(cgt->cmdAdd);
             PageTest::typeInto(cgt->txtDescription, "Plot");
         }
         return w;
     },
     [](ChildWindow *w) { typeAndTab(as<frmCGTCalcIncome>(w)->dtAquired, "01032020"); },
     "The date entered is out of range please enter a date before 29/02/2020"},
    {"DailyBalanceInvalidDate", "frmDayBal", [](MDIForm1 &f) { return fromMenu(f, "mnuDailyBal1", "frmDayBal"); },
     [](ChildWindow *w) { typeAndTab(as<calculators::frmDayBal>(w)->dtStartDate, "31022019"); },
     "The date entered is invalid please enter a valid date."},
    {"DailyBalanceEndTooLate", "frmDayBal",
     [](MDIForm1 &f) {
         ChildWindow *w = fromMenu(f, "mnuDailyBal1", "frmDayBal");
         // A start of 01/01/2000 is held first, so the end date 01/01/2040 that bringMessage types
         // is 40 years later, beyond the 30 years the message names.
         if (auto *day = as<calculators::frmDayBal>(w)) typeAndTab(day->dtStartDate, "01012000");
         return w;
     },
     [](ChildWindow *w) { typeAndTab(as<calculators::frmDayBal>(w)->dtEndDate, "01012040"); },
     "The date entered is more than 30 years(360 months) after 01/01/2000."},
    {"DailyBalanceStartTooEarly", "frmDayBal",
     [](MDIForm1 &f) {
         ChildWindow *w = fromMenu(f, "mnuDailyBal1", "frmDayBal");
         if (auto *day = as<calculators::frmDayBal>(w)) {
             // Both ends are held first (2000 to 2019). Moving the start to 01/01/1980 then puts
             // it 39 years before the end date of 01/01/2019.
             typeAndTab(day->dtStartDate, "01012000");
             typeAndTab(day->dtEndDate, "01012019");
         }
         return w;
     },
     [](ChildWindow *w) { typeAndTab(as<calculators::frmDayBal>(w)->dtStartDate, "01011980"); },
     "The date entered is more than 30 years(360 months) before 01/01/2019."},
    {"DeleteQuestion", "frmDelete",
     [](MDIForm1 &f) {
         // Guarantees a row to list. The first row is then clicked at its centre so that Delete
         // has a selection. With an empty list, no row is clicked.
         storeOneAssessment();
         ChildWindow *w = fromMenu(f, "DelRecord", "frmDelete");
         if (auto *del = as<files::frmDelete>(w)) {
             QListWidget *list = del->List1;
             if (list->count() > 0)
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
         }
         return w;
     },
     [](ChildWindow *w) { QTest::mouseClick(as<files::frmDelete>(w)->cmdDelete, Qt::LeftButton); },
     "ARE YOU SURE YOU WANT TO DELETE THIS FILE !"},
    {"ItemiseCell", "frmItemise", [](MDIForm1 &f) { return fromIncome(f, 0, 1, "frmItemise"); },
     [](ChildWindow *) {
         // The first value fills the description cell; the second, -300, lies below the R 0 lower
         // bound and raises the range message on Tab.
         typeHereAndTab("ABSA savings");
         typeHereAndTab("-300");
     },
     "Only a value between R 0 and R 99 999 999 999 can be accepted!"},
};

// ---- the presses ----

QAccessibleActionInterface *actionsOf(QAccessibleInterface *iface)
{
    // Passes null through, so a lookup that finds no interface ends in no press at all rather than
    // a crash.
    return iface ? iface->actionInterface() : nullptr;
}

// A menu item as a screen reader reaches it: a child of its menu.
QAccessibleInterface *menuItemInterface(QAction *item)
{
    // The item's accessible interface is taken as a child of the first QMenu that holds the
    // action. The child index is the item's position in that menu's actions(). An action held by
    // no menu gives null.
    for (QObject *o : item->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(o))
            if (QAccessibleInterface *m = QAccessible::queryAccessibleInterface(menu))
                return m->child(int(menu->actions().indexOf(item)));
    return nullptr;
}

// The three ways a screen reader can act on the frame: press a menu item, open a menu from its bar
// title, or press a toolbar button.
enum class Road { MenuItem, MenuTitle, ToolbarButton };

struct Press {
    const char *name;
    Road road;
    const char *target; // the menu item, menu or toolbar button
};
std::ostream &operator<<(std::ostream &os, const Press &p) { return os << p.name; }

// Every press is tried under every scene. Targets are looked up by the frame's own names for its
// items, menus and toolbar buttons.
const Press kPresses[] = {
    {"Initialise", Road::MenuItem, "New"},
    {"Exit", Road::MenuItem, "Exit"},
    {"InflationProjections", Road::MenuItem, "mnuInflaPro1"},
    {"Weekly", Road::MenuItem, "Weekly"},
    {"FileMenu", Road::MenuTitle, "FileMnu"},
    {"InitialiseOnTheToolbar", Road::ToolbarButton, "new"},
    {"IncomeOnTheToolbar", Road::ToolbarButton, "income"},
};

void press(MDIForm1 &frame, const Press &p)
{
    // Each road ends without a press when any interface along it is missing.
    // WithNoMessageUpThePressesAct checks that the menu item, menu title and toolbar button roads
    // do reach a target.
    const QString target = QString::fromLatin1(p.target);
    switch (p.road) {
    case Road::MenuItem:
        if (auto *a = actionsOf(menuItemInterface(frame.item(target))))
            a->doAction(QAccessibleActionInterface::pressAction());
        break;
    case Road::MenuTitle: {
        QMenuBar *bar = frame.menuBar();
        QAccessibleInterface *barIface = QAccessible::queryAccessibleInterface(bar);
        // The bar's accessible child is taken at the same index as the menu's action in
        // bar->actions(). The bar's children are therefore assumed to follow its actions' order.
        const int index = int(bar->actions().indexOf(frame.menu(target)->menuAction()));
        if (auto *a = actionsOf(barIface ? barIface->child(index) : nullptr))
            a->doAction(QAccessibleActionInterface::showMenuAction());
        break;
    }
    case Road::ToolbarButton: {
        // The button is the widget that the toolbar named "Toolbar2" made for the frame's toolbar
        // action.
        QWidget *button = frame.findChild<QToolBar *>("Toolbar2")->widgetForAction(frame.toolbarButton(target));
        if (auto *a = actionsOf(QAccessible::queryAccessibleInterface(button)))
            a->doAction(QAccessibleActionInterface::pressAction());
        break;
    }
    }
}

// A common fixture: it adds nothing to KeysFrameTest, and every suite in this file derives from
// it.
class UnderAMessage : public KeysFrameTest {
protected:
};

// Parameterised over the cross product built at the instantiation: 8 scenes times 7 presses gives
// 56 cases.
class PressUnderAMessage : public UnderAMessage, public ::testing::WithParamInterface<std::tuple<Scene, Press>> {};

TEST_P(PressUnderAMessage, IsRefusedAsAClickThereIs)
{
    // The loaded names and the focus are taken before the message, as the state the press must
    // leave unchanged. The QPointer reads null if the window is freed, rather than dangling.
    const auto &[scene, p] = GetParam();
    ChildWindow *opened = scene.open(*frame);
    ASSERT_NE(opened, nullptr);
    const QPointer<ChildWindow> window = opened;
    const QStringList loaded = windows().loadedNames();
    QWidget *field = QApplication::focusWidget();

    // `whileUp` is set before bringMessage because the message comes up inside that call.
    // `ranWhileUp` and `texts` are only read once settleBoxes has let it be answered.
    BoxesWithSomethingUnder boxes;
    boxes.whileUp = [&] { press(*frame, p); };
    scene.bringMessage(window);
    settleBoxes();

    EXPECT_TRUE(boxes.ranWhileUp) << "pressed while the message was up";
    EXPECT_EQ(boxes.texts, QStringList{QString::fromLatin1(scene.message)}) << "nothing else was asked";
    ASSERT_FALSE(window.isNull()) << "the window closed under its message";
    EXPECT_EQ(windows().loadedWindow(QString::fromLatin1(scene.window)), window.data());
    EXPECT_EQ(windows().loadedNames(), loaded) << "no window opened or closed";
    EXPECT_EQ(activeChild(), window.data()) << "no other window came forward";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
    EXPECT_TRUE(frame->isVisible());
    // The Delete scene skips the focus checks: its question follows a click on cmdDelete, not
    // typing into a field.
    if (scene.window != std::string("frmDelete")) {
        EXPECT_NE(field, nullptr);
        EXPECT_TRUE(window->isAncestorOf(QApplication::focusWidget())) << "the user is back in the window";
    }
    // Only LoansRate sets `kept`. Its rate of 60 must still be in the focused QLineEdit after the
    // refusal.
    if (*scene.kept) {
        auto *typed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->text(), QString::fromLatin1(scene.kept)) << "the typing was not dropped";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMessage, PressUnderAMessage,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kPresses)),
                         [](const ::testing::TestParamInfo<std::tuple<Scene, Press>> &info) {
                             // Names each case scene_press, for example LoansRate_Exit.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// With no message up, the same presses act as before.
TEST_F(UnderAMessage, WithNoMessageUpThePressesAct)
{
    // The Press name is left empty because it is only used when printing a parameter.
    press(*frame, Press{"", Road::MenuItem, "mnuInflaPro1"});
    PageTest::settle();
    EXPECT_NE(windows().loadedWindow("frmInflation"), nullptr);
    press(*frame, Press{"", Road::ToolbarButton, "income"});
    PageTest::settle();
    EXPECT_NE(windows().loadedWindow("frmIncome"), nullptr);
    press(*frame, Press{"", Road::MenuTitle, "FileMnu"});
    PageTest::settle();
    // The title press must leave the File menu itself as the open popup.
    EXPECT_EQ(QApplication::activePopupWidget(), frame->menu("FileMnu"));
    escapeFromTheMenus();
}

// A menu item is announced as before: its name, its role, its action.
TEST_F(UnderAMessage, AMenuItemIsAnnouncedAsBefore)
{
    // Checks the relation menuItemInterface relies on. The child of the menu is the interface Qt
    // gives for the action itself, and its parent is the File menu. Its index there equals the
    // action's index in the menu's actions().
    QAccessibleInterface *exit = menuItemInterface(frame->item("Exit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->object(), frame->item("Exit"));
    EXPECT_EQ(exit->text(QAccessible::Name), "Exit");
    EXPECT_EQ(exit->role(), QAccessible::MenuItem);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(frame->item("Exit")), exit) << "one interface per item";
    ASSERT_NE(exit->actionInterface(), nullptr);
    EXPECT_EQ(exit->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QAccessibleInterface *menu = exit->parent();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->object(), frame->menu("FileMnu"));
    EXPECT_EQ(menu->indexOfChild(exit), frame->menu("FileMnu")->actions().indexOf(frame->item("Exit")));
}

// ---- a window that goes while its message is up ----

class WindowGoesUnderItsMessage : public UnderAMessage, public ::testing::WithParamInterface<Scene> {};

// Closed by the program while its message waits (as Exit closes every
// window), the window is not touched after the message: no focus given to a
// freed field, no record deleted from a list that is gone. The program goes
// on: the window opens again.
TEST_P(WindowGoesUnderItsMessage, IsNotTouchedAfterTheMessage)
{
    const Scene &scene = GetParam();
    ChildWindow *opened = scene.open(*frame);
    ASSERT_NE(opened, nullptr);
    const QPointer<ChildWindow> window = opened;
    // The row count is taken first, so that the Delete question answered with Enter is shown to
    // have deleted nothing from a window already unloaded.
    const int saved = db::Database::open(g.gMainDbPath).scalar("SELECT Count(*) FROM Vadid2020").toInt();

    BoxesWithSomethingUnder boxes;
    // Unloading every window as a program exit does while the question waits frees the window
    // under its own message.
    boxes.whileUp = [&] { windows().unloadAll(UnloadMode::ProgramExit); };
    scene.bringMessage(window);
    settleBoxes();

    EXPECT_TRUE(boxes.ranWhileUp);
    EXPECT_EQ(boxes.texts, QStringList{QString::fromLatin1(scene.message)});
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(db::Database::open(g.gMainDbPath).scalar("SELECT Count(*) FROM Vadid2020").toInt(), saved)
        << "nothing deleted once the window was gone";

    // Earlier texts are cleared before the window is opened again.
    boxes.texts.clear();
    ChildWindow *again = scene.open(*frame);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
}

// The questions asked from a button. (A window freed while Qt itself moves
// the focus out of it, a refusal told as the focus leaves, still fails
// inside Qt: only the program's own code could free it there now.)
std::vector<Scene> questionsFromAButton()
{
    // Picks the Delete scene by its name, so renaming that scene leaves this suite with no cases.
    std::vector<Scene> out;
    for (const Scene &s : kScenes)
        if (std::string(s.name) == "DeleteQuestion") out.push_back(s);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryMessage, WindowGoesUnderItsMessage, ::testing::ValuesIn(questionsFromAButton()),
                         [](const ::testing::TestParamInfo<Scene> &info) { return std::string(info.param.name); });

// ---- every guarded place, its window freed under its message ----

// The message comes from the program's own code, not from Qt moving the
// focus: Enter in the field (the key's release goes nowhere once the field
// is gone), or a reader's press of one of the window's buttons, which takes
// the figure first.
enum class Brings { Enter, ReaderPress };

// Like Scene, but `typeOnly` leaves the focus in the field, so the message comes only from Enter
// or from the reader's press of `button`. `button` is null for the Enter places and is only called
// when `brings` is ReaderPress.
struct Guarded {
    const char *name;
    const char *window;
    std::function<ChildWindow *(MDIForm1 &)> open;
    std::function<void(ChildWindow *)> typeOnly; // the figure typed, the field not left
    std::function<QWidget *(ChildWindow *)> button; // pressed by the reader; null: none
    const char *message;
    Brings brings;
};
std::ostream &operator<<(std::ostream &os, const Guarded &s) { return os << s.name; }

// An empty `start` or `end` skips that field. openDailyBalance(f, "01012000", "") types only the
// start date.
ChildWindow *openDailyBalance(MDIForm1 &f, const char *start, const char *end)
{
    ChildWindow *w = fromMenu(f, "mnuDailyBal1", "frmDayBal");
    if (auto *day = as<calculators::frmDayBal>(w)) {
        if (*start) typeAndTab(day->dtStartDate, QString::fromLatin1(start));
        if (*end) typeAndTab(day->dtEndDate, QString::fromLatin1(end));
    }
    return w;
}

// Twelve places, each tested by freeing its window while its message is up. CapitalGainsDate and
// ItemiseCellByOk reuse kScenes' openers by index.
const Guarded kGuardedPlaces[] = {
    {"BirthDate", "frmPersDetails",
     [](MDIForm1 &f) {
         // A wrong date over a date already held is told.
         ChildWindow *w = fromMenu(f, "Page1", "frmPersDetails");
         if (auto *p = as<frmPersDetails>(w)) typeAndTab(p->dtDateBirth, "01011950");
         return w;
     },
     [](ChildWindow *w) { typeInto(as<frmPersDetails>(w)->dtDateBirth, "31022019"); }, nullptr,
     pages::kInvalidBirthDateText, Brings::Enter},
    {"AssessmentStartDate", "frmPersDetails", [](MDIForm1 &f) { return fromMenu(f, "Page1", "frmPersDetails"); },
     [](ChildWindow *w) { typeInto(as<frmPersDetails>(w)->dtAssStartDate, "31022019"); }, nullptr,
     pages::kIncorrectPeriodText, Brings::Enter},
    {"DateOfDeath", "frmPersDetails", [](MDIForm1 &f) { return fromMenu(f, "Page1", "frmPersDetails"); },
     [](ChildWindow *w) { typeInto(as<frmPersDetails>(w)->dtDateOfDeath, "31022019"); }, nullptr,
     "The date entered is not valid. Please enter the date as dd/mm/yyyy.", Brings::Enter},
    {"DateOfDeathByCalculate", "frmPersDetails", [](MDIForm1 &f) { return fromMenu(f, "Page1", "frmPersDetails"); },
     [](ChildWindow *w) { typeInto(as<frmPersDetails>(w)->dtDateOfDeath, "31022019"); },
     [](ChildWindow *w) { return static_cast<QWidget *>(as<frmPersDetails>(w)->cmdCalculate); },
     "The date entered is not valid. Please enter the date as dd/mm/yyyy.", Brings::ReaderPress},
    {"CapitalGainsDate", "frmCGTCalcIncome", kScenes[2].open,
     [](ChildWindow *w) { typeInto(as<frmCGTCalcIncome>(w)->dtAquired, "01032020"); }, nullptr,
     "The date entered is out of range please enter a date before 29/02/2020", Brings::Enter},
    {"CapitalGainsDateByCalculate", "frmCGTCalcIncome", kScenes[2].open,
     [](ChildWindow *w) { typeInto(as<frmCGTCalcIncome>(w)->dtAquired, "01032020"); },
     [](ChildWindow *w) { return static_cast<QWidget *>(as<frmCGTCalcIncome>(w)->cmdCalculate); },
     "The date entered is out of range please enter a date before 29/02/2020", Brings::ReaderPress},
    {"DailyBalanceInvalidDate", "frmDayBal", [](MDIForm1 &f) { return openDailyBalance(f, "", ""); },
     [](ChildWindow *w) { typeInto(as<calculators::frmDayBal>(w)->dtStartDate, "31022019"); }, nullptr,
     "The date entered is invalid please enter a valid date.", Brings::Enter},
    {"DailyBalanceEndTooLate", "frmDayBal", [](MDIForm1 &f) { return openDailyBalance(f, "01012000", ""); },
     [](ChildWindow *w) { typeInto(as<calculators::frmDayBal>(w)->dtEndDate, "01012040"); }, nullptr,
     "The date entered is more than 30 years(360 months) after 01/01/2000.", Brings::Enter},
    {"DailyBalanceStartTooEarlyByCalculate", "frmDayBal",
     [](MDIForm1 &f) { return openDailyBalance(f, "01012000", "01012019"); },
     [](ChildWindow *w) { typeInto(as<calculators::frmDayBal>(w)->dtStartDate, "01011980"); },
     [](ChildWindow *w) { return static_cast<QWidget *>(as<calculators::frmDayBal>(w)->cmdCalculate); },
     "The date entered is more than 30 years(360 months) before 01/01/2019.", Brings::ReaderPress},
    {"LoansRate", "frmLoans", [](MDIForm1 &f) { return fromMenu(f, "mnuLoans1", "frmLoans"); },
     [](ChildWindow *w) { typeInto(as<calculators::frmLoans>(w)->numIntRate, "60"); }, nullptr,
     "The maximum interest rate allowed is 50%", Brings::Enter},
    {"InflationPresentCostByCalculate", "frmInflation", [](MDIForm1 &f) { return fromMenu(f, "mnuInflaPro1", "frmInflation"); },
     [](ChildWindow *w) { typeInto(as<calculators::frmInflation>(w)->numPresCost, "1000000000000"); },
     [](ChildWindow *w) { return static_cast<QWidget *>(as<calculators::frmInflation>(w)->cmdCalculate); },
     "Only a value between 0 and 999 999 999 999 can be accepted!", Brings::ReaderPress},
    {"ItemiseCellByOk", "frmItemise", kScenes[7].open,
     [](ChildWindow *) {
         // Unlike typeHereAndTab, no Tab follows -300. The cell is not left, so only the OK press
         // raises the range message.
         typeHereAndTab("ABSA savings");
         for (QChar c : QStringLiteral("-300")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
     },
     [](ChildWindow *w) { return static_cast<QWidget *>(as<itemise::frmItemise>(w)->cmdOKItemise); },
     "Only a value between R 0 and R 99 999 999 999 can be accepted!", Brings::ReaderPress},
};

class GuardedPlaceFreed : public UnderAMessage, public ::testing::WithParamInterface<Guarded> {};

TEST_P(GuardedPlaceFreed, LeavesItsWindowAloneAndTheProgramRunsOn)
{
    // The field is held by QPointer because the unload under the message frees it with its window.
    // The assertion makes sure Enter will go to a field inside the window.
    const Guarded &scene = GetParam();
    ChildWindow *opened = scene.open(*frame);
    ASSERT_NE(opened, nullptr);
    const QPointer<ChildWindow> window = opened;
    scene.typeOnly(window);
    const QPointer<QWidget> field = QApplication::focusWidget();
    ASSERT_TRUE(field && window->isAncestorOf(field));

    BoxesWithSomethingUnder boxes;
    boxes.whileUp = [&] { windows().unloadAll(UnloadMode::ProgramExit); };
    if (scene.brings == Brings::Enter) {
        // The press alone brings the message and the unload, so by the time it returns the field
        // may be gone. The release is sent only if it still exists.
        QTest::keyPress(field, Qt::Key_Return);
        if (field) QTest::keyRelease(field, Qt::Key_Return);
    } else {
        QWidget *button = scene.button(window);
        ASSERT_NE(button, nullptr);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(iface && iface->actionInterface());
        // The button is pressed through its accessible action, as a reader does, not by a mouse
        // click.
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    settleBoxes();

    EXPECT_TRUE(boxes.ranWhileUp) << "the window was closed while the message was up";
    EXPECT_EQ(boxes.texts, QStringList{QString::fromLatin1(scene.message)});
    EXPECT_TRUE(window.isNull());

    // Reopening must raise no message at all: any text recorded now came from the new window.
    boxes.texts.clear();
    ChildWindow *again = scene.open(*frame);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

// One case per guarded place, named by its `name` field.
INSTANTIATE_TEST_SUITE_P(EveryGuardedPlace, GuardedPlaceFreed, ::testing::ValuesIn(kGuardedPlaces),
                         [](const ::testing::TestParamInfo<Guarded> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
