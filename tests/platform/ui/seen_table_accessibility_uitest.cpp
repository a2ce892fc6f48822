// A grid read through the accessibility interface: its hidden key column and
// a hidden row are not offered, its rows and columns count as shown, and a
// cell reads focused only while the grid holds the focus, including the cell
// Qt's own focus event names. Its children are numbered as its rows and
// columns count them, so that every call a reader makes by a number or a
// place, in the table or outside it, before or after rows are deleted,
// meets a cell (a stand-in outside the table) and never ends the program.
#include "platform/ui/seen_table_accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Hears Qt's events as the reader's bridge would: the program's renaming of
// a grid's events stands in front of it. Qt hands its events on only while
// a reader listens, which none does offscreen: tell() hands one on as Qt
// then does.
class ReaderHears {
public:
    ReaderHears()
    {
        current_ = this;
        QAccessible::installUpdateHandler(&hear);
        rz::InstallSeenTableAccessibility();
        renaming_ = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(renaming_);
    }
    void tell(QAccessibleEvent *event) const
    {
        if (renaming_) renaming_(event);
    }
    ~ReaderHears()
    {
        current_ = nullptr;
        QAccessible::installUpdateHandler(nullptr);
        rz::InstallSeenTableAccessibility();
    }
    struct Heard {
        QString name;
        bool focused = false;
    };
    QList<Heard> focus;

private:
    static void hear(QAccessibleEvent *event)
    {
        if (!current_ || event->type() != QAccessible::Focus) return;
        if (QAccessibleInterface *named = event->accessibleInterface())
            current_->focus << Heard{named->text(QAccessible::Name), bool(named->state().focused)};
    }
    static inline ReaderHears *current_ = nullptr;
    QAccessible::UpdateHandler renaming_ = nullptr;
};

// The calls Qt's bridge makes for a reader's table calls by a number or a
// place, each as the bridge makes it: every interface it reaches is used
// without a check for nothing, as the bridge does.
void everyCallByNumber(QAccessibleInterface *grid, int index)
{
    QAccessibleTableInterface *table = grid->tableInterface();
    const int columns = table->columnCount();
    if (columns > 0) { // GetRowColumnExtentsAtIndex
        QAccessibleTableCellInterface *cell = table->cellAt(index / columns, index % columns)->tableCellInterface();
        if (cell) (void)(cell->rowIndex() + cell->columnIndex() + cell->rowExtent() + cell->columnExtent() + cell->isSelected());
    }
    if (QAccessibleInterface *child = grid->child(index)) { // GetChildAtIndex, GetRowAtIndex, GetIndexInParent
        (void)child->text(QAccessible::Name);
        (void)child->state();
        if (child->tableCellInterface()) (void)child->tableCellInterface()->rowIndex();
        (void)grid->indexOfChild(child);
    }
}
void everyCallByPlace(QAccessibleInterface *grid, int row, int column)
{
    QAccessibleTableInterface *table = grid->tableInterface();
    (void)table->cellAt(row, column)->tableCellInterface()->isSelected();    // IsSelected
    (void)table->cellAt(row, column)->tableCellInterface()->columnExtent();  // GetColumnExtentAt
    (void)table->cellAt(row, column)->tableCellInterface()->rowExtent();     // GetRowExtentAt
    (void)table->cellAt(row, 0)->tableCellInterface()->rowHeaderCells();     // GetRowHeader
    if (QAccessibleInterface *cell = table->cellAt(row, column)) {           // GetIndexAt, GetAccessibleAt
        (void)grid->indexOfChild(cell);
        (void)cell->text(QAccessible::Name);
    }
    (void)table->isRowSelected(row);
    (void)table->isColumnSelected(column);
    (void)table->columnDescription(column);
    (void)table->rowDescription(row);
}

struct Grid {
    const char *name;
    bool widget;     // a QTableWidget, else a QTableView over its own model
    bool sideHeader; // the row selectors shown
};
std::ostream &operator<<(std::ostream &os, const Grid &g) { return os << g.name; }

class SeenTable : public ::testing::TestWithParam<Grid> {
protected:
    void SetUp() override
    {
        const Grid &g = GetParam();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        // Key | Source | Amount; the key hidden, as the itemise grid's is;
        // the third row hidden too.
        const char *cells[3][3] = {{"999999", "ABSA savings", "300"},
                                   {"999999", "Nedbank", "1 200"},
                                   {"999999", "Hidden row", "5"}};
        if (g.widget) {
            auto *w = new QTableWidget(3, 3);
            w->setHorizontalHeaderLabels({"DCLNO", "Source", "Amount"});
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) w->setItem(r, c, new QTableWidgetItem(QString::fromLatin1(cells[r][c])));
            view = w;
        } else {
            auto *model = new QStandardItemModel(3, 3, window.get());
            model->setHorizontalHeaderLabels({"DCLNO", "Source", "Amount"});
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) model->setItem(r, c, new QStandardItem(QString::fromLatin1(cells[r][c])));
            view = new QTableView;
            view->setModel(model);
        }
        view->verticalHeader()->setVisible(g.sideHeader);
        view->setColumnHidden(0, true);
        view->setRowHidden(2, true);
        layout->addWidget(view);
        other = new QLineEdit;
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        view->setCurrentIndex(view->model()->index(0, 1));
    }
    void TearDown() override { window.reset(); }

    QAccessibleInterface *grid() const { return QAccessible::queryAccessibleInterface(view); }
    QStringList focusedCells() const
    {
        QStringList out;
        QAccessibleInterface *g = grid();
        for (int i = 0; i < g->childCount(); ++i)
            if (QAccessibleInterface *c = g->child(i); c && c->state().focused) out << c->text(QAccessible::Name);
        return out;
    }

    std::unique_ptr<QWidget> window;
    QTableView *view = nullptr;
    QLineEdit *other = nullptr;
};

TEST_P(SeenTable, OffersTheShownColumnsAndRowsOnly)
{
    QAccessibleInterface *g = grid();
    ASSERT_NE(g, nullptr);
    QStringList read;
    for (int i = 0; i < g->childCount(); ++i)
        if (QAccessibleInterface *c = g->child(i)) read << c->text(QAccessible::Name);
    EXPECT_FALSE(read.contains("999999")) << read.join("|").toStdString();
    EXPECT_FALSE(read.contains("DCLNO")) << read.join("|").toStdString();
    EXPECT_FALSE(read.contains("Hidden row")) << read.join("|").toStdString();
    EXPECT_TRUE(read.contains("Nedbank"));

    QAccessibleTableInterface *table = g->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnDescription(0), "Source");
    const struct {
        int row, column;
        const char *text;
    } shown[] = {{0, 0, "ABSA savings"}, {0, 1, "300"}, {1, 0, "Nedbank"}, {1, 1, "1 200"}};
    for (const auto &s : shown) {
        QAccessibleInterface *cell = table->cellAt(s.row, s.column);
        ASSERT_NE(cell, nullptr) << s.text;
        EXPECT_EQ(cell->text(QAccessible::Name), s.text);
        ASSERT_NE(cell->tableCellInterface(), nullptr);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), s.row) << s.text;
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), s.column) << s.text;
        EXPECT_EQ(cell->tableCellInterface()->table(), g);
        EXPECT_EQ(cell->parent(), g);
        const int index = g->indexOfChild(cell);
        EXPECT_EQ(g->child(index), cell) << "one object per cell, whichever way reached";
    }
    // Past the shown columns and rows lies no hidden cell: only the
    // stand-in that is nowhere.
    for (QAccessibleInterface *outside : {table->cellAt(0, 2), table->cellAt(2, 0)}) {
        ASSERT_NE(outside, nullptr);
        EXPECT_EQ(outside->text(QAccessible::Name), "");
        EXPECT_EQ(outside->tableCellInterface()->rowIndex(), -1);
    }
}

TEST_P(SeenTable, ACellReadsFocusedOnlyWhileTheGridHasTheFocus)
{
    view->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(focusedCells(), QStringList{"ABSA savings"});

    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(focusedCells(), QStringList{}) << "the grid's current cell is not where typing goes";

    // Back in the grid, moved by the keys: Qt's own focus event (by Qt's
    // numbering, which counts the headings and the hidden key column) names
    // the cell the reader then finds focused.
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Down);
    ReaderHears reader;
    QAccessibleEvent focus(view, QAccessible::Focus);
    const QModelIndex current = view->currentIndex();
    focus.setChild((current.row() + 1) * (view->model()->columnCount() + 1) + current.column() + 1);
    reader.tell(&focus);
    ASSERT_EQ(reader.focus.size(), 1);
    EXPECT_EQ(reader.focus[0].name, "Nedbank");
    EXPECT_TRUE(reader.focus[0].focused);
}

// Every child by its number: the cells row by row as the rows and columns
// count them, each cell's row and column and number agreeing, a cell found
// by its place being the child of its number; the shown headings after the
// cells; outside the table a stand-in cell in no row or column.
TEST_P(SeenTable, ChildrenAreNumberedAsTheRowsAndColumnsCountThem)
{
    QAccessibleInterface *g = grid();
    QAccessibleTableInterface *table = g->tableInterface();
    const int rows = table->rowCount(), columns = table->columnCount();
    ASSERT_EQ(rows, 2);
    ASSERT_EQ(columns, 2);
    const int headings = columns + (GetParam().sideHeader ? rows : 0);
    ASSERT_EQ(g->childCount(), rows * columns + headings);
    for (int i = 0; i < rows * columns; ++i) {
        QAccessibleInterface *cell = g->child(i);
        ASSERT_NE(cell, nullptr) << i;
        ASSERT_NE(cell->tableCellInterface(), nullptr) << i;
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), i / columns) << i;
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), i % columns) << i;
        EXPECT_EQ(table->cellAt(i / columns, i % columns), cell) << i;
        EXPECT_EQ(g->indexOfChild(cell), i);
    }
    QStringList headingNames;
    for (int i = rows * columns; i < g->childCount(); ++i) {
        QAccessibleInterface *heading = g->child(i);
        ASSERT_NE(heading, nullptr) << i;
        EXPECT_TRUE(heading->role() == QAccessible::ColumnHeader || heading->role() == QAccessible::RowHeader) << i;
        EXPECT_EQ(g->indexOfChild(heading), i);
        if (heading->role() == QAccessible::ColumnHeader) headingNames << heading->text(QAccessible::Name);
    }
    EXPECT_EQ(headingNames, (QStringList{"Source", "Amount"}));
    QAccessibleInterface *amount = table->cellAt(0, 1);
    ASSERT_FALSE(amount->tableCellInterface()->columnHeaderCells().isEmpty());
    EXPECT_EQ(amount->tableCellInterface()->columnHeaderCells()[0]->text(QAccessible::Name), "Amount");

    QAccessibleInterface *pastTheEnd = g->child(g->childCount());
    ASSERT_NE(pastTheEnd, nullptr);
    EXPECT_EQ(pastTheEnd, table->cellAt(rows, 0)) << "one stand-in for every place outside";
    const int past = (view->model()->rowCount() + 1) * (view->model()->columnCount() + 1) + 3;
    for (const auto &[row, column] : {std::pair{-1, 0}, {0, -1}, {rows, 0}, {0, columns}, {rows + 5, columns + 5}}) {
        QAccessibleInterface *none = table->cellAt(row, column);
        ASSERT_NE(none, nullptr) << row << "," << column;
        ASSERT_NE(none->tableCellInterface(), nullptr);
        EXPECT_EQ(none->tableCellInterface()->rowIndex(), -1);
        EXPECT_EQ(none->tableCellInterface()->columnIndex(), -1);
        EXPECT_FALSE(none->tableCellInterface()->isSelected());
        EXPECT_EQ(none->text(QAccessible::Name), "");
        EXPECT_EQ(none->editableTextInterface(), nullptr);
        EXPECT_EQ(g->indexOfChild(none), -1);
    }
    for (int i = -2; i < past; ++i) everyCallByNumber(g, i);
    for (int r = -1; r <= rows + 2; ++r)
        for (int c = -1; c <= columns + 2; ++c) everyCallByPlace(g, r, c);
}

// A row count read, then two rows deleted: the calls at the places read
// before meet a stand-in past the rows left, the cells left answer as
// themselves, and the numbering follows the rows left.
TEST_P(SeenTable, CallsAfterRowsAreDeleted)
{
    view->setRowHidden(2, false);
    view->selectAll();
    QAccessibleInterface *g = grid();
    QAccessibleTableInterface *table = g->tableInterface();
    const int rows = table->rowCount(), columns = table->columnCount(), children = g->childCount();
    ASSERT_EQ(rows, 3);
    QList<QAccessible::Id> read;
    for (int i = 0; i < children; ++i) read << QAccessible::uniqueId(g->child(i));
    ASSERT_TRUE(table->cellAt(2, 1)->tableCellInterface()->isSelected());

    view->model()->removeRows(0, 2);
    QApplication::processEvents();
    g = grid();
    table = g->tableInterface();
    EXPECT_EQ(table->rowCount(), 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) everyCallByPlace(g, r, c);
    for (int i = -1; i < children + 3; ++i) everyCallByNumber(g, i);
    EXPECT_FALSE(table->cellAt(2, 1)->tableCellInterface()->isSelected());
    EXPECT_TRUE(table->cellAt(0, 1)->tableCellInterface()->isSelected());
    QAccessibleInterface *left = table->cellAt(0, 0);
    EXPECT_EQ(left->text(QAccessible::Name), "Hidden row");
    EXPECT_EQ(g->indexOfChild(left), 0);
    EXPECT_EQ(g->child(0), left);
    EXPECT_EQ(g->childCount(), columns + columns + (GetParam().sideHeader ? 1 : 0));
    // What the reader read before: gone, or answering for where it stands now.
    for (const QAccessible::Id id : read) {
        QAccessibleInterface *now = QAccessible::accessibleInterface(id);
        if (!now || !now->isValid()) continue;
        const int at = g->indexOfChild(now);
        if (at >= 0) {
            EXPECT_EQ(g->child(at), now);
        }
    }
}

const Grid kGrids[] = {
    {"TableWidgetWithRowSelectors", true, true},
    {"TableWidgetWithout", true, false},
    {"TableViewWithRowSelectors", false, true},
    {"TableViewWithout", false, false},
};

INSTANTIATE_TEST_SUITE_P(EveryGrid, SeenTable, ::testing::ValuesIn(kGrids),
                         [](const ::testing::TestParamInfo<Grid> &info) { return std::string(info.param.name); });

} // namespace
