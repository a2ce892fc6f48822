#pragma once
// The rows of one itemised schedule as the itemise grid edits them: the
// schedule's Temp table (for a cost list, the rows of one asset) in the
// order the rows were added, its columns in the catalogue's order, and an
// empty line at the bottom into which a new row is typed.
//
// A row keeps the user's accepted cells until it is written: a new row is
// inserted with only the columns the user gave a value (the table's defaults
// apply to the others), a changed row updates only those columns, and every
// row written is stamped with the assessment's record number (gLoadedDCLNO)
// and, in a cost list, with the asset (gItemiseAsset). Each write and
// delete is one transaction; a failure is thrown (DbError) and leaves the
// row as it was, still to be written.
//
// The model works on the database handle it is given, which must outlive it.
#include "itemise/itemise_catalogue.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

#include <optional>

namespace rz::db { class Database; }

namespace rz::itemise {

// A row that cannot be written as it stands: the column to correct and the
// message that says so.
struct RowRefusal {
    int column = -1;
    QString message;
};

// Thrown by writeRow for a refused row; nothing is written.
struct RowRefused {
    RowRefusal refusal;
};

class ItemiseModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ItemiseModel(const Schedule &schedule, db::Database &database, QObject *parent = nullptr);

    const Schedule &schedule() const { return schedule_; }

    // Reads the schedule's rows again (pending edits are dropped); throws.
    void select();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // Display: the column's format ("## ### ###", "General Number",
    // "Yes/No"); Edit: the value written plainly (Y / N for a yes/no).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Takes a checked value (Edit role) into the row; a value typed into the
    // empty line starts a new row and a new empty line appears below it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Rows in the table (the empty line not counted).
    int storedRowCount() const { return static_cast<int>(rows_.size()); }
    bool isNewRowLine(int row) const { return row == storedRowCount(); }
    bool isDirty(int row) const;
    bool hasDirtyRows() const;
    // The stored value of a cell (Null for an empty cell or the empty line).
    QVariant value(int row, int column) const;

    // Where the code decides which total a row counts in, a row with
    // changes that would be stored without a code (none typed, and the
    // table gives none) would count in no total: it is refused.
    std::optional<RowRefusal> refusal(int row) const;
    // The first row refused so, if any.
    std::optional<int> firstRefusedRow() const;

    // Writes a row with changes (nothing for a row without); throws
    // RowRefused for a refused row, DbError when the write fails.
    void writeRow(int row);
    // Writes every row with changes that can be written: a refused row is
    // left as it is, unwritten. Throws DbError at the first failure.
    void writeDirtyRows();
    // Removes a row: from the table when it was written; throws. The row's
    // pending changes are dropped first, so nothing writes it again.
    void deleteRow(int row);

private:
    struct Row {
        qint64 rowid = 0; // 0: not written yet
        QList<QVariant> values;
        QList<bool> touched;
        bool dirty = false;
    };
    Row emptyRow() const;
    QString selectList() const;
    void readBack(Row &row);

    const Schedule &schedule_;
    db::Database &db_;
    QList<Row> rows_;
    QVariant codeDefault_; // what the table puts into a code left out
};

} // namespace rz::itemise
