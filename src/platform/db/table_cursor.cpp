// Table cursor over an ordered list of rowids; rows are read by rowid.
#include "platform/db/table_cursor.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/general_sort_order.h"
#include "platform/db/identifiers.h"
#include "platform/db/schema_queries.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace rz::db {

TableCursor::TableCursor(std::shared_ptr<detail::Connection> connection, const QString &table,
                         QList<ColumnInfo> columns)
    : conn_(std::move(connection)), table_(table), quotedTable_(QuoteName(table)), columns_(std::move(columns))
{
    // Names are keyed in lower case, so hasColumn and columnIndex ignore case.
    for (int i = 0; i < columns_.size(); ++i) columnByName_.insert(columns_[i].name.toLower(), i);
    loadOrder();
    // pos_ is set after loadOrder, so a new cursor starts on the first row, or at eof on an empty
    // table.
    pos_ = 0;
}

TableCursor::TableCursor(TableCursor &&) noexcept = default;
TableCursor &TableCursor::operator=(TableCursor &&) noexcept = default;
TableCursor::~TableCursor() = default;

bool TableCursor::hasColumn(const QString &name) const { return columnByName_.contains(name.toLower()); }

int TableCursor::columnIndex(const QString &name) const
{
    const auto it = columnByName_.find(name.toLower());
    if (it == columnByName_.end())
        throw DbError(kErrItemNotFound, "Item '" + name + "' not found in this collection (" + table_ + ")");
    return it.value();
}

void TableCursor::requireOpen() const
{
    if (!conn_ || !conn_->isOpen()) throw DbError(kErrObjectClosed, "The database of this table is closed");
}

// ---- order ----

QString TableCursor::keyExpr(int column) const
{
    const ColumnInfo &c = columns_[column];
    // Text keys in the general sort order, as the engine's indexes kept them.
    return QuoteName(c.name) + (IsTextType(c.type) ? QStringLiteral(" COLLATE ") + kGeneralSortOrder : QString());
}

QString TableCursor::orderBy(bool descending) const
{
    const QString dir = descending ? " DESC" : "";
    QStringList parts;
    for (int k : keyColumns_) parts << keyExpr(k) + dir;
    // rowid as the last key makes the order total, so rows with equal keys keep a fixed place;
    // with no index the order is by rowid alone.
    parts << "rowid" + dir;
    return " ORDER BY " + parts.join(", ");
}

void TableCursor::loadOrder()
{
    requireOpen();
    // All rowids are read at once. order_ holds them in key order, and positionOf_ maps each rowid
    // back to its place.
    QSqlQuery q = conn_->run("SELECT rowid FROM " + quotedTable_ + orderBy(false));
    order_.clear();
    positionOf_.clear();
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        positionOf_.insert(id, order_.size());
        order_ << id;
    }
    if (q.lastError().isValid()) throw FromSqlError(q.lastError());
    // The cached row is dropped, so the next read fetches it again by rowid.
    invalidateRow();
}

void TableCursor::positionAt(qint64 rowid)
{
    const auto it = positionOf_.find(rowid);
    // A rowid no longer in the order puts the cursor at eof.
    pos_ = it == positionOf_.end() ? order_.size() : it.value();
    deleted_ = false;
    invalidateRow();
}

void TableCursor::requery()
{
    const bool had = hasCurrent();
    // The current rowid is kept across the reload so the cursor can return to it; otherwise it
    // goes to the first row.
    const qint64 id = had ? order_[pos_] : -1;
    mode_ = EditMode::None;
    pending_.clear();
    loadOrder();
    if (had && positionOf_.contains(id)) positionAt(id);
    else { pos_ = 0; deleted_ = false; }
}

void TableCursor::setIndex(const QString &logicalName)
{
    requireOpen();
    QList<int> keys;
    QString name;
    if (!logicalName.isEmpty()) {
        const IndexInfo *found = nullptr;
        const QList<IndexInfo> all = detail::ListIndexes(*conn_, table_);
        // The loop keeps the last index whose logical name matches without regard to case.
        for (const IndexInfo &ix : all)
            if (ix.name.compare(logicalName, Qt::CaseInsensitive) == 0) found = &ix;
        if (!found) throw DbError(kErrNotAnIndex, "'" + logicalName + "' is not an index in table " + table_);
        // columnIndex throws for an index column that is not among columns_.
        for (const QString &c : found->columns) keys << columnIndex(c);
        name = found->name;
    }
    // Pending edits are dropped before the row order changes.
    cancelUpdate();
    keyColumns_ = keys;
    indexName_ = name;
    loadOrder();
    pos_ = 0;
    deleted_ = false;
    noMatch_ = false;
}

// ---- seek ----

namespace {

QVariant KeyValue(const QVariant &key, JetType type)
{
    if (key.isNull()) return QVariant();
    // Boolean keys go through ToStored so they compare as stored; text keys compare as strings,
    // and other values as bindable values.
    if (type == JetType::Boolean) return ToStored(key, type, 0, QString());
    if (IsTextType(type)) return QVariant(key.toString());
    return ToBindable(key);
}

} // namespace

bool TableCursor::seek(const QString &comparison, const QVariantList &keys)
{
    requireOpen();
    if (keyColumns_.isEmpty()) throw DbError(kErrNoCurrentIndex, "Operation invalid without a current index");
    // Fewer keys than index columns seek on a prefix: with an index on (A, B), one key compares
    // only A.
    if (keys.isEmpty() || keys.size() > keyColumns_.size())
        throw DbError(kErrInvalidArgument, "Seek needs one to " + QString::number(keyColumns_.size()) + " keys");
    const QString op = comparison.trimmed();
    static const QStringList ops{"=", ">=", ">", "<=", "<"};
    if (!ops.contains(op)) throw DbError(kErrInvalidArgument, "Invalid Seek comparison " + comparison);
    cancelUpdate();

    QStringList lhs, rhs;
    QVariantList params;
    for (int i = 0; i < keys.size(); ++i) {
        const int col = keyColumns_[i];
        lhs << keyExpr(col);
        rhs << "?";
        params << KeyValue(keys[i], columns_[col].type);
    }
    QString where;
    // With "=", each key column is compared and the comparisons are joined with AND. One key with
    // an ordering uses a plain comparison. Several keys use a row value such as (A, B) >= (?, ?),
    // which follows orderBy's key order.
    if (op == "=") {
        QStringList eq;
        for (const QString &l : lhs) eq << l + " = ?";
        where = eq.join(" AND ");
    } else if (keys.size() == 1) {
        where = lhs.front() + ' ' + op + " ?";
    } else {
        where = "(" + lhs.join(", ") + ") " + op + " (" + rhs.join(", ") + ")";
    }
    // "<" and "<=" search in descending order, so LIMIT 1 gives the nearest row below the keys;
    // the other comparisons take the first row ascending.
    const bool backwards = op.startsWith('<');
    const QVariantList found =
        conn_->column("SELECT rowid FROM " + quotedTable_ + " WHERE " + where + orderBy(backwards) + " LIMIT 1", params);
    if (found.isEmpty()) {
        noMatch_ = true;
        // Without a match, the cursor stands past the end and noMatch_ is set.
        pos_ = order_.size();
        deleted_ = false;
        invalidateRow();
        return false;
    }
    const qint64 id = found.front().toLongLong();
    // A row found by SQL but missing from order_ is made reachable by reloading the order first.
    if (!positionOf_.contains(id)) loadOrder();
    positionAt(id);
    noMatch_ = false;
    return true;
}

// ---- moves ----

bool TableCursor::bof() const { return order_.isEmpty() || (pos_ < 0 && !deleted_); }
// An empty table is both bof and eof. While a deleted row is current, eof is false even when pos_
// equals order_.size().
bool TableCursor::eof() const { return order_.isEmpty() || (pos_ >= order_.size() && !deleted_); }
bool TableCursor::hasCurrent() const { return !deleted_ && pos_ >= 0 && pos_ < order_.size(); }

void TableCursor::moveFirst()
{
    requireOpen();
    cancelUpdate();
    if (order_.isEmpty()) throw DbError(kErrNoCurrentRecord, "No current record");
    pos_ = 0;
    deleted_ = false;
    invalidateRow();
}

void TableCursor::moveLast()
{
    requireOpen();
    cancelUpdate();
    if (order_.isEmpty()) throw DbError(kErrNoCurrentRecord, "No current record");
    pos_ = order_.size() - 1;
    deleted_ = false;
    invalidateRow();
}

void TableCursor::moveNext()
{
    requireOpen();
    cancelUpdate();
    if (deleted_) {
        // The record that followed the deleted one now stands at pos_.
        deleted_ = false;
    } else {
        if (eof()) throw DbError(kErrNoCurrentRecord, "No current record");
        ++pos_;
    }
    invalidateRow();
}

void TableCursor::movePrevious()
{
    requireOpen();
    cancelUpdate();
    if (deleted_) {
        deleted_ = false;
        // After a delete, pos_ holds the following row, so one step back reaches the row before
        // the deleted one.
        --pos_;
    } else {
        if (bof()) throw DbError(kErrNoCurrentRecord, "No current record");
        // A pos_ beyond order_.size() is clamped first, so one step back lands on the last row.
        if (pos_ > order_.size()) pos_ = order_.size();
        --pos_;
    }
    invalidateRow();
}

// A bookmark is the rowid, so it stays usable across reloads while the row exists.
qint64 TableCursor::bookmark() const
{
    if (!hasCurrent()) throw DbError(kErrNoCurrentRecord, "No current record");
    return order_[pos_];
}

void TableCursor::moveToBookmark(qint64 bookmark)
{
    requireOpen();
    cancelUpdate();
    if (!positionOf_.contains(bookmark)) throw DbError(kErrInvalidBookmark, "Not a valid bookmark");
    positionAt(bookmark);
}

// ---- reading ----

const QVariantList &TableCursor::currentRow() const
{
    requireOpen();
    if (deleted_) throw DbError(kErrRecordDeleted, "Record is deleted");
    if (!hasCurrent()) throw DbError(kErrNoCurrentRecord, "No current record");
    // The row is read once per position and cached in row_ until invalidateRow.
    if (!rowLoaded_) {
        QSqlQuery q = conn_->run("SELECT * FROM " + quotedTable_ + " WHERE rowid = ?", {order_[pos_]});
        if (!q.next()) {
            if (q.lastError().isValid()) throw FromSqlError(q.lastError());
            // A rowid that no longer has a row reads as a deleted record.
            throw DbError(kErrRecordDeleted, "Record is deleted");
        }
        row_.clear();
        // Values are taken by position, so SELECT * must return columns in the order of columns_.
        for (int i = 0; i < columns_.size(); ++i) row_ << q.value(i);
        rowLoaded_ = true;
    }
    return row_;
}

QVariant TableCursor::value(const QString &column) const
{
    const int i = columnIndex(column);
    // In AddNew or Edit, a value given to setValue is read back from pending_. In AddNew, an unset
    // column reads Null instead of the current row's value.
    if (mode_ != EditMode::None && pending_.contains(i)) return FromStored(pending_.value(i), columns_[i].type);
    if (mode_ == EditMode::AddNew) return QVariant();
    return FromStored(currentRow().value(i), columns_[i].type);
}

double TableCursor::number(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull()) throw DbError(kErrInvalidUseOfNull, "Invalid use of Null (" + column + ")");
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw DbError(kErrInvalidArgument, "Column " + column + " holds no number");
    return d;
}

QString TableCursor::text(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull()) throw DbError(kErrInvalidUseOfNull, "Invalid use of Null (" + column + ")");
    return v.toString();
}

double TableCursor::numberOrZero(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString TableCursor::textOrEmpty(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

// ---- changes ----

void TableCursor::addNew()
{
    requireOpen();
    if (conn_->readOnly()) throw DbError(kErrCannotOpen, "The database is read-only");
    pending_.clear();
    mode_ = EditMode::AddNew;
}

void TableCursor::edit()
{
    requireOpen();
    if (conn_->readOnly()) throw DbError(kErrCannotOpen, "The database is read-only");
    pending_.clear();
    // mode_ is reset first, so a failing currentRow leaves the cursor out of edit mode.
    mode_ = EditMode::None;
    currentRow();  // 3021 / 3167 without a current record
    mode_ = EditMode::Edit;
}

void TableCursor::setValue(const QString &column, const QVariant &value)
{
    const int i = columnIndex(column);
    if (mode_ == EditMode::None) throw DbError(kErrUpdateWithoutEdit, "Update without AddNew or Edit");
    const ColumnInfo &c = columns_[i];
    // Conversion to the column's type, size and name happens here, so its errors appear at
    // setValue, not at update.
    pending_.insert(i, ToStored(value, c.type, c.size, c.name));
}

void TableCursor::update()
{
    requireOpen();
    if (mode_ == EditMode::None) throw DbError(kErrUpdateWithoutEdit, "Update without AddNew or Edit");
    QList<int> cols = pending_.keys();
    // Sorting by column index lists the columns in table order: setting C and then A gives (A, C).
    std::sort(cols.begin(), cols.end());
    QStringList names;
    QVariantList params;
    for (int i : cols) {
        names << QuoteName(columns_[i].name);
        params << pending_.value(i);
    }
    const bool wasCurrent = hasCurrent();
    const qint64 keep = wasCurrent ? order_[pos_] : -1;
    if (mode_ == EditMode::AddNew) {
        // With nothing set, the new row takes its defaults.
        QString sql = "INSERT INTO " + quotedTable_ + " DEFAULT VALUES";
        if (!names.isEmpty()) {
            QStringList marks;
            for (qsizetype k = 0; k < names.size(); ++k) marks << "?";
            sql = "INSERT INTO " + quotedTable_ + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
        }
        // lastModified_ holds the new rowid; the cursor itself does not move to the new row.
        lastModified_ = conn_->run(sql, params).lastInsertId().toLongLong();
    } else {
        if (!wasCurrent) throw DbError(kErrNoCurrentRecord, "No current record");
        // An Edit with nothing set writes nothing but still records the row in lastModified_.
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString &n : names) sets << n + " = ?";
            params << keep;
            conn_->run("UPDATE " + quotedTable_ + " SET " + sets.join(", ") + " WHERE rowid = ?", params);
        }
        lastModified_ = keep;
    }
    mode_ = EditMode::None;
    pending_.clear();
    const qsizetype oldPos = pos_;
    loadOrder();
    // A row that was current is found again by rowid. Otherwise the cursor goes to bof if it stood
    // before the start, and to eof if not.
    if (wasCurrent) positionAt(keep);
    else pos_ = oldPos < 0 ? -1 : order_.size();
}

void TableCursor::cancelUpdate()
{
    mode_ = EditMode::None;
    pending_.clear();
}

void TableCursor::deleteCurrent()
{
    requireOpen();
    cancelUpdate();
    currentRow();  // 3021 / 3167
    // currentRow has already thrown when there is no current or undeleted row, so order_[pos_] is
    // valid.
    const qint64 id = order_[pos_];
    conn_->run("DELETE FROM " + quotedTable_ + " WHERE rowid = ?", {id});
    const qsizetype at = pos_;
    loadOrder();
    // pos_ keeps its index, which after the reload holds the following row. deleted_ marks the
    // current record as gone until the next move.
    pos_ = at;
    deleted_ = true;
}

} // namespace rz::db
