// A grid's or list's numbering for a reader is kept from call to call: a
// reader's walk of its children costs the same a child on 20,000 rows as on
// 200. It is made anew on every change of what the view shows (rows or
// columns inserted, removed, hidden, shown, moved; the model reset, sorted
// or replaced; the headings hidden), so that what a reader reads by number
// is what stands there now.
#include "platform/ui/seen_table_accessibility.h"
#include "platform/ui/seen_table_numbering.h"
#include "support/long_list_model.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using rz::seen_table::Place;
using rz::seen_table::Shown;

QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// What a reader's walk asks of each child it visits.
void visit(QAccessibleInterface *view, int index)
{
    QAccessibleInterface *child = view->child(index);
    if (!child) return;
    (void)child->text(QAccessible::Name);
    (void)child->state();
    (void)view->indexOfChild(child);
    if (QAccessibleTableCellInterface *cell = child->tableCellInterface()) (void)(cell->rowIndex() + cell->columnIndex());
}

// Microseconds a visit takes, the best of a few walks of `visits` children
// spread over the whole view.
double perVisit(QAbstractItemView *view, int visits)
{
    QAccessibleInterface *iface = of(view);
    const int children = iface->childCount();
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < visits; ++i) visit(iface, int(qint64(i) * children / visits));
        best = std::min(best, clock.nsecsElapsed() / 1000.0 / visits);
    }
    return best;
}

struct ViewKind {
    const char *name;
    std::function<QAbstractItemView *()> make;
};
std::ostream &operator<<(std::ostream &os, const ViewKind &k) { return os << k.name; }

const ViewKind kViews[] = {
    {"Grid", [] { return static_cast<QAbstractItemView *>(new QTableView); }},
    {"List", [] { return static_cast<QAbstractItemView *>(new QListView); }},
};

class ReadersWalk : public ::testing::TestWithParam<ViewKind> {};

TEST_P(ReadersWalk, CostsTheSameAChildOnALongListAsOnAShortOne)
{
    double micros[2] = {};
    const int rows[2] = {200, 20000};
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<QAbstractItemView> view(GetParam().make());
        auto *model = new rz::testing::LongListModel(rows[i], view.get());
        view->setModel(model);
        view->resize(400, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        micros[i] = perVisit(view.get(), 400);
    }
    // Made anew on every call, the numbering made this a hundred times as much.
    EXPECT_LT(micros[1], 4 * micros[0] + 20) << micros[0] << " µs a child at 200 rows, " << micros[1] << " at 20,000";
}

INSTANTIATE_TEST_SUITE_P(EveryView, ReadersWalk, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewKind> &info) { return std::string(info.param.name); });

// ---- the numbering follows every change ----

struct Change {
    const char *name;
    std::function<void(QTableView *, QStandardItemModel *)> make;
};
std::ostream &operator<<(std::ostream &os, const Change &c) { return os << c.name; }

const Change kChanges[] = {
    {"RowsInserted", [](QTableView *, QStandardItemModel *m) { m->insertRows(1, 2); }},
    {"RowsRemoved", [](QTableView *, QStandardItemModel *m) { m->removeRows(0, 2); }},
    {"RowsMoved", [](QTableView *, QStandardItemModel *m) { m->insertRow(0, m->takeRow(4)); }},
    {"ColumnInserted", [](QTableView *, QStandardItemModel *m) { m->insertColumn(1); }},
    {"ColumnRemoved", [](QTableView *, QStandardItemModel *m) { m->removeColumn(1); }},
    {"ColumnHidden", [](QTableView *v, QStandardItemModel *) { v->setColumnHidden(2, true); }},
    {"ColumnShown", [](QTableView *v, QStandardItemModel *) { v->setColumnHidden(0, false); }},
    {"RowHidden", [](QTableView *v, QStandardItemModel *) { v->setRowHidden(1, true); }},
    {"RowShown", [](QTableView *v, QStandardItemModel *) { v->setRowHidden(3, false); }},
    {"OneHiddenAnotherShown",
     [](QTableView *v, QStandardItemModel *) {
         v->setRowHidden(3, false);
         v->setRowHidden(0, true);
     }},
    {"SectionMoved", [](QTableView *v, QStandardItemModel *) { v->horizontalHeader()->moveSection(1, 2); }},
    {"Sorted", [](QTableView *, QStandardItemModel *m) { m->sort(1, Qt::DescendingOrder); }},
    {"Reset", [](QTableView *, QStandardItemModel *m) { m->setRowCount(0); m->setRowCount(2); }},
    {"Cleared", [](QTableView *, QStandardItemModel *m) { m->clear(); }},
    {"HeadingsHidden", [](QTableView *v, QStandardItemModel *) { v->horizontalHeader()->hide(); }},
    {"RowHeadingsShown", [](QTableView *v, QStandardItemModel *) { v->verticalHeader()->show(); }},
    {"ModelReplaced",
     [](QTableView *v, QStandardItemModel *m) {
         auto *other = new QStandardItemModel(7, 2, m->parent());
         for (int r = 0; r < 7; ++r) other->setItem(r, 1, new QStandardItem(QStringLiteral("other %1").arg(r)));
         v->setModel(other);
     }},
    {"RootChanged",
     [](QTableView *v, QStandardItemModel *m) {
         for (const char *name : {"child a", "child b"}) {
             QList<QStandardItem *> row;
             for (int c = 0; c < 3; ++c) row << new QStandardItem(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(c));
             m->item(2, 0)->appendRow(row);
         }
         v->setRootIndex(m->index(2, 0));
     }},
};

class KeptNumbering : public ::testing::TestWithParam<Change> {};

// Read once before the change, so that the numbering is kept; after it,
// every child by its number, the counts and the cells by place are those
// of a numbering made afresh.
TEST_P(KeptNumbering, FollowsTheChange)
{
    rz::InstallSeenTableAccessibility();
    QTableView view;
    auto *model = new QStandardItemModel(5, 3, &view);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) model->setItem(r, c, new QStandardItem(QStringLiteral("%1-%2").arg(r).arg(c)));
    model->setHorizontalHeaderLabels({"Key", "Source", "Amount"});
    view.setModel(model);
    view.setColumnHidden(0, true);
    view.setRowHidden(3, true);
    view.verticalHeader()->hide();
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QAccessibleInterface *grid = of(&view);
    ASSERT_NE(grid->tableInterface(), nullptr);
    for (int i = 0; i < grid->childCount(); ++i) visit(grid, i);

    GetParam().make(&view, model);
    QApplication::processEvents();

    const Shown fresh(&view);
    QAccessibleTableInterface *table = grid->tableInterface();
    EXPECT_EQ(grid->childCount(), fresh.count());
    EXPECT_EQ(table->rowCount(), fresh.rows().size());
    EXPECT_EQ(table->columnCount(), fresh.columns().size());
    const QAbstractItemModel *now = view.model();
    for (int i = 0; i < fresh.cells(); ++i) {
        const Place p = fresh.placeOf(i);
        const QString expected = now->index(p.row, p.column, view.rootIndex()).data().toString();
        QAccessibleInterface *child = grid->child(i);
        ASSERT_NE(child, nullptr) << i;
        EXPECT_EQ(child->text(QAccessible::Name), expected) << i;
        EXPECT_EQ(grid->indexOfChild(child), i) << i;
        const int row = i / int(fresh.columns().size()), column = i % int(fresh.columns().size());
        EXPECT_EQ(table->cellAt(row, column), child) << i;
        EXPECT_EQ(child->tableCellInterface()->rowIndex(), row) << i;
        EXPECT_EQ(child->tableCellInterface()->columnIndex(), column) << i;
    }
    for (int i = fresh.cells(); i < fresh.count(); ++i) {
        QAccessibleInterface *heading = grid->child(i);
        ASSERT_NE(heading, nullptr) << i;
        EXPECT_TRUE(heading->role() == QAccessible::ColumnHeader || heading->role() == QAccessible::RowHeader) << i;
    }
    QAccessibleInterface *past = grid->child(fresh.count());
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(past->tableCellInterface()->rowIndex(), -1) << "past the end stands the stand-in only";
}

INSTANTIATE_TEST_SUITE_P(EveryChange, KeptNumbering, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change> &info) { return std::string(info.param.name); });

} // namespace
