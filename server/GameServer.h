#pragma once
// The HTTP(S) server around the game's REST interface: the listening socket, the request threads and the
// body limit. It keeps no state of its own between requests; all of it is in the GameStore's database.

#include "server/GameApi.h"
#include "server/GameStore.h"
#include "server/ServerOptions.h"
#include "server/SessionKeeper.h"

#include <atomic>
#include <memory>

namespace httplib {
class Server;
}

namespace qt::server {

/// One listening game server.
class GameServer {
public:
    /// HTTPS when the options name a certificate, plain HTTP otherwise.
    GameServer(const ServerOptions& options, GameStore& store, Clock clock);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// False when the certificate or key could not be loaded.
    bool IsValid() const;
    /// Binds the listening socket; returns the port (the chosen one for port 0), or -1.
    int Bind(const std::string& host, int port);
    /// Serves requests until Stop; false when serving could not go on.
    bool Run();
    /// Stops accepting; requests under way finish first. Safe from another thread, also while Run is
    /// only starting.
    void Stop();

private:
    std::atomic<bool> stopRequested_ = false;
    std::atomic<bool> runCalled_ = false;
    std::atomic<bool> runEnded_ = false;
    std::unique_ptr<httplib::Server> http_;
    SessionKeeper sessions_;
    GameApi api_;
};

} // namespace qt::server
