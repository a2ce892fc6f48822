#include "itemise/ui/itemise_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <functional>

namespace rz::itemise {

namespace {
constexpr const char *kInitialText = "rzInitialText";
}

CellDelegate::CellDelegate(ItemiseGrid *grid) : WholeCellDelegate(grid), grid_(grid) {}

QWidget *CellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setObjectName(QStringLiteral("cellEditor"));
    editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    grid_->editorOpened(editor, index);
    return editor;
}

void CellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line) return;
    const QString text = index.data(Qt::EditRole).toString();
    line->setText(text);
    line->setProperty(kInitialText, text);
    const Qt::Alignment align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    line->setAlignment(align);
}

void CellDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
    // The grid takes the cell itself, after its check (ItemiseGrid::commitData).
}

bool CellDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Focus leaving for the window's buttons or another window keeps the
    // cell open: the window takes it when it commits or comes back.
    if (event->type() == QEvent::FocusOut) return false;
    return WholeCellDelegate::eventFilter(object, event);
}

ItemiseGrid::ItemiseGrid(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(19);
    verticalHeader()->setMinimumWidth(16);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
}

void ItemiseGrid::setDesignColumnWidths(const QList<int> &pixels)
{
    designWidths_ = pixels;
    fitColumns();
}

void ItemiseGrid::setModel(QAbstractItemModel *model)
{
    const bool another = model != this->model();
    QTableView::setModel(model);
    if (!another) return;
    for (const QMetaObject::Connection &c : std::as_const(modelWatch_)) disconnect(c);
    modelWatch_.clear();
    if (!model) return;
    modelWatch_ << connect(model, &QAbstractItemModel::dataChanged, this, &ItemiseGrid::fitColumns)
                << connect(model, &QAbstractItemModel::rowsInserted, this, &ItemiseGrid::fitColumns)
                << connect(model, &QAbstractItemModel::rowsRemoved, this, &ItemiseGrid::fitColumns)
                << connect(model, &QAbstractItemModel::modelReset, this, &ItemiseGrid::fitColumns)
                << connect(model, &QAbstractItemModel::layoutChanged, this, &ItemiseGrid::fitColumns);
    fitColumns();
}

void ItemiseGrid::fitColumns()
{
    if (!designWidths_.isEmpty()) FitColumnsToCells(this, designWidths_);
}

void ItemiseGrid::editorOpened(QLineEdit *editor, const QModelIndex &index)
{
    editor_ = editor;
    editIndex_ = index;
}

void ItemiseGrid::commitData(QWidget *editor)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (telling_ || !line || !editIndex_.isValid() || !model()) return;
    const QString initial = line->property(kInitialText).toString();
    const QString typed = line->text();
    if (typed == initial) return; // not edited: nothing to check or take
    CellVerdict verdict;
    if (beforeColUpdate) {
        verdict = beforeColUpdate(editIndex_, typed);
    } else {
        verdict.text = typed;
        verdict.value = typed;
    }
    if (verdict.accepted) {
        line->setText(verdict.text);
        line->setProperty(kInitialText, verdict.text);
        model()->setData(editIndex_, verdict.value, Qt::EditRole);
        return;
    }
    if (silent_) {
        line->setText(initial); // what cannot be taken is dropped
        return;
    }
    if (!verdict.message.isEmpty() && tellRefusal) {
        // While the refusal is told, nothing else takes the cell (it would
        // be told twice, or dropped); and the window may close meanwhile.
        const QPointer<ItemiseGrid> self(this);
        const QPointer<QLineEdit> cell(line);
        telling_ = true;
        tellRefusal(verdict.message);
        if (!self) return;
        telling_ = false;
        if (!cell) return;
    }
    if (verdict.restoreOld) line->setText(initial);
    keepEditor_ = true;
    refusedMove_ = true;
}

void ItemiseGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (keepEditor_) {
        keepEditor_ = false;
        if (editor) {
            editor->setFocus(Qt::OtherFocusReason);
            if (auto *line = qobject_cast<QLineEdit *>(editor)) line->selectAll();
        }
        return;
    }
    if (editor == editor_) {
        editor_ = nullptr;
        editIndex_ = QPersistentModelIndex();
    }
    QTableView::closeEditor(editor, hint);
}

void ItemiseGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    refusedMove_ = false;
    QTableView::currentChanged(current, previous);
    if (refusedMove_ && previous.isValid()) {
        // The cell left was refused: the cursor goes back to it.
        refusedMove_ = false;
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
        if (editor_) editor_->setFocus(Qt::OtherFocusReason);
    }
}

bool ItemiseGrid::finishEditing(bool tell)
{
    if (telling_) return false;
    if (!editor_) return true;
    QPointer<QLineEdit> editor = editor_;
    silent_ = !tell;
    // The window may close, and the grid with it, under the refusal's message.
    const QPointer<ItemiseGrid> self(this);
    commitData(editor);
    if (!self) return false;
    silent_ = false;
    refusedMove_ = false;
    if (keepEditor_) {
        keepEditor_ = false;
        if (editor) {
            editor->setFocus(Qt::OtherFocusReason);
            editor->selectAll();
        }
        return false;
    }
    if (editor) closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool ItemiseGrid::hasPendingEntry() const
{
    if (editor_ && editor_->text() != editor_->property(kInitialText).toString()) return true;
    return hasRefusedRow && hasRefusedRow();
}

bool ItemiseGrid::commitPendingEntry()
{
    if (!finishEditing(true)) return false;
    return !(holdRefusedRow && holdRefusedRow());
}

void ItemiseGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    emit gotFocus();
}

void ItemiseGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier
        && state() != QAbstractItemView::EditingState && selectionModel()) {
        // A row counts as chosen by any of its cells: the key columns are
        // hidden, so a whole row can never be selected by keys.
        QList<int> rows;
        for (const QModelIndex &i : selectionModel()->selectedIndexes())
            if (!rows.contains(i.row())) rows << i.row();
        if (rows.isEmpty() && currentIndex().isValid()) rows << currentIndex().row();
        if (!rows.isEmpty()) {
            std::sort(rows.begin(), rows.end(), std::greater<int>());
            emit deleteRows(rows);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace rz::itemise
