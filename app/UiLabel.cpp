/*
 * Makes a bold, centred text object that ignores taps, and adds the outline and shadow only when
 * its colour is white.
 */
#include "app/UiLabel.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qt {

Text* UiLabel::Add(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const std::string& content, int fontSize, Color color) {
    auto* text = RectTransform::Create(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
    text->text = content;
    text->fontSize = fontSize;
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->SetColor(color);
    text->raycastTarget = false;
    // The comparison is exact, so even a slightly tinted white gets neither outline nor shadow.
    if (color == Color::white()) {
        text->outlineWidth = 3;
        text->outlineColor = Outline;
        text->shadowDistance = {0, -3};
    }
    return text;
}

} // namespace qt
