#pragma once
// Safe reading of JSON replies. A reader points at one value (or at nothing); asking for a member
// that is missing, or for the wrong kind, gives an empty optional, never an exception.
//
//   auto reply = JsonReader::Parse(text);
//   if (!reply) return;                                   // not JSON
//   JsonReader r(*reply);
//   std::optional<int> code = r["code"].AsInt();          // a JSON integer only
//   int coins = r["result"]["scoins"].AsIntText().value_or(0);   // 120 or "120"
//   for (JsonReader row : r["result"]["data"].Elements()) ...

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qt {

/// A read-only view of a JSON value; it borrows the value, which must outlive it.
class JsonReader {
public:
    /// Reads nothing: every member is missing.
    JsonReader() = default;
    explicit JsonReader(const nlohmann::json& value) : value_(&value) {}

    /// The parsed text, or nothing when it is not valid JSON.
    static std::optional<nlohmann::json> Parse(std::string_view text);

    /// True when the reader points at a value (JSON null included).
    bool exists() const { return value_ != nullptr; }
    bool IsObject() const { return value_ && value_->is_object(); }
    bool IsArray() const { return value_ && value_->is_array(); }
    /// The value itself; nullptr when missing.
    const nlohmann::json* value() const { return value_; }

    /// A member of an object; missing when this is not an object or has no such member.
    JsonReader operator[](std::string_view key) const;
    /// The elements of an array, in order; none when this is not an array.
    std::vector<JsonReader> Elements() const;

    /// A JSON integer that fits 32 bits.
    std::optional<int> AsInt() const;
    /// A decimal 32-bit integer read through its text: a JSON integer, or a string of digits
    /// (optional sign, surrounding spaces allowed).
    std::optional<int> AsIntText() const;
    /// Any JSON number.
    std::optional<double> AsNumber() const;
    std::optional<bool> AsBool() const;
    std::optional<std::string> AsString() const;

private:
    const nlohmann::json* value_ = nullptr;
};

} // namespace qt
