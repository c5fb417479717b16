#pragma once
// The settings of one server installation, from the command line and the environment. Secrets (the
// PostgreSQL connection string, the request key) are best given through the environment, where other
// users of the machine cannot read them from the process list.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt::server {

/// How to run the server.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    /// The SQLite file, used when no PostgreSQL connection string is given.
    std::string sqlitePath = "quarterturn.db";
    /// A libpq connection string or URI; when set, PostgreSQL is the storage.
    std::string postgres;
    /// Certificate and key (PEM files) for HTTPS; both or neither.
    std::string certificate;
    std::string privateKey;
    /// Plain HTTP on an address other than loopback only when asked for.
    bool allowPlainHttp = false;
    /// The key every request must carry in "Request-Token"; the game's default.
    std::string requestKey = "Qz3rTm9LxB2vKp7HdW5nYs==";
    std::int64_t tokenLifetimeSeconds = 24 * 60 * 60;
    std::size_t maxBodyBytes = 256 * 1024;
    /// Request threads; an idle keep-alive connection holds one for a few seconds, so there are plenty.
    std::size_t threads = 32;
    /// Database connections shared by the request threads.
    std::size_t connections = 8;

    /// Reads the flags (see --help) over the environment's QUARTERTURN_* values. Returns the options, or
    /// none with the reason in error (empty for --help, whose text is in error too).
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    /// The usage text.
    static std::string Usage();
    /// True for 127.0.0.0/8, ::1 and "localhost".
    static bool IsLoopback(const std::string& host);
};

} // namespace qt::server
