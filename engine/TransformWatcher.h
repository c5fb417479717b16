#pragma once
// Told when a watched transform's world placement changes, so a system that keeps a copy of
// placements (the physics' bodies) visits only what moved instead of every transform it knows.

namespace qt {

class Transform;

/// One watcher per transform, set with Transform::SetWatcher.
class TransformWatcher {
public:
    /// The transform, or one of its parents, was moved, turned, scaled or re-parented. Called in
    /// the middle of that change: note the transform, read it later.
    virtual void TransformChanged(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

} // namespace qt
