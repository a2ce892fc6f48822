#pragma once
// Table, column, index and alias names go into SQL text only through these
// helpers: a name is checked against the characters the original engine
// allowed (spaces and "/" included) and then quoted, so no text from outside
// can change a statement.
#include <QString>
#include <QStringList>

namespace rz::db {

// True for a name of 1..64 characters without control characters, without a
// leading blank and without . ! ` [ ] or double quotes.
bool IsValidName(const QString &name);

// The name in double quotes; throws DbError 3001 for a name that is not valid.
QString QuoteName(const QString &name);

// A table name, optionally qualified by an attached database's alias
// ("Other.Vadid2020"), quoted part by part.
QString QuoteTable(const QString &table);

// A comma-separated list of quoted column names.
QString QuoteNames(const QStringList &names);

// Index names are per table in the original and global in SQLite: the
// stored name is "<table>__<logical>" ("<table>__pk__<logical>" for a
// primary index).
QString PhysicalIndexName(const QString &table, const QString &logical, bool primary);

struct ParsedIndexName
{
    QString logical;
    bool primary = false;
};
// The logical name (and primary mark) behind a stored index name; a stored
// name without our table prefix is its own logical name.
ParsedIndexName ParsePhysicalIndexName(const QString &table, const QString &physical);

} // namespace rz::db
