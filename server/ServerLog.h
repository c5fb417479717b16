#pragma once
// The server's log on standard error: one line per event, UTC time first. Never given a token, a device
// id, a request key or a connection string.

#include <string_view>

namespace qt::server {

/// Thread-safe line logger.
class ServerLog {
public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);
};

} // namespace qt::server
