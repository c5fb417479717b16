#pragma once
// Sign-in sessions: a random token per sign-in, kept as its hash with an expiry. A token is checked on
// every signed-in request; one past half its life is renewed by a new token in the reply, while the old
// one stays valid until it expires, so requests already in flight with it still pass.

#include "server/GameStore.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qt::server {

/// Seconds since 1970-01-01 UTC; tests give their own.
using Clock = std::function<std::int64_t()>;

/// Issues, checks, renews and ends access tokens.
class SessionKeeper {
public:
    /// A checked token: whose it is, and the token the reply hands back (the same or its renewal).
    struct SignedIn {
        std::int64_t playerId = 0;
        std::string token;
    };

    SessionKeeper(GameStore& store, std::int64_t lifetimeSeconds, Clock clock);

    /// A new token for the player.
    std::string Open(std::int64_t playerId);
    /// The session of a token that is well-formed, known and not expired; none otherwise.
    std::optional<SignedIn> Check(const std::string& token);
    /// Ends the token's session; an unknown token ends nothing.
    void Close(const std::string& token);

    std::int64_t Now() const { return clock_(); }

private:
    GameStore& store_;
    std::int64_t lifetime_;
    Clock clock_;
};

} // namespace qt::server
