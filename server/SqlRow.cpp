/*
 * Int reads through Text, so both refuse a column index past the end of the row.
 */
#include "server/SqlRow.h"

#include "server/StorageError.h"

#include <charconv>

namespace qt::server {

std::int64_t SqlRow::Int(std::size_t column) const {
    const std::string& text = Text(column);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // NULL arrives here as empty text and is refused; the end check refuses text such as "12a".
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        throw StorageError("column " + std::to_string(column) + " is not an integer");
    }
    return value;
}

const std::string& SqlRow::Text(std::size_t column) const {
    // Static, because the returned reference must outlive the call.
    static const std::string empty;
    if (column >= columns_.size()) {
        throw StorageError("column " + std::to_string(column) + " is missing");
    }
    return columns_[column] ? *columns_[column] : empty;
}

} // namespace qt::server
