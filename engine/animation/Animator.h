#pragma once
// Plays an AnimatorController on an object: holds the parameter values and the current state, and
// advances once per frame after Update (before LateUpdate) by Time::deltaTime() × speed.
//
// Each frame, in this order:
//   1. the current state's time advances (not in the frame the state was entered);
//   2. when it reaches the state's end, onStateEnd is called with the state's name (a looping
//      state at every pass); a non-looping state with a `next` state enters it;
//   3. the first transition whose conditions hold is taken (any-state transitions first), and the
//      triggers it tested are consumed. Triggers that fire no transition stay set, as in Unity;
//   4. the property tracks of the state it is now in are applied at that state's time.
// A state entered during a frame (SetTrigger in Update, Play, a transition) starts its clock in
// the next frame, so a state of length L ends L seconds of frames after it was entered.
//
// Disabling the animator (or deactivating its object) rewinds it: when enabled again it starts
// in the default state with default parameters, unless keepAnimatorStateOnDisable is set.

#include "engine/Behaviour.h"
#include "engine/animation/AnimatorController.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qt {

/// What GetCurrentAnimatorStateInfo reports about the current state.
struct AnimatorStateInfo {
    std::string name;
    /// Seconds of one pass at the state's speed.
    float length = 0;
    /// Passes played: 0 at entry, 1 at the end of the first pass (grows past 1, like Unity).
    float normalizedTime = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

/// The animation state machine of one object.
class Animator : public Behaviour {
public:
    /// A list of callbacks taking a state name.
    class StateEvent {
    public:
        using Callback = std::function<void(const std::string& state)>;
        /// Adds a callback; returns an id for Remove.
        int Add(Callback callback) {
            callbacks_.emplace_back(nextId_, std::move(callback));
            return nextId_++;
        }
        void Remove(int id) { std::erase_if(callbacks_, [&](const auto& entry) { return entry.first == id; }); }
        void Clear() { callbacks_.clear(); }
        /// Calls every callback (a copy of the list, so callbacks may add or remove).
        void Invoke(const std::string& state) const {
            auto copy = callbacks_;
            for (auto& [id, callback] : copy) callback(state);
        }

    private:
        std::vector<std::pair<int, Callback>> callbacks_;
        int nextId_ = 1;
    };

    enum class UpdateMode {
        Normal,       ///< Time::deltaTime (scaled)
        UnscaledTime, ///< Time::unscaledDeltaTime
    };

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

    /// Multiplies the time of every state; 0 freezes the animator.
    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;
    /// When true, disabling keeps the state and parameters instead of rewinding.
    bool keepAnimatorStateOnDisable = false;

private:
    struct Value {
        bool b = false;
        float f = 0;
        int i = 0;
    };
    // What a frame's advance reads, beside speed and updateMode, so a frame touches few lines.
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    double time_ = 0;     // seconds into the current state, at its speed
    int state_ = -1;
    int passesEnded_ = 0; // ends reported for the current state
    bool enteredOutsideAdvance_ = false;
    bool advancing_ = false;
    bool active_ = false; // between OnEnable and OnDisable: isActiveAndEnabled without walking up the parents

public:
    /// Called when a state reaches its end (every pass of a looping state).
    StateEvent onStateEnd;
    /// Called when a state is entered (also the default state on enable, and Play).
    StateEvent onStateEnter;

    // --- controller ------------------------------------------------------------------------
    /// The controller played (nullptr: none; every call is then a no-op with one warning).
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    /// Replaces the controller and rewinds to its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // --- parameters (unknown names log one warning each and are ignored) -------------------
    /// Sets a trigger; it stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& name);
    /// Clears a trigger that has not fired.
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    /// True when the controller has a parameter of this name.
    bool HasParameter(const std::string& name) const;
    /// True while the trigger is set and not yet consumed.
    bool IsTriggerSet(const std::string& name) const;

    // --- states --------------------------------------------------------------------------------
    /// Enters a state now, at the given normalized time. Unknown states log a warning.
    void Play(const std::string& stateName, float normalizedTime = 0);
    /// The current state's name (empty without a controller).
    const std::string& GetCurrentStateName() const;
    bool IsInState(const std::string& stateName) const;
    /// Seconds of one pass of the current state at its own speed (0 without a state).
    float GetCurrentStateLength() const;
    /// Passes of the current state played so far (0 at entry, 1 at its end; grows past 1).
    float normalizedTime() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    /// The sprite frame to show now, or an empty string when the state has no frames.
    const std::string& currentFrame() const;
    /// Index into the current state's frames (-1 when it has none).
    int currentFrameIndex() const;

    /// Back to the default state with default parameters.
    void Rebind();
    /// Advances by `deltaTime` seconds and applies the state's tracks; the frame loop calls this
    /// once per frame.
    void Advance(float deltaTime);

    /// Enabling starts advancing (rewinding first unless keepAnimatorStateOnDisable).
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The parameter's index, or -1 (with one warning) when unknown or of another type.
    int Parameter(const std::string& name, AnimatorParameterType type) const;
    void Enter(int state, float normalizedTime);
    bool Holds(const AnimatorController::ResolvedCondition& condition) const;
    /// Takes the first transition that holds; returns true when one was taken.
    bool TakeTransition();
    /// Steps 1 to 3 of a frame.
    void Step(float deltaTime);
    /// Step 4: the current state's tracks at its time within the pass.
    void ApplyTracks();
    const AnimatorState* State() const;

    unsigned long long entries_ = 0; // counts state entries, to notice one made by a callback
    bool bound_ = false;
    bool rewindOnEnable_ = false;
    mutable bool warnedNoController_ = false;
};

} // namespace qt
