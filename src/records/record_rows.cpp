#include "records/record_rows.h"

#include "platform/common/number_rules.h"
#include "platform/db/column_types.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/identifiers.h"
#include "records/record_columns.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace rz::records {
namespace {

constexpr const char *kMainTable = "Vadid2020";
constexpr const char *kLBTTable = "PropRentDetails";
constexpr const char *kAssetTable = "CGTDetails";
constexpr const char *kContinuationTable = "Vadid2020Cont";

QVariant textValue(const QString &s)
{
    // Never a null string: that would be stored as Null, not as empty text.
    return QVariant(s.isNull() ? QString(QLatin1String("")) : s);
}

// The value of a rule's variable, element `item` of an item array (a missing
// element counts as empty).
QVariant valueOf(const Target &target, const AssessmentVariables &v, int item)
{
    return std::visit(
        [&](auto member) -> QVariant {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::monostate>) {
                return QVariant();
            } else {
                const auto &value = v.*member;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, QString>) return textValue(value);
                else if constexpr (std::is_same_v<T, std::int16_t>) return QVariant(int(value));
                else if constexpr (std::is_same_v<T, double>) return QVariant(value);
                else if constexpr (std::is_same_v<T, QVariant>) return value;
                else if constexpr (std::is_same_v<T, Array2D<std::int16_t>>)
                    return QVariant(value.Contains(0, item) ? int(value(0, item)) : 0);
                else {
                    using E = typename T::value_type;
                    const bool has = item >= 0 && static_cast<std::size_t>(item) < value.size();
                    if constexpr (std::is_same_v<E, QString>) return textValue(has ? value[item] : QString());
                    else if constexpr (std::is_same_v<E, QVariant>) return has ? value[item] : QVariant();
                    else return QVariant(has ? static_cast<double>(value[item]) : 0.0);
                }
            }
        },
        target);
}

// Puts a loaded value into the rule's variable (element `item`). Arrays are
// sized by the readers beforehand.
void assign(const Target &target, AssessmentVariables &v, int item, const QVariant &value)
{
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (!std::is_same_v<M, std::monostate>) {
                auto &slot = v.*member;
                using T = std::decay_t<decltype(slot)>;
                if constexpr (std::is_same_v<T, QString>) slot = value.toString();
                else if constexpr (std::is_same_v<T, std::int16_t>) slot = static_cast<std::int16_t>(value.toInt());
                else if constexpr (std::is_same_v<T, double>) slot = value.toDouble();
                else if constexpr (std::is_same_v<T, QVariant>) slot = value;
                else if constexpr (std::is_same_v<T, Array2D<std::int16_t>>) {
                    if (slot.Contains(0, item)) slot(0, item) = static_cast<std::int16_t>(value.toInt());
                } else {
                    using E = typename T::value_type;
                    if (item < 0 || static_cast<std::size_t>(item) >= slot.size()) return;
                    if constexpr (std::is_same_v<E, QString>) slot[item] = value.toString();
                    else if constexpr (std::is_same_v<E, QVariant>) slot[item] = value;
                    else if constexpr (std::is_same_v<E, std::int16_t>)
                        slot[item] = static_cast<std::int16_t>(value.toInt());
                    else slot[item] = value.toDouble();
                }
            }
        },
        target);
}

struct ColumnValue {
    QString column;
    QVariant value;
};

// The columns a writer fills for one row, each by its save rule.
QList<ColumnValue> rowValues(const ColumnMap &map, WriteMode mode, double record, int item,
                             const AssessmentVariables &v)
{
    const bool insert = mode == WriteMode::Insert;
    QList<ColumnValue> out;
    for (const ColumnRule &r : map) {
        QVariant value;
        switch (r.save) {
        case SaveRule::Unchanged: value = valueOf(r.variable, v, item); break;
        case SaveRule::PersonalDate: {
            value = valueOf(r.variable, v, item);
            bool ok = false;
            if (value.toDouble(&ok) == kEmptyDateSerial && ok) value = kEmptyPersonalDate;
            break;
        }
        case SaveRule::CarryOverCapGain: {
            const double d = valueOf(r.variable, v, item).toDouble();
            value = d < 0 ? d : 0.0;
            break;
        }
        case SaveRule::Zero: value = 0; break;
        case SaveRule::EmptyValue: break;
        case SaveRule::InsertOnly:
            if (!insert) continue;
            value = valueOf(r.variable, v, item);
            break;
        case SaveRule::InsertOnlyZero:
            if (!insert) continue;
            value = 0;
            break;
        case SaveRule::RecordNumber:
            if (!insert) continue;
            value = record;
            break;
        case SaveRule::ItemNumber: value = item; break;
        }
        out.append({QString::fromLatin1(r.column), value});
    }
    return out;
}

// A table's columns by lower-case name, for the conversions into them.
class TableColumns {
public:
    TableColumns(db::Database &db, const QString &table) : table_(table)
    {
        const QList<db::ColumnInfo> all = db.columns(table);
        for (const db::ColumnInfo &c : all) byName_.insert(c.name.toLower(), c);
    }
    // The value as the column stores it; 3265 when the table lacks it.
    QVariant stored(const ColumnValue &cv) const
    {
        const auto it = byName_.find(cv.column.toLower());
        if (it == byName_.end())
            throw db::DbError(db::kErrItemNotFound, "Table " + table_ + " has no column " + cv.column);
        return db::ToStored(cv.value, it->type, it->size, cv.column);
    }

private:
    QString table_;
    QHash<QString, db::ColumnInfo> byName_;
};

void insertRow(db::Database &db, const QString &table, const TableColumns &types, const QList<ColumnValue> &values)
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (const ColumnValue &cv : values) {
        names << db::QuoteName(cv.column);
        marks << QStringLiteral("?");
        params << types.stored(cv);
    }
    db.execute("INSERT INTO " + db::QuoteName(table) + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") +
                   ")",
               params);
}

void writeItemRows(db::Database &db, const QString &table, const ColumnMap &map, double record, int count,
                   const AssessmentVariables &v)
{
    if (count <= 0) return;
    const TableColumns types(db, table);
    for (int item = 1; item <= count; ++item)
        insertRow(db, table, types, rowValues(map, WriteMode::Insert, record, item, v));
}

// ---- reading ----

std::optional<double> numberIn(const QVariant &raw)
{
    bool ok = false;
    const double d = raw.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<int> integerIn(const QVariant &raw)
{
    const std::optional<double> d = numberIn(raw);
    if (!d) return std::nullopt;
    const double r = RoundEven(*d, 0);
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(r);
}

// Reads one row into v by the map's load rules. Item tables read their
// per-record columns only from their first row.
void readRow(const ColumnMap &map, const QSqlRecord &row, int item, AssessmentVariables &v)
{
    for (const ColumnRule &r : map) {
        if (r.load == LoadRule::NotLoaded) continue;
        if (r.perRecord && item > 1) continue;
        const int at = row.indexOf(QString::fromLatin1(r.column));
        const QVariant raw = at < 0 ? QVariant() : row.value(at);
        const bool isNull = raw.isNull();
        switch (r.load) {
        case LoadRule::Text:
            assign(r.variable, v, item, isNull ? QVariant(QString::fromLatin1(r.nullText)) : QVariant(raw.toString()));
            break;
        case LoadRule::Integer:
            if (isNull) {
                if (!r.nullKeeps) assign(r.variable, v, item, int(r.nullNumber));
            } else if (const auto n = integerIn(raw)) {
                assign(r.variable, v, item, *n);
            }
            break;
        case LoadRule::Number:
            if (isNull) {
                if (!r.nullKeeps) assign(r.variable, v, item, r.nullNumber);
            } else if (const auto d = numberIn(raw)) {
                assign(r.variable, v, item, *d);
            }
            break;
        case LoadRule::AsStored:
            if (isNull) assign(r.variable, v, item, QVariant());
            else if (raw.typeId() == QMetaType::QString) assign(r.variable, v, item, raw.toString());
            else if (const auto d = numberIn(raw)) assign(r.variable, v, item, *d);
            break;
        case LoadRule::LocalAsset:
            if (isNull) break;
            if (const auto n = integerIn(raw)) assign(r.variable, v, item, *n == 0 ? 1 : *n);
            break;
        case LoadRule::NotLoaded: break;
        }
    }
}

} // namespace

// ---- writers ----

void WriteMainRow(db::Database &db, WriteMode mode, double record, const AssessmentVariables &v)
{
    const TableColumns types(db, kMainTable);
    const QList<ColumnValue> values = rowValues(MainRowColumns(), mode, record, 0, v);
    if (mode == WriteMode::Insert) {
        insertRow(db, kMainTable, types, values);
        return;
    }
    const QVariant rowid = db.scalar("SELECT rowid FROM " + db::QuoteName(kMainTable) +
                                         " WHERE DCLNO = ? ORDER BY rowid LIMIT 1",
                                     {record});
    if (rowid.isNull())
        throw db::DbError(db::kErrNoCurrentRecord, QStringLiteral("Record %1 has no main row").arg(record));
    QStringList sets;
    QVariantList params;
    for (const ColumnValue &cv : values) {
        sets << db::QuoteName(cv.column) + " = ?";
        params << types.stored(cv);
    }
    params << rowid;
    db.execute("UPDATE " + db::QuoteName(kMainTable) + " SET " + sets.join(", ") + " WHERE rowid = ?", params);
}

void WriteLBTRows(db::Database &db, double record, const AssessmentVariables &v)
{
    writeItemRows(db, kLBTTable, LBTRowColumns(), record, v.gPropMaxNum, v);
}

void WriteAssetRows(db::Database &db, double record, const AssessmentVariables &v)
{
    writeItemRows(db, kAssetTable, AssetRowColumns(), record, v.gCGTMaxNum, v);
}

void WriteContinuationRow(db::Database &db, double record, const AssessmentVariables &v)
{
    const TableColumns types(db, kContinuationTable);
    insertRow(db, kContinuationTable, types, rowValues(ContinuationRowColumns(), WriteMode::Insert, record, 0, v));
}

// ---- readers ----

void ReadMainRow(const QSqlRecord &row, AssessmentVariables &v)
{
    readRow(MainRowColumns(), row, 0, v);
    v.gAssStartDateSet = 1;
    v.gAssEndDateSet = 1;
}

void ReadLBTRows(const QList<QSqlRecord> &rows, AssessmentVariables &v)
{
    if (rows.isEmpty()) return;
    // The first row's count is the record's: entries whose rows are missing
    // come back empty rather than shifting the count. A count that cannot be
    // read, or one below the rows there are, falls back to the rows.
    const int present = static_cast<int>(rows.size());
    const std::optional<int> stored = integerIn(rows.first().value(QString::fromLatin1(kLBTCountColumn)));
    const int count = stored && *stored > present ? *stored : present;
    v.gPropMaxNum = static_cast<std::int16_t>(count);
    RedimPropArrays(v, count, false);
    for (int item = 1; item <= present; ++item) readRow(LBTRowColumns(), rows[item - 1], item, v);
}

void ReadAssetRows(const QList<QSqlRecord> &rows, AssessmentVariables &v)
{
    if (rows.isEmpty()) return;
    const int count = static_cast<int>(std::min<qsizetype>(rows.size(), kMaxAssets));
    v.gCGTMaxNum = static_cast<std::int16_t>(count);
    RedimCGTArrays(v, count, false);
    for (int item = 1; item <= count; ++item) readRow(AssetRowColumns(), rows[item - 1], item, v);
}

void ReadContinuationRow(const std::optional<QSqlRecord> &row, AssessmentVariables &v)
{
    if (row) {
        readRow(ContinuationRowColumns(), *row, 0, v);
        v.gLearnRegAllowance = v.gLearnReg4498 * 20000;
        v.gLearnCompAllowance = v.gLearnComp4499 * 30000;
    }
    v.gNetForeignBusIncome = (v.gProfBuss4222 + v.gProfFarm0192 + v.gProfOther4228 + v.gProfCFC4230) -
                             (v.gLossBuss4223 + v.gLossFarm0193 + v.gLossOther4229);
}

// ---- fetching ----

std::optional<QSqlRecord> FetchMainRow(db::Database &db, double record)
{
    const QList<QSqlRecord> rows = db.select(
        "SELECT * FROM " + db::QuoteName(kMainTable) + " WHERE DCLNO = ? ORDER BY rowid LIMIT 1", {record});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

QList<QSqlRecord> FetchItemRows(db::Database &db, const QString &table, const QString &countColumn,
                                const QString &orderBy, double record, int limit)
{
    QList<QSqlRecord> rows = db.select("SELECT * FROM " + db::QuoteName(table) + " WHERE DCLNO = ? ORDER BY " +
                                           orderBy,
                                       {record});
    if (rows.isEmpty()) return rows;
    // The first row's count bounds the entries: rows beyond it are not the
    // record's. A count that cannot be read does not hide the rows.
    const QVariant count = rows.first().value(countColumn);
    int keep = limit;
    if (!count.isNull()) {
        if (const std::optional<int> n = integerIn(count)) keep = std::min(keep, std::max(*n, 0));
    }
    if (rows.size() > keep) rows.resize(keep);
    return rows;
}

std::optional<QSqlRecord> FetchContinuationRow(db::Database &db, double record)
{
    const QList<QSqlRecord> rows = db.select(
        "SELECT * FROM " + db::QuoteName(kContinuationTable) + " WHERE DCLNO = ? ORDER BY rowid LIMIT 1", {record});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

} // namespace rz::records
