#pragma once
// One entry of UserData::MapsData: a small map with string keys ("level_id", "score", "star"). Entries
// made on the device hold 32-bit integers; entries from the game server may hold other numbers or
// numeric strings, so every value is read by turning it into text and parsing that text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qt {

/// A string-keyed level entry, keys kept in the order they were first set.
class LevelEntry {
public:
    /// A stored value: none, an integer of either width, a floating-point number or text.
    using Value = std::variant<std::monostate, std::int32_t, std::int64_t, double, std::string>;

    LevelEntry() = default;
    /// An entry as the device makes it: three 32-bit integers under Settings.MapLevelKey, MapScoreKey
    /// and MapStarKey.
    LevelEntry(std::int32_t levelId, std::int32_t score, std::int32_t star);

    /// Sets a key, replacing its value or appending it.
    void Set(std::string_view key, Value value);
    bool ContainsKey(std::string_view key) const;
    /// The stored value, or nullptr.
    const Value* Find(std::string_view key) const;
    /// The stored value as text ("" for a missing key or no value).
    std::string GetText(std::string_view key) const;
    /// The text parsed as a decimal int32 (surrounding spaces and a sign allowed); nothing when the key
    /// is missing or its text is not such a number.
    std::optional<std::int32_t> GetInt(std::string_view key) const;

    const std::vector<std::pair<std::string, Value>>& Items() const { return items_; }

    /// The text of a value as the game reads it.
    static std::string ToText(const Value& value);
    /// Parses text the way a decimal int32 is parsed from a level entry.
    static std::optional<std::int32_t> ParseInt(std::string_view text);

    bool operator==(const LevelEntry&) const = default;

private:
    std::vector<std::pair<std::string, Value>> items_;
};

} // namespace qt
