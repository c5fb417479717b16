// The REST client against a recording transport: what goes on the wire, and how each kind of
// reply reaches the handler and the error handler.

#include "engine/net/RestClient.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <thread>

namespace qt {
namespace {

using nlohmann::json;

// Checks RestClient from both ends. Calls on the client are compared with the requests the
// transport recorded; replies are then injected by request index, and one frame delivers them to
// the handlers. The fixture's client has a base address, two default headers and an error handler
// that collects into `errors`, so a test can match what the caller got against what was reported.
// Tests about a missing error handler or a short lifetime build their own client on the same
// transport.
class RestClientTest : public ::testing::Test {
protected:
    RestClientTest() {
        client.SetBaseAddress("https://game.test/api/");
        client.SetHeader("Request-Token", "key");
        client.SetHeader("Content-Type", "application/json");
        client.SetErrorHandler([this](const RestError& e) { errors.push_back(e); });
    }

    /// The header of request `index` named `name`, or "(none)".
    std::string Header(std::size_t index, const std::string& name) const {
        // Names are compared exactly, so a test must ask in the spelling that was sent. An index
        // past the last request throws through at().
        for (const auto& [n, v] : net->requests().at(index).headers)
            if (n == name) return v;
        return "(none)";
    }

    test::TestWorld w;
    // Members are initialised in the order they are declared, so `w` has to come before this line,
    // which uses its world.
    test::RecordingTransport* net = test::RecordingTransport::Install(w.world());
    RestClient client;
    std::vector<RestError> errors;
};

TEST_F(RestClientTest, ComposesMethodAddressHeadersAndBody) {
    client.Get("leaderboard/global/scores/12?page=3", {});
    client.Post("stats", json{{"num_energies", 5}}, {}, {{"Access-Token", "t1"}});
    client.Delete("sessions/abc", {}, {{"access-token", "t2"}, {"Request-Token", "other"}});

    ASSERT_EQ(net->requests().size(), 3u);
    const auto& get = net->requests()[0];
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.url, "https://game.test/api/leaderboard/global/scores/12?page=3");
    EXPECT_TRUE(get.body.empty());
    EXPECT_EQ(Header(0, "Request-Token"), "key");
    EXPECT_EQ(Header(0, "Access-Token"), "(none)");

    const auto& post = net->requests()[1];
    EXPECT_EQ(post.method, "POST");
    // Parsing before comparing keeps spacing and member order out of the check.
    EXPECT_EQ(json::parse(post.body), (json{{"num_energies", 5}}));
    EXPECT_EQ(Header(1, "Access-Token"), "t1");
    EXPECT_EQ(Header(1, "Content-Type"), "application/json");

    // A per-request header replaces the default of the same name, whatever its case.
    const auto& del = net->requests()[2];
    EXPECT_EQ(del.method, "DELETE");
    EXPECT_EQ(del.url, "https://game.test/api/sessions/abc");
    EXPECT_EQ(Header(2, "Request-Token"), "other");
    EXPECT_EQ(Header(2, "access-token"), "t2");
    // Two defaults plus the access token make three; a default that was kept beside its
    // replacement would make four.
    EXPECT_EQ(del.headers.size(), 3u);
    EXPECT_EQ(del.timeoutSeconds, RestClient::kDefaultTimeoutSeconds);
}

TEST_F(RestClientTest, RepliesArriveOnTheMainThreadInTheOrderTheyCome) {
    std::vector<std::string> seen;
    const auto mainThread = std::this_thread::get_id();
    // `name` is captured by value because the loop variable is gone when the replies arrive.
    for (const char* name : {"a", "b", "c"})
        client.Get(name, [&, name](std::optional<json> reply) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            seen.push_back(std::string(name) + "=" + (reply ? (*reply)["n"].dump() : "none"));
        });
    // Answered as c, then a, while b stays open: delivery follows the replies, not the order of
    // sending.
    net->Reply(2, {200, R"({"n":3})", {}});
    net->Reply(0, {200, R"({"n":1})", {}});
    EXPECT_TRUE(seen.empty()) << "nothing is delivered before the frame";
    w.Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"c=3", "a=1"}));
    net->Fail(1);
    w.Frames(1);
    EXPECT_EQ(seen.back(), "b=none");
}

TEST_F(RestClientTest, EachKindOfReplyEndsAsTheRulesSay) {
    struct Case {
        const char* what;
        HttpReply reply;
        bool usable;
        long errorStatus;
        const char* errorMessage;
    };
    // The body is judged before the status: "oops" with 500 counts as not JSON, while "{}" with
    // 500 reports the status. 201 and 300 pin the success range from both sides. A message that is
    // not text, such as 7, falls back to the fixed wording.
    const Case cases[] = {
        {"JSON object, 200", {200, R"({"code":200})", {}}, true, 0, ""},
        {"JSON array, 201", {201, "[1,2]", {}}, true, 0, ""},
        {"no reply", {0, "", "Connection refused"}, false, RestClient::kNoReply, "Server not available: Connection refused"},
        {"not JSON, 200", {200, "<html>", {}}, false, RestClient::kNotJson, "Wrong response format (HTTP 200)"},
        {"not JSON, 500", {500, "oops", {}}, false, RestClient::kNotJson, "Wrong response format (HTTP 500)"},
        {"JSON, 500", {500, "{}", {}}, false, 500, "Request failed with HTTP status 500"},
        {"JSON, 300", {300, "{}", {}}, false, 300, "Request failed with HTTP status 300"},
        {"JSON, 400", {400, "{}", {}}, false, 400, "Bad request"},
        {"JSON, 401 with message", {401, R"({"message":"token revoked"})", {}}, false, 401, "token revoked"},
        {"JSON, 401 without message", {401, R"({"message":7})", {}}, false, 401, "Unauthorized"},
        {"JSON, 403", {403, "{}", {}}, false, 403, "Forbidden"},
        {"JSON, 404", {404, "{}", {}}, false, 404, "Not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's list is shared by the cases, and the size check below counts one case
        // only.
        errors.clear();
        int calls = 0;
        std::optional<json> got;
        client.Get("x", [&](std::optional<json> reply) {
            ++calls;
            got = std::move(reply);
        });
        net->Reply(net->requests().size() - 1, c.reply);
        w.Frames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got.has_value(), c.usable);
        if (c.usable) {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(*got, json::parse(c.reply.body));
        } else {
            // Stops the test here, as errors[0] below must exist.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].status, c.errorStatus);
            EXPECT_EQ(errors[0].message, c.errorMessage);
            // The error keeps the raw reply text, even where it could not be parsed.
            EXPECT_EQ(errors[0].body, c.reply.body);
        }
    }
}

TEST_F(RestClientTest, WithoutAnErrorHandlerAFailureIsLogged) {
    RestClient bare;
    bare.SetBaseAddress("https://game.test");
    test::LogCapture log;
    bare.Get("x", {});
    // Index 0 belongs to `bare`, since the fixture's client has sent nothing in this test.
    net->Reply(0, {403, "{}", {}});
    w.Frames(1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Forbidden"}));
}

TEST_F(RestClientTest, AClientDestroyedBeforeTheReplyCallsNothing) {
    // Declared outside the block so that both lambdas could still write to it after the client is
    // gone.
    bool called = false;
    {
        RestClient shortLived;
        shortLived.SetErrorHandler([&](const RestError&) { called = true; });
        shortLived.Get("x", [&](std::optional<json>) { called = true; });
    }
    // The request outlives its client in the transport, so it can still fail; that failure must
    // reach neither handler.
    net->Fail(0);
    w.Frames(1);
    EXPECT_FALSE(called);
}

TEST_F(RestClientTest, TextThatIsNotUtf8IsSentReplacedNotThrown) {
    // 0xFF cannot occur in UTF-8, and the JSON library's default dump throws on it. The expected
    // text holds U+FFFD in its place, three bytes for the one.
    client.Post("stats", json{{"name", std::string("bad\xff")}}, {});
    ASSERT_EQ(net->requests().size(), 1u);
    EXPECT_EQ(json::parse(net->requests()[0].body)["name"], "bad\xEF\xBF\xBD");
}

} // namespace
} // namespace qt
