#pragma once
// Storage in PostgreSQL, chosen by giving a connection string; the choice for several server processes
// sharing one database.

#include "server/Storage.h"

#include <string>

namespace qt::server {

/// Storage in a PostgreSQL database reached through libpq. The connection string may hold a password;
/// it is never logged or shown.
class PostgresStorage : public Storage {
public:
    PostgresStorage(std::string connectionString, std::size_t maxConnections);

    std::string_view SerialKey() const override;
    void LockSchema(SqlConnection& connection) override;
    std::string Describe() const override;

protected:
    std::unique_ptr<SqlConnection> Open() override;
    std::string_view BeginStatement(TransactionKind kind) const override;

private:
    std::string connectionString_;
};

} // namespace qt::server
