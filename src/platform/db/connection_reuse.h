#pragma once
// One connection for a run of steps that each open the same file.
//
// Opening a file reads its whole schema (the main database's runs to
// dozens of tables), and a sequence such as the start-up road opens the
// same file again for every step. While a ConnectionReuse for a file
// lives, Database::open of that file hands out one connection, opened at
// the first open; closing a handle then only lets go of it, and the
// connection closes when the reuse ends and no handle holds it.
//
// Only for steps that never rename, replace or copy the file meanwhile (a
// connection left open keeps writing to a renamed file). One file at a
// time: a reuse for another file while one is active does nothing, and a
// second reuse of the same file leaves the first in charge. The connection
// serves only the thread that made the reuse; other threads open their own.
#include <QString>

namespace rz::db {

class ConnectionReuse
{
public:
    explicit ConnectionReuse(const QString &path);
    ~ConnectionReuse();
    ConnectionReuse(const ConnectionReuse &) = delete;
    ConnectionReuse &operator=(const ConnectionReuse &) = delete;

private:
    bool active_ = false;
};

} // namespace rz::db
