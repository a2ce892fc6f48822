// A grid read through the accessibility interface: its hidden key column and
// a hidden row are not offered, its rows and columns count as shown, and a
// cell reads focused only while the grid holds the focus, including the cell
// Qt's own focus event names.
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
    EXPECT_EQ(table->cellAt(0, 2), nullptr);
    EXPECT_EQ(table->cellAt(2, 0), nullptr);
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

    // Back in the grid, moved by the keys: Qt's own focus event names the
    // cell the reader then finds focused.
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Down);
    QAccessibleEvent focus(view, QAccessible::Focus);
    const QModelIndex current = view->currentIndex();
    const int side = view->verticalHeader() ? 1 : 0;
    focus.setChild((current.row() + 1) * (view->model()->columnCount() + side) + current.column() + side);
    QAccessibleInterface *named = focus.accessibleInterface();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(QAccessible::Name), "Nedbank");
    EXPECT_TRUE(named->state().focused);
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
