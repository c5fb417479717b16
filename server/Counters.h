#pragma once

#include <cstdint>

namespace qt::server {

/// A player's lifetime counters; they only grow, so merging keeps the larger of two values.
struct Counters {
    std::int32_t food = 0;
    std::int32_t reverseFood = 0;
    std::int32_t shield = 0;
    std::int32_t died = 0;
};

} // namespace qt::server
