/*
 * Composes requests from a client's settings, hands them to a transport and sorts each reply into
 * JSON for the handler or an error. Get, Post and Delete all go through Send, which copies the
 * headers, address and timeout at that moment, so later changes leave requests under way alone.
 * The error handler, by contrast, is looked up when the reply arrives. The settings live in a
 * State that completions hold weakly, which is how a destroyed client falls silent.
 */
#include "engine/net/RestClient.h"

#include "engine/Debug.h"
#include "engine/net/HttpSystem.h"
#include "engine/net/JsonReader.h"

#include <algorithm>
#include <cctype>

namespace qt {

namespace {
bool SameName(const std::string& a, const std::string& b) {
    // The casts are needed because tolower is undefined for negative char values other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void SetOrReplace(std::vector<HttpHeader>& headers, HttpHeader header) {
    auto it = std::find_if(headers.begin(), headers.end(), [&](const HttpHeader& h) { return SameName(h.first, header.first); });
    if (it != headers.end())
        *it = std::move(header);
    else
        headers.push_back(std::move(header));
}

// Only a 401 takes its text from the server, and only when "message" is a JSON string.
std::string StatusMessage(long status, const std::optional<nlohmann::json>& body) {
    switch (status) {
    case 400: return "Bad request";
    case 401: {
        std::optional<std::string> message;
        if (body) message = JsonReader(*body)["message"].AsString();
        return message ? *message : "Unauthorized";
    }
    case 403: return "Forbidden";
    case 404: return "Not found";
    default: return "Request failed with HTTP status " + std::to_string(status);
    }
}
} // namespace

struct RestClient::State {
    std::string baseAddress;
    std::vector<HttpHeader> headers;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    ErrorHandler onError;

    /// Sorts one reply into the handler's JSON or an error.
    void Complete(HttpReply reply, const ReplyHandler& handler) const {
        // Doubles as the success flag: it stays empty or is reset on each failure, so the tests
        // below need no other. A reply of JSON null still counts as a body.
        std::optional<nlohmann::json> body;
        RestError error;
        if (!reply.received()) {
            error = {kNoReply, "Server not available: " + reply.error, {}};
        } else if (body = JsonReader::Parse(reply.body); !body) {
            // JSON is checked before the status, so a 404 with an HTML page is reported as
            // kNotJson, not as 404. An empty body is not JSON either.
            error = {kNotJson, "Wrong response format (HTTP " + std::to_string(reply.status) + ")", std::move(reply.body)};
        } else if (reply.status >= 300) {
            error = {reply.status, StatusMessage(reply.status, body), std::move(reply.body)};
            body.reset();
        }
        if (!body) {
            if (onError)
                onError(error);
            else
                Debug::LogWarning(error.message);
        }
        if (handler) handler(std::move(body));
    }
};

RestClient::RestClient(HttpTransport* transport) : transport_(transport), state_(std::make_shared<State>()) {}

RestClient::~RestClient() = default;

void RestClient::SetBaseAddress(std::string address) {
    // Send puts a slash before the path, so one kept here would double it.
    if (!address.empty() && address.back() == '/') address.pop_back();
    state_->baseAddress = std::move(address);
}

const std::string& RestClient::baseAddress() const { return state_->baseAddress; }

void RestClient::SetHeader(const std::string& name, std::string value) { SetOrReplace(state_->headers, {name, std::move(value)}); }

void RestClient::RemoveHeader(const std::string& name) {
    std::erase_if(state_->headers, [&](const HttpHeader& h) { return SameName(h.first, name); });
}

void RestClient::SetTimeout(double seconds) { state_->timeoutSeconds = seconds; }

void RestClient::SetErrorHandler(ErrorHandler handler) { state_->onError = std::move(handler); }

void RestClient::Get(const std::string& path, ReplyHandler handler, std::vector<HttpHeader> headers) {
    Send("GET", path, {}, std::move(handler), std::move(headers));
}

void RestClient::Post(const std::string& path, const nlohmann::json& body, ReplyHandler handler,
                      std::vector<HttpHeader> headers) {
    // Text that is not UTF-8 is replaced rather than thrown on.
    std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The client's own headers are checked as well because Send lets per-call headers win: a
    // default added here would replace the type set through SetHeader.
    const bool typed = std::any_of(headers.begin(), headers.end(), [](const HttpHeader& h) { return SameName(h.first, "Content-Type"); }) ||
                       std::any_of(state_->headers.begin(), state_->headers.end(),
                                   [](const HttpHeader& h) { return SameName(h.first, "Content-Type"); });
    if (!typed) headers.emplace_back("Content-Type", "application/json");
    Send("POST", path, std::move(text), std::move(handler), std::move(headers));
}

void RestClient::Delete(const std::string& path, ReplyHandler handler, std::vector<HttpHeader> headers) {
    Send("DELETE", path, {}, std::move(handler), std::move(headers));
}

void RestClient::Send(const char* method, const std::string& path, std::string body, ReplyHandler handler,
                      std::vector<HttpHeader> headers) {
    HttpRequest request;
    request.method = method;
    request.url = state_->baseAddress + "/" + path;
    request.headers = state_->headers;
    // Per-call headers go in after the defaults, so they replace those of the same name for this
    // request alone.
    for (HttpHeader& header : headers) SetOrReplace(request.headers, std::move(header));
    request.body = std::move(body);
    request.timeoutSeconds = state_->timeoutSeconds;

    // Looked up for each request, so a client without its own transport follows the current world.
    HttpTransport* transport = transport_ ? transport_ : HttpSystem::CurrentTransport();
    std::weak_ptr<State> client = state_;
    auto done = [client, handler = std::move(handler)](HttpReply reply) {
        // The lock also keeps the State alive through Complete, even if a handler destroys the
        // client.
        if (auto state = client.lock()) state->Complete(std::move(reply), handler);
    };
    // Here the handler runs before Send returns, unlike a reply that comes through the transport.
    if (!transport) {
        HttpReply none;
        none.error = "no network transport";
        return done(std::move(none));
    }
    transport->Send(std::move(request), std::move(done));
}

} // namespace qt
