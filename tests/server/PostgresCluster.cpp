/*
 * Runs one PostgreSQL server per process in a temporary folder and hands out new databases on it.
 * The first call of Shared constructs the cluster, and Start finds the binaries, makes the folder,
 * picks a port, then runs initdb and pg_ctl through ChildProcess. A step that fails leaves its
 * cause in reason_ and running_ false, so callers ask IsRunning before CreateDatabase, which
 * connects over loopback. At process exit the destructor stops a running server and removes the
 * folder.
 */
#include "tests/server/PostgresCluster.h"

#include "server/PostgresConnection.h"
#include "tests/server/ChildProcess.h"
#include "tests/server/TestClient.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace qt::server::testing {
namespace {

namespace fs = std::filesystem;

// The newest installed server's bin folder, e.g. /usr/lib/postgresql/15/bin.
std::string FindBinaries() {
    std::string best;
    std::error_code error;
    // With an error code the iterator doesn't throw on a missing folder: the loop body is not
    // entered and the result stays empty, which Start reports as no server installed.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && bin.string() > best) {
            best = bin.string();
        }
    }
    return best;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

PostgresCluster& PostgresCluster::Shared() {
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() { running_ = Start(); }

bool PostgresCluster::Start() {
    binaries_ = FindBinaries();
    if (binaries_.empty()) {
        reason_ = "no PostgreSQL server under /usr/lib/postgresql (Debian package postgresql)";
        return false;
    }
    char pattern[] = "/tmp/qt-postgres-XXXXXX";
    // mkdtemp writes the final name into pattern, so it has to be a writable array. folder_ is set
    // only after success, and the destructor takes an empty folder_ to mean there is nothing to
    // clean up.
    if (!mkdtemp(pattern)) {
        reason_ = "cannot make a temporary folder";
        return false;
    }
    folder_ = pattern;
    asPostgresUser_ = geteuid() == 0;
    if (asPostgresUser_) {
        const passwd* user = getpwnam("postgres");
        // mkdtemp gives the folder to root with access for its owner alone, so without the chown
        // initdb could not create the data folder as postgres.
        if (!user || chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            reason_ = "running as root, and there is no postgres user to run initdb as";
            return false;
        }
    }
    port_ = TestClient::FreePort();
    std::vector<std::string> prefix;
    if (asPostgresUser_) {
        prefix = {"runuser", "-u", "postgres", "--"};
    }
    const std::string log = folder_ + "/setup.log";
    const std::string data = folder_ + "/data";
    std::vector<std::string> initdb = prefix;
    for (std::string arg : {binaries_ + "/initdb", std::string("-D"), data, std::string("-U"), std::string("postgres"),
                            std::string("-A"), std::string("trust"), std::string("-E"), std::string("UTF8"),
                            std::string("--no-sync")}) {
        initdb.push_back(arg);
    }
    if (!ChildProcess::Run(initdb, log)) {
        reason_ = "initdb failed: " + ReadFile(log);
        return false;
    }
    // Durability is of no use to a test database; unix sockets go into the private folder.
    std::string serverFlags = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + folder_ +
                              " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    std::vector<std::string> start = prefix;
    // With -w pg_ctl waits up to 30 seconds for the server to be ready, so exit 0 means databases
    // can be created. The server's own flags travel as one argument after -o.
    for (std::string arg : {binaries_ + "/pg_ctl", std::string("-D"), data, std::string("-l"), folder_ + "/server.log",
                            std::string("-w"), std::string("-t"), std::string("30"), std::string("-o"), serverFlags,
                            std::string("start")}) {
        start.push_back(arg);
    }
    if (!ChildProcess::Run(start, log)) {
        reason_ = "pg_ctl start failed: " + ReadFile(log) + ReadFile(folder_ + "/server.log");
        return false;
    }
    return true;
}

PostgresCluster::~PostgresCluster() {
    if (folder_.empty()) {
        return;
    }
    if (running_) {
        std::vector<std::string> stop;
        if (asPostgresUser_) {
            stop = {"runuser", "-u", "postgres", "--"};
        }
        // An immediate stop skips the shutdown checkpoint, since the data is deleted next; -w
        // holds back that deletion until the server has ended.
        for (std::string arg : {binaries_ + "/pg_ctl", std::string("-D"), folder_ + "/data", std::string("-m"),
                                std::string("immediate"), std::string("-w"), std::string("stop")}) {
            stop.push_back(arg);
        }
        ChildProcess::Run(stop, "/dev/null");
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string PostgresCluster::CreateDatabase() {
    std::string server = "host=127.0.0.1 port=" + std::to_string(port_) + " user=postgres";
    std::string name = "qt_test_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    // CREATE DATABASE has to be sent from an existing database, hence dbname=postgres. It takes no
    // bound parameters, so the name is joined in; it holds just fixed text, the process id and a
    // counter.
    PostgresConnection admin(server + " dbname=postgres");
    admin.Query("CREATE DATABASE " + name);
    return server + " dbname=" + name;
}

} // namespace qt::server::testing
