#pragma once
// The installation's game server settings: where the server is, the request key, and the name the
// player signs in with. Read from server.json in the data folder, e.g.
//
//   {"base_address": "https://game.example", "request_key": "…", "player_name": "Ann"}
//
// and then from the environment (QUARTERTURN_SERVER_URL, QUARTERTURN_REQUEST_KEY,
// QUARTERTURN_PLAYER_NAME), which wins. A file that does not read is logged and ignored.

#include <string>

namespace qt {

struct ServerSettings {
    static constexpr const char* FileName = "server.json";
    /// The reference server's own default address.
    static constexpr const char* DefaultBaseAddress = "http://127.0.0.1:8080";

    std::string baseAddress = DefaultBaseAddress;
    /// Sent as "Request-Token"; Settings.DefaultRequestKey unless configured.
    std::string requestKey;
    /// Empty: the name received at the last sign-in, else one made from the device id.
    std::string playerName;

    /// The settings as configured now.
    static ServerSettings Load();
};

} // namespace qt
