#pragma once
// A row of a query result as text columns; SQLite and libpq both hand results over as text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt::server {

/// One result row, each column as text (SQL NULL as none). Readers parse what they expect.
class SqlRow {
public:
    explicit SqlRow(std::vector<std::optional<std::string>> columns) : columns_(std::move(columns)) {}

    /// The column as an integer; a NULL or non-numeric column is a storage fault and throws.
    std::int64_t Int(std::size_t column) const;
    /// The column as text; NULL reads as the empty text.
    const std::string& Text(std::size_t column) const;

private:
    std::vector<std::optional<std::string>> columns_;
};

} // namespace qt::server
