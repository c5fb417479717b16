#include "engine/animation/AnimatorController.h"

#include "engine/Debug.h"

namespace qt {

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    resolved_ = false;
    if (auto it = stateIndex_.find(state.name); it != stateIndex_.end()) {
        states_[it->second] = std::move(state);
        return *this;
    }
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
    return *this;
}

AnimatorController& AnimatorController::AddTrack(const std::string& state, PropertyTrack track) {
    int index = StateIndex(state);
    if (index < 0)
        WarnOnce("state", state);
    else
        states_[index].tracks.push_back(std::move(track));
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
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
    if (parameterIndex_.count(condition.parameter)) return;
    AddParameter({condition.parameter, condition.type});
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    resolved_ = false;
    for (const AnimatorCondition& c : transition.conditions) DeclareIfMissing(c);
    transitions_.push_back(std::move(transition));
    return *this;
}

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
    if (resolved_) return;
    resolved_ = true;
    resolvedTransitions_.clear();
    for (const AnimatorTransition& t : transitions_) {
        ResolvedTransition r;
        r.from = t.from.empty() ? -1 : StateIndex(t.from);
        r.to = StateIndex(t.to);
        if ((!t.from.empty() && r.from < 0) || r.to < 0) {
            WarnOnce("state in a transition", r.to < 0 ? t.to : t.from);
            continue;
        }
        for (const AnimatorCondition& c : t.conditions)
            r.conditions.push_back({ParameterIndex(c.parameter), parameters_[ParameterIndex(c.parameter)].type, c.mode,
                                    c.threshold});
        r.exitTime = t.exitTime;
        r.canTransitionToSelf = t.canTransitionToSelf;
        r.offset = t.offset;
        resolvedTransitions_.push_back(std::move(r));
    }
    next_.assign(states_.size(), -1);
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].next.empty()) continue;
        next_[i] = StateIndex(states_[i].next);
        if (next_[i] < 0) WarnOnce("next state", states_[i].next);
    }
}

const std::vector<AnimatorController::ResolvedTransition>& AnimatorController::resolvedTransitions() const {
    Resolve();
    return resolvedTransitions_;
}

int AnimatorController::NextOf(int state) const {
    Resolve();
    return state >= 0 && state < static_cast<int>(next_.size()) ? next_[state] : -1;
}

bool AnimatorController::WarnOnce(const std::string& what, const std::string& name) const {
    if (warned_.insert(what + '\n' + name).second)
        Debug::LogWarning("Animator controller '" + name_ + "': no " + what + " named '" + name + "'");
    return false;
}

} // namespace qt
