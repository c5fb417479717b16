#pragma once
// A throw-away PostgreSQL server for tests and benchmarks: Debian's postgresql package, initdb into a
// temporary folder, pg_ctl on a free loopback port, stopped and removed at exit. initdb and pg_ctl
// refuse to run as root, so as root they run as the package's postgres user in a folder it owns.

#include <string>

namespace qt::server::testing {

/// The one cluster of this process, started on first use.
class PostgresCluster {
public:
    /// Starts it the first time; later calls return the same cluster (running or not).
    static PostgresCluster& Shared();
    ~PostgresCluster();

    bool IsRunning() const { return running_; }
    /// Why it is not running: the step that failed and its output.
    const std::string& Reason() const { return reason_; }
    /// Creates a new empty database and returns its libpq connection string.
    std::string CreateDatabase();

private:
    PostgresCluster();
    bool Start();

    std::string folder_;
    std::string binaries_;
    int port_ = 0;
    bool running_ = false;
    bool asPostgresUser_ = false;
    std::string reason_;
    int databases_ = 0;
};

} // namespace qt::server::testing
