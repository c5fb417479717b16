/*
 * Serves the game's HTTP interface: sign-in, progress and wallet uploads, rankings and friends,
 * all answered as JSON through Reply. Mount puts a request-key check in front of every route, and
 * SignedInOnly adds a session check to the routes that act for a player. A handler reads and
 * validates its input first, then changes or queries the store, then builds its reply from what
 * the store returns. Malformed input leaves a handler as BadRequest and becomes a 400 in the
 * shared exception handler, so handlers hold no error code for it.
 */
#include "server/GameApi.h"

#include "server/BadRequest.h"
#include "server/BodyReader.h"
#include "server/Reply.h"
#include "server/Secrets.h"
#include "server/ServerLog.h"
#include "server/StorageError.h"

#include <httplib.h>

#include <charconv>
#include <limits>
#include <map>

namespace qt::server {
namespace {

// Pages past this hold nobody; answered as empty without asking the database.
constexpr std::int64_t MaxPage = 100'000'000;
// Players have no pictures on the desktop; the picture members are there, empty.
const std::string NoAvatar;

// A decimal integer that fills the whole text; digits beyond the 64-bit range read as the largest value
// of their sign, which every caller treats as out of its range.
std::optional<std::int64_t> ParseInt(const std::string& text) {
    std::int64_t value = 0;
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit. "12a" therefore ends early and is refused, and an empty text is refused through its
    // error code.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() || (error != std::errc{} && error != std::errc::result_out_of_range)) {
        return std::nullopt;
    }
    // value is left unchanged on overflow, so the sign has to come from the text. A text of twenty
    // nines gives the largest int64_t, and the same with a minus gives the smallest.
    if (error == std::errc::result_out_of_range) {
        return text.front() == '-' ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return value;
}

// "?page=N", 1 when absent. Page numbers come unchecked from the client: one that cannot hold rows
// reads as 0, which GameStore answers with an empty page.
std::int64_t PageOf(const httplib::Request& request) {
    if (!request.has_param("page")) {
        return 1;
    }
    std::optional<std::int64_t> page = ParseInt(request.get_param_value("page"));
    if (!page) {
        throw BadRequest("\"page\" must be a whole number");
    }
    // Only the upper side is cut here: 100000000 passes, 100000001 becomes 0, and a negative page
    // goes on to the store unchanged.
    return *page > MaxPage ? 0 : *page;
}

// Both kinds of ranking share this shape: valueKey names the member that holds the ranked value,
// and levelRows adds the second picture member that only level rankings carry.
nlohmann::json Rows(const std::vector<RankedRow>& rows, const char* valueKey, bool levelRows) {
    nlohmann::json data = nlohmann::json::array();
    for (const RankedRow& row : rows) {
        nlohmann::json item = {{"name", row.name}, {"avatar", NoAvatar}, {valueKey, row.value}, {"rank_id", row.rank}};
        if (levelRows) {
            item["avatar_100"] = NoAvatar;
        }
        data.push_back(std::move(item));
    }
    return data;
}

nlohmann::json LevelList(const std::vector<LevelEntry>& levels) {
    // Starts as an explicit array, so an empty list is sent as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const LevelEntry& level : levels) {
        list.push_back({{"level_id", level.levelId}, {"score", level.score}, {"star", level.star}});
    }
    return list;
}

// Adds to an object the caller has already begun and overwrites members of the same names. The
// balance is computed from the wallet at this point rather than passed in.
void PutWallet(nlohmann::json& result, const Wallet& wallet) {
    result["scoins"] = wallet.Balance();
    result["scoins_earn"] = wallet.scoinsEarn;
    result["scoins_used"] = wallet.scoinsUsed;
    result["energies"] = wallet.energies;
}

// Supplies text for replies that come from httplib without a body; statuses not listed share the
// general wording.
const char* StatusText(int status) {
    switch (status) {
    case 400: return "Bad request";
    case 404: return "No such resource";
    case 405: return "Method not allowed";
    case 413: return "The body is too large";
    default: return "Request failed";
    }
}

} // namespace

GameApi::GameApi(GameStore& store, SessionKeeper& sessions, std::string requestKey)
    : store_(store), sessions_(sessions), requestKey_(std::move(requestKey)) {}

// The handlers registered here capture this object, so it must outlive the server's use of them.
// Routes without SignedInOnly are open to any caller that passes the request-key check.
void GameApi::Mount(httplib::Server& server) {
    // Runs before route matching, so a wrong or absent key gets 403 even on a path that does not
    // exist. Returning Handled ends the request there; Unhandled lets routing go on.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!Secrets::Equal(request.get_header_value("Request-Token"), requestKey_)) {
            Reply::Failure(response, 403, Reply::FailCode, "Unknown Request-Token");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Faults httplib answers itself (no route, a body over the limit) get the same JSON shape.
    server.set_error_handler(httplib::Server::Handler([](const httplib::Request&, httplib::Response& response) {
        // httplib also calls this for error replies a handler has written itself. The test leaves
        // a reply that has a body as it is, so its specific message is not replaced by the general
        // one.
        if (response.body.empty()) {
            Reply::Failure(response, response.status, Reply::FailCode, StatusText(response.status));
        }
    }));
    server.set_exception_handler([](const httplib::Request& request, httplib::Response& response,
                                    std::exception_ptr thrown) {
        // Rethrowing lets the catch clauses sort the fault by type. BadRequest must come first,
        // since it is a std::exception too and would otherwise be answered as a 500. Its text goes
        // to the client, while the text of other faults goes only to the log.
        try {
            std::rethrow_exception(thrown);
        } catch (const BadRequest& fault) {
            Reply::Failure(response, 400, Reply::FailCode, fault.what());
        } catch (const std::exception& fault) {
            ServerLog::Error(request.method + " " + request.path + ": " + fault.what());
            Reply::Failure(response, 500, Reply::FailCode, "The server could not complete the request");
        }
    });

    using Request = httplib::Request;
    using Response = httplib::Response;
    using SignedIn = SessionKeeper::SignedIn;
    // Both routes share one handler; the flag says whether the progress members are required or
    // merely accepted.
    server.Post("/sessions", [this](const Request& q, Response& r) { SignIn(q, r, false); });
    server.Post("/login_sync", [this](const Request& q, Response& r) { SignIn(q, r, true); });
    // The path is a fixed string, not a pattern. The session to close is named by the Access-Token
    // header.
    server.Delete("/sessions/abc", [this](const Request& q, Response& r) { SignOut(q, r); });
    server.Post("/stats", SignedInOnly([this](const Request& q, Response& r, const SignedIn& w) { UpdateStats(q, r, w); }));
    server.Post("/levels",
                SignedInOnly([this](const Request& q, Response& r, const SignedIn& w) { UpdateLevels(q, r, w); }));
    // A null session pointer asks for the global board. The friend routes below pass the signed-in
    // player instead, which narrows the rows to that player's circle and adds the token to the
    // reply.
    server.Get("/leaderboard/global/scores",
               [this](const Request& q, Response& r) { TotalsBoard(q, r, GameStore::Board::Scores, nullptr); });
    server.Get("/leaderboard/global/stars",
               [this](const Request& q, Response& r) { TotalsBoard(q, r, GameStore::Board::Stars, nullptr); });
    // The pattern admits a minus sign so that a negative level reaches LevelBoard and gets an
    // empty ranking, where a digits-only pattern would give a 404.
    server.Get(R"(/leaderboard/global/scores/(-?\d+))", [this](const Request& q, Response& r) { LevelBoard(q, r, nullptr); });
    server.Get("/leaderboard/friend/scores", SignedInOnly([this](const Request& q, Response& r, const SignedIn& w) {
                   // The pointer refers to the session held by the SignedInOnly wrapper, which
                   // lasts until this call returns; it must not be kept beyond that.
                   TotalsBoard(q, r, GameStore::Board::Scores, &w);
               }));
    server.Get("/leaderboard/friend/stars", SignedInOnly([this](const Request& q, Response& r, const SignedIn& w) {
                   TotalsBoard(q, r, GameStore::Board::Stars, &w);
               }));
    server.Get(R"(/leaderboard/friend/scores/(-?\d+))",
               SignedInOnly([this](const Request& q, Response& r, const SignedIn& w) { LevelBoard(q, r, &w); }));
    server.Get("/friend_level_max",
               SignedInOnly([this](const Request&, Response& r, const SignedIn& w) { FriendLevelMax(r, w); }));
    server.Get("/friends", SignedInOnly([this](const Request&, Response& r, const SignedIn& w) {
                   // A plain listing changes nothing, so it passes Done and goes straight to the
                   // list.
                   FriendsReply(r, w, GameStore::FriendChange::Done);
               }));
    server.Post("/friends", SignedInOnly([this](const Request& q, Response& r, const SignedIn& w) {
                    // The arguments are evaluated before FriendsReply runs, so the friend is
                    // already added when the list is read. A bad body throws before the store is
                    // called.
                    FriendsReply(r, w, store_.AddFriend(w.playerId, BodyReader(q.body).PlayerName("name")));
                }));
    // The group takes the whole rest of the path, so a name containing a slash arrives in one
    // piece. It then passes the same checks as a name from a body.
    server.Delete(R"(/friends/(.+))", SignedInOnly([this](const Request& q, Response& r, const SignedIn& w) {
                      FriendsReply(r, w, store_.RemoveFriend(w.playerId, BodyReader::CheckPlayerName(q.matches[1])));
                  }));
}

// Wraps a handler so that it runs only with a valid session. The handler is moved into the
// returned closure, which keeps it for as long as the route exists, and the token is checked anew
// on each request.
GameApi::Handler GameApi::SignedInOnly(SignedInHandler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        std::optional<SessionKeeper::SignedIn> who = sessions_.Check(request.get_header_value("Access-Token"));
        if (!who) {
            // HTTP 200, so that the client reads the code and signs in again.
            Reply::Failure(response, 200, Reply::TokenExpiredCode, "Access token expired or unknown; sign in again");
            // The inner handler is skipped, so it may take its session argument as valid.
            return;
        }
        handler(request, response, *who);
    };
}

void GameApi::SignIn(const httplib::Request& request, httplib::Response& response, bool withRecord) {
    // The whole body is read and checked before anything is written.
    BodyReader body(request.body);
    std::string name = body.PlayerName("name");
    // Only the hash goes to the store; the device id itself is not passed on.
    std::string deviceHash = Secrets::Hash(body.DeviceId("device_id"));
    // Progress is required on /login_sync and optional on /sessions, where "levels" decides. Once
    // sync is on, the levels, all four counters and the wallet members are required: a body with
    // "levels" but no "food" is refused with 400.
    bool sync = withRecord || body.Has("levels");
    std::vector<LevelEntry> levels;
    Counters counters;
    Wallet wallet;
    if (sync) {
        levels = body.Levels();
        counters = body.LifetimeCounters();
        wallet = body.EnergyAndCoins();
    }

    // An empty result means the name is held by a different device. The return below then comes
    // before any merge and before a session is opened.
    std::optional<std::int64_t> player = store_.SignIn(name, deviceHash, sessions_.Now());
    if (!player) {
        Reply::Failure(response, 200, Reply::FailCode, "The name " + name + " belongs to another device");
        return;
    }
    // Merging comes before Record so that the reply reflects the uploaded progress together with
    // what was stored earlier.
    if (sync) {
        store_.MergeProgress(*player, levels, counters);
        store_.MergeWallet(*player, wallet);
    }
    // Opened after the merges, so a merge that throws leaves no new session behind.
    std::string token = sessions_.Open(*player);
    PlayerRecord record = store_.Record(*player);

    // These members go out in both outcomes. The progress members are added further down, only
    // when the record has progress.
    nlohmann::json result = {{"message", "Signed in as " + record.name},
                             {"name", record.name},
                             {"avatar", NoAvatar},
                             {"friends", FriendList(*player)},
                             {"access_token", token}};
    if (!record.hasProgress) {
        // Nothing stored yet: 210 tells the client to keep its own progress.
        Reply::Success(response, Reply::UpdateLevelErrorCode, "Signed in; no progress stored yet", std::move(result));
        return;
    }
    result["levels"] = LevelList(record.levels);
    result["highest_level"] = record.highestLevel;
    result["food"] = record.counters.food;
    result["reverse_food"] = record.counters.reverseFood;
    result["shield"] = record.counters.shield;
    result["died"] = record.counters.died;
    PutWallet(result, record.wallet);
    Reply::Success(response, Reply::SuccessCode, "Signed in", std::move(result));
}

void GameApi::SignOut(const httplib::Request& request, httplib::Response& response) {
    // Signing out an unknown or expired token still succeeds: the player is signed out either way.
    sessions_.Close(request.get_header_value("Access-Token"));
    Reply::Success(response, Reply::SuccessCode, "Signed out", nlohmann::json::object());
}

void GameApi::UpdateStats(const httplib::Request& request, httplib::Response& response,
                          const SessionKeeper::SignedIn& who) {
    // The body is fully validated before MergeWallet is entered, so a bad wallet changes nothing.
    store_.MergeWallet(who.playerId, BodyReader(request.body).EnergyAndCoins());
    nlohmann::json result = {{"access_token", who.token}};
    // Read back from the store rather than echoed from the request, because merging may leave
    // values that differ from those sent.
    PutWallet(result, store_.Record(who.playerId).wallet);
    Reply::Success(response, Reply::SuccessCode, "Statistics stored", std::move(result));
}

void GameApi::UpdateLevels(const httplib::Request& request, httplib::Response& response,
                           const SessionKeeper::SignedIn& who) {
    BodyReader body(request.body);
    // Levels and counters are both read before the single merge. A bad counter therefore rejects
    // the upload as a whole and does not leave its levels stored.
    std::vector<LevelEntry> levels = body.Levels();
    Counters counters = body.LifetimeCounters();
    store_.MergeProgress(who.playerId, levels, counters);
    nlohmann::json result = {{"levels", LevelList(store_.Record(who.playerId).levels)}, {"access_token", who.token}};
    Reply::Success(response, Reply::SuccessCode, "Levels stored", std::move(result));
}

void GameApi::TotalsBoard(const httplib::Request& request, httplib::Response& response, GameStore::Board board,
                          const SessionKeeper::SignedIn* who) {
    // Without a session the circle is empty and the ranking covers everyone; with one it holds the
    // player's id.
    std::optional<std::int64_t> circle = who ? std::optional(who->playerId) : std::nullopt;
    std::vector<RankedRow> rows = store_.TotalsPage(board, circle, PageOf(request));
    // The board also decides the member name of the value: "_score" for Scores and "_star" for
    // Stars.
    nlohmann::json result = {{"data", Rows(rows, board == GameStore::Board::Scores ? "_score" : "_star", false)}};
    if (who) {
        result["access_token"] = who->token;
    }
    Reply::Success(response, Reply::SuccessCode, "OK", std::move(result));
}

void GameApi::LevelBoard(const httplib::Request& request, httplib::Response& response,
                         const SessionKeeper::SignedIn* who) {
    std::int64_t page = PageOf(request);
    // A level the game cannot have reads as an empty ranking.
    std::optional<std::int64_t> level = ParseInt(request.matches[1]);
    // Page 0 is the store's empty page, so levels 0, -3 and 10001 all give an empty list with a
    // success code. A malformed "page" has already thrown by now, even for such a level.
    if (!level || *level < 1 || *level > BodyReader::MaxLevelId) {
        page = 0;
    }
    std::optional<std::int64_t> circle = who ? std::optional(who->playerId) : std::nullopt;
    // If the level text could not be read, 0 stands in for it; page is 0 in that case too, so no
    // rows are looked for.
    std::vector<RankedRow> rows = store_.LevelPage(level.value_or(0), circle, page);
    nlohmann::json result = {{"data", Rows(rows, "_score", true)}};
    if (who) {
        result["access_token"] = who->token;
    }
    Reply::Success(response, Reply::SuccessCode, "OK", std::move(result));
}

void GameApi::FriendLevelMax(httplib::Response& response, const SessionKeeper::SignedIn& who) {
    // Groups friends by the highest level they have reached. The map is ordered, so levels go out
    // ascending: friends at 7, 3 and 7 give an entry for 3 with one friend, then an entry for 7
    // with two.
    std::map<std::int32_t, nlohmann::json> byLevel;
    for (const FriendInfo& friendInfo : store_.Friends(who.playerId)) {
        // A friend who has reached no level has no place in the grouping and is left out, though
        // FriendList still shows them.
        if (friendInfo.highestLevel < 1) {
            continue;
        }
        // Creates the level's array for its first friend; for later ones it returns the array
        // already there, so both cases append the same way.
        auto [at, added] = byLevel.try_emplace(friendInfo.highestLevel, nlohmann::json::array());
        at->second.push_back({{"name", friendInfo.name},
                              {"avatar", NoAvatar},
                              {"total_score", friendInfo.totalScore},
                              {"total_star", friendInfo.totalStars}});
    }
    nlohmann::json data = nlohmann::json::array();
    for (auto& [level, friends] : byLevel) {
        data.push_back({{"level_id", level}, {"friends", std::move(friends)}});
    }
    Reply::Success(response, Reply::SuccessCode, "OK", {{"data", std::move(data)}, {"access_token", who.token}});
}

void GameApi::FriendsReply(httplib::Response& response, const SessionKeeper::SignedIn& who,
                            GameStore::FriendChange change) {
    // Both refusals use HTTP 200 with the failure code in the body, and neither carries the friend
    // list.
    if (change == GameStore::FriendChange::NoSuchPlayer) {
        Reply::Failure(response, 200, Reply::FailCode, "No player has that name");
        return;
    }
    if (change == GameStore::FriendChange::Self) {
        Reply::Failure(response, 200, Reply::FailCode, "A player cannot be their own friend");
        return;
    }
    // The list is read here, after the change was made, so the client can replace its own copy
    // with it.
    Reply::Success(response, Reply::SuccessCode, "OK", {{"data", FriendList(who.playerId)}, {"access_token", who.token}});
}

// Shared by sign-in and the friend replies, so the client sees one shape in both. Friends keep the
// store's order, and a player without friends gets an empty array.
nlohmann::json GameApi::FriendList(std::int64_t playerId) {
    nlohmann::json list = nlohmann::json::array();
    for (const FriendInfo& friendInfo : store_.Friends(playerId)) {
        list.push_back({{"name", friendInfo.name},
                        {"avatar", NoAvatar},
                        {"total_score", friendInfo.totalScore},
                        {"total_star", friendInfo.totalStars},
                        {"highest_level", friendInfo.highestLevel}});
    }
    return list;
}

} // namespace qt::server
