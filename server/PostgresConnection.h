#pragma once
// A libpq connection to PostgreSQL, with its prepared statements kept for reuse.

#include "server/SqlConnection.h"

#include <string>
#include <unordered_map>

struct pg_conn;

namespace qt::server {

/// One PostgreSQL connection. Parameters travel separately from the statement text, as text values whose
/// types the server infers from where they are used.
class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& connectionString);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params = {}) override;
    bool IsBroken() const override;

private:
    const std::string& Prepare(std::string_view sql, int paramCount);

    pg_conn* connection_ = nullptr;
    std::unordered_map<std::string, std::string> statementNames_;
};

} // namespace qt::server
