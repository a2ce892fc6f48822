/*
 * Splits a script into statements by scanning each character once, tracking single quotes, double
 * quotes and "--" comments. A ";" outside all three ends a statement, and comment text up to the
 * line end is skipped. Statements that are empty after trimming are dropped.
 */
#include "platform/db/sql_script.h"

namespace rz::db {

QStringList SplitSqlStatements(const QString &text)
{
    QStringList out;
    QString current;
    bool inSingle = false, inDouble = false, inComment = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inComment) {
            if (c == '\n') inComment = false;
            continue;
        }
        if (!inSingle && !inDouble && c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            inComment = true;
            continue;
        }
        if (c == '\'' && !inDouble) inSingle = !inSingle;
        else if (c == '"' && !inSingle) inDouble = !inDouble;
        if (c == ';' && !inSingle && !inDouble) {
            if (!current.trimmed().isEmpty()) out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

} // namespace rz::db
