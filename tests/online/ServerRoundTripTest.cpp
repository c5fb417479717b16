// The game's own client against the reference server, started here on a free loopback port with a
// fresh SQLite file: two players sign in on their own devices, finish levels, become friends, and
// see each other in the friends' and everybody's rankings in the order of their scores.

#include "core/Helper.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/Object.h"
#include "engine/net/HttpSystem.h"
#include "online/ApiManager.h"
#include "online/DeviceIdentity.h"
#include "online/ServerSettings.h"
#include "play/MapManager.h"
#include "tests/server/ChildProcess.h"
#include "tests/server/TestClient.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace qt {
namespace {

using server::testing::ChildProcess;
using server::testing::TestClient;

class ServerRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        Helper::SetReachability([] { return true; });
        folder_ = w.dataDir() / "server";
        std::filesystem::create_directories(folder_);
        port_ = TestClient::FreePort();
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{QT_SERVER_BINARY, "--port", std::to_string(port_), "--db", (folder_ / "game.db").string()},
            (folder_ / "server.log").string());
        ASSERT_TRUE(server_->Started());
        TestClient probe(port_);
        bool up = false;
        for (int attempt = 0; attempt < 500 && !up; ++attempt) {
            try {
                up = probe.Get("/leaderboard/global/scores?page=1").Code() == 200;
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ASSERT_TRUE(up) << ServerLog();
    }
    void TearDown() override { Helper::SetReachability(nullptr); }

    std::string ServerLog() const {
        std::ifstream in(folder_ / "server.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// Switches to a player's own device: its data folder (with the installation's server settings),
    /// its record, and a new run of the game (a fresh server client).
    void UseDevice(const std::string& name) {
        const std::filesystem::path device = w.dataDir() / name;
        const bool fresh = std::filesystem::create_directories(device);
        Application::SetPersistentDataPath(device.string());
        if (fresh) {
            json settings = {{"base_address", "http://127.0.0.1:" + std::to_string(port_)}, {"player_name", name}};
            ASSERT_TRUE(FileSystem::WriteAtomically(Helper::GetFilePath(ServerSettings::FileName), settings.dump()));
        }
        UserData& user = UserData::Instance();
        user = UserData();
        if (!Helper::Load(UserData::UserDataFile, user)) user.Reset();
        if (ApiManager::IsActive()) Object::Destroy(ApiManager::Instance()->gameObject());
        w.Frames(1);
    }

    /// Runs frames until every request has been answered.
    void Settle() {
        HttpTransport* transport = HttpSystem::CurrentTransport();
        for (int frame = 0; frame < 3000 && transport->pending() > 0; ++frame) {
            w.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(transport->pending(), 0u) << ServerLog();
        w.Frames(1);
    }

    template <class R, class Start>
    std::unique_ptr<R> Ask(Start start) {
        std::unique_ptr<R> record;
        int calls = 0;
        start([&](std::unique_ptr<R> r) {
            ++calls;
            record = std::move(r);
        });
        Settle();
        EXPECT_EQ(calls, 1);
        return record;
    }

    static std::vector<std::string> Names(const auto& rows) {
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.Name);
        return names;
    }

    using json = nlohmann::json;
    test::TestWorld w;
    std::filesystem::path folder_;
    int port_ = 0;
    std::unique_ptr<ChildProcess> server_;
};

TEST_F(ServerRoundTripTest, TwoPlayersSeeEachOtherInTheRankings) {
    ApiManager* api = nullptr;

    // Ann plays level 1 before she ever signs in; the sign-in keeps it.
    UseDevice("Ann");
    MapManager::Instance()->currentLevelPlayed = 1;
    MapManager::Instance()->FinishLevel(12000, 2);
    api = ApiManager::Instance();
    auto annIn = Ask<ApiLoginResult>([&](auto cb) { api->LoginSync(cb); });
    ASSERT_TRUE(annIn);
    ASSERT_EQ(annIn->Code, 200) << annIn->Message;
    EXPECT_EQ(UserData::Instance().Username(), "Ann");
    EXPECT_EQ(UserData::Instance().MapsData(), std::vector<LevelEntry>{LevelEntry(1, 12000, 2)});
    const std::string annDevice = DeviceIdentity::Id();

    // Bob signs in first, then finishes two levels; each result is uploaded as it is recorded.
    UseDevice("Bob");
    api = ApiManager::Instance();
    auto bobIn = Ask<ApiLoginResult>([&](auto cb) { api->LoginSync(cb); });
    ASSERT_TRUE(bobIn);
    ASSERT_EQ(bobIn->Code, 200) << bobIn->Message;
    MapManager::Instance()->FinishLevel(18000, 3, 1);
    Settle();
    MapManager::Instance()->FinishLevel(5000, 1, 2);
    Settle();
    auto bobLevels = Ask<ApiUpdateMapResult>([&](auto cb) { api->StartCoroutine(api->UpdateMapInfo(cb)); });
    ASSERT_TRUE(bobLevels);
    EXPECT_EQ(bobLevels->Levels.size(), 2u);

    // Friendship is kept on the server; Ann asks for Bob from her device.
    TestClient annOnTheWire(port_);
    json annSignIn = {{"name", "Ann"}, {"device_id", annDevice}};
    const std::string annToken = annOnTheWire.Post("/sessions", annSignIn.dump()).Result().at("access_token");
    ASSERT_EQ(annOnTheWire.Post("/friends", json({{"name", "Bob"}}).dump(), annToken).Code(), 200);

    auto global = Ask<ApiGlobalNonLevelLeaderboardScoreResult>([&](auto cb) { api->GetScoresLeaderboard(1, cb); });
    ASSERT_TRUE(global && global->Data);
    EXPECT_EQ(Names(*global->Data), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(global->Data->at(0).Score, 23000);
    EXPECT_EQ(global->Data->at(1).Rank, 2);
    auto friends = Ask<ApiNonLevelLeaderboardScoreResult>([&](auto cb) { api->StartCoroutine(api->GetFriendScoresLeaderboard(1, cb)); });
    ASSERT_TRUE(friends && friends->Data);
    EXPECT_EQ(Names(*friends->Data), (std::vector<std::string>{"Bob", "Ann"}));
    auto stars = Ask<ApiGlobalNonLevelLeaderboardStarResult>([&](auto cb) { api->GetStarsLeaderboard(1, cb); });
    ASSERT_TRUE(stars && stars->Data);
    EXPECT_EQ(Names(*stars->Data), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(stars->Data->at(0).Star, 4);
    auto past = Ask<ApiGlobalNonLevelLeaderboardScoreResult>([&](auto cb) { api->GetScoresLeaderboard(2, cb); });
    ASSERT_TRUE(past && past->Data);
    EXPECT_TRUE(past->Data->empty());

    // Ann comes back in a new run: still signed in by her record, so the first friends' request
    // signs in first. She plays level 2 better than Bob.
    UseDevice("Ann");
    api = ApiManager::Instance();
    EXPECT_TRUE(UserData::Instance().IsFBLogin());
    EXPECT_FALSE(api->isServerLogin);
    MapManager::Instance()->FinishLevel(9000, 3, 2);
    Settle();
    auto level2 = Ask<ApiGlobalLevelLeaderboardResult>([&](auto cb) { api->GetMapLeaderboard(1, 2, cb); });
    ASSERT_TRUE(level2 && level2->Data);
    EXPECT_EQ(Names(*level2->Data), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(level2->Data->at(0).Score, 9000);
    auto friendLevel1 = Ask<ApiLevelLeaderboardResult>([&](auto cb) { api->StartCoroutine(api->GetFriendMapLeaderboard(1, 1, cb)); });
    ASSERT_TRUE(friendLevel1 && friendLevel1->Data);
    EXPECT_EQ(Names(*friendLevel1->Data), (std::vector<std::string>{"Bob", "Ann"}));
    auto onTheMap = Ask<ApiFriendHightestLevelResult>([&](auto cb) { api->StartCoroutine(api->GetFriendHightestLevel(cb)); });
    ASSERT_TRUE(onTheMap && onTheMap->Data);
    ASSERT_EQ(onTheMap->Data->size(), 1u);
    EXPECT_EQ(onTheMap->Data->at(0).Level, 2);
    EXPECT_EQ(onTheMap->Data->at(0).Friends.at(0).FriendName, "Bob");

    // Signing out ends the session on the server too.
    auto out = Ask<ApiLogoutResut>([&](auto cb) { api->Logout(cb); });
    ASSERT_TRUE(out);
    EXPECT_FALSE(UserData::Instance().IsFBLogin());
    EXPECT_EQ(ServerLog().find(annDevice), std::string::npos) << "no device id in the server's log";
}

} // namespace
} // namespace qt
