/*
 * Shows one schedule's Temp table rows as an editable Qt table model, with one extra empty line
 * after the stored rows where a new row is typed. select loads the rows, only those of the current
 * asset for a cost list, together with the table default of the totals code column. setData only
 * changes memory: it marks a cell touched and its row dirty. Nothing reaches the database until
 * writeRow or writeDirtyRows. writeRow inserts or updates the key columns and the touched cells
 * only, then reads the row back. refusal keeps a row whose totals code would be stored empty from
 * being written.
 */
#include "itemise/itemise_model.h"

#include "engine/assessment_variables.h"
#include "itemise/cell_rules.h"
#include "platform/common/number_format.h"
#include "platform/db/database.h"
#include "platform/db/identifiers.h"

#include <QSqlRecord>

namespace rz::itemise {

namespace {

QString PlainNumber(double v)
{
    // Up to 15 significant digits. The comparison turns a negative zero into 0, so the grid never
    // shows "-0".
    return QString::number(v == 0.0 ? 0.0 : v, 'g', 15);
}

} // namespace

ItemiseModel::ItemiseModel(const Schedule &schedule, db::Database &database, QObject *parent)
    : QAbstractTableModel(parent), schedule_(schedule), db_(database)
{
}

ItemiseModel::Row ItemiseModel::emptyRow() const
{
    // One null value and one false touched flag per column, sized from the schedule.
    Row row;
    const qsizetype n = static_cast<qsizetype>(schedule_.columns.size());
    row.values.resize(n);
    row.touched.fill(false, n);
    return row;
}

QString ItemiseModel::selectList() const
{
    QStringList names;
    for (const Column &c : schedule_.columns) names << QString::fromLatin1(c.name);
    // rowid comes first, so record value c + 1 is column c in both select and readBack.
    return "rowid, " + db::QuoteNames(names) + " FROM " + db::QuoteName(QString::fromLatin1(schedule_.table));
}

void ItemiseModel::select()
{
    QString sql = "SELECT " + selectList();
    QVariantList params;
    if (schedule_.isCostList()) {
        // Cost lists hold only the rows of the asset in gItemiseAsset, bound as a double.
        sql += " WHERE " + db::QuoteName(schedule_.columns[std::size_t(schedule_.assetColumn)].name) + " = ?";
        params << double(g.gItemiseAsset);
    }
    sql += " ORDER BY rowid";
    const QList<QSqlRecord> records = db_.select(sql, params);
    // Cleared first, so a table without that column, or a schedule without a listed code, leaves
    // it null. refusal uses it for a new row whose code the user never touched.
    codeDefault_ = QVariant();
    if (const int code = schedule_.totalsCodeColumn(); code >= 0) {
        const auto column = db_.column(QString::fromLatin1(schedule_.table),
                                       QString::fromLatin1(schedule_.columns[std::size_t(code)].name));
        if (column) codeDefault_ = column->defaultValue;
    }

    beginResetModel();
    rows_.clear();
    rows_.reserve(records.size());
    for (const QSqlRecord &r : records) {
        Row row = emptyRow();
        row.rowid = r.value(0).toLongLong();
        for (int c = 0; c < row.values.size(); ++c) row.values[c] = r.value(c + 1);
        rows_.push_back(std::move(row));
    }
    endResetModel();
}

int ItemiseModel::rowCount(const QModelIndex &parent) const
{
    // The stored rows plus the empty line where a new row is typed.
    return parent.isValid() ? 0 : storedRowCount() + 1;
}

int ItemiseModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(schedule_.columns.size());
}

QVariant ItemiseModel::value(int row, int column) const
{
    // The new-row line and out-of-range indexes read as an invalid QVariant.
    if (row < 0 || row >= storedRowCount() || column < 0 || column >= columnCount()) return {};
    return rows_[row].values[column];
}

QVariant ItemiseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const Column &c = schedule_.columns[std::size_t(index.column())];
    if (role == Qt::TextAlignmentRole) {
        // Non-numeric columns are always left-aligned; numeric ones only when the column asks for
        // it.
        const bool left = c.alignment == Alignment::Left || !c.numeric;
        return QVariant::fromValue(Qt::Alignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const QVariant v = value(index.row(), index.column());
    // A null value shows as empty text in both roles.
    if (v.isNull()) return QString();
    if (!c.numeric) return v.toString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return v.toString();
    const QString format = c.format ? QString::fromLatin1(c.format) : QString();
    // The editor gets text the cell check accepts back: Y or N for a yes/no column, otherwise a
    // plain number. So 1234567 is edited as "1234567", not in its display mask.
    if (role == Qt::EditRole) {
        if (format == QLatin1String("Yes/No")) return d != 0 ? QStringLiteral("Y") : QStringLiteral("N");
        return PlainNumber(d);
    }
    if (format == QLatin1String("Yes/No")) return d != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    // An empty or General Number format shows the plain number; any other format goes through
    // FormatMask.
    if (format.isEmpty() || format == QLatin1String("General Number")) return PlainNumber(d);
    return FormatMask(d, format);
}

QVariant ItemiseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return {};
        return schedule_.columns[std::size_t(section)].heading();
    }
    // Row headers are blank except for the asterisk on the new-row line.
    return isNewRowLine(section) ? QStringLiteral("*") : QString();
}

Qt::ItemFlags ItemiseModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool ItemiseModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int row = index.row();
    if (isNewRowLine(row)) {
        // The empty line becomes a row of its own; a new empty line follows.
        beginInsertRows({}, row + 1, row + 1);
        rows_.push_back(emptyRow());
        endInsertRows();
        // Both headers change: the former new-row line loses its asterisk and the line after it
        // gains one.
        emit headerDataChanged(Qt::Vertical, row, row + 1);
    }
    // For the new-row line, rows_[row] exists only because of the push_back above.
    Row &r = rows_[row];
    r.values[index.column()] = value;
    r.touched[index.column()] = true;
    // Only memory changes here; writeRow stores the row later.
    r.dirty = true;
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

bool ItemiseModel::isDirty(int row) const
{
    return row >= 0 && row < storedRowCount() && rows_[row].dirty;
}

bool ItemiseModel::hasDirtyRows() const
{
    for (const Row &r : rows_)
        if (r.dirty) return true;
    return false;
}

void ItemiseModel::readBack(Row &row)
{
    const QList<QSqlRecord> records = db_.select("SELECT " + selectList() + " WHERE rowid = ?", {row.rowid});
    if (records.isEmpty()) return;
    for (int c = 0; c < row.values.size(); ++c) row.values[c] = records.first().value(c + 1);
}

std::optional<RowRefusal> ItemiseModel::refusal(int row) const
{
    const int code = schedule_.totalsCodeColumn();
    if (code < 0 || !isDirty(row)) return std::nullopt;
    const Row &r = rows_[row];
    // For a new row whose code was never touched, the stored value will be the table default,
    // because writeRow leaves untouched cells out of the INSERT. A stored or touched row uses the
    // value the cell holds.
    const QVariant stored = r.touched[code] || r.rowid != 0 ? r.values[code] : codeDefault_;
    // A null, empty or blank code refuses the row, naming the column and its allowed codes.
    if (!stored.isNull() && !stored.toString().trimmed().isEmpty()) return std::nullopt;
    return RowRefusal{code, EmptyCodeMessage(schedule_.columns[std::size_t(code)])};
}

std::optional<int> ItemiseModel::firstRefusedRow() const
{
    for (int row = 0; row < storedRowCount(); ++row)
        if (refusal(row)) return row;
    return std::nullopt;
}

void ItemiseModel::writeRow(int row)
{
    if (!isDirty(row)) return;
    // A refused row throws RowRefused before anything is written, so it stays dirty in rows_.
    if (auto refused = refusal(row)) throw RowRefused{*refused};
    // Works on a copy and stores it back only after the transaction returns, so an exception
    // leaves rows_[row] as it was.
    Row written = rows_[row];
    // The key columns first, then the cells the user gave a value.
    QStringList names;
    QVariantList values;
    for (int c = 0; c < written.values.size(); ++c) {
        const Column &col = schedule_.columns[std::size_t(c)];
        const QString name = QString::fromLatin1(col.name);
        if (c == 0) {
            names << name;
            // Column 0 is always written from gLoadedDCLNO, whatever the cell holds.
            values << g.gLoadedDCLNO;
        } else if (c == schedule_.assetColumn) {
            names << name;
            values << double(g.gItemiseAsset);
        } else if (written.touched[c]) {
            names << name;
            values << written.values[c];
        }
    }
    const QString table = db::QuoteName(QString::fromLatin1(schedule_.table));
    db_.inTransaction([&] {
        if (written.rowid == 0) {
            QStringList marks;
            // One placeholder per name, with values bound in the same order.
            for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
            db_.execute("INSERT INTO " + table + " (" + db::QuoteNames(names) + ") VALUES (" + marks.join(", ") + ")",
                        values);
            // The new rowid, so later writes update this row and readBack finds it.
            written.rowid = db_.scalar("SELECT last_insert_rowid()").toLongLong();
        } else {
            QStringList sets;
            for (const QString &n : names) sets << db::QuoteName(n) + " = ?";
            // rowid is bound last, for the WHERE placeholder.
            values << written.rowid;
            db_.execute("UPDATE " + table + " SET " + sets.join(", ") + " WHERE rowid = ?", values);
        }
        // Read back inside the transaction, so the grid shows what the table holds, including its
        // defaults for the columns left out.
        readBack(written);
    });
    written.dirty = false;
    // Clearing the touched flags means the next write sends only cells changed after this one.
    written.touched.fill(false);
    rows_[row] = written;
    g.gDataChanged = 1;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ItemiseModel::writeDirtyRows()
{
    // Refused rows are skipped instead of thrown. They stay dirty, and firstRefusedRow can still
    // find them.
    for (int row = 0; row < storedRowCount(); ++row)
        if (!refusal(row)) writeRow(row);
}

void ItemiseModel::deleteRow(int row)
{
    if (row < 0 || row >= storedRowCount()) return;
    // A row never stored only leaves memory. A stored row is first deleted from the table inside a
    // transaction, which also flags the data as changed.
    if (const qint64 rowid = rows_[row].rowid; rowid != 0) {
        db_.inTransaction([&] {
            db_.execute("DELETE FROM " + db::QuoteName(QString::fromLatin1(schedule_.table)) + " WHERE rowid = ?",
                        {rowid});
        });
        g.gDataChanged = 1;
    }
    // A deleted row is never written: the removal moves the cursor off the
    // row, and the window writes a row with changes as the cursor leaves it.
    rows_[row].dirty = false;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
}

} // namespace rz::itemise
