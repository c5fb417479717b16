#pragma once

#include <cstdint>

namespace qt::server {

/// A player's energy and coin totals. The two coin totals only grow; the balance is always earned minus
/// used, never stored on its own.
struct Wallet {
    std::int32_t energies = 10;
    std::int32_t scoinsEarn = 0;
    std::int32_t scoinsUsed = 0;

    std::int64_t Balance() const { return std::int64_t{scoinsEarn} - scoinsUsed; }
};

} // namespace qt::server
