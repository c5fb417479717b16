#pragma once
// The tests' side of the wire: cpp-httplib's client on loopback, sending what the game's client sends
// (Request-Token, Content-Type, Access-Token when given) and reading every reply as JSON.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace qt::server::testing {

/// An HTTP status and the parsed body (null when the body is not JSON).
struct TestReply {
    int status = 0;
    nlohmann::json body;

    int Code() const { return body.is_object() && body.contains("code") ? body["code"].get<int>() : -1; }
    const nlohmann::json& Result() const { return body.at("result"); }
};

/// Talks to one server.
class TestClient {
public:
    static constexpr const char* DefaultRequestKey = "Qz3rTm9LxB2vKp7HdW5nYs==";

    explicit TestClient(int port);

    TestReply Get(const std::string& path, const std::string& token = "");
    TestReply Post(const std::string& path, const std::string& body, const std::string& token = "");
    TestReply Delete(const std::string& path, const std::string& token = "");
    /// Any method, with headers of the test's choosing (for the Request-Token cases).
    TestReply Send(const std::string& method, const std::string& path, const std::string& body,
                   const httplib::Headers& headers);

    /// Signs in through login_sync with an empty device record; returns the access token.
    std::string SignIn(const std::string& name);
    /// The device id SignIn uses for a name.
    static std::string DeviceOf(const std::string& name);
    /// A loopback port that was free a moment ago.
    static int FreePort();

private:
    httplib::Headers HeadersFor(const std::string& token) const;

    httplib::Client client_;
};

} // namespace qt::server::testing
