#include "platform/db/connection_reuse.h"

#include "platform/db/connection.h"

#include <QMutex>
#include <QThread>

namespace rz::db {

namespace {

struct Reuse
{
    QString key;                   // the file's key; empty when no reuse is active
    detail::ConnectionPtr kept;    // opened at the first open of the file
    QThread *thread = nullptr;     // a connection serves only the thread that opened it
};

QMutex reuseMutex;
Reuse &Current()
{
    static Reuse reuse;
    return reuse;
}

} // namespace

ConnectionReuse::ConnectionReuse(const QString &path)
{
    QMutexLocker lock(&reuseMutex);
    if (!Current().key.isEmpty()) return;
    Current().key = detail::FileKey(path);
    Current().thread = QThread::currentThread();
    active_ = true;
}

ConnectionReuse::~ConnectionReuse()
{
    if (!active_) return;
    detail::ConnectionPtr kept;
    {
        QMutexLocker lock(&reuseMutex);
        kept = std::move(Current().kept);
        Current() = Reuse{};
    }
    if (!kept) return;
    kept->reused = false;
    // A handle still holding it closes it when it lets go.
    if (kept.use_count() == 1) kept->close();
}

namespace detail {

ConnectionPtr ReusedConnection(const QString &path)
{
    QMutexLocker lock(&reuseMutex);
    const Reuse &r = Current();
    if (r.key.isEmpty() || r.thread != QThread::currentThread() || !r.kept || !r.kept->isOpen() || FileKey(path) != r.key)
        return nullptr;
    return r.kept;
}

void OfferForReuse(const ConnectionPtr &connection)
{
    QMutexLocker lock(&reuseMutex);
    Reuse &r = Current();
    if (r.key.isEmpty() || r.thread != QThread::currentThread() || (r.kept && r.kept->isOpen()) || connection->readOnly()
        || FileKey(connection->path()) != r.key)
        return;
    connection->reused = true;
    r.kept = connection;
}

} // namespace detail

} // namespace rz::db
