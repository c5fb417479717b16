#pragma once
// Reads and validates a request body: one JSON object whose members have the kinds and ranges the game's
// client sends. Integers must be JSON integers within their range; a missing member, a wrong kind or a
// value out of range throws BadRequest naming the member.

#include "server/Counters.h"
#include "server/LevelEntry.h"
#include "server/Wallet.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qt::server {

/// The validated members of one request body.
class BodyReader {
public:
    /// Level numbers the server accepts, and the most entries one upload may hold.
    static constexpr std::int32_t MaxLevelId = 10000;
    static constexpr std::size_t MaxLevelEntries = 10000;

    /// Parses the body; anything but a JSON object throws BadRequest.
    explicit BodyReader(const std::string& body);

    bool Has(std::string_view key) const;
    /// A JSON integer in [min, max].
    std::int32_t Int(std::string_view key, std::int32_t min, std::int32_t max) const;
    /// A player name: 1 to 24 characters of valid UTF-8, no control characters, no spaces at either end.
    std::string PlayerName(std::string_view key) const;
    /// The same rules for a name that came another way (a path); throws BadRequest.
    static std::string CheckPlayerName(std::string name);
    /// A device id: 16 to 128 characters of letters, digits and . _ : -
    std::string DeviceId(std::string_view key) const;
    /// "levels": an array of {"level_id", "score", "star"}.
    std::vector<LevelEntry> Levels() const;
    /// "food", "reverse_food", "shield", "died".
    Counters LifetimeCounters() const;
    /// "num_energies", "num_scoins_earn", "num_scoins_used" ("num_scoins" is read as their difference).
    Wallet EnergyAndCoins() const;

private:
    const nlohmann::json& Member(std::string_view key) const;
    std::string Text(std::string_view key) const;

    nlohmann::json body_;
};

} // namespace qt::server
