/*
 * Carries requests over one curl multi handle without blocking. Send checks a request, sets up an
 * easy handle and stores its Transfer in transfers_; a request that cannot start is queued in
 * refused_ instead. Poll moves the transfers on and calls Deliver, which gathers both kinds of
 * ending and runs their completions, so these run inside Poll or Flush and not inside Send.
 * Nothing advances between calls to those two, and no lock guards the shared containers.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

namespace qt {

namespace {
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

/// Why a request cannot be sent as it stands; empty when it can.
std::string Refusal(const HttpRequest& request) {
    const bool file = StartsWithNoCase(request.url, "file://");
    if (!file && !StartsWithNoCase(request.url, "http://") && !StartsWithNoCase(request.url, "https://"))
        return "unsupported address scheme";
    if (file && request.method != "GET") return "a file:// address can only be read";
    if (request.method != "GET" && request.method != "POST" && request.method != "DELETE")
        return "unsupported method " + request.method;
    // A line break in a header would start a header of its own; values may be tokens, so only the
    // name is told.
    for (const auto& [name, value] : request.headers)
        if (name.empty() || (name + value).find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            return "header '" + name + "' holds a line break or is unnamed";
    return {};
}
} // namespace

// State of one request while curl works on it. Curl keeps raw pointers to this object and its
// errorText, so it must not move in memory; the map therefore holds it by unique_ptr.
struct CurlTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string reply;
    std::size_t maxReplyBytes = 0;
    bool tooLarge = false;
    bool file = false;
    char errorText[CURL_ERROR_SIZE] = {};
    Completion done;

    // The easy handle goes first because curl does not copy the header list and may refer to it
    // until the handle is cleaned up.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // A limit of 0 means no limit. With a limit of 1000 and 900 bytes held, 100 more are
        // accepted, but 101 stop the transfer.
        if (transfer->maxReplyBytes && transfer->reply.size() + bytes > transfer->maxReplyBytes) {
            transfer->tooLarge = true;
            return 0; // curl ends the transfer with a write error
        }
        transfer->reply.append(data, bytes);
        return bytes;
    }
};

CurlTransport::CurlTransport(TlsSettings tls) : tls_(std::move(tls)) {
    // Curl's global setup is needed once per process, however many transports are made.
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    // Easy handles must leave the multi handle before they are cleaned up, and the multi handle
    // goes last. Completions still waiting are destroyed without being called.
    for (auto& [easy, transfer] : transfers_) curl_multi_remove_handle(Multi(multi_), easy);
    transfers_.clear();
    curl_multi_cleanup(Multi(multi_));
}

// Queues the error for the next Deliver, so a caller of Send never sees its completion run before
// Send returns.
void CurlTransport::Refuse(Completion done, std::string error) {
    HttpReply reply;
    reply.error = std::move(error);
    refused_.emplace_back(std::move(done), std::move(reply));
}

void CurlTransport::Send(HttpRequest request, Completion done) {
    if (std::string why = Refusal(request); !why.empty()) return Refuse(std::move(done), std::move(why));

    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!multi_ || !transfer->easy) return Refuse(std::move(done), "cannot start a transfer");
    CURL* easy = transfer->easy;
    transfer->done = std::move(done);
    transfer->maxReplyBytes = request.maxReplyBytes;
    transfer->file = StartsWithNoCase(request.url, "file://");

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Curl reads a timeout of 0 as no limit, so zero and negative values are raised to 1 ms; 2.5
    // seconds becomes 2500.
    const long timeoutMs = static_cast<long>(std::max(request.timeoutSeconds, 0.001) * 1000);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);

    // Certificates are always checked; only where trusted ones come from can be chosen.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!tls_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, tls_.caFile.c_str());
    if (!tls_.caPath.empty()) curl_easy_setopt(easy, CURLOPT_CAPATH, tls_.caPath.c_str());

    if (request.followRedirects) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }

    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the body is copied, or curl would measure it with strlen and
        // cut it at the first zero byte. The copy is needed because request ends with this method.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else if (request.method == "DELETE") {
        // Replaces only the verb. Setting a body would otherwise make curl send a POST.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        if (!request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
    }

    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        // The completion is moved out first; the Transfer is then destroyed on return and frees
        // its handle and headers.
        Refuse(std::move(transfer->done), "cannot start a transfer");
        return;
    }
    transfers_.emplace(easy, std::move(transfer));
}

void CurlTransport::Poll() {
    int running = 0;
    // Deliver runs even with no transfers, since refusals may be waiting.
    if (!transfers_.empty()) curl_multi_perform(Multi(multi_), &running);
    Deliver();
}

void CurlTransport::Flush(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    Poll();
    // Completions run by Poll may send further requests; these count as pending too and share the
    // same deadline.
    while (pending() > 0 && Clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Sleeps until there is network activity, at most 50 ms at a time. A remainder under 1 ms
        // truncates to 0 and is raised to 1, so the loop does not spin.
        curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(std::clamp<long long>(left.count(), 1, 50)), nullptr);
        Poll();
    }
}

std::size_t CurlTransport::pending() const { return transfers_.size() + refused_.size(); }

void CurlTransport::Deliver() {
    // Collected first: a completion may send the next request.
    std::vector<std::pair<Completion, HttpReply>> ended;
    // The swap empties refused_, so a refusal caused by a completion below waits for the next
    // Deliver.
    ended.swap(refused_);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(message->easy_handle);
        if (it == transfers_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(Multi(multi_), transfer->easy);

        HttpReply reply;
        // Tested before curl's result, which would report only a write error here.
        if (transfer->tooLarge) {
            reply.error = "reply larger than " + std::to_string(transfer->maxReplyBytes) + " bytes";
        } else if (message->data.result != CURLE_OK) {
            reply.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(message->data.result);
        } else {
            // An HTTP status such as 404 is not a transport error: the reply keeps its status and
            // body, and error stays unset.
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &reply.status);
            // Reading a file yields no HTTP status, so success is reported as 200.
            if (transfer->file) reply.status = 200;
            reply.body = std::move(transfer->reply);
        }
        ended.emplace_back(std::move(transfer->done), std::move(reply));
    }
    for (auto& [done, reply] : ended)
        if (done) done(std::move(reply));
}

} // namespace qt
