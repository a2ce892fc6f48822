#pragma once
// The names the program gives files it keeps or works on beside another.
// A name is free only when nothing stands under it nor under the names of
// its side files: SQLite plays a journal it finds beside a name into
// whatever file takes that name.
#include <QString>

#include <functional>

namespace rz {

// True when something stands under the name (even a link to nowhere) or
// under its "-journal", "-wal" or "-shm".
bool NameOrSideNamesTaken(const QString &name);

// The first of nameFor(1), nameFor(2), ... under which nothing stands (not
// even a link to nowhere), nor under its side files' names.
QString FirstFreeName(const std::function<QString(int n)> &nameFor);

// "<name> <why> <date stamp>.<suffix>" beside `path`, " (n)" added while
// taken.
QString FreeNameBeside(const QString &path, const QString &why);

} // namespace rz
