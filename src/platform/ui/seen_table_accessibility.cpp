#include "platform/ui/seen_table_accessibility.h"

#include "platform/ui/command_gate.h"
#include "platform/ui/covered_controls.h"
#include "platform/ui/qts_own_interface.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QHash>
#include <QHeaderView>
#include <QListView>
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

// The views read here: a grid, or a list (one column, as Qt numbers it).
bool isRowHidden(const QAbstractItemView *view, int row)
{
    if (auto *table = qobject_cast<const QTableView *>(view)) return table->isRowHidden(row);
    if (auto *list = qobject_cast<const QListView *>(view)) return list->isRowHidden(row);
    return false;
}
bool isColumnHidden(const QAbstractItemView *view, int column)
{
    auto *table = qobject_cast<const QTableView *>(view);
    return table && table->isColumnHidden(column);
}

// The shown rows or columns of a view, in order.
QList<int> shownRows(const QAbstractItemView *view)
{
    QList<int> rows;
    const int count = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
    for (int r = 0; r < count; ++r)
        if (!isRowHidden(view, r)) rows << r;
    return rows;
}
QList<int> shownColumns(const QAbstractItemView *view)
{
    if (!qobject_cast<const QTableView *>(view)) return {0};
    QList<int> columns;
    const int count = view->model() ? view->model()->columnCount(view->rootIndex()) : 0;
    for (int c = 0; c < count; ++c)
        if (!isColumnHidden(view, c)) columns << c;
    return columns;
}

class SeenTable;

// The cell editor open in the view now (the focus is in it), if any.
QLineEdit *openEditor(const QAbstractItemView *view)
{
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return editor && view->isAncestorOf(editor) ? editor : nullptr;
}

// One of Qt's cells, focused only while its view holds the focus, and
// placed among the shown rows and columns. A cell the user may edit takes
// a screen reader's or voice tool's text as typed: the cell is made the
// current one as by a click (the cell left is taken and checked first),
// its editor opens, and the text goes in by the editor's typing path; the
// view takes it when the cell is left, as typing.
class SeenCell : public QAccessibleInterface,
                 public QAccessibleTableCellInterface,
                 public QAccessibleTextInterface,
                 public QAccessibleEditableTextInterface {
public:
    SeenCell(QAccessibleInterface *qt, QAbstractItemView *view) : qt_(qt), qtId_(QAccessible::uniqueId(qt)), view_(view) {}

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
        if (t == QAccessible::Value && isEditable()) {
            typeIn(0, -1, text);
            return;
        }
        if (qt()) qt()->setText(t, text);
    }
    QRect rect() const override { return qt() ? qt()->rect() : QRect(); }
    QAccessible::Role role() const override { return qt() ? qt()->role() : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state = qt() ? qt()->state() : QAccessible::State();
        // The current cell of a grid the user has left is not where typing goes.
        if (state.focused && !(view_ && view_->hasFocus())) state.focused = false;
        // Qt places a cell by its rectangle alone: a hidden view's cells
        // (a closed frame's list, a grid of another tab) would read as shown.
        if (!view_ || !view_->isVisible()) state.invisible = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return qtCell() ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
        if (type == QAccessible::EditableTextInterface)
            return isEditable() ? static_cast<QAccessibleEditableTextInterface *>(this) : nullptr;
        // A cell a click could not reach (a frame or a window over its
        // view) offers no action: its Toggle would choose it unseen.
        if (type == QAccessible::ActionInterface && BeyondAClick(view_)) return nullptr;
        // The bus sets a cell's whole text by the length its text reads:
        // a cell that takes text must read its text as well.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
        return qt() ? qt()->interface_cast(type) : nullptr;
    }

    // The cell's text as read (the editor's while it is open on the cell),
    // without a caret or selection of its own.
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = cellText();
        const int from = qBound(0, startOffset, int(all.size()));
        return all.mid(from, qBound(from, endOffset, int(all.size())) - from);
    }
    int characterCount() const override { return int(cellText().size()); }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override { typeIn(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { typeIn(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        typeIn(startOffset, endOffset, text);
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

    QString cellText() const
    {
        const QModelIndex at = index();
        if (!at.isValid()) return {};
        if (QLineEdit *editor = openEditor(view_); editor && view_->currentIndex() == at) return editor->text();
        return at.data(Qt::DisplayRole).toString();
    }

    QModelIndex index() const
    {
        QAccessibleTableCellInterface *cell = qtCell();
        if (!view_ || !view_->model() || !cell) return {};
        return view_->model()->index(cell->rowIndex(), cell->columnIndex(), view_->rootIndex());
    }
    // A cell the user could type into here.
    bool isEditable() const
    {
        const QModelIndex at = index();
        return at.isValid() && (at.flags() & Qt::ItemIsEditable)
               && view_->editTriggers() != QAbstractItemView::NoEditTriggers;
    }
    // Types text over [start, end) of the cell's editor (end -1: to the end).
    void typeIn(int start, int end, const QString &text)
    {
        const QPointer<QAbstractItemView> view = view_;
        const QModelIndex at = index();
        if (!view || !at.isValid() || !view->isVisible() || !view->isEnabled() || !isEditable()) return;
        // Under a message nothing outside it is typed into, as by the keys.
        if (BlockedByAMessage(view) || CoveredByAFrame(view)) return;
        if (!view->hasFocus() && !openEditor(view)) view->setFocus(Qt::MouseFocusReason);
        if (!view || QApplication::activeModalWidget()) return;
        const QPersistentModelIndex wanted(at);
        if (view->currentIndex() != wanted) view->setCurrentIndex(wanted);
        // A refused cell keeps the cursor, and its message may be up.
        if (!view || !wanted.isValid() || view->currentIndex() != wanted || QApplication::activeModalWidget()) return;
        QLineEdit *editor = openEditor(view);
        if (!editor) {
            view->edit(wanted);
            editor = openEditor(view);
        }
        if (!editor) return;
        const int size = int(editor->text().size());
        const int from = qBound(0, start, size);
        const int to = end < 0 ? size : qBound(from, end, size);
        editor->setSelection(from, to - from);
        editor->insert(text);
    }

    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
    QPointer<QAbstractItemView> view_;
};

// Qt's table with every call passed on, the shown rows and columns only.
class SeenTable : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    SeenTable(QAccessibleInterface *qt, QAbstractItemView *view) : qt_(qt), qtId_(QAccessible::uniqueId(qt)), view_(view) {}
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
        auto *table = qobject_cast<const QTableView *>(view_.data());
        const int header = table && table->horizontalHeader() ? 1 : 0;
        const int side = table && table->verticalHeader() ? 1 : 0;
        const int perRow = table ? model->columnCount(view_->rootIndex()) + side : 1;
        if (perRow <= 0) return false;
        const int row = index / perRow - header, column = index % perRow - side;
        return (column >= 0 && isColumnHidden(view_, column)) || (row >= 0 && isRowHidden(view_, row));
    }
    bool isHiddenCell(QAccessibleInterface *cell) const
    {
        QAccessibleTableCellInterface *c = cell ? cell->tableCellInterface() : nullptr;
        return c && (isColumnHidden(view_, c->columnIndex()) || isRowHidden(view_, c->rowIndex()));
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

    // A cell or header wrapped once and kept while Qt keeps its own.
    QAccessibleInterface *seen(QAccessibleInterface *qtChild) const
    {
        if (!qtChild || !view_ || qtChild->object()) return qtChild;
        // Every part of the grid Qt makes without an object of its own (its
        // cells, headers and corner) reads hidden with its view.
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
    QPointer<QAbstractItemView> view_;
    mutable QHash<QAccessible::Id, QAccessible::Id> cells_; // Qt's cell → ours
};

QAccessibleInterface *seenTableFactory(const QString &, QObject *object)
{
    auto *view = qobject_cast<QAbstractItemView *>(object);
    if (!qobject_cast<QTableView *>(object) && !qobject_cast<QListView *>(object)) view = nullptr;
    if (MakingQtsOwnInterface() || !view) return nullptr;
    QAccessibleInterface *qt = QtsOwnInterface([view] { return QAccessible::queryAccessibleInterface(view); });
    return qt && qt->tableInterface() ? new SeenTable(qt, view) : nullptr;
}

} // namespace

void InstallSeenTableAccessibility()
{
    QAccessible::installFactory(&seenTableFactory);
}

} // namespace rz
