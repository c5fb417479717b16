/*
 * Holds a world's transport, polls it at each frame start and flushes it at quit. The transport is
 * made on first use, so a world that asks for none creates no curl handles.
 */
#include "engine/net/HttpSystem.h"

#include "engine/Debug.h"
#include "engine/net/CurlTransport.h"

namespace qt {

HttpSystem::HttpSystem(World&) {}

HttpSystem::~HttpSystem() = default;

HttpTransport* HttpSystem::CurrentTransport() {
    World* world = World::current();
    return world ? &world->System<HttpSystem>().transport() : nullptr;
}

HttpTransport& HttpSystem::transport() {
    if (!transport_) transport_ = std::make_unique<CurlTransport>();
    return *transport_;
}

void HttpSystem::SetTransport(std::unique_ptr<HttpTransport> transport) { transport_ = std::move(transport); }

void HttpSystem::FrameStart() {
    if (transport_) transport_->Poll();
}

void HttpSystem::ApplicationQuit() {
    // Skips the flush, which may block for up to kQuitFlushSeconds, when nothing waits.
    if (!transport_ || transport_->pending() == 0) return;
    transport_->Flush(kQuitFlushSeconds);
    if (const std::size_t left = transport_->pending())
        Debug::LogWarning(std::to_string(left) + " network request(s) still pending at quit");
}

} // namespace qt
