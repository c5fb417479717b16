/*
 * Hands the plain token to the caller and its hash to the store, so each look-up hashes the token
 * again; a renewal goes through the same Open as a first sign-in.
 */
#include "server/SessionKeeper.h"

#include "server/Secrets.h"

namespace qt::server {

SessionKeeper::SessionKeeper(GameStore& store, std::int64_t lifetimeSeconds, Clock clock)
    : store_(store), lifetime_(lifetimeSeconds), clock_(std::move(clock)) {}

std::string SessionKeeper::Open(std::int64_t playerId) {
    std::string token = Secrets::RandomToken();
    std::int64_t now = clock_();
    store_.OpenSession(playerId, Secrets::Hash(token), now + lifetime_, now);
    return token;
}

std::optional<SessionKeeper::SignedIn> SessionKeeper::Check(const std::string& token) {
    if (!Secrets::IsTokenShaped(token)) {
        return std::nullopt;
    }
    std::int64_t now = clock_();
    std::optional<GameStore::Session> session = store_.FindSession(Secrets::Hash(token), now);
    if (!session) {
        return std::nullopt;
    }
    // With a lifetime of 86400, a token with 43199 seconds left is renewed, while one with 43200
    // left is handed back unchanged.
    if (session->expiresAt - now < lifetime_ / 2) {
        return SignedIn{session->playerId, Open(session->playerId)};
    }
    return SignedIn{session->playerId, token};
}

void SessionKeeper::Close(const std::string& token) {
    if (Secrets::IsTokenShaped(token)) {
        store_.CloseSession(Secrets::Hash(token));
    }
}

} // namespace qt::server
