/*
 * Turns a direction number into its rotation angle; 2 has no case and shares the default.
 */
#include "snake/Heading.h"

#include "core/Settings.h"

namespace qt {

float Heading::Angle(int direction) {
    switch (direction) {
    case 0: return Settings::Direction::Left;
    case 1: return Settings::Direction::Right;
    case 3: return Settings::Direction::Down;
    default: return Settings::Direction::Up;
    }
}

} // namespace qt
