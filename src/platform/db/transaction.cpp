// BEGIN IMMEDIATE takes the write lock at once, so a busy file fails at the
// start (3196) rather than halfway through an operation.
#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

namespace rz::db {

namespace {
QString SavepointName(int level) { return QStringLiteral("rz_sp_%1").arg(level); }
} // namespace

Transaction::Transaction(std::shared_ptr<detail::Connection> connection) : conn_(std::move(connection))
{
    if (!conn_ || !conn_->isOpen()) throw DbError(kErrObjectClosed, "The database is closed");
    const int level = conn_->transactionDepth + 1;
    conn_->run(level == 1 ? QStringLiteral("BEGIN IMMEDIATE") : "SAVEPOINT " + SavepointName(level));
    conn_->transactionDepth = level;
    level_ = level;
    active_ = true;
}

Transaction::Transaction(Transaction &&other) noexcept
    : conn_(std::move(other.conn_)), level_(other.level_), active_(other.active_)
{
    other.active_ = false;
}

Transaction::~Transaction()
{
    if (!active_) return;
    try {
        rollback();
    } catch (...) {
        // A failed rollback leaves SQLite to undo the journal on next open.
    }
}

void Transaction::commit()
{
    if (!active_) throw DbError(kErrGeneral, "No transaction to commit");
    if (conn_->transactionDepth != level_) throw DbError(kErrGeneral, "An inner transaction is still open");
    conn_->run(level_ == 1 ? QStringLiteral("COMMIT") : "RELEASE " + SavepointName(level_));
    conn_->transactionDepth = level_ - 1;
    active_ = false;
}

void Transaction::rollback()
{
    if (!active_) return;
    active_ = false;
    conn_->transactionDepth = level_ - 1;
    if (!conn_->isOpen()) return;
    if (level_ == 1) {
        try {
            conn_->run("ROLLBACK");
        } catch (const DbError &e) {
            // SQLite has already rolled back after some failures (busy, full).
            if (!e.text.contains("no transaction is active")) throw;
        }
    } else {
        conn_->run("ROLLBACK TO " + SavepointName(level_));
        conn_->run("RELEASE " + SavepointName(level_));
    }
}

} // namespace rz::db
