/*
 * Builds a state machine by name and turns it into arrays of indices for playing. The building
 * calls store states, parameters and transitions, and those that affect the arrays clear
 * resolved_; the next read of a run or a resolved list calls Resolve, which looks up the names and
 * rebuilds the arrays. So a transition or `next` may name a state added later, while SetFrames and
 * AddTrack need their state to exist already.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/Debug.h"

namespace qt {

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    resolved_ = false;
    if (auto it = stateIndex_.find(state.name); it != stateIndex_.end()) {
        // Replacing in place keeps the index, and drops the old state's frames and tracks.
        states_[it->second] = std::move(state);
        return *this;
    }
    // Must come before the push_back: the size is the new index, and the move takes state.name
    // away.
    stateIndex_[state.name] = static_cast<int>(states_.size());
    states_.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop, std::string next) {
    AnimatorState state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    state.next = std::move(next);
    return AddState(std::move(state));
}

AnimatorController& AnimatorController::SetFrames(const std::string& state, std::vector<std::string> frames) {
    int index = StateIndex(state);
    if (index < 0)
        WarnOnce("state", state);
    else
        states_[index].frames = std::move(frames);
    // Frames aren't copied into the runs, so resolved_ can stay as it is.
    return *this;
}

AnimatorController& AnimatorController::AddTrack(const std::string& state, PropertyTrack track) {
    int index = StateIndex(state);
    if (index < 0) {
        WarnOnce("state", state);
        return *this;
    }
    states_[index].tracks.push_back(std::move(track));
    resolved_ = false; // the state's run says whether it has tracks
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    // Looked up in defaultState(), so the state may be added afterwards.
    defaultState_ = std::move(name);
    return *this;
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    // Resolved conditions copy the parameter's type, which a redeclaration may change.
    resolved_ = false;
    if (auto it = parameterIndex_.find(parameter.name); it != parameterIndex_.end()) {
        parameters_[it->second] = std::move(parameter);
        return *this;
    }
    parameterIndex_[parameter.name] = static_cast<int>(parameters_.size());
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorParameterType::Trigger});
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    return AddParameter(std::move(p));
}

void AnimatorController::DeclareIfMissing(const AnimatorCondition& condition) {
    // An existing declaration keeps its type, and Resolve gives that type to a later condition of
    // another one: an If on a name declared Float doesn't hold.
    if (parameterIndex_.count(condition.parameter)) return;
    AddParameter({condition.parameter, condition.type});
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    resolved_ = false;
    // Resolve indexes parameters_ by these names without a check, so each must be declared here.
    for (const AnimatorCondition& c : transition.conditions) DeclareIfMissing(c);
    transitions_.push_back(std::move(transition));
    return *this;
}

// An empty `from` means any state, so the destination may restart itself; the trigger is consumed
// when taken, so this doesn't repeat every frame.
AnimatorController& AnimatorController::AddTriggerTransition(std::string from, std::string to, std::string trigger) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back(AnimatorCondition::Trigger(std::move(trigger)));
    return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::AddAnyStateTriggerTransition(std::string to, std::string trigger) {
    return AddTriggerTransition({}, std::move(to), std::move(trigger));
}

AnimatorController& AnimatorController::AddBoolTransition(std::string from, std::string to, std::string parameter,
                                                          bool value) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back(AnimatorCondition::Bool(std::move(parameter), value));
    // A bool stays set: from any state it would restart its destination every frame.
    t.canTransitionToSelf = false;
    return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::AddAnyStateBoolTransition(std::string to, std::string parameter, bool value) {
    return AddBoolTransition({}, std::move(to), std::move(parameter), value);
}

int AnimatorController::StateIndex(const std::string& name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::ParameterIndex(const std::string& name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// No states gives -1, no chosen default gives the first state, and an unknown one also falls back
// to the first, with a warning.
int AnimatorController::defaultState() const {
    if (states_.empty()) return -1;
    if (defaultState_.empty()) return 0;
    int index = StateIndex(defaultState_);
    if (index < 0) {
        WarnOnce("default state", defaultState_);
        return 0;
    }
    return index;
}

void AnimatorController::Resolve() const {
    resolved_ = true;
    runs_.clear();
    resolvedTransitions_.clear();
    resolvedConditions_.clear();
    // from[i] is the source of order[i], with -1 for any state; both are filled together so they
    // stay in step.
    std::vector<int> from;
    std::vector<ResolvedTransition> order;
    std::vector<ResolvedCondition> conditions;
    for (const AnimatorTransition& t : transitions_) {
        const int source = t.from.empty() ? -1 : StateIndex(t.from);
        const int to = StateIndex(t.to);
        if ((!t.from.empty() && source < 0) || to < 0) {
            WarnOnce("state in a transition", to < 0 ? t.to : t.from);
            continue;
        }
        // The range starts at the current size: with 3 conditions stored and 2 here, it covers 3
        // and 4.
        ResolvedTransition r{to, static_cast<int>(conditions.size()), static_cast<int>(t.conditions.size()), t.offset,
                             t.exitTime, t.canTransitionToSelf};
        for (const AnimatorCondition& c : t.conditions)
            conditions.push_back({ParameterIndex(c.parameter), parameters_[ParameterIndex(c.parameter)].type, c.mode,
                                  c.threshold});
        from.push_back(source);
        order.push_back(r);
    }
    // Grouped by source, any state first, keeping the order added within each group.
    const auto group = [&](int source) {
        const int first = static_cast<int>(resolvedTransitions_.size());
        // Transitions added as A to B, any to A, A to C come out as any to A, A to B, A to C: 1
        // any-state transition, then a run for A starting at 1 with 2.
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (from[i] != source) continue;
            ResolvedTransition r = order[i];
            const int firstCondition = static_cast<int>(resolvedConditions_.size());
            resolvedConditions_.insert(resolvedConditions_.end(), conditions.begin() + r.firstCondition,
                                       conditions.begin() + r.firstCondition + r.conditionCount);
            // Conditions are copied again in the new order, so the start has to point into
            // resolvedConditions_ instead of the local list.
            r.firstCondition = firstCondition;
            resolvedTransitions_.push_back(r);
        }
        return std::pair{first, static_cast<int>(resolvedTransitions_.size()) - first};
    };
    // Has to run first: TakeTransition reads the any-state transitions from index 0.
    anyStateTransitions_ = group(-1).second;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const AnimatorState& state = states_[i];
        // -1 also covers an unknown name, so such a state stays at its end.
        int next = -1;
        if (!state.next.empty()) {
            next = StateIndex(state.next);
            if (next < 0) WarnOnce("next state", state.next);
        }
        const auto [first, count] = group(static_cast<int>(i));
        runs_.push_back({state.length, state.speed, next, first, count, state.loop, !state.tracks.empty()});
    }
}

bool AnimatorController::WarnOnce(const std::string& what, const std::string& name) const {
    // The line break separates the two parts of the key, so a missing state and a missing
    // parameter of the same name each get a warning. Animators sharing this controller share the
    // set.
    if (warned_.insert(what + '\n' + name).second)
        Debug::LogWarning("Animator controller '" + name_ + "': no " + what + " named '" + name + "'");
    return false;
}

} // namespace qt
