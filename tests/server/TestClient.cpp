/*
 * Sends HTTP requests to a server on loopback and turns each reply into a status plus parsed JSON.
 * The verb methods build their headers from the token and meet in one sending method, which throws
 * when no reply arrives but hands an error status back for the test to judge. Signing in is a post
 * on top of that, and the token it returns is what later calls pass in. The static helpers need no
 * client object.
 */
#include "tests/server/TestClient.h"

#include "server/Secrets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace qt::server::testing {

TestClient::TestClient(int port) : client_("127.0.0.1", port) {
    // Both limits are in seconds. A server that hangs ends in Send's exception instead of a stuck
    // test.
    client_.set_connection_timeout(5);
    client_.set_read_timeout(10);
}

httplib::Headers TestClient::HeadersFor(const std::string& token) const {
    httplib::Headers headers = {{"Request-Token", DefaultRequestKey}};
    if (!token.empty()) {
        headers.emplace("Access-Token", token);
    }
    return headers;
}

TestReply TestClient::Get(const std::string& path, const std::string& token) {
    return Send("GET", path, "", HeadersFor(token));
}

TestReply TestClient::Post(const std::string& path, const std::string& body, const std::string& token) {
    return Send("POST", path, body, HeadersFor(token));
}

TestReply TestClient::Delete(const std::string& path, const std::string& token) {
    return Send("DELETE", path, "", HeadersFor(token));
}

TestReply TestClient::Send(const std::string& method, const std::string& path, const std::string& body,
                           const httplib::Headers& headers) {
    // The body travels only with POST, labelled as JSON.
    httplib::Result result = method == "GET"    ? client_.Get(path, headers)
                             : method == "POST" ? client_.Post(path, headers, body, "application/json")
                                                : client_.Delete(path, headers);
    if (!result) {
        throw std::runtime_error(method + " " + path + ": no reply (" + httplib::to_string(result.error()) + ")");
    }
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing.
    // That is no object, so Code() answers -1.
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

// At most 47 characters: 7 of prefix and up to 40 of the hash.
std::string TestClient::DeviceOf(const std::string& name) { return "device-" + Secrets::Hash(name).substr(0, 40); }

int TestClient::FreePort() {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    // The braces leave sin_port at 0, which makes bind pick an unused port; getsockname then reads
    // back which one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Stays 0 when bind or getsockname fails.
    int port = 0;
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(sock);
    return port;
}

std::string TestClient::SignIn(const std::string& name) {
    nlohmann::json body = {{"name", name}, {"device_id", DeviceOf(name)}, {"levels", nlohmann::json::array()},
                           {"food", 0}, {"reverse_food", 0}, {"shield", 0}, {"died", 0}, {"num_energies", 10},
                           {"num_scoins", 0}, {"num_scoins_earn", 0}, {"num_scoins_used", 0}};
    TestReply reply = Post("/login_sync", body.dump());
    // Judges the code inside the body, not the HTTP status, so a reply that is not JSON (-1) fails
    // here too.
    if (reply.Code() != 200) {
        throw std::runtime_error("sign-in of " + name + " failed: " + reply.body.dump());
    }
    return reply.Result().at("access_token").get<std::string>();
}

} // namespace qt::server::testing
