// What a screen reader is told agrees with the keys and the screen: a menu
// title the pointer rests on reads not focused, the title of a walk of the
// bar by keys does; an item of a submenu closed reads focused no more; a window wholly
// behind another, and what is in it, reads as not shown; every scroll bar
// has a name of its own; the current page tab reads selected; About's OK
// and Intermediary Setup's read apart; a reader's choice in the Delete
// list selects as a click does, and takes a focus request as a click; a
// menu item hidden or unusable offers no press; a preview reads as a window;
// the Unit Trusts grid offers no cell of no width.
#include "app/keys_frame_fixture.h"
#include "app/typed_keys.h"

#include "calculators/ui/frm_nom_effec.h"
#include "files/ui/frm_delete.h"
#include "files/ui/record_picker.h"
#include "pages/ui/income_window.h"
#include "platform/controls/numeric_edit.h"
#include "platform/db/database.h"
#include "platform/report/report_preview.h"
#include "platform/ui/command_gate.h"
#include "shell/ui/frm_vh_intermediary_setup.h"
#include "unit_trusts/ui/frm_unit_trusts.h"

#include <QAccessible>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace rz::testing {
namespace {

QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

bool readsShown(QAccessibleInterface *i) { return i && !i->state().invisible && !i->state().offscreen; }

// A menu item as a reader reaches it: a child of the bar or menu showing it.
QAccessibleInterface *itemOf(QWidget *owner, QAction *item)
{
    QAccessibleInterface *menu = of(owner);
    const int index = int(owner->actions().indexOf(item));
    return menu && index >= 0 ? menu->child(index) : nullptr;
}

// An item of a menu (not of the bar), as a reader reaches it.
QAccessibleInterface *menuItemRead(QAction *item)
{
    for (QObject *o : item ? item->associatedObjects() : QList<QObject *>{})
        if (auto *menu = qobject_cast<QMenu *>(o)) return itemOf(menu, item);
    return nullptr;
}

class ToldToScreenReader : public KeysFrameTest {
protected:
    void TearDown() override
    {
        MovePointerAway();
        KeysFrameTest::TearDown();
    }
    void settleKeys() { SettleKeys(); }
    QAction *title(const char *name) const
    {
        for (QAction *a : frame->menuBar()->actions())
            if (a->objectName() == QLatin1String(name)) return a;
        return nullptr;
    }
    // The pointer moved onto the title and left there, no button pressed,
    // as the window system moves it.
    void restPointerOn(Typing way, QAction *t) { RestPointerOnTitle(way, frame->menuBar(), t); }
};

// ---- the menus, by the pointer and by keys ----

class MenuFocusTold : public ToldToScreenReader, public ::testing::WithParamInterface<Typing> {
protected:
    bool skipped() const { return GetParam() == Typing::Xdotool && !XdotoolTypes(); }
    void press(const char *key, QKeyCombination qt) { PressKey(GetParam(), key, qt, frame.get()); }
};

TEST_P(MenuFocusTold, ATitleThePointerRestsOnReadsNotFocused)
{
    if (skipped()) GTEST_SKIP() << "the pointer moved by xdotool under a real X display only";
    auto *w = open<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
    ASSERT_NE(w, nullptr);
    w->numAmount->setFocus(Qt::TabFocusReason);
    settleKeys();
    QMenuBar *bar = frame->menuBar();
    for (const char *name : {"FileMnu", "EditMnu", "VideoLectures"}) {
        QAction *t = title(name);
        ASSERT_NE(t, nullptr);
        ASSERT_NO_FATAL_FAILURE(restPointerOn(GetParam(), t));
        QAccessibleInterface *titleRead = itemOf(bar, t);
        ASSERT_NE(titleRead, nullptr);
        EXPECT_FALSE(titleRead->state().focused) << name << " reads focused beside the field";
        EXPECT_TRUE(of(w->numAmount)->state().focused) << "the field with the focus reads so";
    }
    EXPECT_EQ(QApplication::focusWidget(), w->numAmount);
}

TEST_P(MenuFocusTold, TheTitleOfAWalkByKeysReadsFocused)
{
    if (skipped()) GTEST_SKIP() << "typed by xdotool under a real X display only";
    auto *w = open<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
    ASSERT_NE(w, nullptr);
    w->numAmount->setFocus(Qt::TabFocusReason);
    settleKeys();
    QMenuBar *bar = frame->menuBar();
    press("F10", Qt::Key_F10);
    QAction *t = bar->activeAction();
    ASSERT_NE(t, nullptr) << "F10 started no walk";
    QAccessibleInterface *titleRead = itemOf(bar, t);
    ASSERT_NE(titleRead, nullptr);
    EXPECT_TRUE(titleRead->state().focused);
    press("Escape", Qt::Key_Escape);
    press("Escape", Qt::Key_Escape);
    EXPECT_FALSE(titleRead->state().focused);
}

// File, Set up..., Printer reached by keys; Left closes the submenu: Printer
// reads focused no more, Set up... does. (Qt tells its focus events only
// with a reader's bridge at work: the bus checks hear those.)
TEST_P(MenuFocusTold, AnItemOfAClosedSubmenuReadsNotFocused)
{
    if (skipped()) GTEST_SKIP() << "typed by xdotool under a real X display only";
    QAction *file = title("FileMnu");
    QAction *setup = frame->item(QStringLiteral("PrintSetup"));
    QAction *printer = frame->item(QStringLiteral("Printer"));
    ASSERT_TRUE(file && setup && printer && setup->menu());
    press("F10", Qt::Key_F10);
    press("Down", Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), file->menu()) << "the File menu did not open";
    // Up from the first item wraps round to Exit, and then Set up...
    press("Up", Qt::Key_Up);
    press("Up", Qt::Key_Up);
    ASSERT_EQ(file->menu()->activeAction(), setup);
    press("Right", Qt::Key_Right);
    ASSERT_EQ(QApplication::activePopupWidget(), setup->menu()) << "the Set up submenu did not open";
    ASSERT_EQ(setup->menu()->activeAction(), printer);
    QAccessibleInterface *printerRead = itemOf(setup->menu(), printer);
    QAccessibleInterface *setupRead = itemOf(file->menu(), setup);
    ASSERT_TRUE(printerRead && setupRead);
    EXPECT_TRUE(printerRead->state().focused);
    EXPECT_FALSE(setupRead->state().focused) << "the item whose submenu is open is not where the keys are";

    press("Left", Qt::Key_Left);
    ASSERT_EQ(QApplication::activePopupWidget(), file->menu());
    EXPECT_FALSE(printerRead->state().focused) << "Printer reads focused after its submenu closed";
    EXPECT_TRUE(setupRead->state().focused);
    press("Escape", Qt::Key_Escape);
    press("Escape", Qt::Key_Escape);
    press("Escape", Qt::Key_Escape);
    EXPECT_FALSE(setupRead->state().focused);
}

INSTANTIATE_TEST_SUITE_P(EveryTyping, MenuFocusTold, ::testing::Values(Typing::QtTest, Typing::Xdotool),
                         [](const ::testing::TestParamInfo<Typing> &info) {
                             return std::string(info.param == Typing::Xdotool ? "Xdotool" : "QtTest");
                         });

// ---- windows, controls and names ----

TEST_F(ToldToScreenReader, AWindowWhollyBehindAnotherReadsNotShown)
{
    auto *small = open<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
    ASSERT_NE(small, nullptr);
    QMdiSubWindow *under = small->subWindow();
    auto *big = open<frmIncome>("Page2", "frmIncome");
    ASSERT_NE(big, nullptr);
    QMdiSubWindow *over = big->subWindow();
    ASSERT_TRUE(under && over);
    ASSERT_LE(under->width(), over->width());
    ASSERT_LE(under->height(), over->height());
    QLabel *label = small->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    const QList<QObject *> inside = {under, small->numAmount, small->cmdCalculate, label};

    under->move(over->pos());
    windows().mdiArea()->setActiveSubWindow(over);
    PageTest::settle();
    for (QObject *o : inside)
        EXPECT_FALSE(readsShown(of(o))) << o->metaObject()->className() << " of a window wholly behind another";
    EXPECT_TRUE(readsShown(of(big->SSIndexTab1->tabBar())));

    // A strip of it in sight again: shown.
    over->move(over->x() + 3, over->y());
    PageTest::settle();
    for (QObject *o : inside) EXPECT_TRUE(readsShown(of(o))) << o->metaObject()->className() << " partly in sight";
}

TEST_F(ToldToScreenReader, EveryScrollBarHasANameOfItsOwn)
{
    auto *w = open<frmIncome>("Page2", "frmIncome");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts"), nullptr);
    QHash<QWidget *, QStringList> namesByWindow;
    int bars = 0;
    for (QScrollBar *bar : frame->findChildren<QScrollBar *>()) {
        ++bars;
        const QString name = of(bar)->text(QAccessible::Name);
        EXPECT_TRUE(name.endsWith(bar->orientation() == Qt::Vertical ? "vertical scroll bar" : "horizontal scroll bar"))
            << name.toStdString();
        EXPECT_GT(name.size(), QStringLiteral("horizontal scroll bar").size()) << "no owner in " << name.toStdString();
        QMdiSubWindow *sub = subWindowOf(bar);
        namesByWindow[sub ? static_cast<QWidget *>(sub) : frame.get()] << name;
    }
    EXPECT_GE(bars, 4);
    for (auto it = namesByWindow.cbegin(); it != namesByWindow.cend(); ++it) {
        const QStringList &names = it.value();
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join("|").toStdString();
    }
}

TEST_F(ToldToScreenReader, TheCurrentTabReadsSelectedAndNoOther)
{
    frmIncome *p = income(1);
    ASSERT_NE(p, nullptr);
    QTabBar *tabs = p->SSIndexTab1->tabBar();
    ASSERT_GE(tabs->count(), 3);
    for (int current : {1, 2, 0}) {
        p->SSIndexTab1->setCurrentIndex(current);
        PageTest::settle();
        QAccessibleInterface *bar = of(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            QAccessibleInterface *tab = bar->child(i);
            ASSERT_NE(tab, nullptr);
            ASSERT_EQ(tab->role(), QAccessible::PageTab);
            EXPECT_EQ(tab->state().selected, i == current) << "tab " << i << " with tab " << current << " current";
            EXPECT_TRUE(tab->state().selectable);
        }
    }
}

TEST_F(ToldToScreenReader, AboutsAndIntermediarySetupsOkReadApart)
{
    frame->item(QStringLiteral("About"))->trigger();
    PageTest::settle();
    ChildWindow *about = windows().loadedWindow(QStringLiteral("frmAbout"));
    ASSERT_NE(about, nullptr);
    auto *setup = qobject_cast<frmVHIntermediarySetup *>(fromMenu("VHIntermediarySetup", frmVHIntermediarySetup::kName));
    ASSERT_NE(setup, nullptr);
    auto *aboutOk = about->findChild<QPushButton *>("Command1");
    ASSERT_NE(aboutOk, nullptr);
    const QString a = of(aboutOk)->text(QAccessible::Name), b = of(setup->cmdOk)->text(QAccessible::Name);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith("OK: ")) << a.toStdString();
    EXPECT_TRUE(b.startsWith("OK: ")) << b.toStdString();
}

// ---- the Delete list and the Unit Trusts grid ----

void storeTwoAssessments()
{
    db::Database d = db::Database::open(g.gMainDbPath);
    d.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2) VALUES (1, 'Smith', 'Mr J')");
    d.execute("INSERT INTO Vadid2020Cont (DCLNO) VALUES (1)");
    d.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2) VALUES (2, 'Nkosi', 'Ms T')");
    d.execute("INSERT INTO Vadid2020Cont (DCLNO) VALUES (2)");
}

TEST_F(ToldToScreenReader, TheDeleteListSelectsByAReaderAsByAClick)
{
    storeTwoAssessments();
    auto *w = open<files::frmDelete>("DelRecord", "frmDelete");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->List1->count(), 2);
    QAccessibleTableInterface *list = of(w->List1)->tableInterface();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(w->picker->picked().has_value());

    EXPECT_TRUE(list->selectRow(1));
    PageTest::settle();
    ASSERT_TRUE(w->picker->picked().has_value()) << "the reader's choice is no pick";
    EXPECT_EQ(w->picker->picked()->dclno, w->picker->entries()[1].dclno);
    EXPECT_EQ(w->List1->currentRow(), 1);
    EXPECT_EQ(w->Text1->text(), w->picker->entries()[1].nameText());
    EXPECT_TRUE(list->isRowSelected(1));
    EXPECT_EQ(list->selectedRows(), QList<int>{1});

    EXPECT_TRUE(list->selectRow(0));
    EXPECT_EQ(list->selectedRows(), QList<int>{0}) << "one pick at a time, as by clicks";
    EXPECT_EQ(w->Text1->text(), w->picker->entries()[0].nameText());
    EXPECT_FALSE(list->selectRow(5));
    EXPECT_FALSE(list->selectRow(-1));

    // Under a message nothing outside it is chosen.
    QDialog message(frame.get());
    message.setModal(true);
    message.show();
    PageTest::settle();
    ASSERT_EQ(QApplication::activeModalWidget(), &message);
    EXPECT_FALSE(list->selectRow(1));
    EXPECT_FALSE(list->unselectRow(0));
    EXPECT_EQ(list->selectedRows(), QList<int>{0});
    message.close();
    PageTest::settle();

    EXPECT_TRUE(list->unselectRow(0));
    EXPECT_TRUE(list->selectedRows().isEmpty());
}

// A focus request on the list (a reader's "grab focus") is granted with its
// window in front, as a click there gives the focus; under a message it is
// refused, as a click is.
TEST_F(ToldToScreenReader, TheDeleteListTakesAReadersFocusRequestAsAClick)
{
    storeTwoAssessments();
    auto *w = open<files::frmDelete>("DelRecord", "frmDelete");
    ASSERT_NE(w, nullptr);
    QAccessibleActionInterface *actions = of(w->List1)->actionInterface();
    ASSERT_NE(actions, nullptr) << "the list offers no way to ask for the focus";
    const QString focus = QAccessibleActionInterface::setFocusAction();
    w->cmdOk->setFocus(Qt::TabFocusReason);
    PageTest::settle();
    ASSERT_TRUE(w->cmdOk->hasFocus());
    {
        QDialog message(frame.get());
        message.setModal(true);
        message.show();
        PageTest::settle();
        ASSERT_EQ(QApplication::activeModalWidget(), &message);
        EXPECT_FALSE(actions->actionNames().contains(focus));
        actions->doAction(focus);
        settleBoxes();
        EXPECT_FALSE(w->List1->hasFocus()) << "the list took the focus under a message";
        message.close();
        PageTest::settle();
    }
    // The frame active again, as a window manager leaves it once the message is gone.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    w->cmdOk->setFocus(Qt::TabFocusReason);
    PageTest::settle();
    EXPECT_TRUE(actions->actionNames().contains(focus));
    actions->doAction(focus);
    settleBoxes();
    EXPECT_TRUE(w->List1->hasFocus()) << "the focus request with the window in front was not granted";
}

// ---- menu items and windows of their own ----

// A menu item hidden or unusable, itself or by the menu it stands in, offers
// no press (Qt's offers one, answered yes, that does nothing or acts unseen)
// and reads as it is.
class MenuItemOutOfReach : public ToldToScreenReader, public ::testing::WithParamInterface<const char *> {};

TEST_P(MenuItemOutOfReach, OffersNoPressAndReadsHiddenAndUnusable)
{
    QAction *item = frame->item(QString::fromLatin1(GetParam()));
    ASSERT_NE(item, nullptr);
    QAccessibleInterface *read = menuItemRead(item);
    ASSERT_NE(read, nullptr);
    QSignalSpy triggered(item, &QAction::triggered);
    if (QAccessibleActionInterface *actions = read->actionInterface()) {
        EXPECT_EQ(actions->actionNames(), QStringList{});
        actions->doAction(QAccessibleActionInterface::pressAction());
        actions->doAction(QAccessibleActionInterface::showMenuAction());
    }
    settleBoxes();
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_TRUE(read->state().disabled) << "reads usable";
    EXPECT_TRUE(read->state().invisible) << "reads shown";
    EXPECT_FALSE(read->state().focused);
}

INSTANTIATE_TEST_SUITE_P(HiddenOrUnusable, MenuItemOutOfReach,
                         ::testing::Values("mnuFormGen1", "mnuToFromA", "mnuToA", "mnuFromA"));

TEST_F(ToldToScreenReader, AMenuItemWithinReachStillOffersItsPress)
{
    QAccessibleInterface *read = menuItemRead(frame->item("UnitTrusts"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->actionInterface(), nullptr);
    EXPECT_TRUE(read->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(read->state().disabled);
}

// A print preview, a window of its own, reads as a window named by its
// title (Qt reads a plain widget as a filler).
TEST_F(ToldToScreenReader, APreviewReadsAsAWindowWithItsTitle)
{
    report::ReportPreview preview(report::PageModel{}, "Loan Amortisation Schedule");
    preview.show();
    PageTest::settle();
    QAccessibleInterface *read = of(&preview);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Window);
    EXPECT_EQ(read->text(QAccessible::Name), "Loan Amortisation Schedule");
    // Its parts keep their own roles.
    QAccessibleInterface *zoom = of(preview.findChild<QWidget *>("cboZoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_NE(zoom->role(), QAccessible::Window);
}

TEST_F(ToldToScreenReader, TheUnitTrustsIncomeGridOffersNoCellOfNoWidth)
{
    auto *w = open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
    ASSERT_NE(w, nullptr);
    QWidget *page = w->grdPaymentsIncSh->parentWidget();
    while (page && w->SSIndexTab1->indexOf(page) < 0) page = page->parentWidget();
    ASSERT_NE(page, nullptr);
    w->SSIndexTab1->setCurrentWidget(page);
    PageTest::settle();
    ASSERT_TRUE(w->grdPaymentsIncSh->isVisible());
    QAccessibleInterface *grid = of(w->grdPaymentsIncSh);
    QAccessibleTableInterface *table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->rowCount(), 7);
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
            QAccessibleInterface *cell = table->cellAt(r, c);
            ASSERT_NE(cell, nullptr) << r << "," << c;
            EXPECT_GT(cell->rect().width(), 0) << "cell " << r << "," << c;
            EXPECT_GT(cell->rect().height(), 0) << "cell " << r << "," << c;
        }
    for (int i = 0; i < grid->childCount(); ++i)
        if (QAccessibleInterface *child = grid->child(i); child && readsShown(child)) {
            EXPECT_GT(child->rect().width(), 0) << "child " << i << " of role " << int(child->role());
        }
}

} // namespace
} // namespace rz::testing
