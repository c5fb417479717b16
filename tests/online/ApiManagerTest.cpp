// The server client against a scripted transport: what each operation sends, when it sends
// nothing, and how each kind of reply reaches the callback (once, with a record or with nothing).

#include "core/FriendData.h"
#include "core/Helper.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/FileSystem.h"
#include "online/ApiManager.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace qt {
namespace {

using nlohmann::json;

// Runs ApiManager's operations against recorded requests and scripted replies. An operation either
// answers its callback at once with null or sends a request; Answer then injects a reply and runs
// one frame, in which the client updates UserData and FriendData, calls back, or sends a follow-up
// request. The manager and both data records are singletons, so SetUp resets the records before
// each test. Two pieces of state steer the flow: the access token, and isServerLogin, which tells
// whether a sign-in has been answered in this run.
constexpr const char* kBase = "http://127.0.0.1:8080/";

// The optional keeps a header that was not sent apart from one sent with an empty value; the
// ranking test relies on that difference.
std::optional<std::string> Header(const HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers)
        if (key == name) return value;
    return std::nullopt;
}

// Builds the envelope around each answer. `code` is the server's own result and is separate from
// the HTTP status, so a refusal can travel with HTTP 200.
std::string Reply(int code, json result = json::object(), const char* message = "OK") {
    json reply = {{"code", code}, {"message", message}};
    // Passing nullptr leaves "result" out altogether, while the default sends an empty object.
    if (!result.is_null()) reply["result"] = std::move(result);
    return reply.dump();
}

/// A full sign-in answer, as the reference server gives it.
json LoginResult(const std::string& token) {
    // The second level gives score and star as text, so reading it also tests the conversion of
    // digits. The coins agree with each other: 40 earned minus 10 used is 30.
    return {{"message", "Signed in as Ann"},
            {"name", "Ann"},
            {"avatar", "http://pictures.example/ann.png"},
            {"access_token", token},
            {"levels", json::array({{{"level_id", 1}, {"score", 12500}, {"star", 2}},
                                    {{"level_id", 2}, {"score", "900"}, {"star", "1"}}})},
            {"highest_level", 2},
            {"food", 14},
            {"reverse_food", 1},
            {"shield", 0},
            {"died", 3},
            {"scoins", 30},
            {"scoins_earn", 40},
            {"scoins_used", 10},
            {"energies", 9},
            {"friends", json::array({{{"name", "Bob"}, {"avatar", ""}}})}};
}

class ApiManagerTest : public ::testing::Test {
protected:
    // Assigning to `user` overwrites the singleton in place, so the fixture's reference stays
    // valid. The reachability function reads `online` at each call, which lets a test go offline
    // by setting the member.
    void SetUp() override {
        user = UserData();
        user.Reset();
        FriendData::Instance().Reset();
        Helper::SetReachability([this] { return online; });
    }
    // The function captured this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { Helper::SetReachability(nullptr); }

    /// Signed in as a previous run left it; `thisRun` as when a sign-in answered in this run.
    void SignIn(bool thisRun = true, const std::string& token = "tok-1") {
        // With `thisRun` false the token is there but the client still signs in before its first
        // signed-in request; with true that request goes out directly.
        api.UpdateToken(token);
        api.isServerLogin = thisRun;
    }
    // `status` is the HTTP status, not the code inside the body. The single frame is enough for
    // delivery and for any request that the reply sets off, so tests look for the next request
    // right after this call.
    void Answer(std::size_t index, long status, std::string body) {
        net->Reply(index, {status, std::move(body), {}});
        w.Frames(1);
    }
    const HttpRequest& Last() const { return net->requests().back(); }

    /// Counts the calls and keeps the last record.
    template <class R>
    struct Catch {
        // Counted apart from the record because a null record means two things otherwise: answered
        // with nothing, or not answered yet.
        int calls = 0;
        std::unique_ptr<R> record;
        // The callback holds a pointer to this object, so a Catch must stay where it is until the
        // last reply has been delivered.
        ApiManager::Callback<R> callback() {
            return [this](std::unique_ptr<R> r) {
                ++calls;
                record = std::move(r);
            };
        }
    };

    test::TestWorld w;
    test::RecordingTransport* net = test::RecordingTransport::Install(w.world());
    // A reference to the shared record, not a copy: what the client stores is visible here at
    // once.
    UserData& user = UserData::Instance();
    ApiManager& api = *ApiManager::Instance();
    bool online = true;
};

/// Every operation, started the way its callers start it; `answered` counts the callbacks.
struct Operation {
    const char* name;
    std::function<void(ApiManager&, int& answered)> run;
};

std::vector<Operation> AllOperations() {
    // The inner lambda takes `auto` because each operation hands over a different record type. It
    // refers to the caller's counter, so the counter must live until the answer comes.
    auto count = [](int& answered) { return [&answered](auto) { ++answered; }; };
    // Operations that return a coroutine are passed to StartCoroutine; the others start by being
    // called. The list is shared by the offline and signed-out tests, so a new operation added
    // here is covered offline without further work.
    return {
        {"Login", [=](ApiManager& a, int& n) { a.Login(count(n)); }},
        {"LoginSync", [=](ApiManager& a, int& n) { a.LoginSync(count(n)); }},
        {"Logout", [=](ApiManager& a, int& n) { a.Logout(count(n)); }},
        {"UpdateStats", [=](ApiManager& a, int& n) { a.StartCoroutine(a.UpdateStats(count(n))); }},
        {"UpdateMapInfo", [=](ApiManager& a, int& n) { a.StartCoroutine(a.UpdateMapInfo(count(n))); }},
        {"GetFriendStarsLeaderboard", [=](ApiManager& a, int& n) { a.StartCoroutine(a.GetFriendStarsLeaderboard(1, count(n))); }},
        {"GetStarsLeaderboard", [=](ApiManager& a, int& n) { a.GetStarsLeaderboard(1, count(n)); }},
        {"GetFriendScoresLeaderboard", [=](ApiManager& a, int& n) { a.StartCoroutine(a.GetFriendScoresLeaderboard(1, count(n))); }},
        {"GetScoresLeaderboard", [=](ApiManager& a, int& n) { a.GetScoresLeaderboard(1, count(n)); }},
        {"GetFriendMapLeaderboard", [=](ApiManager& a, int& n) { a.StartCoroutine(a.GetFriendMapLeaderboard(1, 5, count(n))); }},
        {"GetMapLeaderboard", [=](ApiManager& a, int& n) { a.GetMapLeaderboard(1, 5, count(n)); }},
        {"GetFriendHightestLevel", [=](ApiManager& a, int& n) { a.StartCoroutine(a.GetFriendHightestLevel(count(n))); }},
    };
}

TEST_F(ApiManagerTest, OfflineEveryOperationAnswersNothingAtOnceAndSendsNothing) {
    online = false;
    // Signed in on purpose, so that being offline is the only reason left for sending nothing.
    SignIn();
    for (const Operation& op : AllOperations()) {
        int answered = 0;
        op.run(api, answered);
        // No frame has run, so the callback must have been called before the operation returned.
        EXPECT_EQ(answered, 1) << op.name;
    }
    EXPECT_TRUE(net->requests().empty());
}

TEST_F(ApiManagerTest, SignedOutTheSignedInOperationsAnswerNothingAtOnce) {
    // The operations left out, the two sign-ins and the three global rankings, may be sent without
    // a token and are skipped below.
    const std::set<std::string> needSignIn = {"Logout", "UpdateStats", "UpdateMapInfo", "GetFriendStarsLeaderboard",
                                              "GetFriendScoresLeaderboard", "GetFriendMapLeaderboard",
                                              "GetFriendHightestLevel"};
    for (const Operation& op : AllOperations()) {
        if (!needSignIn.count(op.name)) continue;
        int answered = 0;
        op.run(api, answered);
        EXPECT_EQ(answered, 1) << op.name;
    }
    EXPECT_TRUE(net->requests().empty());
}

TEST_F(ApiManagerTest, EachOperationSendsItsMethodResourceAndHeaders) {
    struct Case {
        const char* name;
        std::function<void(ApiManager&)> run;
        const char* method;
        const char* resource;
        bool signedIn;
    };
    const auto none = [](auto) {};
    // `signedIn` tells whether the access token is expected, not the player's state. Page -3
    // checks that a page number reaches the address unchanged.
    const Case cases[] = {
        {"Logout", [&](ApiManager& a) { a.Logout(none); }, "DELETE", "sessions/abc", true},
        {"UpdateStats", [&](ApiManager& a) { a.StartCoroutine(a.UpdateStats(none)); }, "POST", "stats", true},
        {"UpdateMapInfo", [&](ApiManager& a) { a.StartCoroutine(a.UpdateMapInfo(none)); }, "POST", "levels", true},
        {"GetFriendStarsLeaderboard", [&](ApiManager& a) { a.StartCoroutine(a.GetFriendStarsLeaderboard(2, none)); }, "GET",
         "leaderboard/friend/stars?page=2", true},
        {"GetStarsLeaderboard", [&](ApiManager& a) { a.GetStarsLeaderboard(4, none); }, "GET", "leaderboard/global/stars?page=4", false},
        {"GetFriendScoresLeaderboard", [&](ApiManager& a) { a.StartCoroutine(a.GetFriendScoresLeaderboard(1, none)); }, "GET",
         "leaderboard/friend/scores?page=1", true},
        {"GetScoresLeaderboard", [&](ApiManager& a) { a.GetScoresLeaderboard(-3, none); }, "GET",
         "leaderboard/global/scores?page=-3", false},
        {"GetFriendMapLeaderboard", [&](ApiManager& a) { a.StartCoroutine(a.GetFriendMapLeaderboard(1, 5, none)); }, "GET",
         "leaderboard/friend/scores/5?page=1", true},
        {"GetMapLeaderboard", [&](ApiManager& a) { a.GetMapLeaderboard(3, 12, none); }, "GET",
         "leaderboard/global/scores/12?page=3", false},
        {"GetFriendHightestLevel", [&](ApiManager& a) { a.StartCoroutine(a.GetFriendHightestLevel(none)); }, "GET",
         "friend_level_max", true},
        {"Login", [&](ApiManager& a) { a.Login(none); }, "POST", "sessions", false},
        {"LoginSync", [&](ApiManager& a) { a.LoginSync(none); }, "POST", "login_sync", false},
    };
    // One sign-in serves the whole table. No request is answered, so even Logout, the first case,
    // leaves the token in place for the rows after it.
    SignIn();
    for (const Case& c : cases) {
        const std::size_t before = net->requests().size();
        c.run(api);
        // Exactly one request: a sign-in sent ahead of the operation would make it two and shift
        // what Last() returns.
        ASSERT_EQ(net->requests().size(), before + 1) << c.name;
        const HttpRequest& sent = Last();
        EXPECT_EQ(sent.method, c.method) << c.name;
        EXPECT_EQ(sent.url, std::string(kBase) + c.resource) << c.name;
        EXPECT_EQ(Header(sent, "Request-Token"), Settings::DefaultRequestKey) << c.name;
        EXPECT_EQ(Header(sent, "Content-Type"), "application/json") << c.name;
        // The player is signed in throughout, so this also proves that global rankings and
        // sign-ins leave the token out.
        EXPECT_EQ(Header(sent, "Access-Token"), c.signedIn ? std::optional<std::string>("tok-1") : std::nullopt) << c.name;
        // Reads both ways: a POST must have a body, and any other method must have none.
        EXPECT_EQ(sent.body.empty(), std::string(c.method) != "POST") << c.name;
    }
}

TEST_F(ApiManagerTest, BodiesCarryTheRecordAsItIsWhenSent) {
    SignIn();
    user.SetEnergy(7);
    user.SetEarnScoin(500);
    user.SetUsedScoin(120);
    user.SetScoin(9999); // out of step: the balance sent is earned minus used
    user.SetMapsData({LevelEntry(1, 12500, 2), LevelEntry(2, 300, 1)});
    user.SetFoodEat(14);
    user.SetReverseFoodEat(1);
    user.SetShieldEat(2);
    user.SetDied(3);

    api.StartCoroutine(api.UpdateStats([](auto) {}));
    // num_scoins is 500 - 120 = 380, so the stored balance of 9999 is not used.
    EXPECT_EQ(json::parse(Last().body),
              json({{"num_energies", 7}, {"num_scoins", 380}, {"num_scoins_used", 120}, {"num_scoins_earn", 500}}));
    api.StartCoroutine(api.UpdateMapInfo([](auto) {}));
    EXPECT_EQ(json::parse(Last().body),
              json({{"levels", {{{"level_id", 1}, {"score", 12500}, {"star", 2}}, {{"level_id", 2}, {"score", 300}, {"star", 1}}}},
                    {"food", 14},
                    {"reverse_food", 1},
                    {"shield", 2},
                    {"died", 3}}));
    // A sign-in carries the progress too. No user name has been set, yet the name sent must not be
    // empty.
    api.Login([](auto) {});
    const json signIn = json::parse(Last().body);
    EXPECT_FALSE(signIn["name"].get<std::string>().empty());
    EXPECT_EQ(signIn["device_id"].get<std::string>().size(), 32u);
    EXPECT_EQ(signIn["levels"].size(), 2u);
    EXPECT_EQ(signIn["num_scoins_earn"], 500);
}

TEST_F(ApiManagerTest, TheDeviceIdStaysAndTheNameComesFromTheLastSignIn) {
    api.Login([](auto) {});
    const json first = json::parse(Last().body);
    // Stands in for a stored sign-in, as the first request is left unanswered.
    user.SetUsername("Ann");
    api.Login([](auto) {});
    const json second = json::parse(Last().body);
    EXPECT_EQ(first["device_id"], second["device_id"]);
    // Without a user name the client makes one from the first six characters of the device id.
    EXPECT_EQ(first["name"], "Player-" + first["device_id"].get<std::string>().substr(0, 6));
    EXPECT_EQ(second["name"], "Ann");
}

TEST_F(ApiManagerTest, ALoginReplacesTheProgressAndStoresNameFriendsAndToken) {
    // Level 5 and 999 coins are absent from the answer, so their disappearance shows that the
    // progress is replaced and not merged.
    user.SetMapsData({LevelEntry(5, 1, 1)});
    user.SetEarnScoin(999);
    Catch<ApiLoginResult> got;
    api.LoginSync(got.callback());
    Answer(0, 200, Reply(200, LoginResult("tok-new")));

    ASSERT_EQ(got.calls, 1);
    ASSERT_TRUE(got.record);
    EXPECT_EQ(got.record->Code, 200);
    EXPECT_EQ(got.record->ResultMessage, "Signed in as Ann");
    EXPECT_EQ(got.record->HightestLevel, 2);
    EXPECT_EQ(user.Username(), "Ann");
    EXPECT_EQ(user.AvatarUrl(), "http://pictures.example/ann.png");
    // The texts "900" and "1" arrive as numbers.
    EXPECT_EQ(user.MapsData(), (std::vector<LevelEntry>{LevelEntry(1, 12500, 2), LevelEntry(2, 900, 1)}));
    EXPECT_EQ(user.HightestLevel(), 2);
    EXPECT_EQ(user.FoodEat(), 14);
    EXPECT_EQ(user.Died(), 3);
    EXPECT_EQ(user.Scoin(), 30);
    EXPECT_EQ(user.EarnScoin(), 40);
    EXPECT_EQ(user.UsedScoin(), 10);
    EXPECT_EQ(user.Energy(), 9);
    EXPECT_TRUE(user.IsFBLogin());
    EXPECT_TRUE(api.isServerLogin);
    EXPECT_EQ(FriendData::Instance().CoinInvitedFriends(), std::vector<std::string>{"Bob"});

    // Loaded into a separate object, so the comparison is with the file and not with the record in
    // memory.
    UserData saved;
    ASSERT_TRUE(Helper::Load(UserData::UserDataFile, saved));
    EXPECT_EQ(saved.MapsData(), user.MapsData());
    EXPECT_TRUE(saved.AccessToken().empty());
    const std::optional<std::string> file = FileSystem::ReadAll(Helper::GetFilePath(UserData::UserDataFile));
    ASSERT_TRUE(file);
    // Searches the raw text as well, since a loader that skipped the token would hide it from the
    // check above.
    EXPECT_EQ(file->find("tok-new"), std::string::npos);

    // The token is kept in memory all the same: the next signed-in request carries it, and goes
    // out without another sign-in.
    api.StartCoroutine(api.GetFriendHightestLevel([](auto) {}));
    EXPECT_EQ(Header(Last(), "Access-Token"), "tok-new");
}

TEST_F(ApiManagerTest, ALoginWith210KeepsTheProgressButSignsIn) {
    // The answer below has no levels or coins, so these values must survive while name, avatar and
    // token are taken over.
    user.SetMapsData({LevelEntry(5, 1, 1)});
    user.SetEarnScoin(999);
    Catch<ApiLoginResult> got;
    api.Login(got.callback());
    Answer(0, 200, Reply(210, {{"name", "Ann"}, {"avatar", "http://p/a"}, {"access_token", "tok-210"}}));
    ASSERT_TRUE(got.record);
    EXPECT_EQ(got.record->Code, 210);
    EXPECT_EQ(user.Username(), "Ann");
    EXPECT_EQ(user.AvatarUrl(), "http://p/a");
    EXPECT_EQ(user.MapsData(), std::vector<LevelEntry>{LevelEntry(5, 1, 1)});
    EXPECT_EQ(user.EarnScoin(), 999);
    EXPECT_TRUE(user.IsFBLogin());
    EXPECT_TRUE(api.isServerLogin);
}

TEST_F(ApiManagerTest, TheFirstSignedInRequestOfARunSignsInFirstAndSendsWhatTheSignInWrote) {
    SignIn(false);
    // Differs from the 9 in the sign-in answer, so the body shows whether it was built before or
    // after that answer was stored.
    user.SetEnergy(2);
    Catch<ApiUserStatsResult> got;
    api.StartCoroutine(api.UpdateStats(got.callback()));
    ASSERT_EQ(net->requests().size(), 1u);
    EXPECT_EQ(Last().url, std::string(kBase) + "sessions");
    // Answers the sign-in; the held-back statistics request follows within the same frame, already
    // with the new token.
    Answer(0, 200, Reply(200, LoginResult("tok-2")));
    ASSERT_EQ(net->requests().size(), 2u);
    EXPECT_EQ(Last().url, std::string(kBase) + "stats");
    EXPECT_EQ(Header(Last(), "Access-Token"), "tok-2");
    EXPECT_EQ(json::parse(Last().body)["num_energies"], 9); // the server's value, just stored
    // The sign-in's answer must not be taken for the answer to the caller's own request.
    EXPECT_EQ(got.calls, 0);
    Answer(1, 200, Reply(200, {{"scoins", "120"}, {"scoins_earn", 150}, {"scoins_used", 30}, {"energies", 4}, {"access_token", "tok-3"}}));
    ASSERT_EQ(got.calls, 1);
    ASSERT_TRUE(got.record);
    EXPECT_EQ(user.Scoin(), 120); // digits in a string read as the number
    EXPECT_EQ(user.EarnScoin(), 150);
    EXPECT_EQ(user.Energy(), 4);
}

TEST_F(ApiManagerTest, ARefusedSignInAnswersTheWaitingRequestWithNothing) {
    SignIn(false);
    Catch<ApiNonLevelLeaderboardScoreResult> got;
    api.StartCoroutine(api.GetFriendScoresLeaderboard(1, got.callback()));
    // HTTP 200 with code 300: the refusal is in the envelope. The ranking request is then dropped,
    // which the count of one request below confirms.
    Answer(0, 200, Reply(300, nullptr, "Name belongs to another device"));
    EXPECT_EQ(got.calls, 1);
    EXPECT_FALSE(got.record);
    EXPECT_EQ(net->requests().size(), 1u);
}

TEST_F(ApiManagerTest, AnExpiredTokenSignsInAgainAndRepeatsTheRequestOnce) {
    // The client believes it is signed in for this run, so the ranking goes out first and only its
    // answer reveals the old token.
    SignIn(true, "tok-old");
    test::LogCapture log;
    Catch<ApiLevelLeaderboardResult> got;
    api.StartCoroutine(api.GetFriendMapLeaderboard(1, 5, got.callback()));
    Answer(0, 200, Reply(330, nullptr, "Token expired"));
    EXPECT_TRUE(log.Contains("Server Token expired, relogin..."));
    ASSERT_EQ(net->requests().size(), 2u);
    EXPECT_EQ(Last().url, std::string(kBase) + "sessions");
    // The repeated request is composed anew: same address, but with the token from this answer.
    Answer(1, 200, Reply(200, LoginResult("tok-fresh")));
    EXPECT_TRUE(log.Contains("Reloging successful"));
    ASSERT_EQ(net->requests().size(), 3u);
    EXPECT_EQ(Last().url, std::string(kBase) + "leaderboard/friend/scores/5?page=1");
    EXPECT_EQ(Header(Last(), "Access-Token"), "tok-fresh");
    EXPECT_EQ(got.calls, 0);

    // A second 330 is not chased: the caller gets the failure.
    Answer(2, 200, Reply(330, nullptr, "Token expired"));
    EXPECT_EQ(net->requests().size(), 3u);
    ASSERT_EQ(got.calls, 1);
    ASSERT_TRUE(got.record);
    EXPECT_EQ(got.record->Code, 330);
    // A record exists because the server did answer; it has no rows because the answer had none.
    EXPECT_FALSE(got.record->Data);
}

TEST_F(ApiManagerTest, AnExpiredTokenWhoseSignInFailsGivesTheFailureRecord) {
    SignIn();
    Catch<ApiUpdateMapResult> got;
    api.StartCoroutine(api.UpdateMapInfo(got.callback()));
    Answer(0, 200, Reply(330, nullptr));
    // Request 1 is the sign-in that code 330 set off. As it gets no reply, the upload is not
    // repeated and the count stays at two.
    net->Fail(1);
    w.Frames(1);
    ASSERT_EQ(got.calls, 1);
    // Unlike a sign-in refused before the first send, here the server has already answered the
    // request itself, so the caller gets that answer and not null.
    ASSERT_TRUE(got.record);
    EXPECT_EQ(got.record->Code, 330);
    EXPECT_EQ(net->requests().size(), 2u);
}

TEST_F(ApiManagerTest, FailedAndUnusableRepliesAnswerNothingWithOneLogLine) {
    struct Case {
        const char* name;
        long status;
        const char* body;
        const char* logged;
    };
    // The rows go inwards, from HTTP status through envelope and result to a single ranking row.
    // With HTTP 500 the status is logged, not the body's code or "boom". `code` must be a number:
    // the text "200" is refused although other fields accept digits as text. One bad row refuses
    // the whole list.
    const Case cases[] = {
        {"HTTP 500", 500, R"({"code":300,"message":"boom"})", "HTTP status 500"},
        {"HTTP 401", 401, R"({"message":"who are you"})", "who are you"},
        {"not JSON", 200, "<html>proxy error</html>", "Wrong response format"},
        {"an array", 200, "[1,2,3]", "not a JSON object"},
        {"a bare value", 200, "\"hello\"", "not a JSON object"},
        {"no code", 200, R"({"message":"OK","result":{"data":[]}})", "\"code\""},
        {"code as text", 200, R"({"code":"200","result":{"data":[]}})", "\"code\""},
        {"result not an object", 200, R"({"code":200,"result":[]})", "\"result\""},
        {"data not an array", 200, R"({"code":200,"result":{"data":{}}})", "\"data\""},
        {"a row without a score", 200, R"({"code":200,"result":{"data":[{"name":"Bob","rank_id":1}]}})", "\"_score\""},
        {"a score that is no number", 200, R"({"code":200,"result":{"data":[{"name":"Bob","_score":"lots","rank_id":1}]}})",
         "\"_score\""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the line count below belongs to this case alone.
        test::LogCapture log;
        Catch<ApiGlobalNonLevelLeaderboardScoreResult> got;
        // Read before sending, so it is the index the next request will get.
        const std::size_t index = net->requests().size();
        api.GetScoresLeaderboard(1, got.callback());
        Answer(index, c.status, c.body);
        EXPECT_EQ(got.calls, 1) << c.name;
        EXPECT_FALSE(got.record) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
    }
    Catch<ApiGlobalNonLevelLeaderboardScoreResult> got;
    api.GetScoresLeaderboard(1, got.callback());
    // No reply at all cannot be written as a status and body, so this case stands outside the
    // table.
    net->Fail(net->requests().size() - 1);
    w.Frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_FALSE(got.record);
}

TEST_F(ApiManagerTest, AStatisticsReplyThatDoesNotReadChangesNoCoins) {
    SignIn();
    user.SetEarnScoin(40);
    Catch<ApiUserStatsResult> got;
    api.StartCoroutine(api.UpdateStats(got.callback()));
    // "12x" is not a whole number, so the reply is refused as a unit: the readable 150 must not be
    // stored, and the earned coins stay at 40.
    Answer(0, 200, Reply(200, {{"scoins", "12x"}, {"scoins_earn", 150}, {"scoins_used", 30}, {"energies", 4}}));
    EXPECT_EQ(got.calls, 1);
    EXPECT_FALSE(got.record);
    EXPECT_EQ(user.EarnScoin(), 40);
}

TEST_F(ApiManagerTest, ALevelUploadAnswered210HasNoListButRenewsTheToken) {
    SignIn();
    Catch<ApiUpdateMapResult> got;
    api.StartCoroutine(api.UpdateMapInfo(got.callback()));
    // Code 210 comes without "levels", which has to read as an empty list and not as a broken
    // reply.
    Answer(0, 200, Reply(210, {{"access_token", "tok-210"}}));
    ASSERT_TRUE(got.record);
    EXPECT_EQ(got.record->Code, 210);
    EXPECT_TRUE(got.record->Levels.empty());
    // Sent only to see which token the client now holds.
    api.StartCoroutine(api.UpdateMapInfo([](auto) {}));
    EXPECT_EQ(Header(Last(), "Access-Token"), "tok-210");
}

TEST_F(ApiManagerTest, RankingRowsReadTheirOwnMembers) {
    SignIn();
    Catch<ApiGlobalLevelLeaderboardResult> level;
    api.GetMapLeaderboard(1, 3, level.callback());
    Answer(0, 200,
           Reply(200, {{"data", {{{"name", "Bob"}, {"avatar", "http://p/big"}, {"avatar_100", "http://p/100"}, {"_score", 18200}, {"rank_id", "1"}}}}}));
    ASSERT_TRUE(level.record && level.record->Data);
    ASSERT_EQ(level.record->Data->size(), 1u);
    EXPECT_EQ(level.record->Data->at(0).Image, "http://p/100");
    EXPECT_EQ(level.record->Data->at(0).Score, 18200);
    EXPECT_EQ(level.record->Data->at(0).Rank, 1);
    EXPECT_TRUE(user.IsFBLogin()); // a global ranking leaves the token alone
    // Left unanswered; it takes index 1, which is why the next reply goes to index 2.
    api.GetMapLeaderboard(1, 3, [](auto) {});

    Catch<ApiNonLevelLeaderboardStarResult> stars;
    api.StartCoroutine(api.GetFriendStarsLeaderboard(1, stars.callback()));
    Answer(2, 200, Reply(200, {{"data", {{{"name", "Ann"}, {"avatar", "http://p/a"}, {"_star", 4}, {"rank_id", 2}}}}}));
    ASSERT_TRUE(stars.record && stars.record->Data);
    // Star rows read "_star" where the level rows read "_score", and take the plain "avatar".
    EXPECT_EQ(stars.record->Data->at(0).Star, 4);
    EXPECT_EQ(stars.record->Data->at(0).Image, "http://p/a");
    // No "access_token" in the reply: the token becomes empty and the player stays signed in.
    api.StartCoroutine(api.GetFriendHightestLevel([](auto) {}));
    // Empty but present: the header is still sent, because being signed in is tracked apart from
    // the token's text.
    EXPECT_EQ(Header(Last(), "Access-Token"), "");

    Catch<ApiFriendHightestLevelResult> friends;
    // The request before this one is still open, so the reply is addressed to the last index.
    api.StartCoroutine(api.GetFriendHightestLevel(friends.callback()));
    Answer(net->requests().size() - 1, 200,
           Reply(200, {{"data", {{{"level_id", 3}, {"friends", {{{"name", "Bob"}, {"avatar", ""}, {"total_score", 8000}, {"total_star", "4"}}}}}}},
                       {"access_token", "t"}}));
    ASSERT_TRUE(friends.record && friends.record->Data);
    ASSERT_EQ(friends.record->Data->size(), 1u);
    // Rows are grouped by level, each with its own list of friends; total_star is given as text
    // and must read as 4.
    EXPECT_EQ(friends.record->Data->at(0).Level, 3);
    EXPECT_EQ(friends.record->Data->at(0).Friends.at(0).FriendName, "Bob");
    EXPECT_EQ(friends.record->Data->at(0).Friends.at(0).FriendTotalStar, 4);
}

TEST_F(ApiManagerTest, AnEmptyPageMakesAnEmptyList) {
    Catch<ApiGlobalNonLevelLeaderboardScoreResult> got;
    api.GetScoresLeaderboard(9, got.callback());
    Answer(0, 200, Reply(200, {{"data", json::array()}}));
    // An empty page must still have a list, since a missing one is how a failed answer looks.
    ASSERT_TRUE(got.record && got.record->Data);
    EXPECT_TRUE(got.record->Data->empty());
    // Nobody signed in here, and a global ranking's answer must not change that.
    EXPECT_FALSE(user.IsFBLogin());
}

TEST_F(ApiManagerTest, AnySignOutSuccessForgetsTheToken) {
    for (int code : {200, 250}) {
        // Signs in again for each code, because the round before ended signed out.
        SignIn();
        Catch<ApiLogoutResut> got;
        api.Logout(got.callback());
        Answer(net->requests().size() - 1, 200, Reply(code));
        ASSERT_TRUE(got.record) << code;
        EXPECT_FALSE(user.IsFBLogin()) << code;
        EXPECT_TRUE(user.AccessToken().empty()) << code;
        const std::size_t sent = net->requests().size();
        int answered = 0;
        // Adds 1 for null and 10 for a record, so a total of 1 means one call with nothing; two
        // empty calls would give 2.
        api.StartCoroutine(api.GetFriendScoresLeaderboard(1, [&](auto r) { answered += r ? 10 : 1; }));
        EXPECT_EQ(answered, 1) << code;
        EXPECT_EQ(net->requests().size(), sent) << code;
    }
}

TEST_F(ApiManagerTest, QuittingSignsOutWhenSignedInAndOnline) {
    struct Case {
        bool online, signedIn;
        std::size_t sent;
    };
    // Only the last case sends, so its request has index 0 when it is answered after the loop.
    for (const Case c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        online = c.online;
        if (c.signedIn)
            api.UpdateToken("tok");
        else
            api.DeleteToken();
        // The difference is checked, since the transport's list goes on growing through the loop.
        const std::size_t before = net->requests().size();
        w.world().SendApplicationQuit();
        ASSERT_EQ(net->requests().size(), before + c.sent);
        if (c.sent) {
            EXPECT_EQ(Last().method, "DELETE");
        }
    }
    test::LogCapture log;
    // The reply is still handled after the quit message, and it is this answer that removes the
    // token.
    Answer(0, 200, Reply(200));
    EXPECT_TRUE(log.Contains("Logout Successful"));
    EXPECT_FALSE(user.IsFBLogin());
}

TEST_F(ApiManagerTest, TheInvitedFriendCheckRunsEvery30SecondsUntilItFindsNoName) {
    test::LogCapture log;
    // One second past the 30-second mark, so exactly one check has run. The friend record was
    // reset, so that check finds no name.
    w.Seconds(31);
    EXPECT_TRUE(log.Contains("checked"));
    EXPECT_TRUE(log.Contains("No coin name"));
    // Counts whole lines equal to the word, so longer messages that contain it do not add to the
    // number.
    const auto checks = [&] { return std::count(log.lines().begin(), log.lines().end(), std::string("checked")); };
    EXPECT_EQ(checks(), 1);
    // Long enough for two more checks if the timer were still running; the count staying at 1
    // shows that it stopped.
    w.Seconds(61);
    EXPECT_EQ(checks(), 1);
}

TEST_F(ApiManagerTest, TheTokenIsNeverLogged) {
    test::LogCapture log;
    // Both tokens share the beginning "secret-token", so the one search at the end finds either of
    // them.
    SignIn(false, "secret-token-1");
    api.StartCoroutine(api.GetFriendScoresLeaderboard(1, [](auto) {}));
    // The three answers lead through a first sign-in, an expired token and a failed second
    // sign-in, the paths on which tokens change hands and messages are logged.
    Answer(0, 200, Reply(200, LoginResult("secret-token-2")));
    Answer(1, 200, Reply(330, nullptr));
    Answer(2, 401, R"({"message":"expired"})");
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
    }
}

} // namespace
} // namespace qt
