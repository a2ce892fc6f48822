// Name checks and quoting for SQL text.
#include "platform/db/identifiers.h"

#include "platform/db/db_error.h"

namespace rz::db {

namespace {
const QString kPrimaryMark = QStringLiteral("pk__");

QString Separator() { return QStringLiteral("__"); }
} // namespace

// Accepts 1 to 64 characters with no leading blank, no control character and none of . ! ` [ ] ",
// so a name wrapped in double quotes never holds a quote of its own.
bool IsValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > 64) return false;
    if (name.front().isSpace()) return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control) return false;
        if (c == '.' || c == '!' || c == '`' || c == '[' || c == ']' || c == '"') return false;
    }
    return true;
}

QString QuoteName(const QString &name)
{
    // An invalid name throws rather than being escaped.
    if (!IsValidName(name)) throw DbError(kErrInvalidArgument, "Invalid name: " + name);
    return '"' + name + '"';
}

QString QuoteTable(const QString &table)
{
    // Only the first dot splits schema from table: "main.People" gives "main"."People", and a
    // second dot leaves an invalid table part, which throws.
    const qsizetype dot = table.indexOf('.');
    if (dot < 0) return QuoteName(table);
    return QuoteName(table.left(dot)) + '.' + QuoteName(table.mid(dot + 1));
}

QString QuoteNames(const QStringList &names)
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &n : names) quoted << QuoteName(n);
    return quoted.join(", ");
}

QString PhysicalIndexName(const QString &table, const QString &logical, bool primary)
{
    if (!IsValidName(logical)) throw DbError(kErrInvalidArgument, "Invalid index name: " + logical);
    // Table People, logical Surname, primary gives "People__pk__Surname"; the table part is not
    // checked here.
    return table + Separator() + (primary ? kPrimaryMark : QString()) + logical;
}

ParsedIndexName ParsePhysicalIndexName(const QString &table, const QString &physical)
{
    const QString prefix = table + Separator();
    // The prefix is matched case-insensitively; a name without it comes back whole and not
    // primary.
    if (!physical.startsWith(prefix, Qt::CaseInsensitive)) return {physical, false};
    QString rest = physical.mid(prefix.size());
    if (rest.startsWith(kPrimaryMark, Qt::CaseInsensitive)) return {rest.mid(kPrimaryMark.size()), true};
    return {rest, false};
}

} // namespace rz::db
