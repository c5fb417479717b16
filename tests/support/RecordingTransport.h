#pragma once
// A transport for tests: keeps every request as it would have been sent and answers only what
// the test scripts, at the next Poll (the next frame), in the order scripted.
//
//   auto* net = test::RecordingTransport::Install(world);
//   client.Get("stats", handler);
//   net->Reply(0, {200, R"({"code":200})"});
//   w.Frames(1);                          // the handler runs now

#include "engine/World.h"
#include "engine/net/HttpTransport.h"

#include <cstddef>
#include <vector>

namespace qt::test {

class RecordingTransport : public HttpTransport {
public:
    /// Makes a recording transport the world's transport and returns it (the world owns it).
    static RecordingTransport* Install(World& world);

    /// Every request sent so far, in order.
    const std::vector<HttpRequest>& requests() const { return requests_; }
    /// Answers request `index` (in sending order) at the next Poll.
    void Reply(std::size_t index, HttpReply reply);
    /// Answers request `index` with no reply at all (as if the server were unreachable).
    void Fail(std::size_t index, std::string error = "Could not connect to server");

    void Send(HttpRequest request, Completion done) override;
    void Poll() override;
    void Flush(double seconds) override;
    std::size_t pending() const override;

private:
    std::vector<HttpRequest> requests_;
    std::vector<Completion> completions_; // by request; empty once answered
    std::vector<std::pair<std::size_t, HttpReply>> scripted_;
};

/// The device counts as online while it lives.
struct OnlineForTheTest {
    OnlineForTheTest();
    ~OnlineForTheTest();
};

} // namespace qt::test
