#pragma once
// The UI image: a sprite (or a plain colour when there is none) drawn in its rectangle, whole,
// nine-sliced with the sprite's borders, or partly filled. Named UIImage because qt::Image is the
// in-memory picture of engine/render.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiStamp.h"

#include <memory>

namespace qt {

/// How the sprite fills the rectangle.
enum class ImageType {
    Simple, ///< stretched over the rectangle (or fitted, with preserveAspect)
    Sliced, ///< corners kept at their size, edges and centre stretched (the sprite's borders)
    Filled, ///< only fillAmount of it shown, by fillMethod
};

/// What a Filled image shows of itself.
enum class FillMethod {
    Horizontal, ///< fillOrigin 0 grows from the left, 1 from the right
    Vertical,   ///< fillOrigin 0 grows from the bottom, 1 from the top
    Radial360,  ///< a sweep about the centre; fillOrigin 0 bottom, 1 right, 2 top, 3 left
};

/// A sprite or colour in a RectTransform. Canvas units per sprite pixel are
/// 100 / sprite.pixelsPerUnit, so a sprite at the default scale shows at its pixel size.
class UIImage : public Graphic {
public:
    /// The picture; none draws the rectangle in the image's colour.
    Watched<std::shared_ptr<Sprite>> sprite;
    /// Drawn instead of sprite while set (a button's pressed or disabled picture).
    Watched<std::shared_ptr<Sprite>> overrideSprite;
    /// How the sprite fills the rectangle.
    Watched<ImageType> type{ImageType::Simple};
    /// Simple images: fit the sprite's aspect inside the rectangle, towards the pivot.
    Watched<bool> preserveAspect{false};
    /// Sliced images: draw the middle part too.
    Watched<bool> fillCenter{true};
    /// Filled images: which part shows.
    Watched<FillMethod> fillMethod{FillMethod::Horizontal};
    /// Where the fill starts; see FillMethod.
    Watched<int> fillOrigin{0};
    /// The shown fraction of a Filled image, in [0, 1].
    Watched<float> fillAmount{1};
    /// Radial fills sweep clockwise when true.
    Watched<bool> fillClockwise{true};

    /// overrideSprite when set, else sprite.
    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    /// Draws the sprite (or colour) as its type says.
    void Draw(CanvasTarget& target, float groupAlpha) override;

private:
    void DrawSliced(CanvasTarget& target, const Sprite& sprite, Rect r, Color tint) const;
    /// `sprite` is the sprite's texture, or nullptr for a plain colour.
    void DrawFilled(CanvasTarget& target, Texture* sprite, Rect source, Rect r, Color tint) const;
};

} // namespace qt
