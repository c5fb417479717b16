/*
 * Builds the settings in layers: the defaults, then the environment, then the flags from left to
 * right, each overwriting what came before. Numbers are parsed and range-checked as their flag is
 * read. Rules that involve several settings are checked only after the last flag, so the order of
 * the flags does not matter to them.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>

namespace qt::server {
namespace {

std::optional<std::int64_t> Number(const std::string& text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "80x" parses as 80 but fails
    // the end check. Empty text and numbers too large for 64 bits come back as errors.
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

void FromEnvironment(const char* name, std::string& into) {
    // A variable that is set but empty counts as unset and leaves the default in place.
    if (const char* value = std::getenv(name); value && *value) {
        into = value;
    }
}

} // namespace

std::string ServerOptions::Usage() {
    return "usage: quarterturn-server [flags]\n"
           "  --host ADDR          address to listen on (default 127.0.0.1)\n"
           "  --port N             port (default 8080; 0 picks a free one)\n"
           "  --db FILE            SQLite file (default quarterturn.db; QUARTERTURN_SERVER_DB)\n"
           "  --postgres CONNINFO  use PostgreSQL (QUARTERTURN_SERVER_POSTGRES, preferred: keeps a password\n"
           "                       out of the process list)\n"
           "  --cert FILE --key FILE  serve HTTPS with this PEM certificate and key\n"
           "  --allow-plain-http   allow plain HTTP on an address other than loopback\n"
           "  --request-key KEY    the Request-Token every request must carry (QUARTERTURN_REQUEST_KEY;\n"
           "                       default: the game's built-in key)\n"
           "  --token-lifetime S   seconds an access token stays valid (default 86400)\n"
           "  --max-body BYTES     largest request body accepted (default 262144)\n"
           "  --threads N          request threads (default 32)\n"
           "  --connections N      database connections (default 8)\n";
}

bool ServerOptions::IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
    ServerOptions options;
    FromEnvironment("QUARTERTURN_SERVER_DB", options.sqlitePath);
    FromEnvironment("QUARTERTURN_SERVER_POSTGRES", options.postgres);
    FromEnvironment("QUARTERTURN_REQUEST_KEY", options.requestKey);

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Ends the parsing at once, so later flags are not looked at. The caller recognises this
        // case by comparing the error text with Usage().
        if (flag == "--help" || flag == "-h") {
            error = Usage();
            return std::nullopt;
        }
        // Takes no value, so it must be handled before the check for a following argument;
        // otherwise it would be refused as the last flag.
        if (flag == "--allow-plain-http") {
            options.allowPlainHttp = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = "unknown flag or missing value: " + flag;
            return std::nullopt;
        }
        // The next argument is consumed whatever it looks like: "--host --port" sets the host to
        // "--port".
        const std::string& value = arguments[++i];
        std::optional<std::int64_t> number;
        // A numeric flag matches its branch only when Number accepts the value. "--port 70000"
        // therefore fails every condition and ends in the last branch, together with unknown
        // flags.
        if (flag == "--host") {
            options.host = value;
        } else if (flag == "--port" && (number = Number(value, 0, 65535))) {
            options.port = static_cast<int>(*number);
        } else if (flag == "--db") {
            options.sqlitePath = value;
        } else if (flag == "--postgres") {
            options.postgres = value;
        } else if (flag == "--cert") {
            options.certificate = value;
        } else if (flag == "--key") {
            options.privateKey = value;
        } else if (flag == "--request-key") {
            options.requestKey = value;
        } else if (flag == "--token-lifetime" && (number = Number(value, 60, 365LL * 24 * 60 * 60))) {
            // From one minute to 365 days, that is 60 to 31536000 seconds.
            options.tokenLifetimeSeconds = *number;
        } else if (flag == "--max-body" && (number = Number(value, 1024, 64LL * 1024 * 1024))) {
            // From 1 KiB to 64 MiB, that is 1024 to 67108864 bytes.
            options.maxBodyBytes = static_cast<std::size_t>(*number);
        } else if (flag == "--threads" && (number = Number(value, 1, 1024))) {
            options.threads = static_cast<std::size_t>(*number);
        } else if (flag == "--connections" && (number = Number(value, 1, 256))) {
            options.connections = static_cast<std::size_t>(*number);
        } else {
            // The value is not echoed: it may be a secret given to a mistyped flag.
            error = "unknown flag or bad value for " + flag;
            return std::nullopt;
        }
    }
    // True when exactly one of the two is given.
    if (options.certificate.empty() != options.privateKey.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    // The default is not empty and an empty environment value is skipped, so only an empty
    // --request-key value gets here.
    if (options.requestKey.empty()) {
        error = "the request key must not be empty";
        return std::nullopt;
    }
    // Looking at the certificate alone is enough, because the pair check above has already refused
    // one without a key.
    if (options.certificate.empty() && !options.allowPlainHttp && !IsLoopback(options.host)) {
        error = "plain HTTP on " + options.host + " needs --allow-plain-http (or give --cert and --key)";
        return std::nullopt;
    }
    return options;
}

} // namespace qt::server
