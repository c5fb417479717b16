#pragma once
// A rotating gate: its switch turns it by 90° or 180° about its pivot, swinging between two
// positions at each use. Play is paused while it turns; in a level wider than one screen the
// camera first pans to the gate and afterwards back.

#include "engine/Behaviour.h"
#include "level/LevelProperties.h"

#include <functional>

namespace qt {

/// How far the gate turns at each use, in degrees.
enum class GateRotate { _90 = 90, _180 = 180 };
/// Which way it turns first: Left counter-clockwise, Right clockwise.
enum class RotateDirection { Left = 1, Right = -1 };

class GateCornerController : public Behaviour, public LevelPropertyReceiver {
public:
    /// Seconds of the swing, and of each camera pan.
    static constexpr float RotateDuration = 0.5f;
    static constexpr float PanDuration = 1;

    GateRotate rotateAmount = GateRotate::_90;
    RotateDirection rotateDirection = RotateDirection::Left;
    /// World angles: where the gate starts, where its first use takes it, where the next goes.
    float originalRotation = 0;
    float destinationRotation = 0;
    float nextRotation = 0;
    /// A swing is under way; further calls do nothing.
    bool isCantRotate = false;

    /// Turns the gate to nextRotation while play is paused (its switch calls this).
    void RotateGate();
    /// The restart: back to the original rotation, ready to swing to the destination.
    void ResetGate();

    /// Reads `rotateAmount` (90 or 180) and `rotateDirection` (1 or -1) from the level map.
    void ApplyLevelProperties(const LevelProperties& properties) override;
    /// Takes the two positions from the starting rotation.
    void Start() override;
    /// A gate gone mid-swing does not leave play paused.
    void OnDestroy() override;

private:
    /// The swing to nextRotation; `then` runs once it is over and nextRotation has flipped.
    void Swing(std::function<void()> then);
    /// The "SmokeGate" effect at the gate and its sound.
    void ShowGateEffect();
    /// Pauses or resumes play: the shared flags and the "Root" clock.
    void PausePlay(bool pause);

    /// From the pause at the start of a swing to the resume at its end (after any pan back).
    bool isPausingPlay_ = false;
};

} // namespace qt
