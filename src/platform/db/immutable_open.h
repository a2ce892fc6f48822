#pragma once
// Opening a file that belongs to someone else (an import source) so that
// nothing beside it is created, changed or left behind: SQLite's immutable
// read-only opening through a "file:" URI. Such a connection never looks at
// a journal or write-ahead log, so a file with changes still pending in one
// is refused instead of being read half-way.
#include <QString>

namespace rz::db::detail {

// "file:<percent-encoded absolute path>?immutable=1". Every byte of the path
// other than letters, digits, "-._~" and "/" is percent-encoded, so blanks,
// '?', '#' and '%' in a folder or file name reach SQLite unchanged.
QString ImmutableFileUri(const QString &absolutePath);

} // namespace rz::db::detail

namespace rz::db {

// Why the file cannot be read as it stands on disk: a hot rollback journal
// or a write-ahead log holding frames lies beside it. Empty when neither.
QString PendingChangesBeside(const QString &absolutePath);

} // namespace rz::db
