// The reference game server over HTTP on loopback, each case on SQLite and on PostgreSQL.

#include "server/GameServer.h"
#include "server/GameStore.h"
#include "server/Schema.h"
#include "server/StorageError.h"
#include "tests/server/TestClient.h"
#include "tests/server/TestStorage.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace qt::server::testing {
namespace {

using nlohmann::json;

// Seconds on the fixture's own clock. SetUp hands it to the server, and the token tests pass it,
// or half of it, by adding to now_ instead of sleeping.
constexpr std::int64_t Lifetime = 3600;

// Builds the progress part of a body from {level, score, star} triples. It is a complete /levels
// body as it stands; /login_sync also needs the Wallet fields and the name and device that
// SignInBody adds.
json Record(const std::vector<std::array<int, 3>>& levels, int food = 0, int died = 0) {
    json list = json::array();
    for (const auto& [level, score, star] : levels) {
        list.push_back({{"level_id", level}, {"score", score}, {"star", star}});
    }
    return {{"levels", list}, {"food", food}, {"reverse_food", 0}, {"shield", 0}, {"died", died}};
}

// The balance is derived, so the three coin fields agree: Wallet(9, 30, 10) carries 20 coins. The
// server refuses a body where they don't, as the num_scoins case among the malformed bodies shows.
json Wallet(int energies, int earn, int used) {
    return {{"num_energies", energies}, {"num_scoins", earn - used}, {"num_scoins_earn", earn},
            {"num_scoins_used", used}};
}

// The device id is derived from the name, so repeated calls with one name come from the same
// device and are not refused as a stranger's. The default empty record makes a sign-in that
// carries no progress. record is a copy, so the caller's object stays as it was.
json SignInBody(const std::string& name, json record = json::object()) {
    record["name"] = name;
    record["device_id"] = TestClient::DeviceOf(name);
    return record;
}

// Each member of expected is in actual with that value; other members of actual are not looked at.
void ExpectMembers(const json& actual, const json& expected) {
    for (const auto& [key, value] : expected.items()) {
        // A missing member reads as null here, so it shows up as a mismatch under its key instead
        // of an exception that would hide the remaining members.
        EXPECT_EQ(actual.value(key, json()), value) << key;
    }
}

// Keeps the order of the rows, so comparing the result checks the ranking order as well as who is
// in it. A row without a name throws and fails the test.
std::vector<std::string> Names(const json& rows) {
    std::vector<std::string> names;
    for (const json& row : rows) {
        names.push_back(row.at("name").get<std::string>());
    }
    return names;
}

std::vector<std::int64_t> Column(const json& rows, const char* key) {
    std::vector<std::int64_t> values;
    for (const json& row : rows) {
        values.push_back(row.at(key).get<std::int64_t>());
    }
    return values;
}

// Runs a GameServer inside the test process, on its own thread and on a storage made for the case,
// and talks to it over loopback HTTP. SetUp builds storage, store and server in that order, each
// on top of the one before; the members are declared in the same order, so they are destroyed in
// reverse and the store goes before its storage.
class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        storage_ = std::make_unique<TestStorage>(GetParam());
        if (!storage_->Get()) {
            // The skip leaves server_ null, so StopServer in TearDown has nothing to do.
            GTEST_SKIP() << storage_->Reason();
        }
        store_ = std::make_unique<GameStore>(*storage_->Get());
        ServerOptions options;
        options.tokenLifetimeSeconds = Lifetime;
        options.threads = 4;
        StartServer(options);
    }

    void TearDown() override { StopServer(); }

    // Also serves as a restart with other options: the running server is stopped first, while
    // store_ and its data stay. Each start gets a new port, so client_ is replaced too; tokens
    // held by the test are plain strings and outlive the old client.
    void StartServer(const ServerOptions& options) {
        StopServer();
        server_ = std::make_unique<GameServer>(options, *store_, [this] { return now_.load(); });
        // Port 0 lets the system choose a free one, and Bind returns it. Binding comes before the
        // thread starts, so the port is known before the client is made.
        int port = server_->Bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        serving_ = std::thread([this] { server_->Run(); });
        client_ = std::make_unique<TestClient>(port);
    }

    // The order matters: Stop makes Run return, join waits until the serving thread has left the
    // server, and only then is the object destroyed. A null server_ marks the stopped state, so a
    // second call does nothing.
    void StopServer() {
        if (server_) {
            server_->Stop();
            serving_.join();
            server_.reset();
        }
    }

    TestClient& Client() { return *client_; }

    /// Signs a player in and uploads these levels; returns the token.
    std::string PlayerWith(const std::string& name, const std::vector<std::array<int, 3>>& levels) {
        std::string token = Client().SignIn(name);
        TestReply reply = Client().Post("/levels", Record(levels).dump(), token);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and can't be
        // used in a function that returns a string.
        EXPECT_EQ(reply.Code(), 200) << reply.body.dump();
        return token;
    }

    std::unique_ptr<TestStorage> storage_;
    std::unique_ptr<GameStore> store_;
    std::unique_ptr<GameServer> server_;
    std::thread serving_;
    std::unique_ptr<TestClient> client_;
    // The server's clock, read through the lambda given to GameServer. It is atomic because the
    // server's threads read it while the test thread moves it forward.
    std::atomic<std::int64_t> now_{1'800'000'000};
};

// --- Sign-in --------------------------------------------------------------------------------------

TEST_P(ServerTest, FirstSignInWithoutRecordKeepsTheDevicesProgressThenTheStoredRecordComesBack) {
    // The transport status and the code in the body are separate: the request succeeds with 200,
    // while 210 tells the device that no record is stored. That is also why the result has no
    // levels member.
    TestReply first = Client().Post("/sessions", SignInBody("Ann").dump());
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.Code(), 210) << "nothing stored yet: the device keeps its own progress";
    EXPECT_EQ(first.Result().at("name"), "Ann");
    EXPECT_EQ(first.Result().at("avatar"), "");
    EXPECT_EQ(first.Result().at("friends"), json::array());
    EXPECT_FALSE(first.Result().contains("levels"));
    EXPECT_EQ(first.Result().at("access_token").get<std::string>().size(), 64u);

    json record = Record({{1, 500, 2}}, 4, 1);
    record.update(Wallet(9, 30, 10));
    TestReply synced = Client().Post("/login_sync", SignInBody("Ann", record).dump());
    ASSERT_EQ(synced.Code(), 200) << synced.body.dump();

    // This body has no progress in it, so what comes back can come only from the sync above: level
    // 1 with its 500 points and 2 stars, and 30 - 10 = 20 coins.
    TestReply again = Client().Post("/sessions", SignInBody("Ann").dump());
    ASSERT_EQ(again.Code(), 200);
    ExpectMembers(again.Result(), json::parse(R"({"levels":[{"level_id":1,"score":500,"star":2}],
        "highest_level":1,"food":4,"reverse_food":0,"shield":0,"died":1,"scoins":20,"scoins_earn":30,
        "scoins_used":10,"energies":9,"message":"Signed in as Ann"})"));
}

TEST_P(ServerTest, SignInMergesTheDeviceRecordSoNoProgressIsLost) {
    json stored = Record({{1, 500, 2}, {2, 300, 1}}, 5, 2);
    stored.update(Wallet(10, 10, 4));
    ASSERT_EQ(Client().Post("/login_sync", SignInBody("Ann", stored).dump()).Code(), 200);

    // Another sign-in with what the device did offline: a worse level 1, a better level 2, a new level 3.
    json device = Record({{1, 400, 3}, {2, 900, 1}, {3, 100, 1}}, 3, 9);
    device.update(Wallet(7, 8, 6));
    // Level 1 stays at 500 with its 2 stars, as the 3 stars belong to the lower score of 400;
    // level 2 rises to 900 and level 3 is added. Food is max(5, 3) = 5, died max(2, 9) = 9, earned
    // max(10, 8) = 10 and used max(4, 6) = 6, which leaves 10 - 6 = 4 coins. Energy is the
    // device's 7, although 10 was stored.
    TestReply merged = Client().Post("/sessions", SignInBody("Ann", device).dump());
    ASSERT_EQ(merged.Code(), 200) << merged.body.dump();
    // Energy is the device's own clock; the rest keeps the better or larger value.
    ExpectMembers(merged.Result(), json::parse(R"({"levels":[{"level_id":1,"score":500,"star":2},
        {"level_id":2,"score":900,"star":1},{"level_id":3,"score":100,"star":1}],"highest_level":3,
        "food":5,"died":9,"scoins_earn":10,"scoins_used":6,"scoins":4,"energies":7})"));
}

TEST_P(ServerTest, ANameBelongsToTheDeviceThatTookIt) {
    std::string token = Client().SignIn("Ann");
    // Same name, different device: the refusal is code 300 on status 200 and has no result. The
    // last check shows that the first device's token still works after the attempt.
    json other = {{"name", "Ann"}, {"device_id", "another-device-0123456789"}};
    TestReply refused = Client().Post("/sessions", other.dump());
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.Code(), 300);
    EXPECT_FALSE(refused.body.contains("result"));
    EXPECT_EQ(Client().Get("/friends", token).Code(), 200);
}

// Signing in again does not end the earlier session; both tokens keep working side by side.
TEST_P(ServerTest, EachSignInGetsItsOwnRandomToken) {
    std::string first = Client().SignIn("Ann");
    std::string second = Client().SignIn("Ann");
    EXPECT_NE(first, second);
    EXPECT_EQ(Client().Get("/friends", first).Code(), 200);
    EXPECT_EQ(Client().Get("/friends", second).Code(), 200);
}

TEST_P(ServerTest, NamesTravelAsValuesNeverAsSql) {
    // The quote would end a string literal and the rest would run as a statement if the name were
    // pasted into SQL. The ranking read afterwards proves that the table still exists and the name
    // was stored unchanged; 200 points put it ahead of Ann.
    const std::string name = "'; DROP TABLE players;--";
    PlayerWith("Ann", {{1, 100, 1}});
    PlayerWith(name, {{1, 200, 1}});
    TestReply board = Client().Get("/leaderboard/global/scores?page=1");
    EXPECT_EQ(Names(board.Result().at("data")), (std::vector<std::string>{name, "Ann"}));
}

// --- Tokens ---------------------------------------------------------------------------------------

struct SignedInResource {
    const char* method;
    const char* path;
    const char* body;
};

// The requests of these entries need a signed-in player. The bodies are well formed, so a refusal
// can be put down to the token and not to the content.
const SignedInResource SignedInResources[] = {
    {"POST", "/stats", R"({"num_energies":5,"num_scoins":0,"num_scoins_earn":0,"num_scoins_used":0})"},
    {"POST", "/levels", R"({"levels":[],"food":0,"reverse_food":0,"shield":0,"died":0})"},
    {"GET", "/leaderboard/friend/scores?page=1", ""},
    {"GET", "/leaderboard/friend/stars?page=1", ""},
    {"GET", "/leaderboard/friend/scores/1?page=1", ""},
    {"GET", "/friend_level_max", ""},
    {"GET", "/friends", ""},
    {"POST", "/friends", R"({"name":"Bob"})"},
    {"DELETE", "/friends/Bob", ""},
};

TEST_P(ServerTest, SignedInResourcesAnswer330ToAMissingWrongOrExpiredToken) {
    Client().SignIn("Bob");
    std::string expired = Client().SignIn("Ann");
    // One second past the lifetime, so Ann's token has expired. The 64 letters have the length of
    // a real token but were not issued, which tests the lookup and not just the length.
    now_ += Lifetime + 1;
    const std::string tokens[] = {"", "not-a-token", std::string(64, 'a'), expired};
    for (const SignedInResource& resource : SignedInResources) {
        for (const std::string& token : tokens) {
            httplib::Headers headers = {{"Request-Token", TestClient::DefaultRequestKey}};
            // The empty entry stands for a request without an Access-Token header, not for one
            // with an empty value.
            if (!token.empty()) {
                headers.emplace("Access-Token", token);
            }
            TestReply reply = Client().Send(resource.method, resource.path, resource.body, headers);
            EXPECT_EQ(reply.status, 200) << resource.path;
            EXPECT_EQ(reply.Code(), 330) << resource.method << " " << resource.path << " token '" << token << "'";
            EXPECT_FALSE(reply.body.contains("result")) << resource.path;
        }
    }
}

TEST_P(ServerTest, ATokenPastHalfItsLifeIsRenewedAndTheOldOneLastsUntilItExpires) {
    std::string token = Client().SignIn("Ann");
    EXPECT_EQ(Client().Get("/friends", token).Result().at("access_token"), token) << "young token kept";

    // 1801 seconds after sign-in is just past half of 3600, so the reply carries a new token in
    // place of the old one. The old one has to go on working, or a request sent before the device
    // saw the new token would fail.
    now_ += Lifetime / 2 + 1;
    std::string renewed = Client().Get("/friends", token).Result().at("access_token").get<std::string>();
    EXPECT_NE(renewed, token);
    EXPECT_EQ(renewed.size(), 64u);
    EXPECT_EQ(Client().Get("/friends", token).Code(), 200) << "requests in flight with the old token still pass";

    // The first token is now 1801 + 1800 = 3601 seconds old and has expired; the renewed one is
    // 1800 seconds old and still passes.
    now_ += Lifetime / 2;
    EXPECT_EQ(Client().Get("/friends", token).Code(), 330);
    EXPECT_EQ(Client().Get("/friends", renewed).Code(), 200);
}

TEST_P(ServerTest, SignOutEndsTheTokenAndAlwaysSucceeds) {
    std::string token = Client().SignIn("Ann");
    // The token that ends is the one sent with the request; abc in the path is just a placeholder.
    // Repeating the call with the dead token, or with none, also answers 200, so a device can sign
    // out in whatever state it is.
    TestReply out = Client().Delete("/sessions/abc", token);
    EXPECT_EQ(out.Code(), 200);
    EXPECT_EQ(out.Result(), json::object());
    EXPECT_EQ(Client().Get("/friends", token).Code(), 330);
    EXPECT_EQ(Client().Delete("/sessions/abc", token).Code(), 200) << "signed out either way";
    EXPECT_EQ(Client().Delete("/sessions/abc").Code(), 200);
}

// --- Request-Token --------------------------------------------------------------------------------

struct AnyResource {
    const char* method;
    const char* path;
};

// Holds resources with and without sign-in, and one path that doesn't exist, to show that the key
// is checked ahead of everything else.
const AnyResource AllResources[] = {
    {"POST", "/sessions"},
    {"POST", "/login_sync"},
    {"DELETE", "/sessions/abc"},
    {"POST", "/stats"},
    {"POST", "/levels"},
    {"GET", "/leaderboard/global/scores?page=1"},
    {"GET", "/leaderboard/global/stars?page=1"},
    {"GET", "/leaderboard/global/scores/1?page=1"},
    {"GET", "/leaderboard/friend/scores?page=1"},
    {"GET", "/leaderboard/friend/stars?page=1"},
    {"GET", "/leaderboard/friend/scores/1?page=1"},
    {"GET", "/friend_level_max"},
    {"GET", "/friends"},
    {"POST", "/friends"},
    {"DELETE", "/friends/Bob"},
    {"GET", "/no/such/resource"},
};

// The access token is valid throughout, so the request key is the one thing wrong: absent, or one
// of two wrong values. The body {} is incomplete for several of these resources and the last path
// is unknown, yet each reply is 403 and not 400 or 404, so the key check comes first.
TEST_P(ServerTest, EveryRequestNeedsTheRequestToken) {
    std::string token = Client().SignIn("Ann");
    for (const AnyResource& resource : AllResources) {
        for (const char* key : {"", "Qz3rTm9LxB2vKp7HdW5nYs=", "Qz3rTm9LxB2vKp7HdW5nYs==x"}) {
            httplib::Headers headers = {{"Access-Token", token}};
            if (*key) {
                headers.emplace("Request-Token", key);
            }
            TestReply reply = Client().Send(resource.method, resource.path, "{}", headers);
            EXPECT_EQ(reply.status, 403) << resource.method << " " << resource.path << " key '" << key << "'";
            EXPECT_EQ(reply.Code(), 300);
        }
    }
}

TEST_P(ServerTest, TheRequestKeyIsASetting) {
    ServerOptions options;
    options.requestKey = "Another-Installation-Key";
    // Restarts the server with the new key. Client() goes on sending the default key and gets 403;
    // the request after it sets the header by hand and passes.
    StartServer(options);
    EXPECT_EQ(Client().Get("/leaderboard/global/scores").status, 403);
    TestReply reply = Client().Send("GET", "/leaderboard/global/scores", "", {{"Request-Token", options.requestKey}});
    EXPECT_EQ(reply.Code(), 200);
}

TEST_P(ServerTest, UnknownResourcesGetTheFailureCode) {
    TestReply reply = Client().Get("/scoins");
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.Code(), 300);
}

// Writes a self-signed certificate for 127.0.0.1 and its key as PEM files into folder.
void WriteSelfSignedCertificate(const std::string& folder) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject is what makes the certificate self-signed. Signing comes last
    // because the signature covers the fields set before it; a later change would make it invalid.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    FILE* out = std::fopen((folder + "/cert.pem").c_str(), "w");
    PEM_write_X509(out, certificate);
    std::fclose(out);
    out = std::fopen((folder + "/key.pem").c_str(), "w");
    // No cipher and no passphrase, so the key is written unencrypted and can be loaded without a
    // prompt.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    // The certificate holds its own reference to the key, so both are freed here. The subject name
    // belongs to the certificate and is not freed separately.
    X509_free(certificate);
    EVP_PKEY_free(key);
}

TEST_P(ServerTest, ServesHttpsWhenGivenACertificate) {
    char pattern[] = "/tmp/qt-tls-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    WriteSelfSignedCertificate(folder);
    ServerOptions options;
    options.certificate = folder + "/cert.pem";
    options.privateKey = folder + "/key.pem";
    // The server from SetUp has to be stopped and joined before the next lines: assigning to
    // serving_ while it still holds a joinable thread would terminate the process. The server is
    // built by hand here instead of by StartServer, which would also make the usual TestClient for
    // it.
    StopServer();
    server_ = std::make_unique<GameServer>(options, *store_, [this] { return now_.load(); });
    ASSERT_TRUE(server_->IsValid());
    int port = server_->Bind("127.0.0.1", 0);
    serving_ = std::thread([this] { server_->Run(); });

    httplib::SSLClient secure("127.0.0.1", port);
    // Nothing on the machine vouches for a certificate made a moment ago, so verification would
    // end the handshake. The test is about serving over TLS, not about trust.
    secure.enable_server_certificate_verification(false);
    httplib::Result reply = secure.Get("/leaderboard/global/scores", {{"Request-Token", TestClient::DefaultRequestKey}});
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(json::parse(reply->body).at("code"), 200);
    // A plain request to the same port must give no response at all, which makes the Result false.
    EXPECT_FALSE(httplib::Client("127.0.0.1", port).Get("/leaderboard/global/scores")) << "no plain HTTP on it";
    std::filesystem::remove_all(folder);
}

// --- Bodies ---------------------------------------------------------------------------------------

struct BadBody {
    const char* path;
    std::string body;
};

// Starts from a valid /login_sync body and replaces one field, so a refusal comes from that field
// alone. The rest repeats what the test stores first: level 1 with 10 points, 5 energy and 10
// coins earned.
std::string SyncWith(const char* key, json value) {
    json body = SignInBody("Ann", Record({{1, 10, 1}}));
    body.update(Wallet(5, 10, 0));
    body[key] = std::move(value);
    return body.dump();
}

// The same idea for a single level entry: the body around it is valid and levels holds just this
// entry, which may be of a wrong shape altogether.
std::string SyncWithLevel(json entry) {
    json body = SignInBody("Ann", Record({}));
    body.update(Wallet(5, 10, 0));
    body["levels"] = json::array({std::move(entry)});
    return body.dump();
}

// Stores a known record, sends each bad body with a valid token, then signs in again to see that
// the record is still the first one. A body that was applied in part before its error was found
// would show up there.
TEST_P(ServerTest, MalformedBodiesAreRefusedWithTheFailureCodeAndChangeNothing) {
    json stored = Record({{1, 10, 1}});
    stored.update(Wallet(5, 10, 0));
    TestReply signedIn = Client().Post("/login_sync", SignInBody("Ann", stored).dump());
    ASSERT_EQ(signedIn.Code(), 200);
    std::string token = signedIn.Result().at("access_token");

    // Several cases sit at a limit: a name of 25 characters, 11 energy where other tests store 10,
    // a score of 2147483648, one above the largest signed 32-bit value, and earnings of
    // 4294967296, one above the largest unsigned one. num_scoins 7 contradicts 10 earned and 0
    // used. /sessions accepts a body without progress, but /login_sync does not, and /sessions
    // refuses one with just a part of it.
    const BadBody cases[] = {
        {"/sessions", ""},
        {"/sessions", "not json"},
        {"/sessions", "{\"name\":\"Ann\""},
        {"/sessions", "[1,2]"},
        {"/sessions", "\"Ann\""},
        {"/sessions", "{}"},
        {"/sessions", R"({"name":"Ann"})"},
        {"/sessions", R"({"name":5,"device_id":"0123456789abcdef"})"},
        {"/sessions", R"({"name":"","device_id":"0123456789abcdef"})"},
        {"/sessions", R"({"name":"Ann Ann Ann Ann Ann Ann A","device_id":"0123456789abcdef"})"},
        {"/sessions", R"({"name":"A\nn","device_id":"0123456789abcdef"})"},
        {"/sessions", R"({"name":" Ann","device_id":"0123456789abcdef"})"},
        {"/sessions", R"({"name":"Ann","device_id":"short"})"},
        {"/sessions", R"({"name":"Ann","device_id":"0123456789 abcdef"})"},
        {"/sessions", R"({"name":"Ann","device_id":"0123456789abcdef","levels":[]})"},
        {"/login_sync", SignInBody("Ann").dump()},
        {"/login_sync", SyncWith("levels", {{"level_id", 1}})},
        {"/login_sync", SyncWith("food", "5")},
        {"/login_sync", SyncWith("died", -1)},
        {"/login_sync", SyncWith("shield", 1.5)},
        {"/login_sync", SyncWith("num_energies", 11)},
        {"/login_sync", SyncWith("num_scoins_earn", 4294967296LL)},
        {"/login_sync", SyncWith("num_scoins", 7)},
        {"/login_sync", SyncWithLevel({{"level_id", 1}, {"score", 10}})},
        {"/login_sync", SyncWithLevel({{"level_id", 0}, {"score", 10}, {"star", 1}})},
        {"/login_sync", SyncWithLevel({{"level_id", 10001}, {"score", 10}, {"star", 1}})},
        {"/login_sync", SyncWithLevel({{"level_id", 2}, {"score", -1}, {"star", 1}})},
        {"/login_sync", SyncWithLevel({{"level_id", 2}, {"score", 2147483648LL}, {"star", 1}})},
        {"/login_sync", SyncWithLevel({{"level_id", 2}, {"score", 10}, {"star", 4}})},
        {"/login_sync", SyncWithLevel({{"level_id", "2"}, {"score", 10}, {"star", 1}})},
        {"/login_sync", SyncWithLevel(json::array({2, 10, 1}))},
        {"/stats", "{}"},
        {"/stats", Wallet(-1, 0, 0).dump()},
        {"/stats", R"({"num_energies":5,"num_scoins_earn":"10","num_scoins_used":0})"},
        {"/levels", R"({"levels":{},"food":0,"reverse_food":0,"shield":0,"died":0})"},
        {"/levels", R"({"levels":[{"level_id":1,"score":99,"star":3}]})"},
        {"/friends", "{}"},
        {"/friends", R"({"name":3})"},
    };
    for (const BadBody& bad : cases) {
        TestReply reply = Client().Post(bad.path, bad.body, token);
        EXPECT_EQ(reply.status, 400) << bad.path << " " << bad.body;
        EXPECT_EQ(reply.Code(), 300) << bad.path << " " << bad.body;
        // Each refusal also has to carry a message, and the offending body is printed with a
        // failure because the cases share one loop.
        EXPECT_FALSE(reply.body.value("message", "").empty()) << bad.path << " " << bad.body;
    }

    // A sign-in without progress merges nothing, so it shows what is stored. If the last /levels
    // case had been applied, level 1 would read 99 points instead of 10.
    TestReply after = Client().Post("/sessions", SignInBody("Ann").dump());
    ASSERT_EQ(after.Code(), 200);
    ExpectMembers(after.Result(), json::parse(R"({"levels":[{"level_id":1,"score":10,"star":1}],"energies":5,
        "scoins_earn":10,"food":0})"));
}

TEST_P(ServerTest, ABodyOverTheLimitIsRefusedAndTheServerGoesOn) {
    std::string token = Client().SignIn("Ann");
    std::string huge = R"({"levels":[)";
    // Appends valid entries until the text is longer than the default limit, which SetUp leaves in
    // force, then closes the JSON properly. The body is well formed, so its size is the reason for
    // the 413, not a parse error, which would answer 400.
    while (huge.size() <= ServerOptions{}.maxBodyBytes) {
        huge += R"({"level_id":1,"score":1,"star":1},)";
    }
    huge += R"({"level_id":1,"score":1,"star":1}],"food":0,"reverse_food":0,"shield":0,"died":0})";
    for (const char* path : {"/levels", "/sessions", "/login_sync"}) {
        TestReply reply = Client().Post(path, huge, token);
        EXPECT_EQ(reply.status, 413) << path;
        EXPECT_EQ(reply.Code(), 300) << path;
    }
    // The refused uploads must neither stop the server nor end the player's session.
    EXPECT_EQ(Client().Get("/friends", token).Code(), 200);
}

// --- Statistics and levels ------------------------------------------------------------------------

TEST_P(ServerTest, StatisticsAreStoredAndTheCoinTotalsNeverShrink) {
    std::string token = Client().SignIn("Ann");
    TestReply first = Client().Post("/stats", Wallet(3, 50, 20).dump(), token);
    ASSERT_EQ(first.Code(), 200) << first.body.dump();
    // 50 earned less 20 used gives 30 coins. The token was issued moments ago on the fixture's
    // clock, so the reply returns it unchanged.
    ExpectMembers(first.Result(), {{"scoins", 30}, {"scoins_earn", 50}, {"scoins_used", 20}, {"energies", 3},
                                   {"access_token", token}});

    // A device behind on earnings (another device earned more) keeps the server's larger total.
    TestReply second = Client().Post("/stats", Wallet(10, 40, 25).dump(), token);
    // Earned is max(50, 40) = 50 and used max(20, 25) = 25, so the balance is worked out again as
    // 25; the device itself sent 15. Energy is simply replaced, from 3 to 10.
    ExpectMembers(second.Result(), {{"scoins_earn", 50}, {"scoins_used", 25}, {"scoins", 25}, {"energies", 10}});
}

TEST_P(ServerTest, LevelUploadsKeepTheBestScoreOfEachLevel) {
    std::string token = Client().SignIn("Ann");
    ASSERT_EQ(Client().Post("/levels", Record({{1, 1000, 1}, {2, 500, 2}}).dump(), token).Code(), 200);
    // Level 1 lower (ignored), level 2 higher with fewer stars (stars come with the score), level 3 unlocked
    // with nothing, level 4 twice in one upload.
    TestReply reply =
        Client().Post("/levels", Record({{1, 900, 3}, {2, 700, 1}, {3, 0, 0}, {4, 10, 1}, {4, 30, 2}}, 7, 3).dump(), token);
    ASSERT_EQ(reply.Code(), 200) << reply.body.dump();
    // Level 2 goes from 2 stars to 1 because the pair is replaced as a whole by the better score.
    // The two entries for level 4 come down to one, the 30 points with their 2 stars. The reply
    // lists levels that were not improved too, such as level 1 at 1000.
    EXPECT_EQ(reply.Result().at("levels"), json::parse(R"([{"level_id":1,"score":1000,"star":1},
        {"level_id":2,"score":700,"star":1},{"level_id":3,"score":0,"star":0},{"level_id":4,"score":30,"star":2}])"));
    EXPECT_EQ(reply.Result().at("access_token"), token);

    TestReply signIn = Client().Post("/sessions", SignInBody("Ann").dump());
    // Level 4 is the highest level with an entry. Food and deaths come from the second upload, as
    // the first one sent 0 for both.
    EXPECT_EQ(signIn.Result().at("highest_level"), 4);
    EXPECT_EQ(signIn.Result().at("food"), 7);
    EXPECT_EQ(signIn.Result().at("died"), 3);
}

// --- Rankings -------------------------------------------------------------------------------------

TEST_P(ServerTest, TheGlobalScoreRankingPagesInOrderWithSharedPlaces) {
    // 45 players; the 20th and 21st tie across the page boundary, the 3rd and 4th within the page.
    std::vector<int> totals;
    // Totals fall by 100 from 5000 for P0 to 600 for P44, so without the two ties below each
    // player would have a place of their own.
    for (int i = 0; i < 45; ++i) {
        totals.push_back((50 - i) * 100);
    }
    // The indices start at 0, so this ties the 4th player with the 3rd at 4800, and the next line
    // ties the 21st with the 20th at 3100.
    totals[3] = totals[2];
    totals[20] = totals[19];
    std::vector<std::string> names;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        names.push_back("P" + std::to_string(i));
        // Each total is split over two levels, so the ranking has to add them up to match. The
        // second part is the remainder, which keeps the sum exact for odd totals as well.
        PlayerWith(names.back(), {{1, totals[i] / 2, 1}, {2, totals[i] - totals[i] / 2, 2}});
    }

    std::vector<std::int64_t> ranks;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        // Tied players share the place of the first of them and the next place is skipped: P2 and
        // P3 are both 3rd and P4 is 5th; P19 and P20 are both 20th and P21 is 22nd.
        ranks.push_back(i > 0 && totals[i] == totals[i - 1] ? ranks[i - 1] : static_cast<std::int64_t>(i) + 1);
    }
    for (int page = 1; page <= 3; ++page) {
        TestReply reply = Client().Get("/leaderboard/global/scores?page=" + std::to_string(page));
        ASSERT_EQ(reply.Code(), 200);
        const json& data = reply.Result().at("data");
        std::size_t from = (page - 1) * 20;
        // Pages hold 20 rows. The third runs from 40 to min(60, 45) = 45, so it has the last 5
        // players.
        std::size_t to = std::min<std::size_t>(from + 20, totals.size());
        EXPECT_EQ(Names(data), std::vector<std::string>(names.begin() + from, names.begin() + to)) << page;
        EXPECT_EQ(Column(data, "rank_id"), std::vector<std::int64_t>(ranks.begin() + from, ranks.begin() + to)) << page;
        EXPECT_EQ(Column(data, "_score"), std::vector<std::int64_t>(totals.begin() + from, totals.begin() + to)) << page;
        EXPECT_EQ(data.front().at("avatar"), "");
        EXPECT_FALSE(reply.Result().contains("access_token"));
    }
    // P20 opens page 2 but shares 20th place with P19, the last row of page 1. A place counted
    // from the start of the page would give 21.
    EXPECT_EQ(Client().Get("/leaderboard/global/scores?page=2").Result().at("data").front().at("rank_id"), 20);
    EXPECT_EQ(Client().Get("/leaderboard/global/scores").Result().at("data"),
              Client().Get("/leaderboard/global/scores?page=1").Result().at("data"));
    // Whole numbers outside the ranking, even one too large for 64 bits, are a valid question with
    // an empty answer. Text that is not a whole number is a bad request, as the loop after this
    // shows.
    for (const char* empty : {"4", "0", "-3", "100000001", "99999999999999999999999"}) {
        TestReply reply = Client().Get(std::string("/leaderboard/global/scores?page=") + empty);
        EXPECT_EQ(reply.Code(), 200) << empty;
        EXPECT_EQ(reply.Result().at("data"), json::array()) << empty;
    }
    for (const char* bad : {"abc", "1.5", ""}) {
        TestReply reply = Client().Get(std::string("/leaderboard/global/scores?page=") + bad);
        EXPECT_EQ(reply.status, 400) << bad;
        EXPECT_EQ(reply.Code(), 300) << bad;
    }
}

// Stars are summed over levels: Bob has 3 + 3 + 1 = 7, Ann 1 + 1 = 2 and Cid 2. Cid's huge score
// must not lift him above Ann, so the two share 2nd place.
TEST_P(ServerTest, TheGlobalStarRankingCountsEveryLevelsStars) {
    PlayerWith("Ann", {{1, 10, 1}, {2, 10, 1}});
    PlayerWith("Bob", {{1, 5, 3}, {2, 5, 3}, {3, 5, 1}});
    PlayerWith("Cid", {{1, 99999, 2}});
    TestReply reply = Client().Get("/leaderboard/global/stars?page=1");
    const json& data = reply.Result().at("data");
    EXPECT_EQ(Names(data), (std::vector<std::string>{"Bob", "Ann", "Cid"}));
    EXPECT_EQ(Column(data, "_star"), (std::vector<std::int64_t>{7, 2, 2}));
    EXPECT_EQ(Column(data, "rank_id"), (std::vector<std::int64_t>{1, 2, 2}));
    EXPECT_FALSE(data.front().contains("_score"));
}

// Ann's 900 points on level 6 would put her ahead of Bob if other levels counted. Cid has no entry
// for level 5 and must be absent, not listed with 0.
TEST_P(ServerTest, ALevelRankingHoldsOnlyThatLevelsScores) {
    PlayerWith("Ann", {{5, 300, 1}, {6, 900, 3}});
    PlayerWith("Bob", {{5, 700, 2}});
    PlayerWith("Cid", {{6, 100, 1}});
    TestReply reply = Client().Get("/leaderboard/global/scores/5?page=1");
    ASSERT_EQ(reply.Code(), 200);
    const json& data = reply.Result().at("data");
    EXPECT_EQ(Names(data), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(Column(data, "_score"), (std::vector<std::int64_t>{700, 300}));
    EXPECT_EQ(Column(data, "rank_id"), (std::vector<std::int64_t>{1, 2}));
    // Rows of a level ranking name the picture field avatar_100, while rows of the total ranking
    // use avatar.
    EXPECT_EQ(data.front().at("avatar_100"), "");
    // A page past the end and a level nobody has played, including 0, a negative one and one too
    // large for 64 bits, give an empty list and not an error.
    for (const char* empty : {"/leaderboard/global/scores/5?page=2", "/leaderboard/global/scores/7?page=1",
                              "/leaderboard/global/scores/0?page=1", "/leaderboard/global/scores/-5?page=1",
                              "/leaderboard/global/scores/99999999999999999999?page=1"}) {
        TestReply emptyReply = Client().Get(empty);
        EXPECT_EQ(emptyReply.Code(), 200) << empty;
        EXPECT_EQ(emptyReply.Result().at("data"), json::array()) << empty;
    }
}

TEST_P(ServerTest, FriendRankingsHoldThePlayerAndThePlayersFriends) {
    std::string ann = PlayerWith("Ann", {{5, 300, 1}, {6, 50, 1}});
    std::string bob = PlayerWith("Bob", {{5, 700, 3}});
    PlayerWith("Cid", {{5, 100, 2}, {6, 5000, 1}});
    // Dan has the highest score of all but is nobody's friend, so he would head each list below if
    // the friend filter were missing.
    PlayerWith("Dan", {{5, 99999, 3}});
    ASSERT_EQ(Client().Post("/friends", R"({"name":"Bob"})", ann).Code(), 200);
    ASSERT_EQ(Client().Post("/friends", R"({"name":"Cid"})", ann).Code(), 200);

    TestReply scores = Client().Get("/leaderboard/friend/scores?page=1", ann);
    ASSERT_EQ(scores.Code(), 200);
    // Totals over both levels are 5000 + 100 = 5100 for Cid, 700 for Bob and 300 + 50 = 350 for
    // Ann.
    EXPECT_EQ(Names(scores.Result().at("data")), (std::vector<std::string>{"Cid", "Bob", "Ann"}));
    EXPECT_EQ(Column(scores.Result().at("data"), "rank_id"), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(scores.Result().at("access_token"), ann);

    TestReply stars = Client().Get("/leaderboard/friend/stars?page=1", ann);
    EXPECT_EQ(Names(stars.Result().at("data")), (std::vector<std::string>{"Bob", "Cid", "Ann"}));
    // Bob has 3 stars from one level and Cid 2 + 1 = 3 from two, so they share 1st place; Ann with
    // 1 + 1 = 2 is 3rd, not 2nd.
    EXPECT_EQ(Column(stars.Result().at("data"), "_star"), (std::vector<std::int64_t>{3, 3, 2}));
    EXPECT_EQ(Column(stars.Result().at("data"), "rank_id"), (std::vector<std::int64_t>{1, 1, 3}));

    TestReply level = Client().Get("/leaderboard/friend/scores/5?page=1", ann);
    EXPECT_EQ(Names(level.Result().at("data")), (std::vector<std::string>{"Bob", "Ann", "Cid"}));
    EXPECT_EQ(level.Result().at("data").front().at("avatar_100"), "");

    TestReply bobs = Client().Get("/leaderboard/friend/scores/5?page=1", bob);
    // Bob added nobody, yet Ann is in his list because she added him. Cid is missing: being a
    // friend of Ann doesn't make him a friend of Bob.
    EXPECT_EQ(Names(bobs.Result().at("data")), (std::vector<std::string>{"Bob", "Ann"})) << "friendship is mutual";
    EXPECT_EQ(Client().Get("/leaderboard/friend/scores?page=2", ann).Result().at("data"), json::array());
}

TEST_P(ServerTest, FriendLevelMaxGroupsFriendsByTheirHighestLevel) {
    std::string ann = PlayerWith("Ann", {{1, 10, 1}});
    PlayerWith("Bob", {{1, 100, 1}, {3, 200, 2}});
    PlayerWith("Cid", {{2, 50, 1}, {3, 60, 3}});
    PlayerWith("Dan", {{7, 1, 1}});
    // Eve has signed in but has no levels, so she has no highest level and must not appear in a
    // group.
    Client().SignIn("Eve");
    for (const char* name : {"Bob", "Cid", "Dan", "Eve"}) {
        ASSERT_EQ(Client().Post("/friends", json{{"name", name}}.dump(), ann).Code(), 200);
    }
    TestReply reply = Client().Get("/friend_level_max", ann);
    ASSERT_EQ(reply.Code(), 200);
    // Bob and Cid both reach level 3 and form one group; Dan stands alone at 7. The totals cover
    // all levels, not just the highest: Bob 100 + 200 = 300 points and 1 + 2 = 3 stars, Cid 50 +
    // 60 = 110 points and 1 + 3 = 4 stars. Ann, who asks, is not listed.
    EXPECT_EQ(reply.Result().at("data"), json::parse(R"([
        {"level_id":3,"friends":[{"name":"Bob","avatar":"","total_score":300,"total_star":3},
                                 {"name":"Cid","avatar":"","total_score":110,"total_star":4}]},
        {"level_id":7,"friends":[{"name":"Dan","avatar":"","total_score":1,"total_star":1}]}])"));
    EXPECT_EQ(reply.Result().at("access_token"), ann);
}

TEST_P(ServerTest, FriendsAreAddedAndRemovedByNameForBothSides) {
    std::string ann = Client().SignIn("Ann");
    // The name has a letter outside ASCII and a space, so it tests JSON bodies and URL paths at
    // once.
    std::string zoe = PlayerWith("Zoë K", {{1, 10, 1}});
    EXPECT_EQ(Client().Get("/friends", ann).Result().at("data"), json::array());

    TestReply added = Client().Post("/friends", json{{"name", "Zoë K"}}.dump(), ann);
    ASSERT_EQ(added.Code(), 200);
    EXPECT_EQ(added.Result().at("data"),
              json::parse(R"([{"name":"Zoë K","avatar":"","total_score":10,"total_star":1,"highest_level":1}])"));
    // Adding the same friend again succeeds and leaves one entry, not two.
    EXPECT_EQ(Client().Post("/friends", json{{"name", "Zoë K"}}.dump(), ann).Result().at("data").size(), 1u);
    EXPECT_EQ(Names(Client().Get("/friends", zoe).Result().at("data")), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(Names(Client().Post("/sessions", SignInBody("Ann").dump()).Result().at("friends")),
              (std::vector<std::string>{"Zoë K"}));

    // An unknown name and the player's own name are well-formed requests that can't be fulfilled,
    // so the status is 200 and the code 300, unlike the 400 for a malformed body.
    for (const char* refused : {R"({"name":"Nobody"})", R"({"name":"Ann"})"}) {
        TestReply reply = Client().Post("/friends", refused, ann);
        EXPECT_EQ(reply.status, 200) << refused;
        EXPECT_EQ(reply.Code(), 300) << refused;
    }

    // In a path the name is percent-encoded UTF-8: %C3%AB is ë and %20 the space. One removal ends
    // the friendship on both sides, as Zoë's own list shows next.
    TestReply removed = Client().Delete("/friends/Zo%C3%AB%20K", ann);
    ASSERT_EQ(removed.Code(), 200) << removed.body.dump();
    EXPECT_EQ(removed.Result().at("data"), json::array());
    EXPECT_EQ(Client().Get("/friends", zoe).Result().at("data"), json::array());
    EXPECT_EQ(Client().Delete("/friends/Nobody", ann).Code(), 300);
    // These bytes are not valid UTF-8 after decoding, so the request itself is malformed and gets
    // 400, unlike the well-formed but unknown name above.
    EXPECT_EQ(Client().Delete("/friends/%FF%FE", ann).status, 400);
}

// --- Schema ---------------------------------------------------------------------------------------

TEST_P(ServerTest, MigratingAgainKeepsTheDataAndANewerSchemaIsRefused) {
    PlayerWith("Ann", {{1, 10, 1}});
    // The storage is in use by the running server and so already at the latest version. Migrating
    // again has to return that version and leave Ann's row in place.
    EXPECT_EQ(Schema::Migrate(*storage_->Get()), Schema::LatestVersion());
    EXPECT_EQ(Names(Client().Get("/leaderboard/global/scores").Result().at("data")), (std::vector<std::string>{"Ann"}));

    // Marks the database as written by a newer program. Migrate has to throw rather than work on
    // tables it doesn't know. It is the last step because the storage stays marked that way.
    storage_->Get()->Transact(TransactionKind::Write, [](SqlConnection& db) {
        db.Query("UPDATE schema_version SET version = $1", {std::int64_t{Schema::LatestVersion() + 1}});
    });
    EXPECT_THROW(Schema::Migrate(*storage_->Get()), StorageError);
}

// Each value goes to TestStorage through GetParam and also ends the test name, so a failure shows
// which database it happened on.
INSTANTIATE_TEST_SUITE_P(Storage, ServerTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace qt::server::testing
