#pragma once
// Position, rotation (an angle about the screen's normal) and scale, in a parent hierarchy.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TransformWatcher.h"

#include <vector>

namespace qt {

class Renderer;

/// Every game object has exactly one Transform.
class Transform final : public Component {
public:
    Vector2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector2 p);
    /// Local rotation in degrees, counter-clockwise; read back in [0, 360).
    float localAngle() const { return localAngle_; }
    void SetLocalAngle(float degrees);
    Vector2 localScale() const { return localScale_; }
    void SetLocalScale(Vector2 s);
    void SetLocalScale(float uniform) { SetLocalScale(Vector2{uniform, uniform}); }

    Vector2 position() const;
    void SetPosition(Vector2 worldPosition);
    /// World rotation in degrees, in [0, 360).
    float angle() const;
    void SetAngle(float worldDegrees);
    /// Product of the scales up the hierarchy.
    Vector2 lossyScale() const;

    /// Rotates about the screen's normal by the given degrees (counter-clockwise positive).
    void Rotate(float degrees) { SetLocalAngle(localAngle_ + degrees); }
    void Translate(Vector2 delta) { SetPosition(position() + delta); }

    /// The local y axis in world space: the facing direction of a sprite drawn pointing up.
    Vector2 up() const { return TransformDirection(Vector2::up()); }
    Vector2 right() const { return TransformDirection(Vector2::right()); }

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    Vector2 TransformDirection(Vector2 local) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// A direct child by name.
    Transform* Find(const std::string& name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;

    /// Bumped on every change of this transform or an ancestor's: cheap change detection.
    unsigned long long version() const { return version_; }
    /// Starts loading the version, for a walk that reads many transforms' versions.
    void PrefetchVersion() const { __builtin_prefetch(&version_); }
    /// The version of the latest change to any transform.
    static unsigned long long versionNow();
    /// Who is told of every such change (null: nobody); the watcher must outlive the transform or
    /// be taken off it first.
    void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    /// Renderers drawn at this transform, marked changed by every change (while enabled).
    void AddDrawn(Renderer& renderer);
    void RemoveDrawn(Renderer& renderer);

private:
    friend class GameObject;
    friend class World;
    friend class WatchedTransforms;
    /// The world placement, with the cosine and sine of its angle.
    struct Pose {
        Vector2 position;
        float angle = 0;
        Vector2 scale = Vector2::one();
        float cos = 1, sin = 0;
    };
    /// Worked out from the parent's pose the first time it is asked for after a change, so a deep
    /// hierarchy is not walked again for every read; the same arithmetic, so the same floats.
    const Pose& pose() const;
    void Touch();
    /// Sets the version of this transform and of everything below it.
    void Stamp(unsigned long long version);
    void DetachFromParent();

    Vector2 localPosition_;
    float localAngle_ = 0;
    Vector2 localScale_ = Vector2::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long version_ = 0;
    TransformWatcher* watcher_ = nullptr;
    Renderer* drawn_ = nullptr; ///< the first; they are chained through the renderers
    mutable Pose pose_;
    unsigned watchedIn_ = 0; ///< the WatchedTransforms its changes are noted in, 0 for none
    mutable unsigned long long poseVersion_ = ~0ull; ///< the version pose_ was worked out at
};

} // namespace qt
