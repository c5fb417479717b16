#pragma once
// The default storage: one SQLite file, created when missing; nothing to set up.

#include "server/Storage.h"

#include <string>

namespace qt::server {

/// Storage in an SQLite file. Writers take the file's write lock when they begin, so concurrent
/// requests queue instead of deadlocking on a lock upgrade.
class SqliteStorage : public Storage {
public:
    SqliteStorage(std::string path, std::size_t maxConnections);

    std::string_view SerialKey() const override;
    void LockSchema(SqlConnection& connection) override;
    std::string Describe() const override;

protected:
    std::unique_ptr<SqlConnection> Open() override;
    std::string_view BeginStatement(TransactionKind kind) const override;

private:
    std::string path_;
};

} // namespace qt::server
