// The reference game server with 100 000 players, on SQLite and on PostgreSQL, over HTTP on loopback:
// the latency of leaderboard pages (first page, a page deep in the ranking, a level's ranking, a friend
// ranking) and sign-ins per second (returning players, one client and eight at once).
//
// Each storage is filled once per run, straight through SQL in large transactions; the PostgreSQL one
// is the tests' private cluster. Without PostgreSQL its benchmarks report an error and the rest runs.

#include "server/GameServer.h"
#include "server/GameStore.h"
#include "server/PostgresConnection.h"
#include "server/Secrets.h"
#include "server/StorageError.h"
#include "tests/server/TestClient.h"
#include "tests/server/TestStorage.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <thread>

namespace {

using namespace qt::server;
using namespace qt::server::testing;

// Fill writes whole batches with no clamp, so Players must stay a multiple of Batch: 100 000 / 500
// gives 200 transactions. ScoreOf repeats every 50 000 players, so at this size each score on a
// level is held by exactly two players.
constexpr int Players = 100'000;
constexpr int LevelsEach = 3;
// The last friend is row 50 * 997 + 1 = 49 851, which has to stay within Players.
constexpr int FriendsOfFirst = 50;
// Bounds the parameters of one statement: 500 players take 3 500, and their 1 500 level rows take
// 6 000. PostgreSQL accepts at most 65 535.
constexpr int Batch = 500;

std::string NameOf(int player) { return "player" + std::to_string(player); }
// Fill stores the hash of this string and SignInBody sends the string itself, so both must build
// it here for a sign-in to find its existing row.
std::string DeviceOf(int player) { return "bench-device-" + std::to_string(player) + "-0000000000"; }

// The JSON is pasted together without escaping, which holds as long as names and device ids
// contain only letters, digits and hyphens.
std::string SignInBody(int player) {
    return R"({"name":")" + NameOf(player) + R"(","device_id":")" + DeviceOf(player) + "\"}";
}

// Deterministic, spread-out scores with plenty of ties.
std::int64_t ScoreOf(int player, int level) { return (player * 7919LL + level * 104729LL) % 50'000; }

// A filled storage and a server over it on a loopback port.
class Installation {
public:
    // Without a usable storage only error_ is set and no server or thread exists. Callers must
    // check Error() before using Port(), which is then still 0.
    explicit Installation(const std::string& backend) : storage_(backend, 16) {
        if (!storage_.Get()) {
            error_ = storage_.Reason();
            return;
        }
        Fill();
        store_ = std::make_unique<GameStore>(*storage_.Get());
        ServerOptions options;
        options.threads = 16;
        // The callable returns the same value on every call, so nothing the server derives from it
        // changes during the run.
        server_ = std::make_unique<GameServer>(options, *store_, [] { return std::int64_t{1'800'000'000}; });
        // Port 0 lets the system choose a free port. The result is kept before the thread starts,
        // so Port() is ready once the constructor returns.
        port_ = server_->Bind("127.0.0.1", 0);
        serving_ = std::thread([this] { server_->Run(); });
    }

    // Run has to return before the join can finish, and destroying a thread that is still joinable
    // would terminate the process.
    ~Installation() {
        if (server_) {
            server_->Stop();
            serving_.join();
        }
    }

    const std::string& Error() const { return error_; }
    int Port() const { return port_; }

private:
    void Fill() {
        Storage& storage = *storage_.Get();
        for (int from = 0; from < Players; from += Batch) {
            storage.Transact(TransactionKind::Write, [&](SqlConnection& db) {
                // Both databases number the rows 1, 2, ... in the order of the VALUES list.
                std::string players = "INSERT INTO players (name, device_hash, created_at, has_progress,"
                                      " highest_level, total_score, total_stars) VALUES ";
                std::string levels = "INSERT INTO levels (player_id, level_id, score, star) VALUES ";
                std::vector<SqlValue> playerParams;
                std::vector<SqlValue> levelParams;
                for (int player = from; player < from + Batch; ++player) {
                    std::int64_t total = 0;
                    std::int64_t stars = 0;
                    for (int level = 1; level <= LevelsEach; ++level) {
                        // Stars run from 1 to 3: player 0 gets 2, 3 and 1 on levels 1 to 3. Three
                        // consecutive levels take each value once, so each total is 6 while
                        // LevelsEach is 3.
                        std::int64_t star = 1 + (player + level) % 3;
                        // The parameter count before the insert serves as the offset, so text and
                        // values must grow in step: the second row sees 4 and becomes ($5, $6, $7,
                        // $8).
                        levels += (levelParams.empty() ? "" : ",") + Placeholders(levelParams.size(), 4);
                        levelParams.insert(levelParams.end(),
                                           {std::int64_t{player + 1}, std::int64_t{level}, ScoreOf(player, level), star});
                        total += ScoreOf(player, level);
                        stars += star;
                    }
                    players += (playerParams.empty() ? "" : ",") + Placeholders(playerParams.size(), 7);
                    playerParams.insert(playerParams.end(),
                                        {NameOf(player), Secrets::Hash(DeviceOf(player)),
                                         std::int64_t{1'700'000'000}, std::int64_t{1}, std::int64_t{LevelsEach}, total,
                                         stars});
                }
                // Level and friend rows assume that player n has id n + 1, which rows already
                // present would shift. One check before the first insert is enough.
                if (from == 0 && db.Query("SELECT COUNT(*) FROM players").front().Int(0) != 0) {
                    throw StorageError("the benchmark needs an empty storage");
                }
                // Players go in first because the level rows refer to their ids.
                db.Query(players, playerParams);
                db.Query(levels, levelParams);
            });
        }
        storage.Transact(TransactionKind::Write, [&](SqlConnection& db) {
            for (int other = 1; other <= FriendsOfFirst; ++other) {
                // Each friendship is stored in both directions, for example (1, 998) and (998, 1).
                // Row 1 is player 0, the one Page signs in as for the friend rankings.
                for (auto [a, b] : {std::pair{1, other * 997 + 1}, std::pair{other * 997 + 1, 1}}) {
                    db.Query("INSERT INTO friends (player_id, friend_id) VALUES ($1, $2)",
                             {std::int64_t{a}, std::int64_t{b}});
                }
            }
        });
        // What autovacuum would do after such a load: statistics for the planner, and the visibility map
        // that lets ranking pages read the index alone. VACUUM runs outside a transaction.
        if (!storage_.ConnectionString().empty()) {
            PostgresConnection(storage_.ConnectionString()).Query("VACUUM ANALYZE");
        } else {
            storage.Transact(TransactionKind::Write, [](SqlConnection& db) { db.Query("ANALYZE"); });
        }
    }

    // "($n+1, ..., $n+count)" for a multi-row VALUES list.
    static std::string Placeholders(std::size_t already, int count) {
        std::string text = "(";
        for (int i = 1; i <= count; ++i) {
            text += (i > 1 ? ", $" : "$") + std::to_string(already + i);
        }
        return text + ")";
    }

    // Members are destroyed in reverse order, so the server goes before the store it refers to,
    // and the store before its storage.
    TestStorage storage_;
    std::unique_ptr<GameStore> store_;
    std::unique_ptr<GameServer> server_;
    std::thread serving_;
    int port_ = 0;
    std::string error_;
};

// Builds the installation on first use and keeps it until the process exits, so later benchmarks
// skip the fill. One that holds an error is kept too and is not tried again.
Installation& InstallationFor(const std::string& backend) {
    static std::map<std::string, std::unique_ptr<Installation>> installations;
    std::unique_ptr<Installation>& installation = installations[backend];
    if (!installation) {
        installation = std::make_unique<Installation>(backend);
    }
    return *installation;
}

void Page(benchmark::State& state, const std::string& backend, const std::string& path, bool signedIn) {
    Installation& installation = InstallationFor(backend);
    if (!installation.Error().empty()) {
        state.SkipWithError(installation.Error().c_str());
        return;
    }
    TestClient client(installation.Port());
    std::string token;
    if (signedIn) {
        TestReply reply = client.Post("/sessions", SignInBody(0));
        // A refused sign-in leaves the token empty and is not reported here; only the reply check
        // in the loop can stop the run.
        token = reply.Code() == 200 ? reply.Result().at("access_token").get<std::string>() : "";
    }
    for (auto _ : state) {
        TestReply reply = client.Get(path, token);
        // An empty page counts as a failure, so a page number past the end of the ranking cannot
        // pass for a fast reply.
        if (reply.Code() != 200 || reply.Result().at("data").empty()) {
            state.SkipWithError(("unexpected reply: " + reply.body.dump()).c_str());
            break;
        }
    }
}

void SignIns(benchmark::State& state, const std::string& backend) {
    Installation& installation = InstallationFor(backend);
    if (!installation.Error().empty()) {
        state.SkipWithError(installation.Error().c_str());
        return;
    }
    TestClient client(installation.Port());
    // Spreads the clients out: thread 0 signs in players 7, 14, 21 and thread 1 starts at 10 014.
    // As 7 and 100 000 share no factor, a client meets all players before repeating one.
    int player = static_cast<int>(state.thread_index()) * 10'007;
    for (auto _ : state) {
        player = (player + 7) % Players;
        TestReply reply = client.Post("/sessions", SignInBody(player));
        if (reply.Code() != 200) {
            state.SkipWithError(("sign-in refused: " + reply.body.dump()).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv) {
    for (std::string backend : {"SQLite", "PostgreSQL"}) {
        const struct {
            const char* name;
            std::string path;
            bool signedIn;
        } pages[] = {
            {"GlobalScoresPage1", "/leaderboard/global/scores?page=1", false},
            {"GlobalScoresPage2500", "/leaderboard/global/scores?page=2500", false},
            {"GlobalStarsPage1", "/leaderboard/global/stars?page=1", false},
            {"Level2Page1", "/leaderboard/global/scores/2?page=1", false},
            {"Level2Page2500", "/leaderboard/global/scores/2?page=2500", false},
            {"FriendScoresPage1", "/leaderboard/friend/scores?page=1", true},
            {"FriendLevel2Page1", "/leaderboard/friend/scores/2?page=1", true},
        };
        for (const auto& page : pages) {
            // The lambda runs after this loop has ended, so it captures copies. Real time is used
            // because the server works on other threads, which the client thread's CPU time would
            // leave out.
            benchmark::RegisterBenchmark((backend + "/" + page.name).c_str(),
                                         [backend, path = page.path, signedIn = page.signedIn](benchmark::State& state) {
                                             Page(state, backend, path, signedIn);
                                         })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark((backend + "/SignIn").c_str(),
                                     [backend](benchmark::State& state) { SignIns(state, backend); })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Threads(1)
            ->Threads(8);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
