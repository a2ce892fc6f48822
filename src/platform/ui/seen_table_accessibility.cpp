#include "platform/ui/seen_table_accessibility.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace rz {

namespace {

// Qt's interface by its id, or nullptr once Qt has let it go.
QAccessibleInterface *live(QAccessible::Id id, const QAccessibleInterface *expected)
{
    QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
    return iface == expected && iface->isValid() ? iface : nullptr;
}

// The shown rows or columns of a view, in order.
QList<int> shownRows(const QTableView *view)
{
    QList<int> rows;
    const int count = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
    for (int r = 0; r < count; ++r)
        if (!view->isRowHidden(r)) rows << r;
    return rows;
}
QList<int> shownColumns(const QTableView *view)
{
    QList<int> columns;
    const int count = view->model() ? view->model()->columnCount(view->rootIndex()) : 0;
    for (int c = 0; c < count; ++c)
        if (!view->isColumnHidden(c)) columns << c;
    return columns;
}

class SeenTable;

// One of Qt's cells, focused only while its view holds the focus, and
// placed among the shown rows and columns.
class SeenCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    SeenCell(QAccessibleInterface *qt, QTableView *view) : qt_(qt), qtId_(QAccessible::uniqueId(qt)), view_(view) {}

    QAccessibleInterface *qt() const { return live(qtId_, qt_); }

    bool isValid() const override { return view_ && qt(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return qt() ? qt()->window() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qt() ? qt()->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>{};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override { return qt() ? qt()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (qt()) qt()->setText(t, text);
    }
    QRect rect() const override { return qt() ? qt()->rect() : QRect(); }
    QAccessible::Role role() const override { return qt() ? qt()->role() : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state = qt() ? qt()->state() : QAccessible::State();
        // The current cell of a grid the user has left is not where typing goes.
        if (state.focused && !(view_ && view_->hasFocus())) state.focused = false;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface *>(this);
        return qt() ? qt()->interface_cast(type) : nullptr;
    }

    bool isSelected() const override { return qtCell() && qtCell()->isSelected(); }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        return qtCell() ? qtCell()->columnHeaderCells() : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        return qtCell() ? qtCell()->rowHeaderCells() : QList<QAccessibleInterface *>{};
    }
    int columnIndex() const override
    {
        return view_ && qtCell() ? int(shownColumns(view_).indexOf(qtCell()->columnIndex())) : -1;
    }
    int rowIndex() const override { return view_ && qtCell() ? int(shownRows(view_).indexOf(qtCell()->rowIndex())) : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QAccessibleTableCellInterface *qtCell() const { return qt() ? qt()->tableCellInterface() : nullptr; }

    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
    QPointer<QTableView> view_;
};

// Qt's table with every call passed on, the shown rows and columns only.
class SeenTable : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    SeenTable(QAccessibleInterface *qt, QTableView *view) : qt_(qt), qtId_(QAccessible::uniqueId(qt)), view_(view) {}
    ~SeenTable() override
    {
        dropCells(true);
        QAccessible::deleteAccessibleInterface(qtId_);
    }

    bool isValid() const override { return view_ && live(qtId_, qt_); }
    QObject *object() const override { return view_.data(); }
    QWindow *window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qt_->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return seen(qt_->focusChild()); }
    QAccessibleInterface *childAt(int x, int y) const override { return seen(qt_->childAt(x, y)); }
    QAccessibleInterface *parent() const override { return qt_->parent(); }
    // Qt's numbering, so that its focus events name the right cell; a cell
    // or header of a hidden row or column is not there.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount() || isHiddenPlace(index)) return nullptr;
        return seen(qt_->child(index));
    }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) {
                QAccessibleInterface *qtChild = QAccessible::accessibleInterface(it.key());
                return qtChild ? qt_->indexOfChild(qtChild) : -1;
            }
        return qt_->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return qt_->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface *>(this);
        return qt_->interface_cast(type);
    }

    QAccessibleInterface *caption() const override { return qtTable()->caption(); }
    QAccessibleInterface *summary() const override { return qtTable()->summary(); }
    int columnCount() const override { return int(shownColumns(view_).size()); }
    int rowCount() const override { return int(shownRows(view_).size()); }
    QString columnDescription(int column) const override
    {
        const QList<int> columns = shownColumns(view_);
        return column >= 0 && column < columns.size() ? qtTable()->columnDescription(columns[column]) : QString();
    }
    QString rowDescription(int row) const override
    {
        const QList<int> rows = shownRows(view_);
        return row >= 0 && row < rows.size() ? qtTable()->rowDescription(rows[row]) : QString();
    }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const QList<int> rows = shownRows(view_), columns = shownColumns(view_);
        if (row < 0 || row >= rows.size() || column < 0 || column >= columns.size()) return nullptr;
        return seen(qtTable()->cellAt(rows[row], columns[column]));
    }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (QAccessibleInterface *cell : qtTable()->selectedCells())
            if (QAccessibleInterface *shown = seen(cell); shown && !isHiddenCell(cell)) cells << shown;
        return cells;
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<int> selectedColumns() const override { return shownOf(qtTable()->selectedColumns(), shownColumns(view_)); }
    QList<int> selectedRows() const override { return shownOf(qtTable()->selectedRows(), shownRows(view_)); }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    bool isColumnSelected(int column) const override { return onColumn(column, [&](int c) { return qtTable()->isColumnSelected(c); }); }
    bool isRowSelected(int row) const override { return onRow(row, [&](int r) { return qtTable()->isRowSelected(r); }); }
    bool selectRow(int row) override { return onRow(row, [&](int r) { return qtTable()->selectRow(r); }); }
    bool selectColumn(int column) override { return onColumn(column, [&](int c) { return qtTable()->selectColumn(c); }); }
    bool unselectRow(int row) override { return onRow(row, [&](int r) { return qtTable()->unselectRow(r); }); }
    bool unselectColumn(int column) override
    {
        return onColumn(column, [&](int c) { return qtTable()->unselectColumn(c); });
    }
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        qtTable()->modelChange(event);
        dropCells(false); // those whose cell Qt let go
    }

private:
    QAccessibleTableInterface *qtTable() const { return qt_->tableInterface(); }

    // Qt's numbering: a row of headers first, a column of headers first.
    bool isHiddenPlace(int index) const
    {
        const QAbstractItemModel *model = view_ ? view_->model() : nullptr;
        if (!model) return false;
        const int header = view_->horizontalHeader() ? 1 : 0;
        const int side = view_->verticalHeader() ? 1 : 0;
        const int perRow = model->columnCount(view_->rootIndex()) + side;
        if (perRow <= 0) return false;
        const int row = index / perRow - header, column = index % perRow - side;
        return (column >= 0 && view_->isColumnHidden(column)) || (row >= 0 && view_->isRowHidden(row));
    }
    bool isHiddenCell(QAccessibleInterface *cell) const
    {
        QAccessibleTableCellInterface *c = cell ? cell->tableCellInterface() : nullptr;
        return c && (view_->isColumnHidden(c->columnIndex()) || view_->isRowHidden(c->rowIndex()));
    }
    template <typename F> bool onColumn(int column, F f) const
    {
        const QList<int> columns = shownColumns(view_);
        return column >= 0 && column < columns.size() && f(columns[column]);
    }
    template <typename F> bool onRow(int row, F f) const
    {
        const QList<int> rows = shownRows(view_);
        return row >= 0 && row < rows.size() && f(rows[row]);
    }
    static QList<int> shownOf(const QList<int> &modelPlaces, const QList<int> &shown)
    {
        QList<int> out;
        for (int p : modelPlaces)
            if (const qsizetype at = shown.indexOf(p); at >= 0) out << int(at);
        return out;
    }

    // A cell wrapped once and kept while Qt keeps its own; headers as Qt's.
    QAccessibleInterface *seen(QAccessibleInterface *qtChild) const
    {
        if (!qtChild || !view_ || !qtChild->tableCellInterface() || qtChild->role() != QAccessible::Cell) return qtChild;
        QAccessible::Id &id = cells_[QAccessible::uniqueId(qtChild)];
        if (QAccessibleInterface *wrapped = id ? QAccessible::accessibleInterface(id) : nullptr) return wrapped;
        id = QAccessible::registerAccessibleInterface(new SeenCell(qtChild, view_));
        return QAccessible::accessibleInterface(id);
    }
    void dropCells(bool all) const
    {
        for (auto it = cells_.begin(); it != cells_.end();) {
            if (all || !QAccessible::accessibleInterface(it.key())) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = cells_.erase(it);
            } else {
                ++it;
            }
        }
    }

    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
    QPointer<QTableView> view_;
    mutable QHash<QAccessible::Id, QAccessible::Id> cells_; // Qt's cell → ours
};

bool &makingQtsOwn()
{
    static bool making = false;
    return making;
}

QAccessibleInterface *seenTableFactory(const QString &, QObject *object)
{
    auto *view = qobject_cast<QTableView *>(object);
    if (makingQtsOwn() || !view) return nullptr;
    makingQtsOwn() = true;
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(view);
    makingQtsOwn() = false;
    return qt && qt->tableInterface() ? new SeenTable(qt, view) : nullptr;
}

} // namespace

void InstallSeenTableAccessibility()
{
    QAccessible::installFactory(&seenTableFactory);
}

} // namespace rz
