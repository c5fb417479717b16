#pragma once
// The real transport: libcurl's multi interface, advanced without blocking by Poll once a frame.
// Certificates are always verified; a test that trusts its own self-signed certificate names it
// as the CA file.

#include "engine/net/HttpTransport.h"

#include <map>
#include <memory>
#include <string>

namespace qt {

/// Where trusted certificates come from; empty fields mean the system's store.
struct TlsSettings {
    /// A PEM file of CA certificates.
    std::string caFile;
    /// A folder of hashed CA certificates.
    std::string caPath;
};

/// HTTP(S) and file:// over libcurl.
class CurlTransport : public HttpTransport {
public:
    explicit CurlTransport(TlsSettings tls = {});
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Send(HttpRequest request, Completion done) override;
    void Poll() override;
    void Flush(double seconds) override;
    std::size_t pending() const override;

private:
    struct Transfer;

    /// Delivers every transfer that has ended.
    void Deliver();
    /// Completes a request that never reached curl.
    void Refuse(Completion done, std::string error);

    TlsSettings tls_;
    void* multi_ = nullptr; // CURLM*, kept out of this header
    std::map<void*, std::unique_ptr<Transfer>> transfers_; // by easy handle
    std::vector<std::pair<Completion, HttpReply>> refused_;
};

} // namespace qt
