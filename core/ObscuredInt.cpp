#include "core/ObscuredInt.h"

#include <atomic>
#include <chrono>

namespace qt {

namespace {

// Keys only need to differ from write to write and from run to run, not to be secret from a
// debugger; a splitmix step over a counter seeded from the clock does that without locking.
std::uint32_t NextKey() {
    static std::atomic<std::uint64_t> state{
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
        0x9E3779B97F4A7C15ull};
    std::uint64_t z = state.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

} // namespace

void ObscuredInt::Set(std::int32_t value) {
    cryptoKey_ = NextKey();
    hiddenValue_ = static_cast<std::uint32_t>(value) ^ cryptoKey_;
}

ObscuredInt ObscuredInt::FromStored(std::int32_t cryptoKey, std::int32_t hiddenValue) {
    ObscuredInt result;
    result.cryptoKey_ = static_cast<std::uint32_t>(cryptoKey);
    result.hiddenValue_ = static_cast<std::uint32_t>(hiddenValue);
    return result;
}

} // namespace qt
