#pragma once
// The id a tween can be found by: a number or a text, as with DOTween's SetId.

#include <string>
#include <utility>
#include <variant>

namespace qt {

/// A tween's id; an empty id (the default) matches nothing.
struct TweenId {
    /// The empty id.
    TweenId() = default;
    /// A number id.
    TweenId(int number) : value(number) {}
    /// A text id.
    TweenId(std::string text) : value(std::move(text)) {}
    /// A null text is the empty id.
    TweenId(const char* text) {
        if (text) value = std::string(text);
    }

    /// True for the id of a tween that was given none.
    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    /// Same kind and same number or text.
    bool operator==(const TweenId&) const = default;

    /// Nothing, a number or a text.
    std::variant<std::monostate, int, std::string> value;
};

} // namespace qt
