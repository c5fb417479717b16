#pragma once
// A fresh, migrated storage for one test: a new SQLite file, or a new database in the shared
// PostgreSQL cluster. When the backend cannot be had, Get() is null and Reason() says why.

#include "server/Storage.h"

#include <memory>
#include <string>

namespace qt::server::testing {

/// Owns one test's storage and removes what it made.
class TestStorage {
public:
    /// backend: "SQLite" or "PostgreSQL".
    explicit TestStorage(const std::string& backend, std::size_t connections = 4);
    ~TestStorage();
    TestStorage(const TestStorage&) = delete;
    TestStorage& operator=(const TestStorage&) = delete;

    Storage* Get() const { return storage_.get(); }
    const std::string& Reason() const { return reason_; }
    /// The PostgreSQL database's connection string; empty for SQLite.
    const std::string& ConnectionString() const { return connectionString_; }

private:
    std::unique_ptr<Storage> storage_;
    std::string sqliteFolder_;
    std::string connectionString_;
    std::string reason_;
};

} // namespace qt::server::testing
