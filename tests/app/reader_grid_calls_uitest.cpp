// A screen reader's or voice tool's calls on a grid's cells count as the
// user's own: a cell's text set is answered at once, and a refusal of the
// cell being typed follows once, as for a field; a grid the user cannot
// type into takes no text, shown, hidden or under a message; a cell's
// action passes the check a click passes; and no table call, by any number
// or place, before or after rows are deleted, nor a call of an interface a
// cell does not offer, ends the program.
#include "app/keys_frame_fixture.h"

#include "calculators/ui/frm_loan_comp.h"
#include "calculators/ui/frm_loans.h"
#include "itemise/ui/itemise_grid.h"
#include "itemise/ui/itemise_window.h"
#include "pages/ui/income_window.h"
#include "unit_trusts/ui/frm_unit_trusts.h"
#include "platform/controls/numeric_edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/reader_call_guard.h"
#include "support/bridge_calls.h"
#include "support/real_message_boxes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace rz::testing {
namespace {

constexpr qint64 kAtOnceMs = 1000;

QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// Real message boxes; `whileUp` runs once while the next one is up.
class BoxesWithACall : public RealMessageBoxes {
public:
    std::function<void()> whileUp;
    rz::MsgAnswer message(const rz::MessageRequest &request) override
    {
        if (whileUp) QTimer::singleShot(0, [run = std::exchange(whileUp, {})] { run(); });
        return RealMessageBoxes::message(request);
    }
};

class ReaderGridCalls : public KeysFrameTest {
protected:
    static void typeKeys(const QString &text)
    {
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        PageTest::settle();
    }
    // Interest's itemise window (Source, Amount; its key column hidden).
    itemise::frmItemise *interestItemise()
    {
        frmIncome *p = income(0);
        if (!p) return nullptr;
        PageTest::click(p->cmdItemise[1]);
        return windows().get<itemise::frmItemise>("frmItemise");
    }
    static int columnNamed(QAccessibleTableInterface *table, const QString &name)
    {
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->columnDescription(c).trimmed() == name) return c;
        return -1;
    }
    static QString textOf(QAccessibleInterface *cell)
    {
        QAccessibleTextInterface *t = cell->textInterface();
        return t ? t->text(0, t->characterCount()) : cell->text(QAccessible::Name);
    }
    // The cell editors open in the grid.
    static int openEditors(QAbstractItemView *view)
    {
        int open = 0;
        for (QLineEdit *e : view->viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            if (e->isVisible()) ++open;
        return open;
    }
};

// 999 999 999 999 in a row's Amount, set by the reader and not yet left;
// then the reader sets the row's Source. The call comes back at once, before
// the Amount's refusal; the refusal is told once; nothing goes into the
// Source, and the only editor open is the Amount's, to correct.
TEST_F(ReaderGridCalls, ARefusedCellWithAnotherCellSetIsAnsweredAtOnceAndToldOnce)
{
    itemise::frmItemise *w = interestItemise();
    ASSERT_NE(w, nullptr);
    QAccessibleInterface *grid = of(w->dbgItemise);
    QAccessibleTableInterface *table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    const int amount = columnNamed(table, "Amount"), source = columnNamed(table, "Source");
    ASSERT_GE(amount, 0);
    ASSERT_GE(source, 0);
    QAccessibleInterface *amountCell = table->cellAt(0, amount);
    ASSERT_NE(amountCell->editableTextInterface(), nullptr);
    amountCell->editableTextInterface()->replaceText(0, amountCell->textInterface()->characterCount(),
                                                     "999999999999");
    PageTest::settle();
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr);
    ASSERT_EQ(w->dbgItemise->cellEditor()->text(), "999999999999");

    RealMessageBoxes boxes;
    QAccessibleInterface *sourceCell = table->cellAt(0, source);
    const QString sourceBefore = textOf(sourceCell);
    ASSERT_NE(sourceCell->editableTextInterface(), nullptr);
    QElapsedTimer clock;
    clock.start();
    sourceCell->editableTextInterface()->replaceText(0, sourceCell->textInterface()->characterCount(),
                                                     "Nedbank cheque");
    EXPECT_LT(clock.elapsed(), kAtOnceMs) << "the reader waited for the message";
    EXPECT_TRUE(boxes.texts.isEmpty()) << "the message came inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.isEmpty(); }, 2000)) << "the refusal followed";
    (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 8000);
    settleBoxes();

    EXPECT_EQ(boxes.texts, QStringList{"Only a value between R 0 and R 99 999 999 999 can be accepted!"});
    // The refused Amount keeps the cursor, its editor open with the figure
    // it had (as Tab leaves it); no other cell is being edited.
    EXPECT_EQ(openEditors(w->dbgItemise), 1) << "an editor was left open beside the refused cell";
    ASSERT_NE(w->dbgItemise->cellEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->dbgItemise->cellEditor());
    EXPECT_EQ(table->cellAt(0, amount)->tableCellInterface()->isSelected(), true);
    EXPECT_EQ(of(w->dbgItemise)->focusChild(), table->cellAt(0, amount)) << "the cursor left the refused cell";
    EXPECT_EQ(textOf(table->cellAt(0, amount)), w->dbgItemise->cellEditor()->text());
    EXPECT_EQ(textOf(table->cellAt(0, source)), sourceBefore) << "the other cell took the text";
    EXPECT_FALSE(w->dbgItemise->cellEditor()->text().contains("Nedbank"));
}

// Loans' monthly schedule: month 2's Capital payment offers no text to set
// and takes none, shown, under a message and closed. 100 000 over 240
// months at 10 %: 965.0216 a month; month 1 pays 833.3333 interest and
// 131.6883 capital, month 2 832.2359 interest on 99 868.3117, so 132.7857
// capital: 132.79.
TEST_F(ReaderGridCalls, ScheduleCellsTakeNoText)
{
    auto *w = open<calculators::frmLoans>("mnuLoans1", "frmLoans");
    ASSERT_NE(w, nullptr);
    for (auto [field, value] : {std::pair{w->numPrinAmount, "100000"}, {w->numPeriod, "240"}, {w->numIntRate, "10"}}) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, value);
        QTest::keyClick(field, Qt::Key_Tab);
        PageTest::settle();
    }
    QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
    PageTest::settle();
    QTest::mouseClick(w->cmdMonAmort, Qt::LeftButton);
    PageTest::settle();
    auto *grid = w->findChild<QTableWidget *>("grdPayments");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    QAccessibleTableInterface *table = of(grid)->tableInterface();
    ASSERT_NE(table, nullptr);
    const int capital = columnNamed(table, "Capital payment");
    ASSERT_GE(capital, 0);
    int month2 = -1;
    for (int r = 0; r < table->rowCount() && month2 < 0; ++r)
        if (textOf(table->cellAt(r, 0)).trimmed() == "2") month2 = r;
    ASSERT_GE(month2, 0);
    const QString shown = grid->item(month2, capital)->text();
    ASSERT_EQ(shown.trimmed(), "132.79");

    auto triesToSet = [&](const char *when) {
        QAccessibleInterface *cell = table->cellAt(month2, capital);
        ASSERT_NE(cell, nullptr) << when;
        EXPECT_EQ(cell->editableTextInterface(), nullptr) << "offers text to set " << when;
        EXPECT_FALSE(cell->state().editable) << when;
        cell->setText(QAccessible::Value, "999999.99");
        cell->setText(QAccessible::Name, "999999.99");
        settleBoxes(3);
        EXPECT_EQ(grid->item(month2, capital)->text(), shown) << "the schedule took a reader's text " << when;
    };
    triesToSet("shown");

    BoxesWithACall boxes;
    bool tried = false;
    boxes.whileUp = [&] {
        tried = QApplication::activeModalWidget() != nullptr;
        triesToSet("under a message");
    };
    MsgBox("A message over the schedule");
    settleBoxes();
    EXPECT_TRUE(tried);

    QTest::mouseClick(w->findChild<QPushButton *>("cmdGridClose"), Qt::LeftButton);
    PageTest::settle();
    ASSERT_FALSE(grid->isVisible());
    table = of(grid)->tableInterface();
    triesToSet("closed");
}

// Loan Comparison's and Unit Trusts' grids are built as the schedule's: a
// reader's text, through the editable text or the value, changes no cell.
struct ReadOnlyGrid {
    const char *name;
    const char *menuItem;
    const char *window;
    const char *grid;
};
std::ostream &operator<<(std::ostream &os, const ReadOnlyGrid &g) { return os << g.name; }

class ReadOnlyGridByReader : public ReaderGridCalls, public ::testing::WithParamInterface<ReadOnlyGrid> {};

TEST_P(ReadOnlyGridByReader, TakesNoText)
{
    ChildWindow *w = fromMenu(GetParam().menuItem, GetParam().window);
    ASSERT_NE(w, nullptr);
    auto *grid = w->findChild<QTableWidget *>(QString::fromLatin1(GetParam().grid));
    ASSERT_NE(grid, nullptr);
    if (grid->rowCount() < 2) grid->setRowCount(2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->item(r, c)) grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("1 000.00")));
    QAccessibleTableInterface *table = of(grid)->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->columnCount(), 0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
            QAccessibleInterface *cell = table->cellAt(r, c);
            ASSERT_NE(cell->tableCellInterface(), nullptr);
            EXPECT_EQ(cell->editableTextInterface(), nullptr) << r << "," << c;
            EXPECT_FALSE(cell->state().editable) << r << "," << c;
            const QString before = textOf(cell);
            cell->setText(QAccessible::Value, "999999.99");
            cell->setText(QAccessible::Name, "999999.99");
            settleBoxes(1);
            EXPECT_EQ(textOf(cell), before) << r << "," << c;
        }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < grid->columnCount(); ++c) EXPECT_NE(grid->item(r, c)->text(), "999999.99");
}

const ReadOnlyGrid kReadOnlyGrids[] = {
    {"LoanComparison", "mnuLoanComp1", "frmLoanComp", "grdPayments"},
    {"UnitTrusts", "UnitTrusts", "frmUnitTrusts", "grdPaymentsIncSh"},
};
INSTANTIATE_TEST_SUITE_P(BuiltAsTheSchedule, ReadOnlyGridByReader, ::testing::ValuesIn(kReadOnlyGrids),
                         [](const ::testing::TestParamInfo<ReadOnlyGrid> &info) { return std::string(info.param.name); });

// Two rows chosen and Delete pressed: under "Delete Rows ?" a cell offers
// no action and the toolkit's own Toggle, done anyway, changes no choice;
// with the question answered No, the rows stay and the cell's Toggle is
// offered again.
TEST_F(ReaderGridCalls, ACellsToggleUnderDeleteRowsIsRefused)
{
    itemise::frmItemise *w = interestItemise();
    ASSERT_NE(w, nullptr);
    w->dbgItemise->setFocus(Qt::TabFocusReason);
    PageTest::settle();
    for (auto [source, amount] : {std::pair{"First bank", "100"}, {"Second bank", "200"}}) {
        typeKeys(QString::fromLatin1(source));
        key(Qt::Key_Tab);
        typeKeys(QString::fromLatin1(amount));
        key(Qt::Key_Tab);
    }
    ASSERT_EQ(w->dbgItemise->currentIndex().row(), 2);
    key(Qt::Key_Up);
    key(Qt::Key_Up, Qt::ShiftModifier);
    const QModelIndexList chosen = w->dbgItemise->selectionModel()->selectedIndexes();
    ASSERT_EQ(chosen.size(), 2);

    QAccessibleTableInterface *table = of(w->dbgItemise)->tableInterface();
    const int source = columnNamed(table, "Source");
    QAccessibleInterface *third = table->cellAt(2, source);
    ASSERT_NE(third->actionInterface(), nullptr);
    ASSERT_TRUE(third->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    BoxesWithACall boxes;
    bool offered = true, under = false;
    boxes.whileUp = [&] {
        under = QApplication::activeModalWidget() != nullptr;
        QAccessibleInterface *cell = table->cellAt(2, source);
        offered = !cell->actionInterface()->actionNames().isEmpty();
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QAccessibleInterface *first = table->cellAt(0, source);
        first->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    key(Qt::Key_Delete);
    (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 8000);
    settleBoxes();
    ASSERT_EQ(boxes.texts, QStringList{"Delete the 2 selected rows ?"});
    EXPECT_TRUE(under);
    EXPECT_FALSE(offered) << "a cell offered its action under the message";
    EXPECT_EQ(w->dbgItemise->selectionModel()->selectedIndexes(), chosen) << "the choice changed under the message";
    EXPECT_EQ(table->rowCount(), 3) << "two rows and the new-row line";
    EXPECT_TRUE(table->cellAt(2, source)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
}

// Two rows deleted with a row count read before: every call a reader makes
// by a number or a place meets a cell or a stand-in, and the grid still
// answers after.
TEST_F(ReaderGridCalls, TableCallsAtEveryPlaceAfterRowsAreDeleted)
{
    itemise::frmItemise *w = interestItemise();
    ASSERT_NE(w, nullptr);
    w->dbgItemise->setFocus(Qt::TabFocusReason);
    PageTest::settle();
    for (auto [source, amount] : {std::pair{"First bank", "100"}, {"Second bank", "200"}, {"Third bank", "400"}}) {
        typeKeys(QString::fromLatin1(source));
        key(Qt::Key_Tab);
        typeKeys(QString::fromLatin1(amount));
        key(Qt::Key_Tab);
    }
    QAccessibleInterface *grid = of(w->dbgItemise);
    QAccessibleTableInterface *table = grid->tableInterface();
    const int rows = table->rowCount(), columns = table->columnCount(), children = grid->childCount();
    ASSERT_EQ(rows, 4);
    // Each cell's own number, as the reader reads it, gives the cell back.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            QAccessibleInterface *cell = table->cellAt(r, c);
            const int index = grid->indexOfChild(cell);
            ASSERT_GE(index, 0);
            QAccessibleTableCellInterface *found = table->cellAt(index / columns, index % columns)->tableCellInterface();
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->rowIndex(), r);
            EXPECT_EQ(found->columnIndex(), c);
        }

    // Delete alone removes the current row without asking: twice.
    key(Qt::Key_Up);
    key(Qt::Key_Delete);
    key(Qt::Key_Up);
    key(Qt::Key_Delete);
    settleBoxes();
    grid = of(w->dbgItemise);
    table = grid->tableInterface();
    ASSERT_EQ(table->rowCount(), rows - 2);
    for (int i = -1; i < children + columns * 2 + 8; ++i) {
        if (columns > 0) {
            QAccessibleTableCellInterface *cell = table->cellAt(i / columns, i % columns)->tableCellInterface();
            if (cell) (void)(cell->rowIndex() + cell->isSelected());
        }
        if (QAccessibleInterface *child = grid->child(i)) (void)(child->text(QAccessible::Name), grid->indexOfChild(child));
    }
    for (int r = -1; r < rows + 2; ++r)
        for (int c = -1; c < columns + 2; ++c) {
            (void)table->cellAt(r, c)->tableCellInterface()->isSelected();
            (void)table->cellAt(r, c)->tableCellInterface()->columnExtent();
            (void)table->cellAt(r, 0)->tableCellInterface()->rowHeaderCells();
        }
    EXPECT_FALSE(table->cellAt(rows - 1, 0)->tableCellInterface()->isSelected());
    EXPECT_TRUE(textOf(table->cellAt(0, columnNamed(table, "Source"))).endsWith(" bank"));
    EXPECT_EQ(table->cellAt(rows - 1, 0)->tableCellInterface()->rowIndex(), -1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(table->columnCount(), columns);
}

// A Table call sent to a cell, which offers none, is refused before it
// reaches the bridge (which would use the table the cell does not have);
// so is every other interface's call on a cell, a heading or the stand-in
// that would meet nothing, while the cell's own calls go on.
TEST_F(ReaderGridCalls, ACallOnAnInterfaceACellDoesNotOfferIsRefused)
{
    itemise::frmItemise *w = interestItemise();
    ASSERT_NE(w, nullptr);
    QAccessibleInterface *grid = of(w->dbgItemise);
    QAccessibleTableInterface *table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    QAccessibleInterface *cell = table->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->tableInterface(), nullptr);
    EXPECT_TRUE(RefusedReaderCall(BridgeProperty(cell, "Table", "NRows")));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(cell, "Table", "GetNRows")));
    EXPECT_TRUE(RefusedReaderCall(BridgeCall(cell, "Table", "GetRowColumnExtentsAtIndex", {0})));
    EXPECT_FALSE(RefusedReaderCall(BridgeProperty(cell, "Text", "CharacterCount")));

    QList<QAccessibleInterface *> objects{cell, table->cellAt(-1, -1)};
    for (int i = 0; i < grid->childCount(); ++i) objects << grid->child(i);
    const int rows = table->rowCount(), columns = table->columnCount();
    for (QAccessibleInterface *object : objects) {
        ASSERT_NE(object, nullptr);
        for (const QDBusMessage &call : EveryInterfaceCall(object, {-1, 0, rows, rows + 1}, {-1, 0, columns})) {
            if (RefusedReaderCall(call)) continue;
            EXPECT_EQ(WhatTheBridgeMisses(object, call), QString())
                << object->text(QAccessible::Name).toStdString() << ": " << qPrintable(Described(call));
        }
    }
    PageTest::settle();
    EXPECT_TRUE(w->isVisible());
}

} // namespace
} // namespace rz::testing
