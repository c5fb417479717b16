#pragma once
// A key-framed curve of one property of one object, played by an animator state: the alpha of a
// group, image, text or sprite, the scale, the local position or the local angle. Fade covers,
// busy indicators and star animations are states with tracks instead of hand-written tweens.
//
//   AnimatorState fadeOut{"FadeOut", 0.5f};
//   fadeOut.tracks.push_back(PropertyTrack::Of(AnimatedProperty::Alpha, {{0, 1}, {0.5f, 0, Ease::InSine}}));

#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace qt {

class GameObject;

/// What a track writes.
enum class AnimatedProperty {
    Alpha,     ///< the tint alpha of the first fadeable component (a CanvasGroup before the others)
    Scale,     ///< local scale, both axes
    ScaleX,    ///< local scale x
    ScaleY,    ///< local scale y
    PositionX, ///< local position x (canvas units under a canvas, world units elsewhere)
    PositionY, ///< local position y
    Angle,     ///< local angle in degrees
};

/// One key: the value at `time` seconds into the state, reached from the previous key with `ease`.
struct Keyframe {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;
};

/// A curve through key frames applied to the animator's object or a child of it.
struct PropertyTrack {
    /// Child names from the animator's object down, '/'-separated; empty for the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    /// Keys in ascending time; before the first and after the last the curve holds their values.
    std::vector<Keyframe> keys;

    /// A track on the animator's own object.
    static PropertyTrack Of(AnimatedProperty property, std::vector<Keyframe> keys, std::string path = {});

    /// The curve's value at `time` (eases like InBack may leave the keys' range between two keys).
    float Evaluate(float time) const;
    /// Writes the value at `time` to the target under `root`; a missing target or component is skipped.
    void Apply(GameObject& root, float time) const;
};

} // namespace qt
