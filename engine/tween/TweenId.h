#pragma once
// The id a tween can be found by: a number or a text, as with DOTween's SetId.

#include <string>
#include <utility>
#include <variant>

namespace qt {

/// A tween's id; an empty id (the default) matches nothing.
struct TweenId {
    TweenId() = default;
    TweenId(int number) : value(number) {}
    TweenId(std::string text) : value(std::move(text)) {}
    /// A null text is the empty id.
    TweenId(const char* text) {
        if (text) value = std::string(text);
    }

    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    bool operator==(const TweenId&) const = default;

    std::variant<std::monostate, int, std::string> value;
};

} // namespace qt
