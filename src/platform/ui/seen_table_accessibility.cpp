#include "platform/ui/seen_table_accessibility.h"

#include "platform/ui/bring_forward.h"
#include "platform/ui/command_gate.h"
#include "platform/ui/covered_controls.h"
#include "platform/ui/events_to_the_bridge.h"
#include "platform/ui/qts_own_interface.h"
#include "platform/ui/reader_call_work.h"
#include "platform/ui/reader_states.h"
#include "platform/ui/seen_table_numbering.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <optional>

namespace rz {

namespace {

using seen_table::KeptShown;
using seen_table::Place;
using seen_table::QtsNumbering;
using seen_table::Shown;

// Qt's interface by its id, or nullptr once Qt has let it go.
QAccessibleInterface *live(QAccessible::Id id, const QAccessibleInterface *expected)
{
    QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
    return iface == expected && iface->isValid() ? iface : nullptr;
}

// Whether a reader's call may act on the view now, as a click could: the
// view is showing, usable, not under a message, a frame or a window kept
// above its own (an open menu or list).
bool reachable(const QAbstractItemView *view)
{
    return view && view->isVisible() && view->isEnabled() && !BlockedByAMessage(view) && !CoveredByAFrame(view)
           && !CoveredByAWindowKeptAbove(view);
}

// A cell the user could type into here.
bool isEditable(const QAbstractItemView *view, const QModelIndex &at)
{
    return view && at.isValid() && (at.flags() & Qt::ItemIsEditable) && (at.flags() & Qt::ItemIsEnabled)
           && view->editTriggers() != QAbstractItemView::NoEditTriggers;
}

// The cell editor open in the view now, if any (a view edits one cell at a
// time, the current one).
QLineEdit *openEditor(const QAbstractItemView *view)
{
    if (!view || !view->viewport()) return nullptr;
    if (auto *focus = qobject_cast<QLineEdit *>(QApplication::focusWidget()); focus && view->isAncestorOf(focus))
        return focus;
    for (QLineEdit *editor : view->viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible()) return editor;
    return nullptr;
}
// The editor open on the cell `at`, if any. The editor stands over the cell
// it edits; the current cell may already be another (a click on it, whose
// move waits on the check of the cell left).
QLineEdit *editorOn(const QAbstractItemView *view, const QModelIndex &at)
{
    QLineEdit *editor = view && at.isValid() ? openEditor(view) : nullptr;
    return editor && view->indexAt(editor->geometry().center()) == at ? editor : nullptr;
}

// The cell `at` is being typed in: its editor is open and not held by a
// message (a refusal of what it holds, which the cell does not take).
QLineEdit *typedInto(const QAbstractItemView *view, const QModelIndex &at)
{
    QLineEdit *editor = editorOn(view, at);
    return editor && !BlockedByAMessage(editor) ? editor : nullptr;
}

// Types over [start, end) of the editor's text (end -1: to the end) by its
// typing path.
void typeInto(QLineEdit *editor, int start, int end, const QString &text)
{
    const int size = int(editor->text().size());
    const int from = qBound(0, start, size);
    const int to = end < 0 ? size : qBound(from, end, size);
    editor->setSelection(from, to - from);
    editor->insert(text);
}

// A reader's text for the cell `at`, after its call was answered: the cell
// is reached as by a click (its child window and window brought forward,
// the entry typed in another child window taken first; the focus into the
// grid; the cell made current, which takes the cell left, told once if
// refused), its editor opened and the text typed. Any refusal on the way
// ends it.
void typeLater(const QPointer<QAbstractItemView> &view, const QPersistentModelIndex &at, int start, int end,
               const QString &text)
{
    auto stillTypable = [&] { return view && at.isValid() && reachable(view) && isEditable(view, at); };
    if (!stillTypable()) return;
    if (!BringForward(view, stillTypable)) return;
    if (QLineEdit *editor = editorOn(view, at)) {
        editor->setFocus(Qt::MouseFocusReason);
    } else {
        QWidget *focus = QApplication::focusWidget();
        if (!(focus && (focus == view || view->isAncestorOf(focus)))) view->setFocus(Qt::MouseFocusReason);
        // The field left may have refused its figure (told, and kept the focus).
        if (!stillTypable() || !(view->hasFocus() || openEditor(view))) return;
        if (view->currentIndex() != QModelIndex(at)) view->setCurrentIndex(at);
        // A refused cell keeps the cursor.
        if (!stillTypable() || view->currentIndex() != QModelIndex(at)) return;
        if (!editorOn(view, at)) view->edit(at);
    }
    if (!stillTypable()) return;
    QLineEdit *editor = editorOn(view, at);
    if (editor && TypingGoesTo(editor)) typeInto(editor, start, end, text);
}

class SeenTable;
SeenTable *seenTableOf(const QAbstractItemView *view);
// The view's numbering now, kept by its table's interface.
const Shown &shownIn(const QAbstractItemView *view);

// One of Qt's cells or headings, focused only while its view holds the
// focus, and placed among the shown rows and columns. A cell the user may
// edit takes a screen reader's or voice tool's text as typed: into its
// editor at once when the editor holds the focus; otherwise after the call
// is answered, the cell reached as by a click first (see typeLater); the
// view takes it when the cell is left, as typing. No other cell takes text.
// Qt's own actions on the cell (its Toggle) are offered and done only where
// a click could reach the cell.
class SeenCell : public QAccessibleInterface,
                 public QAccessibleTableCellInterface,
                 public QAccessibleTextInterface,
                 public QAccessibleEditableTextInterface,
                 public QAccessibleActionInterface {
public:
    SeenCell(QAccessibleInterface *qt, QAbstractItemView *view, Place heading)
        : qt_(qt), qtId_(QAccessible::uniqueId(qt)), view_(view), heading_(heading)
    {
    }

    QAccessibleInterface *qt() const { return live(qtId_, qt_); }
    bool isHeading() const { return heading_.kind != Place::Nothing; }
    // Where the cell or heading stands in the model now.
    Place place() const
    {
        if (isHeading()) return heading_;
        QAccessibleTableCellInterface *cell = qtCell();
        return cell ? Place{Place::Cell, cell->rowIndex(), cell->columnIndex()} : Place{};
    }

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
    // Qt's cell writes any text straight into the model: a reader's value
    // goes in as typed where the user could type, and nowhere else.
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value) typeIn(0, -1, text);
    }
    QRect rect() const override { return qt() ? qt()->rect() : QRect(); }
    QAccessible::Role role() const override { return qt() ? qt()->role() : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state = qt() ? qt()->state() : QAccessible::State();
        // The current cell of a grid the user has left is not where typing
        // goes; a cell whose editor has the focus is.
        const QLineEdit *editor = isHeading() ? nullptr : editorOn(view_, index());
        if (editor && editor->hasFocus()) state.focused = true;
        else if (state.focused && !(view_ && view_->hasFocus())) state.focused = false;
        // Qt places a cell by its rectangle alone: a hidden view's cells
        // (a closed frame's list, a grid of another tab) would read as shown.
        if (!view_ || !view_->isVisible()) state.invisible = true;
        if (view_ && OutOfSight(view_)) state.offscreen = true;
        if (PartOfAHiddenHeader(view_, role())) state.invisible = true;
        state.editable = !isHeading() && isEditable(view_, index());
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return qtCell() ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
        // Text is offered to set only where it could be typed now.
        if (type == QAccessible::EditableTextInterface)
            return mayType() ? static_cast<QAccessibleEditableTextInterface *>(this) : nullptr;
        // The bus sets a cell's whole text by the length its text reads:
        // a cell that takes text must read its text as well.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return qt() && qt()->actionInterface() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        return qt() ? qt()->interface_cast(type) : nullptr;
    }

    // The cell's text as read (the editor's while the cell is typed in),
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

    // Nothing is offered where a click could not reach the cell now: the
    // reader's call is then answered "no".
    QStringList actionNames() const override
    {
        QAccessibleActionInterface *actions = qtActions();
        // A cell a click could not reach (a message, a frame or a window
        // over its view) offers no action: its Toggle would choose it unseen.
        return actions && !BeyondAClick(view_) ? actions->actionNames() : QStringList{};
    }
    QString localizedActionName(const QString &name) const override
    {
        QAccessibleActionInterface *actions = qtActions();
        return actions ? actions->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString &name) const override
    {
        QAccessibleActionInterface *actions = qtActions();
        return actions ? actions->localizedActionDescription(name) : QString();
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        QAccessibleActionInterface *actions = qtActions();
        return actions ? actions->keyBindingsForAction(name) : QStringList{};
    }
    void doAction(const QString &name) override
    {
        if (!actionNames().contains(name)) return;
        qtActions()->doAction(name);
    }

    bool isSelected() const override { return qtCell() && qtCell()->isSelected(); }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override
    {
        const Place p = place();
        return view_ && p.kind == Place::Cell ? shownIn(view_).columnOf(p.column) : -1;
    }
    int rowIndex() const override
    {
        const Place p = place();
        return view_ && p.kind == Place::Cell ? shownIn(view_).rowOf(p.row) : -1;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QAccessibleTableCellInterface *qtCell() const { return qt() ? qt()->tableCellInterface() : nullptr; }
    QAccessibleActionInterface *qtActions() const { return qt() ? qt()->actionInterface() : nullptr; }

    QString cellText() const
    {
        const QModelIndex at = index();
        if (!at.isValid()) return {};
        if (QLineEdit *editor = typedInto(view_, at)) return editor->text();
        return at.data(Qt::DisplayRole).toString();
    }

    QModelIndex index() const
    {
        const Place p = place();
        if (!view_ || !view_->model() || p.kind != Place::Cell) return {};
        return view_->model()->index(p.row, p.column, view_->rootIndex());
    }
    // Whether text could go into the cell now, as typing could.
    bool mayType() const { return !isHeading() && reachable(view_) && isEditable(view_, index()); }

    // Typed at once into the cell's editor holding the focus; otherwise
    // after the call is answered. Refused, and nothing typed, where typing
    // could not go.
    void typeIn(int start, int end, const QString &text)
    {
        if (!mayType()) return;
        const QModelIndex at = index();
        if (QLineEdit *editor = editorOn(view_, at); editor && TypingGoesTo(editor)) {
            typeInto(editor, start, end, text);
            return;
        }
        QTimer::singleShot(0, view_.data(), [view = view_, at = QPersistentModelIndex(at), start, end, text] {
            typeLater(view, at, start, end, text);
        });
    }

    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
    QPointer<QAbstractItemView> view_;
    Place heading_; // where a heading stands (Qt's heading tells none)
};

// What answers for a place outside the table (a row read before rows were
// deleted, a number past the cells): a cell that is nowhere, selected never
// and in no row or column, so that no reader's call meets nothing.
class NoCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    explicit NoCell(QAbstractItemView *view) : view_(view) {}

    bool isValid() const override { return view_; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        state.offscreen = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<QAbstractItemView> view_;
};

// Qt's table with every call passed on, numbered and counted by the shown
// rows and columns only (see the header). A reader may ask for the focus in
// it (Qt's offers no way), granted where a click could reach the view.
class SeenTable : public QAccessibleInterface, public QAccessibleTableInterface, public QAccessibleActionInterface {
public:
    SeenTable(QAccessibleInterface *qt, QAbstractItemView *view)
        : qt_(qt), qtId_(QAccessible::uniqueId(qt)), view_(view), shown_(view)
    {
    }
    ~SeenTable() override
    {
        dropCells(true);
        if (noCell_) QAccessible::deleteAccessibleInterface(noCell_);
        QAccessible::deleteAccessibleInterface(qtId_);
    }

    bool isValid() const override { return view_ && live(qtId_, qt_); }
    QObject *object() const override { return view_.data(); }
    QWindow *window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qt_->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return currentCell(); }
    QAccessibleInterface *childAt(int x, int y) const override { return seen(qt_->childAt(x, y)); }
    QAccessibleInterface *parent() const override { return qt_->parent(); }
    QAccessibleInterface *child(int index) const override
    {
        if (!view_ || index < 0) return nullptr;
        QAccessibleInterface *at = placed(shown().placeOf(index));
        return at ? at : noCell();
    }
    int childCount() const override { return view_ ? shown().count() : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!view_ || !child) return -1;
        if (child->parent() != this) return -1;
        // (The place taken first: a numbering made anew may let the child go.)
        if (const auto *cell = dynamic_cast<const SeenCell *>(child)) {
            const Place p = cell->place();
            return shown().indexOf(p);
        }
        // One of Qt's own cells (it places itself in the model's terms).
        auto *qtCell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
        if (!qtCell || !child->isValid() || child == noCellIfMade()) return -1;
        const Place p{Place::Cell, qtCell->rowIndex(), qtCell->columnIndex()};
        return shown().indexOf(p);
    }
    QString text(QAccessible::Text t) const override { return qt_->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override
    {
        QAccessible::State state = qt_->state();
        if (view_ && OutOfSight(view_)) state.offscreen = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface *>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface *>(this);
        return qt_->interface_cast(type);
    }

    // The focus, as a click on the view gives it: offered, and taken after
    // the call is answered, only where a click could reach the view.
    QStringList actionNames() const override
    {
        return view_ && !BeyondAClick(view_) ? QStringList{setFocusAction()} : QStringList{};
    }
    void doAction(const QString &name) override
    {
        if (!actionNames().contains(name)) return;
        AfterTheReaderCall(view_.data(), [view = view_] {
            if (!view || BeyondAClick(view)) return;
            // Typing in one of its cells is already typing in it.
            const QWidget *focus = QApplication::focusWidget();
            if (focus && (focus == view || view->isAncestorOf(focus))) return;
            view->setFocus(Qt::OtherFocusReason);
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QAccessibleInterface *caption() const override { return qtTable()->caption(); }
    QAccessibleInterface *summary() const override { return qtTable()->summary(); }
    int columnCount() const override { return view_ ? int(shown().columns().size()) : 0; }
    int rowCount() const override { return view_ ? int(shown().rows().size()) : 0; }
    QString columnDescription(int column) const override
    {
        return onColumn(column, [&](int c) { return qtTable()->columnDescription(c); });
    }
    QString rowDescription(int row) const override
    {
        return onRow(row, [&](int r) { return qtTable()->rowDescription(r); });
    }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (!view_) return noCell();
        const Shown &now = shown();
        if (row < 0 || row >= now.rows().size() || column < 0 || column >= now.columns().size()) return noCell();
        QAccessibleInterface *cell = placed({Place::Cell, now.rows()[row], now.columns()[column]});
        return cell ? cell : noCell();
    }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        if (!view_ || !view_->selectionModel()) return cells;
        for (const QModelIndex &at : view_->selectionModel()->selectedIndexes())
            if (QAccessibleInterface *cell = at.parent() == view_->rootIndex()
                                                 ? placed({Place::Cell, at.row(), at.column()})
                                                 : nullptr)
                cells << cell;
        return cells;
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<int> selectedColumns() const override
    {
        if (!view_) return {};
        const Shown &now = shown();
        return shownOf(qtTable()->selectedColumns(), [&](int c) { return now.columnOf(c); });
    }
    QList<int> selectedRows() const override
    {
        if (!view_) return {};
        const Shown &now = shown();
        return shownOf(qtTable()->selectedRows(), [&](int r) { return now.rowOf(r); });
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    bool isColumnSelected(int column) const override
    {
        return onColumn(column, [&](int c) { return qtTable()->isColumnSelected(c); });
    }
    bool isRowSelected(int row) const override
    {
        return onRow(row, [&](int r) { return qtTable()->isRowSelected(r); });
    }
    // A row or column chosen by a reader changes the selection as a click
    // on it would, through the same checks: refused where a click could not
    // reach the view.
    bool selectRow(int row) override
    {
        return reachable(view_) && onRow(row, [&](int r) { return SelectRowAsAClick(view_, r, true); });
    }
    bool selectColumn(int column) override
    {
        return reachable(view_) && onColumn(column, [&](int c) { return qtTable()->selectColumn(c); });
    }
    bool unselectRow(int row) override
    {
        return reachable(view_) && onRow(row, [&](int r) { return SelectRowAsAClick(view_, r, false); });
    }
    bool unselectColumn(int column) override
    {
        return reachable(view_) && onColumn(column, [&](int c) { return qtTable()->unselectColumn(c); });
    }
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        qtTable()->modelChange(event);
        // Those whose cell Qt let go; the headings too once rows or columns
        // come or go.
        dropCells(false, event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged);
    }

    // The child Qt's own events name by Qt's numbering, as the reader
    // numbers it: nullptr for what is not offered (a hidden cell, the corner).
    QAccessibleInterface *childByQtsNumber(int number) const
    {
        return view_ ? placed(QtsNumbering(view_).placeOf(number)) : nullptr;
    }
    // The view's current cell, as the reader numbers it (Qt's focus event
    // names it by a number of its own for a list).
    QAccessibleInterface *currentCell() const
    {
        const QModelIndex current = view_ ? view_->currentIndex() : QModelIndex();
        return current.isValid() ? placed({Place::Cell, current.row(), current.column()}) : nullptr;
    }

    // Qt's cell or heading, wrapped once and kept while Qt keeps its own.
    QAccessibleInterface *seen(QAccessibleInterface *qtChild) const
    {
        if (!qtChild || !view_ || qtChild->object()) return qtChild;
        if (!qtChild->isValid()) return nullptr;
        if (QAccessibleTableCellInterface *cell = qtChild->tableCellInterface())
            return placed({Place::Cell, cell->rowIndex(), cell->columnIndex()});
        if (QAccessibleInterface *wrapped = knownWrapper(qtChild)) return wrapped;
        const Place heading = QtsNumbering(view_).placeOf(qt_->indexOfChild(qtChild));
        if (heading.kind != Place::ColumnHeading && heading.kind != Place::RowHeading) return nullptr;
        return placed(heading);
    }

    // The reader's numbering of the view now. Qt keeps its cells by its own
    // numbers, which a model or root set anew does not change: it lets them
    // go then.
    const Shown &shown() const
    {
        const Shown &now = shown_.now();
        if (shown_.takeNewModelOrRoot()) forgetQtsCells();
        return now;
    }

private:
    QAccessibleTableInterface *qtTable() const { return qt_->tableInterface(); }

    // What stands at a place of the model, if it is shown.
    QAccessibleInterface *placed(const Place &p) const
    {
        if (!view_ || shown().indexOf(p) < 0) return nullptr;
        QAccessibleInterface *qtChild = qtsChildAt(p);
        if (!qtChild || qtChild->object()) return qtChild;
        if (QAccessibleInterface *wrapped = knownWrapper(qtChild)) return wrapped;
        return wrap(qtChild, p.kind == Place::Cell ? Place{} : p);
    }
    // Qt's own child at a place. Qt keeps its children by its numbers and
    // renumbers them only when told of a change of the model, which it is
    // told only while a reader listens: a child it kept may be gone, or
    // stand elsewhere now. Then Qt lets all of them go and makes them anew.
    QAccessibleInterface *qtsChildAt(const Place &p) const
    {
        auto fetch = [&] {
            return p.kind == Place::Cell ? qtTable()->cellAt(p.row, p.column)
                                         : qt_->child(QtsNumbering(view_).numberOf(p));
        };
        QAccessibleInterface *qtChild = fetch();
        if (standsAt(qtChild, p)) return qtChild;
        forgetQtsCells();
        qtChild = fetch();
        return standsAt(qtChild, p) ? qtChild : nullptr;
    }
    void forgetQtsCells() const
    {
        QAccessibleTableModelChangeEvent reset(view_.data(), QAccessibleTableModelChangeEvent::ModelReset);
        qtTable()->modelChange(&reset);
        dropCells(false, true);
    }
    static bool standsAt(QAccessibleInterface *qtChild, const Place &p)
    {
        if (!qtChild || !qtChild->isValid()) return false;
        if (p.kind != Place::Cell) return true;
        QAccessibleTableCellInterface *cell = qtChild->tableCellInterface();
        return cell && cell->rowIndex() == p.row && cell->columnIndex() == p.column;
    }
    QAccessibleInterface *knownWrapper(QAccessibleInterface *qtChild) const
    {
        const QAccessible::Id id = cells_.value(QAccessible::uniqueId(qtChild));
        return id ? QAccessible::accessibleInterface(id) : nullptr;
    }
    // Every part of the grid Qt makes without an object of its own (its
    // cells and headings) reads hidden with its view.
    QAccessibleInterface *wrap(QAccessibleInterface *qtChild, const Place &heading) const
    {
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new SeenCell(qtChild, view_, heading));
        cells_.insert(QAccessible::uniqueId(qtChild), id);
        return QAccessible::accessibleInterface(id);
    }
    QAccessibleInterface *noCellIfMade() const { return noCell_ ? QAccessible::accessibleInterface(noCell_) : nullptr; }
    QAccessibleInterface *noCell() const
    {
        if (!noCell_) noCell_ = QAccessible::registerAccessibleInterface(new NoCell(view_));
        return QAccessible::accessibleInterface(noCell_);
    }

    template <typename F> auto onColumn(int column, F f) const -> decltype(f(0))
    {
        if (!view_) return decltype(f(0)){};
        const QList<int> &columns = shown().columns();
        return column >= 0 && column < columns.size() ? f(columns[column]) : decltype(f(0)){};
    }
    template <typename F> auto onRow(int row, F f) const -> decltype(f(0))
    {
        if (!view_) return decltype(f(0)){};
        const QList<int> &rows = shown().rows();
        return row >= 0 && row < rows.size() ? f(rows[row]) : decltype(f(0)){};
    }
    template <typename PlaceOf> static QList<int> shownOf(const QList<int> &modelPlaces, PlaceOf placeOf)
    {
        QList<int> out;
        for (int p : modelPlaces)
            if (const int at = placeOf(p); at >= 0) out << at;
        return out;
    }

    // All, or those whose cell Qt let go, and the headings if asked (a
    // heading tells nothing of where it stands, so it is placed anew).
    void dropCells(bool all, bool headings = false) const
    {
        for (auto it = cells_.begin(); it != cells_.end();) {
            auto *ours = dynamic_cast<SeenCell *>(QAccessible::accessibleInterface(it.value()));
            if (all || !QAccessible::accessibleInterface(it.key()) || !ours || (headings && ours->isHeading())) {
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
    KeptShown shown_;
    mutable QHash<QAccessible::Id, QAccessible::Id> cells_; // Qt's cell → ours
    mutable QAccessible::Id noCell_ = 0;
};

SeenTable *seenTableOf(const QAbstractItemView *view)
{
    if (!view) return nullptr;
    return dynamic_cast<SeenTable *>(QAccessible::queryAccessibleInterface(const_cast<QAbstractItemView *>(view)));
}

const Shown &shownIn(const QAbstractItemView *view)
{
    if (SeenTable *table = seenTableOf(view)) return table->shown();
    // (Only while the view's own interface is being let go.)
    static std::optional<Shown> fresh;
    fresh.emplace(view);
    return *fresh;
}

QList<QAccessibleInterface *> SeenCell::columnHeaderCells() const
{
    QList<QAccessibleInterface *> out;
    SeenTable *table = seenTableOf(view_);
    if (!table || !qtCell()) return out;
    for (QAccessibleInterface *heading : qtCell()->columnHeaderCells()) out << table->seen(heading);
    return out;
}
QList<QAccessibleInterface *> SeenCell::rowHeaderCells() const
{
    QList<QAccessibleInterface *> out;
    SeenTable *table = seenTableOf(view_);
    if (!table || !qtCell()) return out;
    for (QAccessibleInterface *heading : qtCell()->rowHeaderCells()) out << table->seen(heading);
    return out;
}

// ---- Qt's events renamed ----

QAccessible::UpdateHandler nextHandler = nullptr;

void renameQtsEvents(QAccessibleEvent *event);

// On to the handler installed before, else to the reader's bridge.
void passOn(QAccessibleEvent *event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // The bridge tells a reader nothing of a table's model change, and the
    // table has taken the change already: sent again, it would take it twice.
    if (event->type() == QAccessible::TableModelChanged) return;
    SendToTheReadersBridge(event);
}

// A view's event about one of its children (its current cell focused, a
// cell selected) names the child by Qt's numbering: it goes on naming the
// child itself, or the view where the child is not offered.
void renameQtsEvents(QAccessibleEvent *event)
{
    auto *view = qobject_cast<QAbstractItemView *>(event->object());
    SeenTable *table = view && event->child() >= 0 ? seenTableOf(view) : nullptr;
    if (!table) {
        passOn(event);
        return;
    }
    QAccessibleInterface *named = event->type() == QAccessible::Focus ? table->currentCell()
                                                                      : table->childByQtsNumber(event->child());
    if (!named) named = table;
    switch (event->type()) {
    case QAccessible::StateChanged: {
        QAccessibleStateChangeEvent renamed(named, static_cast<QAccessibleStateChangeEvent *>(event)->changedStates());
        passOn(&renamed);
        return;
    }
    case QAccessible::Focus:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide: {
        QAccessibleEvent renamed(named, event->type());
        passOn(&renamed);
        return;
    }
    default: passOn(event); return;
    }
}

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
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&renameQtsEvents);
    if (before != &renameQtsEvents) nextHandler = before;
}

} // namespace rz
