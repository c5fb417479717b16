/*
 * Reads values out of parsed JSON through a borrowed pointer, turning a missing member or a wrong
 * kind into an empty result. Parse produces the value that the caller keeps; lookups then step
 * from reader to reader without copying it. An empty reader passes through further lookups, so a
 * long chain needs one check at its end. The As methods copy the final value out.
 */
#include "engine/net/JsonReader.h"

#include <charconv>
#include <limits>

namespace qt {

namespace {
std::optional<int> ParseInt(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus, so the plus is removed here; the second
    // test keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the a and gives nothing, as does
    // "2147483648", which overflows int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
} // namespace

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text) {
    // The last argument turns exceptions off; bad text then gives a discarded value.
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

JsonReader JsonReader::operator[](std::string_view key) const {
    if (!IsObject()) return {};
    auto it = value_->find(key);
    return it == value_->end() ? JsonReader() : JsonReader(*it);
}

std::vector<JsonReader> JsonReader::Elements() const {
    std::vector<JsonReader> out;
    if (!IsArray()) return out;
    out.reserve(value_->size());
    for (const nlohmann::json& element : *value_) out.emplace_back(element);
    return out;
}

std::optional<int> JsonReader::AsInt() const {
    if (!value_) return std::nullopt;
    // Unsigned comes first because is_number_integer is true for it as well: 18446744073709551615
    // fetched as int64 would turn into -1 and pass the range test.
    if (value_->is_number_unsigned()) {
        auto v = value_->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value_->is_number_integer()) {
        auto v = value_->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<int> JsonReader::AsIntText() const {
    if (!value_) return std::nullopt;
    if (value_->is_string()) return ParseInt(value_->get_ref<const std::string&>());
    return AsInt();
}

std::optional<double> JsonReader::AsNumber() const {
    if (!value_ || !value_->is_number()) return std::nullopt;
    return value_->get<double>();
}

std::optional<bool> JsonReader::AsBool() const {
    if (!value_ || !value_->is_boolean()) return std::nullopt;
    return value_->get<bool>();
}

std::optional<std::string> JsonReader::AsString() const {
    if (!value_ || !value_->is_string()) return std::nullopt;
    return value_->get<std::string>();
}

} // namespace qt
