/*
 * Lends connections to transactions and opens them on demand; open_ counts idle and lent ones
 * together, and the mutex guards it and the idle list.
 */
#include "server/Storage.h"

#include <utility>

namespace qt::server {

// With a limit of zero, Acquire would wait forever.
Storage::Storage(std::size_t maxConnections) : maxConnections_(maxConnections == 0 ? 1 : maxConnections) {}

void Storage::Transact(TransactionKind kind, const std::function<void(SqlConnection&)>& work) {
    std::unique_ptr<SqlConnection> connection = Acquire();
    try {
        connection->Query(BeginStatement(kind));
        work(*connection);
        connection->Query("COMMIT");
    } catch (...) {
        // The inner try keeps a failed rollback from replacing the exception that is rethrown
        // below.
        try {
            connection->Query("ROLLBACK");
        } catch (...) {
            // A connection that cannot roll back is broken; Release drops it.
        }
        Release(std::move(connection));
        throw;
    }
    Release(std::move(connection));
}

std::unique_ptr<SqlConnection> Storage::Acquire() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections_; });
    if (!idle_.empty()) {
        std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    ++open_;
    // The slot is already counted, so others can use the pool during a slow Open without exceeding
    // the limit.
    lock.unlock();
    try {
        return Open();
    } catch (...) {
        lock.lock();
        --open_;
        released_.notify_one();
        throw;
    }
}

void Storage::Release(std::unique_ptr<SqlConnection> connection) {
    std::lock_guard lock(mutex_);
    if (connection->IsBroken()) {
        --open_;
    } else {
        idle_.push_back(std::move(connection));
    }
    // A dropped connection also makes room, so a waiter is woken either way.
    released_.notify_one();
}

} // namespace qt::server
