#pragma once
// One row of a ranking as the lists keep it: texts as shown, the picture address, and the
// picture once it has arrived.

#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace qt {

struct ScrollerData {
    std::string rank;
    std::string name;
    /// Address of the player's picture.
    std::string url;
    /// The score or the star count, as text.
    std::string score;
    /// The downloaded picture; none until one arrives.
    std::shared_ptr<Sprite> image;
    /// A row view has shown this row.
    bool isLoaded = false;
};

} // namespace qt
