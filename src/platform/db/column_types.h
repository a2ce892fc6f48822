#pragma once
// Column definitions with the original engine's types, their SQLite spelling
// and the conversion of values on their way in and out of a column.
// Declared types keep the engine type (and a Text column's width) in the
// file itself: "BOOLEAN", "SMALLINT", "TEXT(50)", "DATETIME REAL", ...
#include <QString>
#include <QVariant>
#include <optional>

namespace rz::db {

enum class JetType { Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo, Binary };

// The engine's own type codes (1 Boolean, 3 Integer, 7 Double, 8 Date,
// 10 Text, 12 Memo, ...), as schema routines pass them.
std::optional<JetType> JetTypeFromCode(int code);
QString JetTypeName(JetType type);

inline constexpr int kDefaultTextSize = 255;

struct ColumnDef
{
    QString name;
    JetType type = JetType::Text;
    int size = 0;              // Text only: maximum length in characters
    QVariant defaultValue;     // null: no default
    bool required = false;     // NOT NULL
    bool allowZeroLength = true;

    static ColumnDef make(const QString &name, JetType type, int size = 0)
    {
        ColumnDef c;
        c.name = name;
        c.type = type;
        c.size = size;
        return c;
    }
    static ColumnDef boolean(const QString &name) { return make(name, JetType::Boolean); }
    static ColumnDef integer(const QString &name) { return make(name, JetType::Integer); }
    static ColumnDef longInt(const QString &name) { return make(name, JetType::Long); }
    static ColumnDef dbl(const QString &name) { return make(name, JetType::Double); }
    static ColumnDef date(const QString &name) { return make(name, JetType::Date); }
    static ColumnDef text(const QString &name, int size) { return make(name, JetType::Text, size); }
    static ColumnDef memo(const QString &name) { return make(name, JetType::Memo); }
    ColumnDef withDefault(const QVariant &v) const { ColumnDef c = *this; c.defaultValue = v; return c; }
    ColumnDef withRequired(bool r = true) const { ColumnDef c = *this; c.required = r; return c; }
};

// What a table holds, as read back from the file.
struct ColumnInfo
{
    QString name;
    JetType type = JetType::Text;
    int size = 0;              // Text width; 0 for other types
    bool required = false;
    QVariant defaultValue;     // null when the column has none
    QString declaredType;      // as stored in the file
};

// The column definition as SQL text (name quoted, type, collation, default,
// NOT NULL, zero-length check). Throws DbError 3001 for a bad name.
QString ColumnSql(const ColumnDef &column);

// Reads a declared type back: engine type and Text width.
struct ParsedType
{
    JetType type;
    int size;
};
ParsedType ParseDeclaredType(const QString &declared);
bool IsTextType(JetType type);

// A value as stored in a column of that type: Booleans -1/0 (Null as 0),
// dates from QDate to day serials, whole-number types rounded half to even
// and range-checked (3349), Single through float, text from numbers.
// Text longer than the column's width fails with 3163.
QVariant ToStored(const QVariant &value, JetType type, int size, const QString &column);

// A value as read from a column of that type: Boolean/Byte/Integer/Long as
// int, Currency/Single/Double/Date as double, Text/Memo as QString; Null
// stays an invalid QVariant.
QVariant FromStored(const QVariant &value, JetType type);

// A value bound into free SQL: bool as -1/0, QDate/QDateTime as a day serial.
QVariant ToBindable(const QVariant &value);

// Jet's True and False.
inline constexpr int kTrue = -1;
inline constexpr int kFalse = 0;
inline int JetBool(bool b) { return b ? kTrue : kFalse; }

} // namespace rz::db
