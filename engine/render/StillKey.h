#pragma once
// What a renderer drew with, compared exactly from frame to frame: a renderer whose key has not
// changed for a while is still, and the still layers may draw it from a cached picture.

#include <array>
#include <cstdint>

namespace qt {

class Sprite;

/// A renderer's draw state. Equal keys draw the same pixels.
struct StillKey {
    const Sprite* sprite = nullptr;
    std::uint64_t textureStamp = 0;
    /// Position, angle and scale as drawn.
    std::array<float, 5> pose{};
    /// The tint as drawn.
    std::array<float, 4> tint{};
    int flags = 0;
    bool operator==(const StillKey&) const = default;
};

} // namespace qt
