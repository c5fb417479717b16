/*
 * Turns the options into a configured httplib server with the API's routes on it, then binds and
 * runs it. The constructor finishes all setup before a socket exists. Bind has to succeed before
 * Run, which blocks its thread until Stop is called from another one; the atomic flags tell Stop
 * how far Run has got.
 */
#include "server/GameServer.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace qt::server {
namespace {

std::unique_ptr<httplib::Server> MakeHttp(const ServerOptions& options) {
    if (options.certificate.empty()) {
        return std::make_unique<httplib::Server>();
    }
    return std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.privateKey.c_str());
}

} // namespace

GameServer::GameServer(const ServerOptions& options, GameStore& store, Clock clock)
    : http_(MakeHttp(options)), sessions_(store, options.tokenLifetimeSeconds, std::move(clock)),
      api_(store, sessions_, options.requestKey) {
    std::size_t threads = options.threads;
    // httplib calls this when listening begins and deletes the pool itself; the count is captured
    // by value because the options may be gone by then.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_payload_max_length(options.maxBodyBytes);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    api_.Mount(*http_);
}

GameServer::~GameServer() = default;

bool GameServer::IsValid() const { return http_->is_valid(); }

int GameServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        return http_->bind_to_any_port(host);
    }
    return http_->bind_to_port(host, port) ? port : -1;
}

bool GameServer::Run() {
    runCalled_ = true;
    // stopRequested_ is not reset, so a Run after Stop returns true without serving.
    bool served = stopRequested_ || http_->listen_after_bind();
    runEnded_ = true;
    return served;
}

void GameServer::Stop() {
    // httplib ignores a stop that comes before its accept loop has begun: a Run not yet begun sees the
    // request, one already begun is waited for.
    stopRequested_ = true;
    while (runCalled_ && !runEnded_ && !http_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    http_->stop();
}

} // namespace qt::server
