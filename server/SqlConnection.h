#pragma once
// One open database connection, seen the same way for SQLite and PostgreSQL. Statements are written
// once, in the SQL both understand, with numbered parameters $1, $2, ... bound from values; outside
// input only ever travels as a bound value, never as statement text.

#include "server/SqlRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qt::server {

/// A value bound to a statement parameter.
using SqlValue = std::variant<std::int64_t, std::string>;

/// A connection taken from a storage's pool for one transaction. Faults throw StorageError.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    /// Runs one statement with its parameters and returns the rows it produced.
    virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
    /// True once the connection is unusable (a lost server); the pool then drops it.
    virtual bool IsBroken() const { return false; }
};

} // namespace qt::server
