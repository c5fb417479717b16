#pragma once
// A named clock of the time-scale library. Its time scale is its local scale times its parent's,
// so "Root" at 0 stops "Snake" and "Monster" below it.

#include <string>

namespace qt {

class Timekeeper;

/// A global clock, owned by the Timekeeper.
class GlobalClock {
public:
    GlobalClock(Timekeeper& keeper, std::string key, std::string parentKey);

    const std::string& key() const { return key_; }
    const std::string& parentKey() const { return parentKey_; }

    /// The effective scale: local scale times the parent chain's (0 while paused).
    float timeScale() const;
    float localTimeScale() const { return localTimeScale_; }
    /// Sets the local scale at once, ending any change in progress.
    void SetLocalTimeScale(float scale);
    /// Moves the local scale to `target` over `duration` seconds of real time; with `steady`,
    /// `duration` is per unit of change, so every change runs at the same rate.
    void LerpTimeScale(float target, float duration, bool steady = false);
    bool isChanging() const { return lerpRemaining_ > 0; }
    bool paused = false;

    /// Advances a change in progress by real seconds; called once per frame by the keeper.
    void Advance(float unscaledDelta);

private:
    /// The parent clock, or nullptr while there is none with parentKey.
    const GlobalClock* parent() const;

    Timekeeper& keeper_;
    std::string key_;
    std::string parentKey_;
    float localTimeScale_ = 1;
    // Clocks live as long as their keeper, so a parent once found stays valid.
    mutable const GlobalClock* parent_ = nullptr;
    float lerpFrom_ = 1, lerpTo_ = 1, lerpDuration_ = 0, lerpRemaining_ = 0;
};

} // namespace qt
