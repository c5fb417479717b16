/*
 * Keeps each request and its completion under the same index, and entries are never removed, so an
 * index stays valid. Send only stores, Reply and Fail only queue, and Poll runs the completions.
 */
#include "tests/support/RecordingTransport.h"

#include "core/Helper.h"
#include "engine/net/HttpSystem.h"

#include <memory>
#include <stdexcept>

namespace qt::test {

RecordingTransport* RecordingTransport::Install(World& world) {
    auto transport = std::make_unique<RecordingTransport>();
    RecordingTransport* raw = transport.get();
    world.System<HttpSystem>().SetTransport(std::move(transport));
    return raw;
}

// Throws here, in the test's own call, when the request has not been sent yet. A second reply to
// the same request is dropped by Poll.
void RecordingTransport::Reply(std::size_t index, HttpReply reply) {
    if (index >= completions_.size()) throw std::out_of_range("no request " + std::to_string(index));
    scripted_.emplace_back(index, std::move(reply));
}

void RecordingTransport::Fail(std::size_t index, std::string error) {
    HttpReply none;
    none.error = std::move(error);
    Reply(index, std::move(none));
}

void RecordingTransport::Send(HttpRequest request, Completion done) {
    requests_.push_back(std::move(request));
    completions_.push_back(std::move(done));
}

void RecordingTransport::Poll() {
    // Taken out first, so a reply scripted by a completion waits for the next Poll.
    auto batch = std::move(scripted_);
    scripted_.clear();
    for (auto& [index, reply] : batch) {
        // Moved out before the call, because a completion may send again and make completions_
        // reallocate.
        Completion done = std::move(completions_[index]);
        completions_[index] = nullptr;
        if (done) done(std::move(reply));
    }
}

void RecordingTransport::Flush(double) { Poll(); }

std::size_t RecordingTransport::pending() const {
    std::size_t open = 0;
    for (const Completion& done : completions_) open += done ? 1 : 0;
    return open;
}

OnlineForTheTest::OnlineForTheTest() { Helper::SetReachability([] { return true; }); }
OnlineForTheTest::~OnlineForTheTest() { Helper::SetReachability(nullptr); }

} // namespace qt::test
