#pragma once
// The boundary between the engine's network clients and the wire. The real transport is libcurl
// (CurlTransport); tests put a recording transport in its place to see what would be sent and to
// script what comes back.
//
// Contract: `Send` never calls `done` itself; every completion is delivered from `Poll` or
// `Flush`, which the frame loop calls on the main thread, so replies and errors reach game code
// on the main thread only. Each request completes exactly once.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qt {

/// A header as sent: name and value.
using HttpHeader = std::pair<std::string, std::string>;

/// One request, fully composed.
struct HttpRequest {
    /// "GET", "POST" or "DELETE".
    std::string method = "GET";
    /// The whole address: http://, https:// or (GET only) file://.
    std::string url;
    std::vector<HttpHeader> headers;
    /// Sent as is when not empty.
    std::string body;
    /// The whole exchange, connection included, must end within this time.
    double timeoutSeconds = 10;
    /// A reply body above this size is cut off and the request fails; 0 means no limit.
    std::size_t maxReplyBytes = 0;
    /// Follow http(s) redirections (never to another scheme).
    bool followRedirects = false;
};

/// What came back. A transport error means no HTTP reply at all.
struct HttpReply {
    /// The HTTP status; 200 for a file read; 0 when there was no reply.
    long status = 0;
    std::string body;
    /// Why there was no reply (connection refused, timeout, certificate refused ...); empty otherwise.
    std::string error;

    bool received() const { return error.empty(); }
};

/// Carries requests; see the contract at the top of this file.
class HttpTransport {
public:
    using Completion = std::function<void(HttpReply)>;

    virtual ~HttpTransport() = default;
    /// Starts a request; `done` is called later, from Poll or Flush.
    virtual void Send(HttpRequest request, Completion done) = 0;
    /// Advances the exchanges without blocking and delivers those that ended.
    virtual void Poll() = 0;
    /// Blocks for at most `seconds` while requests are pending, delivering each that ends.
    virtual void Flush(double seconds) = 0;
    /// Requests sent and not yet delivered.
    virtual std::size_t pending() const = 0;
};

} // namespace qt
