#include "server/SqliteStorage.h"

#include "server/SqliteConnection.h"

namespace qt::server {

SqliteStorage::SqliteStorage(std::string path, std::size_t maxConnections)
    : Storage(maxConnections), path_(std::move(path)) {}

std::string_view SqliteStorage::SerialKey() const { return "INTEGER PRIMARY KEY"; }

void SqliteStorage::LockSchema(SqlConnection&) {
    // The schema transaction is a write transaction, which already holds the file's write lock.
}

std::string SqliteStorage::Describe() const { return "SQLite file " + path_; }

std::unique_ptr<SqlConnection> SqliteStorage::Open() { return std::make_unique<SqliteConnection>(path_); }

std::string_view SqliteStorage::BeginStatement(TransactionKind kind) const {
    return kind == TransactionKind::Write ? "BEGIN IMMEDIATE" : "BEGIN";
}

} // namespace qt::server
