#pragma once
// A clock for the changes a canvas shows that move no transform: what a graphic draws, which
// graphics, groups and objects are on, parents and sibling order. A canvas whose stamp, item
// transforms and textures are as when it last recorded replays that recording instead of walking
// its tree again. One clock for every world: a change in one only costs the others a recording.

#include <type_traits>
#include <utility>

namespace qt {

namespace UiStamp {
/// The current stamp; it only grows.
unsigned long long Now();
/// Called on every such change.
void Bump();
} // namespace UiStamp

/// A UI field that bumps the stamp when written, so no writer can forget to.
template <typename T>
class Watched {
public:
    Watched() = default;
    Watched(T value) : value_(std::move(value)) {}
    /// Writing the same value again (a HUD setting its text every frame) is no change.
    Watched& operator=(T value) {
        if (value_ == value) return *this;
        value_ = std::move(value);
        UiStamp::Bump();
        return *this;
    }
    const T& value() const { return value_; }
    operator const T&() const { return value_; }
    /// For pointer fields: `image->sprite->rect`, `if (image->sprite)`.
    const T& operator->() const { return value_; }
    explicit operator bool() const
        requires(!std::is_arithmetic_v<T>)
    {
        return static_cast<bool>(value_);
    }
    friend bool operator==(const Watched& a, const T& b) { return a.value_ == b; }
    /// Logs and test messages print the value.
    template <typename Stream>
        requires requires(Stream& os, const T& v) { os << v; }
    friend Stream& operator<<(Stream& os, const Watched& w) {
        os << w.value_;
        return os;
    }

private:
    T value_{};
};

} // namespace qt
