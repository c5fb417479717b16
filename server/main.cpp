// quarterturn-server: the reference game server. Opens the storage (SQLite unless a PostgreSQL
// connection string is given), brings its schema up to date, and serves until SIGTERM or SIGINT, then
// lets the requests under way finish and exits 0.

#include "server/GameServer.h"
#include "server/GameStore.h"
#include "server/PostgresStorage.h"
#include "server/Schema.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/SqliteStorage.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <thread>

using namespace qt::server;

namespace {

std::int64_t WallClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Serve(const ServerOptions& options) {
    std::unique_ptr<Storage> storage;
    if (options.postgres.empty()) {
        storage = std::make_unique<SqliteStorage>(options.sqlitePath, options.connections);
    } else {
        storage = std::make_unique<PostgresStorage>(options.postgres, options.connections);
    }
    int from = Schema::Migrate(*storage);
    if (from != Schema::LatestVersion()) {
        ServerLog::Info("schema migrated from version " + std::to_string(from) + " to " +
                        std::to_string(Schema::LatestVersion()));
    }
    GameStore store(*storage);
    store.PurgeSessions(WallClock());

    // Signals are taken by sigwait below, never by a handler, so stopping runs in an ordinary thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    GameServer server(options, store, WallClock);
    if (!server.IsValid()) {
        ServerLog::Error("cannot load the certificate or key");
        return 1;
    }
    int port = server.Bind(options.host, options.port);
    if (port < 0) {
        ServerLog::Error("cannot listen on " + options.host + ":" + std::to_string(options.port));
        return 1;
    }
    ServerLog::Info("serving " + std::string(options.certificate.empty() ? "http" : "https") + "://" + options.host +
                    ":" + std::to_string(port) + " from " + storage->Describe());

    bool served = true;
    std::thread serving([&] {
        served = server.Run();
        // Wakes the sigwait below when serving ends on its own.
        kill(getpid(), SIGTERM);
    });
    int signal = 0;
    sigwait(&stopSignals, &signal);
    ServerLog::Info("stopping");
    server.Stop();
    serving.join();
    ServerLog::Info("stopped");
    return served ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<ServerOptions> options = ServerOptions::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        bool help = error == ServerOptions::Usage();
        std::fputs((error + (help ? "" : "\n")).c_str(), help ? stdout : stderr);
        return help ? 0 : 2;
    }
    try {
        return Serve(*options);
    } catch (const std::exception& fault) {
        ServerLog::Error(fault.what());
        return 1;
    }
}
