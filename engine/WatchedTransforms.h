#pragma once
// A set of transforms whose changes are noted together, so that one read tells whether any of
// them changed since a version, without reading each.

namespace qt {

class Transform;

class WatchedTransforms {
public:
    WatchedTransforms();
    ~WatchedTransforms();
    WatchedTransforms(const WatchedTransforms&) = delete;
    WatchedTransforms& operator=(const WatchedTransforms&) = delete;

    /// From now on the transform's changes, and those it gets from its ancestors, are noted here.
    /// A transform is in one set at a time, the last it was added to: sets must not share one.
    void Add(Transform& transform);
    /// The version of the latest change to a transform of the set (see Transform::version); 0 for none.
    unsigned long long lastChange() const;

private:
    friend class Transform;
    /// A change, at `version`, to a transform of set `id`.
    static void Note(unsigned id, unsigned long long version);

    unsigned id_;
};

} // namespace qt
