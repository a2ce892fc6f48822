#pragma once
// A table cursor, the stand-in for a table-type recordset: rows of one table
// in the order of a chosen index (rowid, i.e. insertion order, breaks ties),
// Seek on the index's key columns, moves, and AddNew/Edit/Update/Delete.
// The cursor holds the ordered list of rowids and reads one row at a time.
//
//   TableCursor t = db.openTable("Vadid2020");
//   t.setIndex("DCLNOIndex");
//   if (t.seek("=", {n})) { t.edit(); t.setValue("PERS2", "AB"); t.update(); }
//
// Reading a column the table does not have fails with 3265; a Null value
// reads as an invalid QVariant. Without a current record reads, Edit,
// Update of an edit and Delete fail with 3021.
#include "platform/db/column_types.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace rz::db {

namespace detail { class Connection; }

enum class EditMode { None, Edit, AddNew };

class TableCursor
{
public:
    TableCursor(std::shared_ptr<detail::Connection> connection, const QString &table,
                QList<ColumnInfo> columns);
    TableCursor(TableCursor &&) noexcept;
    TableCursor &operator=(TableCursor &&) noexcept;
    ~TableCursor();

    const QString &tableName() const { return table_; }
    const QList<ColumnInfo> &columns() const { return columns_; }
    bool hasColumn(const QString &name) const;

    // The current index by logical name (3800 when the table has none of
    // that name); an empty name orders by rowid. Moves to the first record.
    void setIndex(const QString &logicalName);
    const QString &index() const { return indexName_; }

    // Seek on the current index (3019 without one) with "=", ">=", ">",
    // "<=" or "<" and one key per leading index column. "=", ">=" and ">"
    // find the first match in index order, "<" and "<=" the last. Text keys
    // compare case-insensitively. Returns !noMatch(); without a match there
    // is no current record.
    bool seek(const QString &comparison, const QVariantList &keys);
    bool noMatch() const { return noMatch_; }

    // A move first cancels a pending AddNew/Edit. MoveFirst/Last on an
    // empty table, MoveNext at EOF and MovePrevious at BOF fail with 3021.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof() const;
    bool eof() const;
    bool hasCurrent() const;
    int recordCount() const { return static_cast<int>(order_.size()); }
    // Re-reads the rows (after SQL changed the table); keeps the current
    // record when it still exists, else moves to the first.
    void requery();

    // The current record's rowid, and a move back to it (3159 when gone).
    qint64 bookmark() const;
    void moveToBookmark(qint64 bookmark);
    // Rowid of the row the last update() wrote.
    qint64 lastModified() const { return lastModified_; }

    // The value of a column of the current record (or of the pending
    // AddNew/Edit); converted per column type (see FromStored).
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const { return value(column).isNull(); }
    // Typed reads in the original's manner: a Null fails with 94.
    double number(const QString &column) const;
    QString text(const QString &column) const;
    // Null read as 0 / "" (the "treat Null as empty" recovery).
    double numberOrZero(const QString &column) const;
    QString textOrEmpty(const QString &column) const;

    void addNew();
    void edit();
    // Only in AddNew/Edit (3020); converted per column type (see ToStored).
    void setValue(const QString &column, const QVariant &value);
    // Writes the pending row. Columns never set are left out of the INSERT,
    // so their defaults apply. After AddNew the record current before it
    // stays current; after Edit the edited record does.
    void update();
    void cancelUpdate();
    EditMode editMode() const { return mode_; }
    // Deletes the current record; afterwards there is no current record
    // until a move (MoveNext goes to the record that followed it).
    void deleteCurrent();

private:
    int columnIndex(const QString &name) const;
    void requireOpen() const;
    void loadOrder();
    void positionAt(qint64 rowid);
    void invalidateRow() { rowLoaded_ = false; }
    const QVariantList &currentRow() const;
    QString orderBy(bool descending) const;
    QString keyExpr(int column) const;

    std::shared_ptr<detail::Connection> conn_;
    QString table_;
    QString quotedTable_;
    QList<ColumnInfo> columns_;
    QHash<QString, int> columnByName_;  // lower-case name -> position

    QString indexName_;
    QList<int> keyColumns_;

    QList<qint64> order_;
    QHash<qint64, qsizetype> positionOf_;
    qsizetype pos_ = 0;       // -1 BOF, order_.size() EOF
    bool deleted_ = false;    // current record was deleted
    bool noMatch_ = false;

    mutable bool rowLoaded_ = false;
    mutable QVariantList row_;

    EditMode mode_ = EditMode::None;
    QHash<int, QVariant> pending_;   // column position -> stored value
    qint64 lastModified_ = -1;
};

} // namespace rz::db
