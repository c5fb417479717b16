/*
 * Stores placement relative to the parent and works out world placement on demand. A setter stores
 * its value and calls Touch, which takes a new number from one global clock and stamps it on the
 * transform and its whole subtree, telling watchers and renderers on the way. The pose function
 * compares that number with the one its cached result was made at, so a changed transform is
 * recomputed once, at the next read. Code that changes a local field or a parent link directly
 * must therefore call Touch afterwards.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/WatchedTransforms.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace qt {

namespace {
unsigned long long transformClock = 0;
}

void Transform::SetLocalPosition(Vector2 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalAngle(float degrees) {
    localAngle_ = Mathf::NormalizeAngle(degrees);
    Touch();
}

void Transform::SetLocalScale(Vector2 s) {
    localScale_ = s;
    Touch();
}

const Transform::Pose& Transform::pose() const {
    // Stamp reaches all descendants, so an equal version also means that no ancestor has moved.
    // The ~0 start value of poseVersion_ makes the first read compute.
    if (poseVersion_ == version_) return pose_;
    if (parent_) {
        const Pose& up = parent_->pose();
        // Scale, then turn, then shift: under a parent at (10, 0), turned 90 degrees with scale 2,
        // local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
        pose_.position = up.position + Vector2::Rotate(Vector2::Scale(localPosition_, up.scale), up.cos, up.sin);
        pose_.angle = Mathf::NormalizeAngle(up.angle + localAngle_);
        pose_.scale = Vector2::Scale(up.scale, localScale_);
    } else {
        pose_.position = localPosition_;
        pose_.angle = localAngle_;
        pose_.scale = localScale_;
    }
    const float radians = pose_.angle * Mathf::Deg2Rad;
    pose_.cos = std::cos(radians);
    pose_.sin = std::sin(radians);
    poseVersion_ = version_;
    return pose_;
}

Vector2 Transform::position() const { return parent_ ? pose().position : localPosition_; }

void Transform::SetPosition(Vector2 worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::angle() const { return parent_ ? pose().angle : localAngle_; }

void Transform::SetAngle(float worldDegrees) {
    // World 10 under a parent at 350 gives -340, which SetLocalAngle brings to 20.
    SetLocalAngle(parent_ ? worldDegrees - parent_->angle() : worldDegrees);
}

Vector2 Transform::lossyScale() const { return parent_ ? pose().scale : localScale_; }

Vector2 Transform::TransformPoint(Vector2 local) const {
    const Pose& p = pose();
    return p.position + Vector2::Rotate(Vector2::Scale(local, p.scale), p.cos, p.sin);
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    const Pose& p = pose();
    return Vector2::Rotate(local, p.cos, p.sin);
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    Vector2 scale = lossyScale();
    // Undoes the steps of TransformPoint in reverse order. An axis with zero scale has no inverse
    // and yields 0 instead of a division by zero.
    Vector2 v = Vector2::Rotate(world - position(), -angle());
    return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0};
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Parenting under itself or a descendant would close a loop, and root and pose would never
    // finish. The world values are read next because they depend on the old link.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    Vector2 worldPos = position();
    float worldAngle = angle();
    Vector2 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();

    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    }
    if (worldPositionStays) {
        // The fields are written directly so that the single Touch below covers all three. World
        // scale 3 under a parent scale of 2 gives local 1.5.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localAngle_ = Mathf::NormalizeAngle(parent_ ? worldAngle - parent_->angle() : worldAngle);
        Vector2 ps = parent_ ? parent_->lossyScale() : Vector2::one();
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
    }
    Touch();
    gameObject()->ParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : children_)
        if (child->gameObject()->name == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after the removal: moving A to 2 in A B C D gives B C A D, and
    // anything above 3 ends up last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Touch(); // the draw order of UI siblings changed
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so each one counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::AddDrawn(Renderer& renderer) {
    // A renderer holds a single link, so it must be removed before it is added again, here or on
    // another transform; a second add could close the chain into a loop.
    renderer.nextOnTransform_ = drawn_;
    drawn_ = &renderer;
}

void Transform::RemoveDrawn(Renderer& renderer) {
    // Walking the links rather than the renderers lets the first one and a later one be unlinked
    // the same way; a renderer not in the chain is ignored.
    for (Renderer** r = &drawn_; *r; r = &(*r)->nextOnTransform_)
        if (*r == &renderer) {
            *r = renderer.nextOnTransform_;
            renderer.nextOnTransform_ = nullptr;
            return;
        }
}

void Transform::Touch() { Stamp(++transformClock); }

unsigned long long Transform::versionNow() { return transformClock; }

void Transform::Stamp(unsigned long long version) {
    // The version is set before anyone is told and children come last, so during TransformChanged
    // the subtree below still carries its old versions and poses.
    version_ = version;
    if (watchedIn_) WatchedTransforms::Note(watchedIn_, version);
    if (watcher_) watcher_->TransformChanged(*this);
    for (Renderer* r = drawn_; r; r = r->nextOnTransform_) r->MarkChanged();
    for (Transform* child : children_) child->Stamp(version);
}

} // namespace qt
