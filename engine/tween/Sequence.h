#pragma once
// A timeline of tweens and callbacks, played as one tween (DOTween's Sequence). Append places at the
// end, Join at the time of the last placed item, Insert at a given time; a nested tween's delay
// shifts its place. Nested tweens belong to the sequence: they are not updated on their own, take
// their start values when the sequence reaches them, and cannot be controlled one by one (killing
// one only drops it). Items are added before the sequence starts; later additions are ignored.
// A sequence's default ease is Linear; its callbacks also fire when a Yoyo loop plays it backwards.

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace qt {

class Sequence;
/// The handle to a sequence.
using SequencePtr = std::shared_ptr<Sequence>;

/// A tween made of tweens. Make one with Tweens::Sequence(owner).
class Sequence final : public Tween {
public:
    /// Empty, with ease Linear; use Tweens::Sequence(owner) to have it played.
    Sequence();

    /// Places the tween at the current end.
    SequencePtr Append(const TweenPtr& tween);
    /// Places the tween at the start and moves everything else back by its length.
    SequencePtr Prepend(const TweenPtr& tween);
    /// Places the tween at the time of the last appended, inserted or joined item.
    SequencePtr Join(const TweenPtr& tween);
    /// Places the tween at a time, extending the sequence if it ends later.
    SequencePtr Insert(float atPosition, const TweenPtr& tween);
    /// Empty time at the end.
    SequencePtr AppendInterval(float seconds);
    /// Empty time at the start; moves everything back.
    SequencePtr PrependInterval(float seconds);
    /// A callback at the current end.
    SequencePtr AppendCallback(TweenCallback callback);
    /// A callback at a time.
    SequencePtr InsertCallback(float atPosition, TweenCallback callback);

private:
    /// A nested tween, or a callback, at a time of the timeline.
    struct Item {
        double at;
        TweenPtr tween;
        TweenCallback callback;
    };

    void Startup() override {}
    void ApplyAt(int loop, double position, Step step) override;
    void Despawn(bool callbacks) override;

    SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    /// False (with a warning) when items can no longer be added.
    bool CanAdd(const char* operation) const;
    /// Takes over a tween for the timeline: false (with a warning) when it cannot be nested.
    bool Adopt(const TweenPtr& tween);
    void Place(double at, const TweenPtr& tween);
    void PlaceCallback(double at, TweenCallback callback);
    void ShiftAll(double seconds);
    void Extend(double end) { duration_ = std::max(duration_, end); }
    /// The timeline position for a played position of a loop: mirrored for Yoyo, eased.
    double TimelinePosition(int loop, double position) const;
    /// Moves the items from one timeline position to another; false when a callback interrupted.
    bool MoveItems(double from, double to, Step step);
    bool MoveItem(const Item& item, double from, double to, Step step, int serial);

    std::vector<Item> items_; ///< in the order they were added (the order of a frame's events)
    double lastPlaced_ = 0;   ///< where Join places
    int appliedLoop_ = 0;     ///< the loop and timeline position the items were last moved to
    double appliedPosition_ = 0;
    /// Callbacks at the position the timeline stands on are still due (at the start of a loop).
    bool atLoopStart_ = true;
};

} // namespace qt
