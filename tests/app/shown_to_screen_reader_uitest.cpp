// What a screen reader meets is what the screen shows: a closed frame's
// list and another tab's grid offer no cell as shown, a window partly out of
// the frame's work area reads as shown, a result field does not read as
// editable nor offers its text to set, an information text is named by its
// topic, each arrow of a spin button by what it steps, and an itemise cell
// takes a voice tool's text as typed.
#include "app/keys_frame_fixture.h"

#include "calculators/ui/frm_inflation.h"
#include "calculators/ui/frm_nom_effec.h"
#include "itemise/ui/itemise_grid.h"
#include "itemise/ui/itemise_window.h"
#include "pages/ui/income_window.h"
#include "pages/ui/page_layout.h"
#include "paye/ui/paye_window.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/spin_button.h"
#include "unit_trusts/ui/frm_unit_trusts.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace rz::testing {
namespace {

// Asks Qt for the accessible interface a screen reader would reach for the object; the result can
// be null when Qt has none, which callers check before use or pass straight to readsShown.
QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// A reader treats an item as hidden if either flag is set, so both invisible and offscreen must be
// clear; the interface must not be null because it is dereferenced.
bool readsShown(QAccessibleInterface *i) { return !i->state().invisible && !i->state().offscreen; }

// The items or cells of a list or grid that read as shown.
QStringList shownItems(QWidget *view)
{
    // Only the names of shown items are collected, so a fully hidden view yields an empty list
    // rather than a list of blanks.
    QStringList shown;
    QAccessibleInterface *list = of(view);
    // The check on list in the loop condition turns a view with no accessible interface into an
    // empty result instead of a crash.
    for (int i = 0; list && i < list->childCount(); ++i)
        if (QAccessibleInterface *item = list->child(i); item && readsShown(item))
            shown << item->text(QAccessible::Name);
    return shown;
}

// Adds nothing to KeysFrameTest; it gives these tests their own suite name and is the base
// ResultFieldRead extends.
class ShownToScreenReader : public KeysFrameTest {};

TEST_F(ShownToScreenReader, TheClosedLookUpListOffersNoItemAsShown)
{
    frmIncome *p = income(0);
    ASSERT_NE(p, nullptr);
    // A non-empty list is required first, so the empty result below shows that items are hidden,
    // not that there are none.
    ASSERT_GT(p->LBTList1->count(), 0);
    ASSERT_FALSE(p->LBTList1->isVisible());
    EXPECT_EQ(shownItems(p->LBTList1), QStringList{});

}

// Every control of the toolbar a reader meets has a name, the arrow that
// lists the buttons a narrow frame cannot show as well.
TEST_F(ShownToScreenReader, EveryToolbarControlHasAName)
{
    auto *toolbar = frame->findChild<QToolBar *>("Toolbar2");
    ASSERT_NE(toolbar, nullptr);
    QAccessibleInterface *bar = of(toolbar);
    ASSERT_NE(bar, nullptr);
    int buttons = 0;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface *c = bar->child(i);
        // Children that are neither buttons nor check boxes, such as separators, are skipped and
        // do not count toward the total.
        if (!c || (c->role() != QAccessible::Button && c->role() != QAccessible::CheckBox)) continue;
        ++buttons;
        EXPECT_FALSE(c->text(QAccessible::Name).trimmed().isEmpty()) << "control " << i << " has no name";
    }
    // The lower bound keeps the test from passing when the bar exposes few or no controls, in
    // which case the name check would never run.
    EXPECT_GE(buttons, 12);
}

TEST_F(ShownToScreenReader, AGridOfAnotherTabOffersNoCellAsShown)
{
    auto *w = open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
    ASSERT_NE(w, nullptr);
    // Page 0 is selected so the income-from-shares grid sits on the other page; its hidden state
    // is asserted before its cells are read.
    w->SSIndexTab1->setCurrentIndex(0);
    PageTest::settle();
    ASSERT_FALSE(w->grdPaymentsIncSh->isVisible());
    EXPECT_EQ(shownItems(w->grdPaymentsIncSh), QStringList{});
}

TEST_F(ShownToScreenReader, AWindowPartlyOutOfTheWorkAreaReadsAsShown)
{
    auto *w = open<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
    ASSERT_NE(w, nullptr);
    QMdiSubWindow *sub = w->subWindow();
    ASSERT_NE(sub, nullptr);
    // Moving up by a third of its height leaves two thirds in the work area: at height 300 the top
    // goes to -100, and rows 100 to 300 stay in view.
    sub->move(sub->x(), -sub->height() / 3);
    PageTest::settle();
    EXPECT_TRUE(readsShown(of(sub)));
    EXPECT_TRUE(readsShown(of(w->numAmount)));

    // Moving up by height plus 50 puts the bottom edge 50 pixels above the area's top: at height
    // 300 the top is -350 and the bottom is -50, so nothing is in view.
    sub->move(sub->x(), -sub->height() - 50);
    PageTest::settle();
    EXPECT_FALSE(readsShown(of(sub))) << "none of it is in the work area";
    EXPECT_FALSE(readsShown(of(w->numAmount))) << "a field of a window wholly out of the work area";
    EXPECT_FALSE(readsShown(of(w->cmdCalculate))) << "a button of a window wholly out of the work area";

    // Moving back to 0 checks that the shown state recovers once the window is in view again, and
    // does not stay hidden.
    sub->move(sub->x(), 0);
    PageTest::settle();
    EXPECT_TRUE(readsShown(of(w->numAmount)));
    EXPECT_TRUE(readsShown(of(w->cmdCalculate)));
}

// A result field, shown read-only: not editable, no text to set; an input
// beside it stays editable.
struct ResultField {
    const char *name;
    // Each accessor takes the running fixture, so the window opens inside the test that uses it
    // rather than when the table is built.
    std::function<QLineEdit *(KeysFrameTest &)> result;
    // May be null when a result has no input next to it to check; the test then stops after the
    // result checks.
    std::function<QLineEdit *(KeysFrameTest &)> input;
};
// Gives googletest the case name to print in failure messages.
std::ostream &operator<<(std::ostream &os, const ResultField &r) { return os << r.name; }

class ResultFieldRead : public ShownToScreenReader, public ::testing::WithParamInterface<ResultField> {
public:
    // The lambdas in kResults open windows through this member, after casting the fixture they
    // receive to ResultFieldRead.
    template <class T> T *openFor(const char *item, const char *name) { return open<T>(item, name); }
};

const ResultField kResults[] = {
    {"NominalEffectiveRate",
     [](KeysFrameTest &t) -> QLineEdit * {
         // The cast holds because these accessors are only called from ResultFieldRead tests,
         // which pass *this.
         auto *w = static_cast<ResultFieldRead &>(t).openFor<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
         return w ? w->numAns2 : nullptr;
     },
     [](KeysFrameTest &t) -> QLineEdit * {
         auto *w = static_cast<ResultFieldRead &>(t).openFor<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
         return w ? w->numAmount : nullptr;
     }},
    {"NominalEffectiveInterest",
     [](KeysFrameTest &t) -> QLineEdit * {
         auto *w = static_cast<ResultFieldRead &>(t).openFor<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
         return w ? w->numAns3 : nullptr;
     },
     [](KeysFrameTest &t) -> QLineEdit * {
         auto *w = static_cast<ResultFieldRead &>(t).openFor<calculators::frmNomEffec>("mnuNomEff1", "frmNomEffec");
         return w ? w->numNomRate : nullptr;
     }},
    {"MonthlyTaxLiability",
     [](KeysFrameTest &t) -> QLineEdit * {
         auto *w = static_cast<ResultFieldRead &>(t).openFor<paye::PayeWindow>("Monthly", "frmMonthly");
         return w ? w->numMAns : nullptr;
     },
     nullptr},
};

TEST_P(ResultFieldRead, ReadsAsReadOnlyAndOffersNoTextToSet)
{
    QLineEdit *result = GetParam().result(*this);
    ASSERT_NE(result, nullptr);
    // Checking the widget's own read-only flag first separates a widget that is editable from an
    // accessible state that is reported wrongly.
    ASSERT_TRUE(result->isReadOnly());
    QAccessibleInterface *i = of(result);
    EXPECT_FALSE(i->state().editable);
    EXPECT_TRUE(i->state().readOnly);
    // With no editable text interface, a reader has no way to set the field's text.
    EXPECT_EQ(i->editableTextInterface(), nullptr);
    if (!GetParam().input) return;
    QLineEdit *input = GetParam().input(*this);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(of(input)->state().editable);
    EXPECT_NE(of(input)->editableTextInterface(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryResult, ResultFieldRead, ::testing::ValuesIn(kResults),
                         [](const ::testing::TestParamInfo<ResultField> &info) { return std::string(info.param.name); });

TEST_F(ShownToScreenReader, AnInformationTextIsNamedByItsTopic)
{
    frmIncome *p = income(0);
    ASSERT_NE(p, nullptr);
    QPushButton *info = nullptr;
    // The first visible info button is used; null entries and hidden buttons are skipped.
    for (QPushButton *b : p->cmdInfo)
        if (b && b->isVisible()) {
            info = b;
            break;
        }
    ASSERT_NE(info, nullptr);
    PageTest::click(info);
    ASSERT_TRUE(p->fraInfo->isVisible());
    // The name is read from the frame's text widget, not from the frame, and has to match the
    // trimmed title text.
    const QString name = of(p->fraInfo->text())->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, p->fraInfo->title()->text().trimmed());
}

TEST_F(ShownToScreenReader, EachArrowIsNamedByWhatItSteps)
{
    auto *w = open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
    ASSERT_NE(w, nullptr);
    QStringList names;
    for (SpinButton *spin : w->findChildren<SpinButton *>())
        for (QToolButton *arrow : {spin->upButton(), spin->downButton()}) names << of(arrow)->text(QAccessible::Name);
    // Two spin buttons give four arrows; the set-size check that follows means no two arrows share
    // a name.
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 4) << names.join("|").toStdString();
    EXPECT_TRUE(names.contains("Period up")) << names.join("|").toStdString();
    EXPECT_TRUE(names.contains("Inflation rate down")) << names.join("|").toStdString();
}

// Pressed by a reader, an Itemise button opens its window as a click does.
TEST_F(ShownToScreenReader, AnItemiseButtonPressedByAReaderOpensItsWindow)
{
    frmIncome *p = income(0);
    ASSERT_NE(p, nullptr);
    QAccessibleInterface *button = of(p->cmdItemise[2]);
    ASSERT_NE(button->actionInterface(), nullptr);
    ASSERT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The button is pressed through its accessible action, as a reader would press it, not with a
    // mouse click.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Ten rounds of 40 ms, about 400 ms in all, with events settled after each round, give the
    // window time to open after the press.
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(40);
        PageTest::settle();
    }
    auto *w = windows().get<itemise::frmItemise>("frmItemise");
    ASSERT_NE(w, nullptr) << "the itemise window did not open";
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ShownToScreenReader, AnItemiseCellTakesAVoiceToolsTextAsTyped)
{
    frmIncome *p = income(0);
    ASSERT_NE(p, nullptr);
    PageTest::click(p->cmdItemise[1]);
    auto *w = windows().get<itemise::frmItemise>("frmItemise");
    ASSERT_NE(w, nullptr);
    QAccessibleTableInterface *table = of(w->dbgItemise)->tableInterface();
    ASSERT_NE(table, nullptr);
    // Row 0, column 0 is the first cell of the grid, reached through the table interface a reader
    // uses.
    QAccessibleInterface *cell = table->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->editableTextInterface(), nullptr) << "the cell offers no text to set";
    // Setting the value as a voice tool would should open the cell's editor with that text and
    // leave an entry pending.
    cell->setText(QAccessible::Value, "ABSA savings");
    PageTest::settle();
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr) << "the cell is not being edited";
    EXPECT_EQ(w->dbgItemise->cellEditor()->text(), "ABSA savings");
    EXPECT_TRUE(w->dbgItemise->hasPendingEntry());

    // The bus sets a cell's whole text by the length it reads: the cell
    // reads its text, and the set replaces all of it.
    QAccessibleTextInterface *read = cell->textInterface();
    ASSERT_NE(read, nullptr) << "a cell that takes text reads none";
    EXPECT_EQ(read->text(0, read->characterCount()), "ABSA savings");
    // The range runs from 0 to the read character count, so the new text replaces all of the old
    // text rather than being added to it.
    cell->editableTextInterface()->replaceText(0, read->characterCount(), "Nedbank cheque");
    PageTest::settle();
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr);
    EXPECT_EQ(w->dbgItemise->cellEditor()->text(), "Nedbank cheque");
    // The same text interface, read again, shows the replacement, so reading stays in step with
    // what was set.
    EXPECT_EQ(read->text(0, read->characterCount()), "Nedbank cheque");
}

} // namespace
} // namespace rz::testing
