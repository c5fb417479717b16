#pragma once
// The storage interface: a pool of connections to one database and transactions over them. SQLite and
// PostgreSQL sit behind it; everything above speaks the SQL both understand (GameStore), and only the
// few things the two really differ in are asked of the storage.
//
// Thread-safe: request threads share one storage, each transaction holds its own connection.

#include "server/SqlConnection.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qt::server {

/// What a transaction does: reads may run side by side; writes take the write lock at once.
enum class TransactionKind { Read, Write };

/// A database the game server keeps its state in.
class Storage {
public:
    explicit Storage(std::size_t maxConnections);
    virtual ~Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    /// Runs work as one transaction on a connection of the pool: committed when work returns, rolled back
    /// when it throws (the exception goes on to the caller). Waits while every connection is in use.
    void Transact(TransactionKind kind, const std::function<void(SqlConnection&)>& work);

    /// Column declaration of an integer primary key that the database numbers itself.
    virtual std::string_view SerialKey() const = 0;
    /// Called first inside the schema transaction, so that processes starting together migrate one by one.
    virtual void LockSchema(SqlConnection& connection) = 0;
    /// For the log: which database this is, without secrets.
    virtual std::string Describe() const = 0;

protected:
    /// Opens one more connection; throws StorageError when the database cannot be reached.
    virtual std::unique_ptr<SqlConnection> Open() = 0;
    /// The statement that starts a transaction of this kind.
    virtual std::string_view BeginStatement(TransactionKind kind) const = 0;

private:
    std::unique_ptr<SqlConnection> Acquire();
    void Release(std::unique_ptr<SqlConnection> connection);

    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::size_t open_ = 0;
    std::size_t maxConnections_;
};

} // namespace qt::server
