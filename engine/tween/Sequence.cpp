/*
 * Builds a timeline of tweens and callbacks, then plays it as a single tween. The adding methods
 * check CanAdd and Adopt, then record each item with its absolute time while duration_ grows to
 * cover it. In play, Tween::Goto calls ApplyAt, which turns loop and position into a timeline
 * position and moves the items there from the one last applied. A callback may kill or move the
 * sequence at any point, so MoveItem and MoveItems return false to stop the work at once.
 */
#include "engine/tween/Sequence.h"

#include "engine/Debug.h"

#include <algorithm>
#include <string>

namespace qt {

Sequence::Sequence() : Tween(0, Ease::Linear) {}

// --- building ---------------------------------------------------------------------------------

bool Sequence::CanAdd(const char* operation) const {
    if (started_ || !IsActive()) {
        Debug::LogWarning(std::string("Sequence: ") + operation + " on a started or killed sequence is ignored");
        return false;
    }
    return true;
}

bool Sequence::Adopt(const TweenPtr& tween) {
    const char* problem = nullptr;
    if (!tween)
        problem = "a null tween";
    else if (tween.get() == this)
        problem = "the sequence itself";
    else if (tween->nested_)
        problem = "a tween already in a sequence";
    else if (!tween->active_)
        problem = "a killed tween";
    else if (tween->started_)
        problem = "a tween that already started";
    if (problem) {
        Debug::LogWarning(std::string("Sequence: cannot add ") + problem + "; ignored");
        return false;
    }
    // An endless tween has infinite length, which would leave no finite end to append after.
    if (tween->loops_ < 0) {
        Debug::LogWarning("Sequence: a nested tween cannot loop forever; it plays once");
        tween->loops_ = 1;
    }
    tween->nested_ = true;
    return true;
}

void Sequence::Place(double at, const TweenPtr& tween) {
    // The delay becomes part of the place, since Goto moves nested tweens and does not look at
    // delays. Appended to a 2 second sequence, a tween with delay 0.5 and length 1 sits at 2.5 and
    // extends the end to 3.5.
    at += tween->delay_;
    tween->delay_ = tween->elapsedDelay_ = 0;
    lastPlaced_ = at;
    items_.push_back({at, tween, nullptr});
    Extend(at + tween->FullDuration());
}

void Sequence::PlaceCallback(double at, TweenCallback callback) {
    lastPlaced_ = at;
    items_.push_back({at, nullptr, std::move(callback)});
    Extend(at);
}

void Sequence::ShiftAll(double seconds) {
    for (Item& item : items_) item.at += seconds;
    duration_ += seconds;
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    if (CanAdd("Append") && Adopt(tween)) Place(duration_, tween);
    return Self();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    if (CanAdd("Join") && Adopt(tween)) Place(lastPlaced_, tween);
    return Self();
}

SequencePtr Sequence::Insert(float atPosition, const TweenPtr& tween) {
    if (CanAdd("Insert") && Adopt(tween)) Place(ValidSeconds("insert position", atPosition), tween);
    return Self();
}

SequencePtr Sequence::Prepend(const TweenPtr& tween) {
    if (!CanAdd("Prepend") || !Adopt(tween)) return Self();
    // The room is measured before Place clears the delay. With a 3 second sequence and a tween of
    // delay 0.5 and length 1, the others move back by 1.5, duration_ becomes 4.5 and the new tween
    // sits at 0.5.
    ShiftAll(tween->delay_ + tween->FullDuration());
    Place(0, tween);
    // Placed first, it takes its start value before anything after it.
    std::rotate(items_.begin(), items_.end() - 1, items_.end());
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (CanAdd("AppendInterval")) {
        // A Join after the interval lands where the gap begins, not where it ends.
        lastPlaced_ = duration_;
        duration_ += ValidSeconds("interval", seconds);
    }
    return Self();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (CanAdd("PrependInterval")) {
        lastPlaced_ = 0;
        ShiftAll(ValidSeconds("interval", seconds));
    }
    return Self();
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) {
    if (CanAdd("AppendCallback")) PlaceCallback(duration_, std::move(callback));
    return Self();
}

SequencePtr Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (CanAdd("InsertCallback")) PlaceCallback(ValidSeconds("callback position", atPosition), std::move(callback));
    return Self();
}

// --- playing ----------------------------------------------------------------------------------

double Sequence::TimelinePosition(int loop, double position) const {
    // The clamp holds easing curves that overshoot inside the timeline. An empty sequence gives 0.
    return std::clamp(static_cast<double>(EasedFraction(LoopPosition(loop, position))) * duration_, 0.0, duration_);
}

void Sequence::ApplyAt(int loop, double position, Step step) {
    if (step == Step::Rewind || loop < appliedLoop_) {
        // Back to the start of the timeline, with the callbacks at 0 due again.
        if (!MoveItems(appliedPosition_, 0, Step::Rewind)) return;
        appliedLoop_ = 0;
        appliedPosition_ = 0;
        atLoopStart_ = true;
    }
    // Loop by loop, so that each loop's items complete, rewind and fire in order.
    for (;;) {
        // Going from loop 0 into loop 2 finishes loop 0, rewinds, plays loop 1 whole, rewinds,
        // then plays part of loop 2. A Yoyo skips the rewind because its odd loops already run
        // back to 0.
        const bool last = appliedLoop_ == loop;
        const double target = TimelinePosition(appliedLoop_, last ? position : duration_);
        if (!MoveItems(appliedPosition_, target, step)) return;
        appliedPosition_ = target;
        if (last) return;
        ++appliedLoop_;
        if (loopType_ != LoopType::Yoyo) {
            if (!MoveItems(appliedPosition_, 0, Step::Rewind)) return;
            appliedPosition_ = 0;
            atLoopStart_ = true;
        }
    }
}

bool Sequence::MoveItems(double from, double to, Step step) {
    // The number of the Goto now running; if a callback starts another, the numbers differ and
    // this move stops.
    const int serial = serial_;
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!MoveItem(items_[i], from, to, step, serial)) return false;
        if (step != Step::Rewind) atLoopStart_ = false;
    } else {
        // Going back, items are undone in reverse, so where several animate the same value the
        // earliest one has the last word.
        for (std::size_t i = items_.size(); i-- > 0;)
            if (!MoveItem(items_[i], from, to, step, serial)) return false;
    }
    return true;
}

bool Sequence::MoveItem(const Item& item, double from, double to, Step step, int serial) {
    if (item.callback) {
        const bool fires = step == Step::Update || step == Step::JumpWithCallbacks;
        // The starting point is left out and the end point included, so consecutive moves do not
        // fire a callback twice: from 1 to 2, one at 1 stays silent and one at 2 fires. The
        // exception is a loop's start, where a callback at 0 is still due.
        const bool passed = to >= from ? (item.at > from || (atLoopStart_ && item.at == from)) && item.at <= to
                                       : item.at < from && item.at >= to;
        if (!fires || !passed) return true;
        TweenCallback call = item.callback; // the callback may kill the sequence
        call();
        return !Interrupted(serial);
    }
    const TweenPtr tween = item.tween; // held: a callback may kill the sequence and drop its items
    // An unstarted tween is left alone until the timeline reaches it, so it reads its start value
    // only then.
    if (!tween->active_ || (!tween->started_ && to < item.at)) return true;
    // For an item at 2 with length 1, timeline position 2.25 gives 0.25, 5 gives 1 and 1 gives 0.
    const double local = std::clamp(to - item.at, 0.0, tween->FullDuration());
    // A tween already standing there is skipped, which also keeps its callbacks from firing again.
    if (tween->started_ && tween->elapsed_ == local) return true;
    tween->Goto(local, step);
    return !Interrupted(serial);
}

void Sequence::Despawn(bool callbacks) {
    if (!IsActive()) return;
    Tween::Despawn(callbacks);
    for (Item& item : items_)
        if (item.tween) item.tween->Despawn(callbacks);
    items_.clear();
}

} // namespace qt
