#include "engine/schema/column_types.h"

#include "engine/schema/schema_spec.h"
#include "engine/schema/sql_names.h"

#include <QRegularExpression>

namespace rz::MDBFunction {

int DefaultForFlag(int flag)
{
    switch (flag) {
    case schema::kDefaultZero: return 0;
    case schema::kDefault3902: return 3902;
    case schema::kDefault4216: return 4216;
    case schema::kDefault4222: return 4222;
    case schema::kDefault192: return 192;
    case schema::kDefault4228: return 4228;
    case schema::kDefault4113: return 4113;
    default: return -1;
    }
}

QString ColumnDefinition(const QString &name, int type, int size, int flag)
{
    QString decl;
    switch (type) {
    // A yes/no column is never empty: a new row holds False (0).
    case schema::kBoolean: decl = "BOOLEAN DEFAULT 0"; break;
    case schema::kInteger: decl = "SMALLINT"; break;
    case schema::kDouble: decl = "DOUBLE"; break;
    case schema::kDateTime: decl = "DATETIME"; break;
    case schema::kText: decl = QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(size > 0 ? size : 255); break;
    case schema::kMemo: decl = "LONGTEXT COLLATE NOCASE"; break;
    default: return {};
    }
    const int def = DefaultForFlag(flag);
    if (def >= 0 && type != schema::kBoolean)
        decl += QStringLiteral(" DEFAULT %1").arg(def);
    if (def >= 0)
        decl += " NOT NULL";
    return sqlnames::Quote(name) + ' ' + decl;
}

int TypeCodeOfDeclaration(const QString &declared)
{
    const QString d = declared.trimmed().toUpper();
    if (d.startsWith("BOOLEAN"))
        return schema::kBoolean;
    if (d.startsWith("SMALLINT"))
        return schema::kInteger;
    if (d.startsWith("DOUBLE"))
        return schema::kDouble;
    if (d.startsWith("DATETIME"))
        return schema::kDateTime;
    if (d.startsWith("VARCHAR"))
        return schema::kText;
    if (d.startsWith("LONGTEXT"))
        return schema::kMemo;
    return 0;
}

int SizeOfDeclaration(const QString &declared)
{
    static const QRegularExpression re(R"(^\s*VARCHAR\s*\(\s*(\d+)\s*\))", QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(declared);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace rz::MDBFunction
