#pragma once
// The game server's REST interface: one thin handler per resource, reading the request, asking the
// GameStore and writing the reply. Every request must carry the installation's Request-Token; signed-in
// resources also need a valid Access-Token and answer 330 when it is missing, unknown or expired.
// server/README.md describes every resource with examples.

#include "server/GameStore.h"
#include "server/SessionKeeper.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace qt::server {

/// Routes the resources onto an HTTP server.
class GameApi {
public:
    GameApi(GameStore& store, SessionKeeper& sessions, std::string requestKey);

    /// Installs the routes, the Request-Token check and the JSON answers to faults on the server.
    void Mount(httplib::Server& server);

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    using SignedInHandler =
        std::function<void(const httplib::Request&, httplib::Response&, const SessionKeeper::SignedIn&)>;

    /// Runs the handler only for a valid Access-Token; answers 330 otherwise.
    Handler SignedInOnly(SignedInHandler handler);

    void SignIn(const httplib::Request& request, httplib::Response& response, bool withRecord);
    void SignOut(const httplib::Request& request, httplib::Response& response);
    void UpdateStats(const httplib::Request& request, httplib::Response& response, const SessionKeeper::SignedIn& who);
    void UpdateLevels(const httplib::Request& request, httplib::Response& response, const SessionKeeper::SignedIn& who);
    void TotalsBoard(const httplib::Request& request, httplib::Response& response, GameStore::Board board,
                     const SessionKeeper::SignedIn* who);
    void LevelBoard(const httplib::Request& request, httplib::Response& response, const SessionKeeper::SignedIn* who);
    void FriendLevelMax(httplib::Response& response, const SessionKeeper::SignedIn& who);
    void FriendsReply(httplib::Response& response, const SessionKeeper::SignedIn& who, GameStore::FriendChange change);

    /// The friend list as the replies carry it.
    nlohmann::json FriendList(std::int64_t playerId);

    GameStore& store_;
    SessionKeeper& sessions_;
    std::string requestKey_;
};

} // namespace qt::server
