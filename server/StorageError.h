#pragma once
// A database fault. The message is for the server's log; replies only say that storage failed.

#include <stdexcept>

namespace qt::server {

/// Thrown by storages and connections when the database refuses or fails a statement.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace qt::server
