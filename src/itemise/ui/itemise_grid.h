#pragma once
// dbgItemise: the itemise window's grid over the schedule's rows. A cell is
// edited in place; leaving an edited cell (Tab, Enter, an arrow, a click on
// another cell) runs the window's cell check first, and a refused cell keeps
// the focus. Tab goes from cell to cell and wraps to the next row; Delete
// removes the rows that hold a selected cell, or the current row. Cells are drawn whole:
// a column widens into the room the others leave whenever the rows change.
#include "itemise/cell_rules.h"
#include "platform/controls/pending_entry.h"
#include "platform/controls/whole_cell_delegate.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

#include <functional>

class QLineEdit;

namespace rz::itemise {

class ItemiseGrid : public QTableView, public PendingEntry {
    Q_OBJECT
public:
    explicit ItemiseGrid(QWidget *parent = nullptr);

    // The check of an edited cell (the window's dbgItemise_BeforeColUpdate).
    std::function<CellVerdict(const QModelIndex &index, const QString &typed)> beforeColUpdate;
    // Shows a refusal's message.
    std::function<void(const QString &message)> tellRefusal;
    // A row that cannot be stored as it stands (a code left empty): whether
    // there is one, and telling it with the cursor put on the cell to
    // correct (true when one was told).
    std::function<bool()> hasRefusedRow;
    std::function<bool()> holdRefusedRow;

    // The cell editor open now (nullptr when no cell is being edited).
    QLineEdit *cellEditor() const { return editor_; }
    // Takes the cell being edited: checked, and on acceptance written into
    // its row and the editor closed. A refusal is told and keeps the editor
    // open (returns false) when `tell`; otherwise what was typed is dropped
    // without a message and the editor closes.
    bool finishEditing(bool tell);

    // The cell being typed, and a row that could not be stored, count as an
    // entry still to take: a command first takes them, and a refusal keeps
    // the cursor there and stops the command.
    bool hasPendingEntry() const override;
    bool commitPendingEntry() override;

    // The columns' designed widths in pixels (0 for a hidden column); each
    // column then widens to its widest cell where the others have room.
    void setDesignColumnWidths(const QList<int> &pixels);
    void setModel(QAbstractItemModel *model) override;

signals:
    void gotFocus();
    void deleteRows(const QList<int> &rows);

protected:
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class CellDelegate;
    void editorOpened(QLineEdit *editor, const QModelIndex &index);
    void fitColumns();

    QList<int> designWidths_;
    QList<QMetaObject::Connection> modelWatch_;
    QPointer<QLineEdit> editor_;
    QPersistentModelIndex editIndex_;
    bool silent_ = false;     // refusals are not told (a commit from elsewhere)
    bool keepEditor_ = false; // the last check refused: the editor stays open
    bool telling_ = false;    // a refusal's message is up
    bool refusedMove_ = false;
};

// The grid's cell editor: a plain line edit; leaving it for a widget outside
// the grid does not take the cell (the window does when it closes).
class CellDelegate : public WholeCellDelegate {
    Q_OBJECT
public:
    explicit CellDelegate(ItemiseGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    ItemiseGrid *grid_;
};

} // namespace rz::itemise
