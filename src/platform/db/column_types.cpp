// Engine types mapped onto SQLite declared types and storage classes.
#include "platform/db/column_types.h"

#include "platform/common/number_rules.h"
#include "platform/db/db_error.h"
#include "platform/db/identifiers.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace rz::db {

std::optional<JetType> JetTypeFromCode(int code)
{
    switch (code) {
    case 1: return JetType::Boolean;
    case 2: return JetType::Byte;
    case 3: return JetType::Integer;
    case 4: return JetType::Long;
    case 5: return JetType::Currency;
    case 6: return JetType::Single;
    case 7: return JetType::Double;
    case 8: return JetType::Date;
    case 10: return JetType::Text;
    case 11: return JetType::Binary;
    case 12: return JetType::Memo;
    default: return std::nullopt;
    }
}

QString JetTypeName(JetType type)
{
    switch (type) {
    case JetType::Boolean: return "Boolean";
    case JetType::Byte: return "Byte";
    case JetType::Integer: return "Integer";
    case JetType::Long: return "Long";
    case JetType::Currency: return "Currency";
    case JetType::Single: return "Single";
    case JetType::Double: return "Double";
    case JetType::Date: return "Date";
    case JetType::Text: return "Text";
    case JetType::Memo: return "Memo";
    case JetType::Binary: return "Binary";
    }
    return "Binary";
}

bool IsTextType(JetType type) { return type == JetType::Text || type == JetType::Memo; }

namespace {

// Declared types chosen so that SQLite's affinity fits: "DATETIME REAL"
// keeps dates REAL, "LONGTEXT" keeps memos TEXT.
QString DeclaredType(JetType type, int size)
{
    switch (type) {
    case JetType::Boolean: return "BOOLEAN";
    case JetType::Byte: return "TINYINT";
    case JetType::Integer: return "SMALLINT";
    case JetType::Long: return "INTEGER";
    case JetType::Currency: return "CURRENCY";
    case JetType::Single: return "FLOAT";
    case JetType::Double: return "DOUBLE";
    case JetType::Date: return "DATETIME REAL";
    case JetType::Text: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : kDefaultTextSize);
    case JetType::Memo: return "LONGTEXT";
    case JetType::Binary: return "BLOB";
    }
    return "BLOB";
}

// A default value as an SQL literal: numbers as numbers, text quoted with
// doubled apostrophes. DDL cannot take bound parameters.
QString Literal(const QVariant &v, JetType type)
{
    if (type == JetType::Boolean) return QString::number(v.toBool() || v.toDouble() != 0 ? kTrue : kFalse);
    if (IsTextType(type)) {
        QString s = v.toString();
        s.replace('\'', "''");
        return '\'' + s + '\'';
    }
    const QVariant stored = ToStored(v, type, 0, QString());
    bool ok = false;
    const double d = stored.toDouble(&ok);
    if (!ok || !std::isfinite(d)) throw DbError(kErrInvalidArgument, "Invalid default value");
    if (stored.typeId() == QMetaType::Int || stored.typeId() == QMetaType::LongLong) return QString::number(stored.toLongLong());
    return QString::number(d, 'g', 17);
}

} // namespace

QString ColumnSql(const ColumnDef &c)
{
    QString sql = QuoteName(c.name) + ' ' + DeclaredType(c.type, c.size);
    if (IsTextType(c.type)) sql += " COLLATE NOCASE";
    if (!c.defaultValue.isNull()) sql += " DEFAULT " + Literal(c.defaultValue, c.type);
    else if (c.type == JetType::Boolean) sql += " DEFAULT 0"; // a Yes/No column is never Null
    if (c.required) sql += " NOT NULL";
    if (IsTextType(c.type) && !c.allowZeroLength) 
        sql += " CONSTRAINT \"" + c.name + " zero-length\" CHECK (" + QuoteName(c.name) + " <> '')";
    return sql;
}

ParsedType ParseDeclaredType(const QString &declared)
{
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression sized(R"(^(TEXT|VARCHAR|CHAR|NVARCHAR|NCHAR|CHARACTER)\s*\(\s*(\d+)\s*\)$)");
    if (const auto m = sized.match(t); m.hasMatch()) return {JetType::Text, m.captured(2).toInt()};
    if (t == "BOOLEAN" || t == "BOOL" || t == "BIT" || t == "YESNO") return {JetType::Boolean, 0};
    if (t == "TINYINT" || t == "BYTE") return {JetType::Byte, 0};
    if (t == "SMALLINT" || t == "SHORT") return {JetType::Integer, 0};
    if (t == "CURRENCY" || t == "MONEY") return {JetType::Currency, 0};
    if (t == "FLOAT" || t == "SINGLE") return {JetType::Single, 0};
    if (t.startsWith("DATE") || t == "TIMESTAMP") return {JetType::Date, 0};
    if (t == "TEXT" || t == "VARCHAR" || t == "CHAR") return {JetType::Text, kDefaultTextSize};
    if (t == "LONGTEXT" || t == "MEMO") return {JetType::Memo, 0};
    // Anything else by SQLite's affinity rules.
    if (t.contains("INT")) return {JetType::Long, 0};
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT")) return {JetType::Memo, 0};
    if (t.isEmpty() || t.contains("BLOB")) return {JetType::Binary, 0};
    return {JetType::Double, 0};
}

namespace {

QVariant WholeNumber(const QVariant &value, double lo, double hi, const QString &column)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) throw DbError(kErrInvalidArgument, "Not a number for " + column);
    const double r = RoundEven(d, 0);
    if (!(r >= lo && r <= hi)) throw DbError(kErrNumericOverflow, "Numeric field overflow in " + column);
    return QVariant(static_cast<int>(r));
}

double NumberOf(const QVariant &value, const QString &column)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) throw DbError(kErrInvalidArgument, "Not a number for " + column);
    return d;
}

bool IsDateValue(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

double DateValueSerial(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) return DateToSerial(v.toDate());
    const QDateTime dt = v.toDateTime();
    return DateToSerial(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

QVariant ToStored(const QVariant &value, JetType type, int size, const QString &column)
{
    if (type == JetType::Boolean) {
        if (value.isNull()) return QVariant(kFalse);
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.compare("True", Qt::CaseInsensitive) == 0) return QVariant(kTrue);
            if (s.compare("False", Qt::CaseInsensitive) == 0) return QVariant(kFalse);
        }
        return QVariant(NumberOf(value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value, column) != 0 ? kTrue : kFalse);
    }
    if (value.isNull()) return QVariant();
    switch (type) {
    case JetType::Byte: return WholeNumber(value, 0, 255, column);
    case JetType::Integer: return WholeNumber(value, -32768, 32767, column);
    case JetType::Long:
        return WholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), column);
    case JetType::Currency: return QVariant(RoundEven(NumberOf(value, column), 4));
    case JetType::Single: return QVariant(static_cast<double>(static_cast<float>(NumberOf(value, column))));
    case JetType::Double: return QVariant(NumberOf(value, column));
    case JetType::Date:
        return QVariant(IsDateValue(value) ? DateValueSerial(value) : NumberOf(value, column));
    case JetType::Text:
    case JetType::Memo: {
        QString s;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            s = QString::number(value.toDouble(), 'g', 15);
        else if (value.typeId() == QMetaType::Bool)
            s = value.toBool() ? "True" : "False";
        else
            s = value.toString();
        const int width = size > 0 ? size : kDefaultTextSize;
        if (type == JetType::Text && s.size() > width)
            throw DbError(kErrFieldTooSmall, QStringLiteral("The text for %1 is longer than %2 characters").arg(column).arg(width));
        return QVariant(s);
    }
    case JetType::Binary:
    case JetType::Boolean: break;
    }
    return value;
}

QVariant FromStored(const QVariant &value, JetType type)
{
    if (value.isNull()) return QVariant();
    switch (type) {
    case JetType::Boolean: return QVariant(value.toDouble() != 0 ? kTrue : kFalse);
    case JetType::Byte:
    case JetType::Integer:
    case JetType::Long: return QVariant(value.toInt());
    case JetType::Currency:
    case JetType::Single:
    case JetType::Double:
    case JetType::Date: return QVariant(value.toDouble());
    case JetType::Text:
    case JetType::Memo: return QVariant(value.toString());
    case JetType::Binary: break;
    }
    return value;
}

QVariant ToBindable(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool) return QVariant(JetBool(value.toBool()));
    if (IsDateValue(value)) return value.isNull() ? QVariant() : QVariant(DateValueSerial(value));
    return value;
}

} // namespace rz::db
