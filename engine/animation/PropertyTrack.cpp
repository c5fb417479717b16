/*
 * Samples a key-framed curve and writes the result to one property of an object found by path.
 * Apply walks the path anew on each call, evaluates the curve and then dispatches on the property,
 * so no target pointer is kept between frames.
 */
#include "engine/animation/PropertyTrack.h"

#include "engine/Fadeable.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace qt {

namespace {

/// Split by hand: every track of a playing state walks its path each frame.
Transform* FindPath(Transform* from, const std::string& path) {
    if (path.find('/') == std::string::npos) return path.empty() || !from ? from : from->Find(path);
    // Empty segments are skipped, so "/a//b" resolves like "a/b". For "a/b" start goes 0, 2, 4 and
    // the loop ends; a missing child turns `from` null, which ends it too.
    for (std::size_t start = 0; from && start < path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) from = from->Find(path.substr(start, end - start));
        start = end + 1;
    }
    return from;
}

Fadeable* FadeableOf(GameObject& object) {
    // A group fades its whole subtree, so it wins over a graphic on the same object.
    if (auto* group = object.GetComponent<CanvasGroup>()) return group;
    return object.GetComponent<Fadeable>();
}

} // namespace

PropertyTrack PropertyTrack::Of(AnimatedProperty property, std::vector<Keyframe> keys, std::string path) {
    return PropertyTrack{std::move(path), property, std::move(keys)};
}

float PropertyTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& a = keys[i];
        const Keyframe& b = keys[i + 1];
        // Equality moves on to the next pair, so past the first key two keys at the same time make
        // a step: from that time on the second one's value counts.
        if (time >= b.time) continue;
        const float span = b.time - a.time;
        // With linear keys {0, 1} and {0.5, 0}, time 0.125 gives a share of 0.25 and a value of
        // 0.75.
        const float share = span > 0 ? EaseValue(b.ease, (time - a.time) / span) : 1;
        return a.value + (b.value - a.value) * share;
    }
    return keys.back().value;
}

void PropertyTrack::Apply(GameObject& root, float time) const {
    Transform* target = FindPath(root.transform(), path);
    if (!target) return;
    const float value = Evaluate(time);
    switch (property) {
    case AnimatedProperty::Alpha:
        if (Fadeable* fadeable = FadeableOf(*target->gameObject())) fadeable->SetAlpha(value);
        break;
    case AnimatedProperty::Scale: target->SetLocalScale(value); break;
    // The other axis is read back, so an x and a y track on one object combine instead of
    // overwriting each other.
    case AnimatedProperty::ScaleX: target->SetLocalScale(Vector2{value, target->localScale().y}); break;
    case AnimatedProperty::ScaleY: target->SetLocalScale(Vector2{target->localScale().x, value}); break;
    case AnimatedProperty::PositionX: target->SetLocalPosition({value, target->localPosition().y}); break;
    case AnimatedProperty::PositionY: target->SetLocalPosition({target->localPosition().x, value}); break;
    case AnimatedProperty::Angle: target->SetLocalAngle(value); break;
    }
}

} // namespace qt
