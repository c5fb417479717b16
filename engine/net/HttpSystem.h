#pragma once
// The world's network exchange: one transport, advanced at the start of every frame so that
// replies reach their handlers on the main thread, and given a bounded flush at quit so that a
// last request (the sign-out) actually leaves.

#include "engine/World.h"
#include "engine/net/HttpTransport.h"

#include <memory>

namespace qt {

/// Owns the transport every REST client and picture download of the world goes through.
class HttpSystem : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::HttpSystem;
    /// How long the quit waits at most for pending requests.
    static constexpr double kQuitFlushSeconds = 2.0;

    explicit HttpSystem(World& world);
    /// The current world's transport; nullptr when no world exists.
    static HttpTransport* CurrentTransport();
    ~HttpSystem() override;

    /// The transport; a CurlTransport with the system's certificates unless one was set.
    HttpTransport& transport();
    /// Replaces the transport (tests, or a CurlTransport with its own certificate settings).
    /// Requests pending on the old one are dropped with it.
    void SetTransport(std::unique_ptr<HttpTransport> transport);

    void FrameStart() override;
    void ApplicationQuit() override;

private:
    std::unique_ptr<HttpTransport> transport_;
};

} // namespace qt
