#include "engine/tween/TweenRandom.h"

namespace qt {

float TweenRandom::Range(float min, float max) {
    std::uint64_t z = (state_ += 0x9e37'79b9'7f4a'7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11ebull;
    z ^= z >> 31;
    // The top 24 bits give a float in [0, 1) without rounding up to 1.
    float unit = static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
    return min + (max - min) * unit;
}

} // namespace qt
