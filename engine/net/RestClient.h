#pragma once
// A client of one REST server: requests below a base address, with default headers and JSON
// bodies; each reply reaches its handler on the main thread, exactly once, with the JSON body or
// with nothing. A failure goes to the error handler first.
//
//   RestClient api;
//   api.SetBaseAddress("https://game.example");
//   api.SetHeader("Content-Type", "application/json");
//   api.SetErrorHandler([](const RestError& e) { Debug::Log(e.message); });
//   api.Get("leaderboard/global/stars?page=1", [](std::optional<nlohmann::json> reply) { ... });
//
// A reply counts when it came, its body is JSON and its HTTP status is below 300. Without a reply
// the error has status kNoReply, with a body that is not JSON kNotJson, else the HTTP status.
// Handlers of a client that has been destroyed are never called. Use it on the main thread only.

#include "engine/net/HttpTransport.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qt {

/// A failed request, as the error handler sees it.
struct RestError {
    /// RestClient::kNoReply, RestClient::kNotJson, or the HTTP status (300 and above).
    long status = 0;
    /// What went wrong, for the log (never holds a header value).
    std::string message;
    /// The reply body as received; empty without a reply.
    std::string body;
};

/// Requests to one server through the world's transport (or a given one).
class RestClient {
public:
    /// Error status: no reply at all (server not reachable, timeout, certificate refused).
    static constexpr long kNoReply = -1;
    /// Error status: a reply whose body is not JSON.
    static constexpr long kNotJson = -2;
    /// Default limit of a whole exchange.
    static constexpr double kDefaultTimeoutSeconds = 10;

    /// The JSON body of a reply that counts, or nothing.
    using ReplyHandler = std::function<void(std::optional<nlohmann::json>)>;
    using ErrorHandler = std::function<void(const RestError&)>;

    /// Sends through `transport`, or (null) through the current world's HttpSystem.
    explicit RestClient(HttpTransport* transport = nullptr);
    ~RestClient();
    RestClient(const RestClient&) = delete;
    RestClient& operator=(const RestClient&) = delete;

    /// Requests go to the base address, "/", then the path. A trailing "/" of the base is dropped.
    void SetBaseAddress(std::string address);
    const std::string& baseAddress() const;
    /// A header sent with every request, replacing one of the same name (names ignore case).
    void SetHeader(const std::string& name, std::string value);
    void RemoveHeader(const std::string& name);
    void SetTimeout(double seconds);
    /// Called for each failed request, before its handler gets nothing. Without one, failures
    /// are logged as warnings.
    void SetErrorHandler(ErrorHandler handler);

    /// `headers` are added to the default ones, replacing those of the same name.
    void Get(const std::string& path, ReplyHandler handler, std::vector<HttpHeader> headers = {});
    /// The body is sent as UTF-8 JSON; "Content-Type: application/json" unless a header says otherwise.
    void Post(const std::string& path, const nlohmann::json& body, ReplyHandler handler,
              std::vector<HttpHeader> headers = {});
    void Delete(const std::string& path, ReplyHandler handler, std::vector<HttpHeader> headers = {});

private:
    struct State;

    void Send(const char* method, const std::string& path, std::string body, ReplyHandler handler,
              std::vector<HttpHeader> headers);

    HttpTransport* transport_;
    std::shared_ptr<State> state_;
};

} // namespace qt
