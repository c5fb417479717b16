// The REST client over libcurl against real servers on loopback, started here: TLS with a
// self-signed certificate made for the test, and the flush of pending requests at quit.

#include "engine/net/CurlTransport.h"
#include "engine/net/HttpSystem.h"
#include "engine/net/RestClient.h"
#include "tests/support/TestWorld.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace qt {
namespace {

/// A fresh key and a certificate for 127.0.0.1 signed by that key, written as PEM files.
void MakeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    // A failed ASSERT returns from this function alone, so the caller has to ask HasFatalFailure()
    // before using the files.
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from one minute ago, so a small clock difference does not make it "not yet valid", and
    // for one hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate requires.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate stands as both issuer and subject for building the extensions.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // The alternative name carries the address that the client matches against the one it connects
    // to; the CA flag lets the certificate act as its own trust root.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        ASSERT_NE(extension, nullptr);
        X509_add_ext(cert, extension, -1);
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);

    FILE* certFile = std::fopen(certPath.c_str(), "w");
    FILE* keyFile = std::fopen(keyPath.c_str(), "w");
    ASSERT_TRUE(certFile && keyFile);
    PEM_write_X509(certFile, cert);
    // No cipher and no passphrase, so the server can open the key without being asked for one.
    PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
    // Closing flushes the PEM text, which must be on disk before the server reads the files.
    std::fclose(certFile);
    std::fclose(keyFile);
    X509_free(cert);
    EVP_PKEY_free(key);
}

/// Runs a server on a loopback port on its own thread for the length of a test.
class RunningServer {
public:
    // Keeps a reference, so the server must be declared before this object and outlive it. Routes
    // are added before construction, since the thread starts serving here.
    explicit RunningServer(httplib::Server& server) : server_(server) {
        // One request per connection, so stopping never waits for a kept-alive one to time out.
        server_.set_keep_alive_max_count(1);
        // Binding happens on the calling thread, so the port is known before the listening thread
        // starts.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningServer() {
        // stop() makes the listening call return, which lets join() finish. Destroying a thread
        // that has not been joined would end the program.
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    httplib::Server& server_;
    std::thread thread_;
    int port_ = 0;
};

class LoopbackTest : public ::testing::Test {
protected:
    /// Ticks frames (with a little real time between them) until `done`, at most five seconds.
    void FramesUntil(const bool& done) {
        // 1000 rounds of 5 ms make the five seconds. `done` is taken by reference, so the loop
        // sees the change made by a callback during a frame.
        for (int i = 0; i < 1000 && !done; ++i) {
            w.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    test::TestWorld w;
};

TEST_F(LoopbackTest, TlsIsRefusedUntilTheSelfSignedCertificateIsTrusted) {
    const std::string cert = (w.dataDir() / "cert.pem").string(), key = (w.dataDir() / "key.pem").string();
    MakeSelfSignedCertificate(cert, key);
    // Without the files the server could not start, so the test ends here with the failure already
    // reported.
    if (HasFatalFailure()) return;
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/api/stats", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"code":200})", "application/json");
    });
    RunningServer running(server);

    struct Case {
        const char* what;
        TlsSettings tls;
        bool accepted;
    };
    // The same server and request serve both cases; the one difference is whether the client is
    // given the certificate file.
    const Case cases[] = {{"not trusted", {}, false}, {"trusted", {cert, ""}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new transport for each case, so no connection or TLS setting carries over from the one
        // before.
        w.world().System<HttpSystem>().SetTransport(std::make_unique<CurlTransport>(c.tls));
        RestClient client;
        client.SetBaseAddress("https://127.0.0.1:" + std::to_string(running.port()) + "/api");
        std::vector<RestError> errors;
        client.SetErrorHandler([&](const RestError& e) { errors.push_back(e); });
        bool done = false;
        std::optional<nlohmann::json> reply;
        // The callback runs on failure too, with an empty reply, so `done` tells that the request
        // ended and not that it succeeded.
        client.Get("stats", [&](std::optional<nlohmann::json> r) {
            reply = std::move(r);
            done = true;
        });
        FramesUntil(done);
        ASSERT_TRUE(done);
        EXPECT_EQ(reply.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ((*reply)["code"], 200);
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // The handshake fails before an HTTP answer exists, so there is no status to report.
            EXPECT_EQ(errors[0].status, RestClient::kNoReply);
            EXPECT_NE(errors[0].message.find("certificate"), std::string::npos) << errors[0].message;
        }
    }
}

TEST_F(LoopbackTest, QuitFlushSendsThePendingSignOut) {
    httplib::Server server;
    // The handler runs on the server's thread, so `received` is touched under this lock on both
    // sides. Both are declared before RunningServer and thus outlive its thread.
    std::mutex lock;
    std::vector<std::string> received;
    server.Delete("/sessions/abc", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(lock);
        received.push_back(req.method + " " + req.path + " " + req.get_header_value("Access-Token"));
        res.set_content(R"({"code":200})", "application/json");
    });
    RunningServer running(server);

    RestClient client;
    client.SetBaseAddress("http://127.0.0.1:" + std::to_string(running.port()));
    bool answered = false;
    client.Delete("sessions/abc", [&](std::optional<nlohmann::json> reply) { answered = reply.has_value(); },
                  {{"Access-Token", "tok"}});
    {
        // Held for this check alone. If the lock were still held during the quit, the handler
        // would block on it and the flush would wait for an answer that cannot come.
        std::lock_guard guard(lock);
        EXPECT_TRUE(received.empty()) << "nothing leaves before the frame loop or the quit";
    }
    // No frame is run in this test, so the request is sent and its callback called within this
    // call.
    w.world().SendApplicationQuit();
    std::lock_guard guard(lock);
    EXPECT_EQ(received, (std::vector<std::string>{"DELETE /sessions/abc tok"}));
    EXPECT_TRUE(answered);
}

TEST_F(LoopbackTest, ATimeoutEndsARequestWithNoReply) {
    httplib::Server server;
    std::mutex lock;
    std::condition_variable released;
    bool release = false;
    server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock guard(lock);
        // Holds the answer back until the test releases it, for five seconds at most. The
        // condition is tested on waking, so a release that comes before the wait is not missed.
        released.wait_for(guard, std::chrono::seconds(5), [&] { return release; });
        res.set_content("{}", "application/json");
    });
    RunningServer running(server);

    RestClient client;
    client.SetBaseAddress("http://127.0.0.1:" + std::to_string(running.port()));
    // Far shorter than the handler's wait, so it is the timeout that ends the request.
    client.SetTimeout(0.2);
    std::vector<RestError> errors;
    client.SetErrorHandler([&](const RestError& e) { errors.push_back(e); });
    bool done = false;
    client.Get("slow", [&](std::optional<nlohmann::json>) { done = true; });
    FramesUntil(done);
    {
        std::lock_guard guard(lock);
        // Set under the lock and before the assertions, so the handler is let go even when one of
        // them fails. Otherwise the server's destructor would have to wait out the delay.
        release = true;
    }
    released.notify_all();
    ASSERT_TRUE(done);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].status, RestClient::kNoReply);
}

TEST(CurlTransportTest, RefusesWhatItMustNotSend) {
    struct Case {
        const char* what;
        HttpRequest request;
        const char* error;
    };
    // In each case the first Poll() already delivers the refusal with its own message, with no
    // wait for a connection.
    const Case cases[] = {
        {"another scheme", {"GET", "ftp://127.0.0.1/x", {}, "", 1, 0, false}, "unsupported address scheme"},
        {"writing a file", {"POST", "file:///tmp/x", {}, "data", 1, 0, false}, "a file:// address can only be read"},
        {"a line break in a header", {"GET", "http://127.0.0.1:1/x", {{"Access-Token", "a\r\nX-Evil: 1"}}, "", 1, 0, false},
         "header 'Access-Token' holds a line break or is unnamed"},
    };
    CurlTransport transport;
    // One transport serves the whole table, so a refused request must not stop it from taking the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<HttpReply> got;
        // Send() must not call back from inside itself; the reply is expected from the Poll()
        // below.
        transport.Send(c.request, [&](HttpReply r) { got = std::move(r); });
        EXPECT_FALSE(got) << "completions come from Poll only";
        transport.Poll();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->error, c.error);
    }
}

} // namespace
} // namespace qt
