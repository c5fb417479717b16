#pragma once
// The definition of an animation state machine, shared by every Animator that plays it: named
// states with a length in seconds, transitions on triggers, bools, floats and integers, and a
// default state. Built once in code, then handed to animators as a shared_ptr to const.
//
//   auto cover = std::make_shared<AnimatorController>("EndPointCover");
//   cover->AddState("Closed", 1.0f, true)
//         .AddState("Opening", 0.5f, false, "Open")   // non-looping, then "Open"
//         .AddState("Open", 1.0f, true)
//         .AddTriggerTransition("Closed", "Opening", "DestroyCover")
//         .AddAnyStateTriggerTransition("Closed", "Reset");

#include "engine/animation/PropertyTrack.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qt {

/// One state: plays for `length` seconds (at speed 1), then loops or ends.
struct AnimatorState {
    std::string name;
    /// Seconds of one pass at speed 1.
    float length = 1;
    /// A looping state starts over at its end; a non-looping one stays at its end or enters `next`.
    bool loop = false;
    /// Entered when a non-looping state ends (empty: stay).
    std::string next;
    /// Multiplies the time of this state (on top of Animator::speed).
    float speed = 1;
    /// Sprite frame names shown over one pass, evenly spaced (optional; for the renderer).
    std::vector<std::string> frames;
    /// Properties animated over one pass (alpha, scale, position, angle), applied every frame.
    std::vector<PropertyTrack> tracks;
};

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

/// A parameter and its value when an animator starts (or is re-enabled).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    float defaultFloat = 0;
    int defaultInt = 0;
};

/// How a condition compares its parameter.
enum class AnimatorConditionMode {
    If,       ///< a trigger is set, or a bool is true
    IfNot,    ///< a bool is false
    Greater,  ///< float or int above the threshold
    Less,     ///< float or int below the threshold
    Equals,   ///< int equal to the threshold
    NotEqual, ///< int different from the threshold
};

/// One condition of a transition; the parameter is declared with `type` if the controller lacks it.
struct AnimatorCondition {
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;

    static AnimatorCondition Trigger(std::string name) {
        return {AnimatorParameterType::Trigger, AnimatorConditionMode::If, std::move(name), 0};
    }
    static AnimatorCondition Bool(std::string name, bool value) {
        return {AnimatorParameterType::Bool, value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot,
                std::move(name), 0};
    }
    static AnimatorCondition Float(std::string name, AnimatorConditionMode mode, float threshold) {
        return {AnimatorParameterType::Float, mode, std::move(name), threshold};
    }
    static AnimatorCondition Int(std::string name, AnimatorConditionMode mode, int threshold) {
        return {AnimatorParameterType::Int, mode, std::move(name), static_cast<float>(threshold)};
    }
};

/// A change of state, taken at once when all its conditions hold (and its exit time is reached).
struct AnimatorTransition {
    /// The source state; empty means any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition waits until the source state's normalized time reaches it.
    std::optional<float> exitTime;
    /// For any-state transitions: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;
    /// Normalized time at which the destination starts.
    float offset = 0;
};

/// A state machine definition. Not changed while animators play it.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "AnimatorController") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // --- building --------------------------------------------------------------------------
    /// Adds (or replaces) a state; the first state added is the default unless SetDefaultState.
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddState(std::string name, float length, bool loop = false, std::string next = {});
    /// Sets the sprite frames of an existing state.
    AnimatorController& SetFrames(const std::string& state, std::vector<std::string> frames);
    /// Adds a property track to an existing state.
    AnimatorController& AddTrack(const std::string& state, PropertyTrack track);
    AnimatorController& SetDefaultState(std::string name);
    AnimatorController& AddParameter(AnimatorParameter parameter);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    /// Transitions are checked in the order added, any-state ones before the current state's.
    AnimatorController& AddTransition(AnimatorTransition transition);
    AnimatorController& AddTriggerTransition(std::string from, std::string to, std::string trigger);
    AnimatorController& AddAnyStateTriggerTransition(std::string to, std::string trigger);
    AnimatorController& AddBoolTransition(std::string from, std::string to, std::string parameter, bool value);
    AnimatorController& AddAnyStateBoolTransition(std::string to, std::string parameter, bool value);

    // --- reading -----------------------------------------------------------------------------
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    /// Index of a state or parameter, -1 when there is none.
    int StateIndex(const std::string& name) const;
    int ParameterIndex(const std::string& name) const;
    int defaultState() const;

    /// A transition with its names resolved to indices; its conditions are
    /// resolvedConditions()[firstCondition, firstCondition + conditionCount).
    struct ResolvedCondition {
        int parameter;
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct ResolvedTransition {
        int to;
        int firstCondition;
        int conditionCount;
        float offset;
        std::optional<float> exitTime;
        bool canTransitionToSelf;
    };
    /// What a playing animator reads of a state each frame, with the transitions from it at
    /// resolvedTransitions()[firstTransition, firstTransition + transitionCount) in the order added.
    struct StateRun {
        float length;
        float speed;
        int next; ///< the state entered at the end, -1 when none (or it is unknown)
        int firstTransition;
        int transitionCount;
        bool loop;
        bool hasTracks;
    };
    /// The resolved transitions, the any-state ones first, then those of each state in state order;
    /// the states' runs and the conditions sit in two more arrays, so a frame reads few lines.
    const std::vector<ResolvedTransition>& resolvedTransitions() const {
        Resolved();
        return resolvedTransitions_;
    }
    const std::vector<ResolvedCondition>& resolvedConditions() const {
        Resolved();
        return resolvedConditions_;
    }
    /// How many of the resolved transitions, from the first, are any-state ones.
    int anyStateTransitionCount() const {
        Resolved();
        return anyStateTransitions_;
    }
    /// The run of a state; `state` must be a valid index.
    const StateRun& Run(int state) const {
        Resolved();
        return runs_[state];
    }

    /// Logs a warning once per name for this controller; returns false.
    bool WarnOnce(const std::string& what, const std::string& name) const;

private:
    void DeclareIfMissing(const AnimatorCondition& condition);
    /// Inline: the animators ask several times a frame.
    void Resolved() const {
        if (!resolved_) Resolve();
    }
    void Resolve() const;

    // What a frame reads first, so that it shares lines.
    mutable bool resolved_ = false;
    mutable int anyStateTransitions_ = 0;
    mutable std::vector<StateRun> runs_;
    mutable std::vector<ResolvedTransition> resolvedTransitions_;
    mutable std::vector<ResolvedCondition> resolvedConditions_;
    std::vector<AnimatorState> states_;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    std::unordered_map<std::string, int> stateIndex_;
    std::unordered_map<std::string, int> parameterIndex_;
    std::string defaultState_;
    mutable std::unordered_set<std::string> warned_;
};

} // namespace qt
