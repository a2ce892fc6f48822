#include "engine/schema/sql_names.h"

namespace rz::sqlnames {

bool IsValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > 64 || name.front().isSpace())
        return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c == QChar(0x7f))
            return false;
        if (c == '.' || c == '!' || c == '`' || c == '[' || c == ']' || c == '"')
            return false;
    }
    return true;
}

QString Quote(const QString &name)
{
    QString q = name;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

QString PhysicalIndexName(const QString &table, const QString &index)
{
    return table + "__" + index;
}

} // namespace rz::sqlnames
