/*
 * Keeps a small ordered map of mixed values and reads whole numbers from it. Set and Find scan the
 * list in order, which keeps keys unique and in first-set order. GetInt returns a stored int32
 * directly and sends other kinds through ToText and ParseInt, so 7 as an int64 and "7" as text
 * give the same number.
 */
#include "core/LevelEntry.h"

#include "core/Settings.h"

#include <charconv>

namespace qt {

LevelEntry::LevelEntry(std::int32_t levelId, std::int32_t score, std::int32_t star) {
    Set(Settings::MapLevelKey, levelId);
    Set(Settings::MapScoreKey, score);
    Set(Settings::MapStarKey, star);
}

void LevelEntry::Set(std::string_view key, Value value) {
    for (auto& item : items_) {
        if (item.first == key) {
            item.second = std::move(value);
            return;
        }
    }
    items_.emplace_back(std::string(key), std::move(value));
}

bool LevelEntry::ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

const LevelEntry::Value* LevelEntry::Find(std::string_view key) const {
    for (const auto& item : items_)
        if (item.first == key) return &item.second;
    return nullptr;
}

std::string LevelEntry::GetText(std::string_view key) const {
    const Value* value = Find(key);
    return value ? ToText(*value) : std::string();
}

std::optional<std::int32_t> LevelEntry::GetInt(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const auto* plain = std::get_if<std::int32_t>(value)) return *plain;
    return ParseInt(ToText(*value));
}

std::string LevelEntry::ToText(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char buffer[64];
            // Without a format, to_chars gives the shortest text that reads back as the same
            // double: 3.0 becomes "3", which ParseInt takes, and 2.5 becomes "2.5", which it
            // refuses.
            auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
            return std::string(buffer, result.ptr);
        }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<std::int32_t> LevelEntry::ParseInt(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so one plus is removed here; the second test keeps
    // "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text and values outside int32 set the error; "12a" stops early, which the end test
    // catches.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace qt
