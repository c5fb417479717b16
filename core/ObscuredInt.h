#pragma once
// A 32-bit integer that never sits in memory as itself: it is kept XOR-ed with a key that changes on
// every write, so a memory scanner searching for the coin balance finds nothing. To its users it reads
// and writes as a plain int32.

#include <cstdint>

namespace qt {

/// Tamper-resistant int32 for the player record's counters.
class ObscuredInt {
public:
    /// Type and member names of the wrapper in the save file.
    static constexpr const char* TypeName = "ObscuredInt";
    static constexpr const char* KeyMember = "cryptoKey";
    static constexpr const char* HiddenMember = "hiddenValue";

    ObscuredInt() : ObscuredInt(0) {}
    ObscuredInt(std::int32_t value) { Set(value); } // NOLINT: reads and writes as a plain int

    ObscuredInt& operator=(std::int32_t value) {
        Set(value);
        return *this;
    }
    operator std::int32_t() const { return static_cast<std::int32_t>(hiddenValue_ ^ cryptoKey_); } // NOLINT

    /// The stored pair, for the save file; FromStored(key, hidden) restores the same value.
    std::int32_t CryptoKey() const { return static_cast<std::int32_t>(cryptoKey_); }
    std::int32_t HiddenValue() const { return static_cast<std::int32_t>(hiddenValue_); }
    static ObscuredInt FromStored(std::int32_t cryptoKey, std::int32_t hiddenValue);

private:
    void Set(std::int32_t value);

    std::uint32_t cryptoKey_ = 0;
    std::uint32_t hiddenValue_ = 0;
};

} // namespace qt
