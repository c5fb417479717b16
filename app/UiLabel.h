#pragma once
// The game's lettering on its screens: bold white text with a brown outline and drop shadow,
// readable over grass and wood alike.

#include "engine/Math.h"

#include <string>

namespace qt {

class Text;
class Transform;

struct UiLabel {
    static constexpr Color Outline = Color::Hex(0x6b3306);

    /// A centred label anchored at one point of `parent`; a colour other than white gets no outline.
    static Text* Add(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                     const std::string& content, int fontSize, Color color = Color::white());
};

} // namespace qt
