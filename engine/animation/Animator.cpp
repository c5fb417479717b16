/*
 * Runs one object's animation state machine. Parameter setters only store values; nothing reacts
 * until Advance calls Step, which moves the clock, reports ends, follows `next` and tests
 * transitions, after which ApplyTracks writes to the object. Every change to a valid state goes
 * through Enter, which counts it in entries_, so Step can tell when a callback has played
 * something else and stop. Parameter and Play bind on first use; OnEnable binds only if that
 * hasn't happened or a rewind is due.
 */
#include "engine/animation/Animator.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/animation/AnimatorSystem.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {
/// Float slack when comparing a state's time with its end.
constexpr double kEndSlack = 1e-6;
/// Bounds the ends and `next` hops handled in one frame (a state of near-zero length).
constexpr int kMaxHops = 16;

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    }
    return "";
}
} // namespace

// --- controller and parameters ---------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    // Set before Enter runs the callbacks: one that sets a parameter would otherwise find the
    // animator unbound and rebind it again, without end.
    bound_ = true;
    rewindOnEnable_ = false;
    values_.clear();
    state_ = -1;
    time_ = 0;
    passesEnded_ = 0;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back({p.defaultBool, p.defaultFloat, p.defaultInt});
    if (int first = controller_->defaultState(); first >= 0) Enter(first, 0);
}

// Turns a name into an index valid for both the controller's parameters and values_. Binding here,
// on first use, is what keeps a value set before the first OnEnable: bound_ is then true and
// OnEnable doesn't reset it.
int Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
    if (!controller_) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Debug::LogWarning("Animator on '" + gameObject()->name + "' has no controller (parameter '" + name + "')");
        }
        return -1;
    }
    if (!bound_) const_cast<Animator*>(this)->Rebind();
    int index = controller_->ParameterIndex(name);
    if (index < 0) return controller_->WarnOnce("parameter", name), -1;
    if (controller_->parameters()[index].type != type) return controller_->WarnOnce(std::string(TypeName(type)) + " parameter", name), -1;
    // A parameter added to the controller after this animator was bound starts at its default.
    auto& values = const_cast<std::vector<Value>&>(values_);
    for (std::size_t i = values.size(); i < controller_->parameters().size(); ++i) {
        const AnimatorParameter& p = controller_->parameters()[i];
        values.push_back({p.defaultBool, p.defaultFloat, p.defaultInt});
    }
    return index;
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[i].b;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) values_[i].b = value;
}

bool Animator::GetBool(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i].b;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) values_[i].f = value;
}

float Animator::GetFloat(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].f : 0;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) values_[i].i = value;
}

int Animator::GetInteger(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}

bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->ParameterIndex(name) >= 0;
}

// --- states ------------------------------------------------------------------------------------

const AnimatorState* Animator::State() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states().size())) return nullptr;
    return &controller_->states()[state_];
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!controller_) {
        Parameter(stateName, AnimatorParameterType::Trigger); // logs the missing controller once
        return;
    }
    // Bind now, so a later first OnEnable doesn't replace the played state with the default one.
    // The default state is entered first, with its onStateEnter.
    if (!bound_) Rebind();
    int index = controller_->StateIndex(stateName);
    if (index < 0) {
        controller_->WarnOnce("state", stateName);
        return;
    }
    Enter(index, normalizedTime);
}

// `state` must be a valid index. All fields are updated before the callbacks run, since they may
// enter another state from inside.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    const AnimatorState& s = controller_->states()[state];
    time_ = static_cast<double>(normalizedTime) * s.length;
    // Passes skipped by the start time count as already reported. A loop entered at 2.5 starts
    // with 2, so the next onStateEnd comes at pass 3; a non-looping state entered at 1 starts with
    // 1, so it calls no onStateEnd and doesn't follow `next`.
    passesEnded_ = normalizedTime <= 0 ? 0 : (s.loop ? static_cast<int>(std::floor(normalizedTime)) : (normalizedTime >= 1 ? 1 : 0));
    // True for entries from outside Step: the next Step then skips its time once. An entry made
    // within Step needs no skip, as that frame's time was already added.
    enteredOutsideAdvance_ = !advancing_;
    ++entries_;
    const std::string name = s.name; // the callbacks may change anything
    onStateEnter.Invoke(name);
}

const std::string& Animator::GetCurrentStateName() const {
    const AnimatorState* s = State();
    return s ? s->name : Empty();
}

bool Animator::IsInState(const std::string& stateName) const {
    const AnimatorState* s = State();
    return s && s->name == stateName;
}

float Animator::GetCurrentStateLength() const {
    const AnimatorState* s = State();
    if (!s) return 0;
    // A 1-second state at speed 2 takes 0.5 seconds. Speed 0 would divide by zero, so the plain
    // length is reported.
    return s->speed != 0 ? s->length / std::fabs(s->speed) : s->length;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = State();
    if (!s) return 0;
    return s->length > 0 ? static_cast<float>(time_ / s->length) : 1.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (const AnimatorState* s = State()) {
        info.name = s->name;
        info.loop = s->loop;
    }
    info.length = GetCurrentStateLength();
    info.normalizedTime = normalizedTime();
    return info;
}

int Animator::currentFrameIndex() const {
    const AnimatorState* s = State();
    if (!s || s->frames.empty()) return -1;
    const int count = static_cast<int>(s->frames.size());
    double passes = normalizedTime();
    // With 4 frames, a loop at 1.3 passes is 0.3 into the pass and shows frame 1. A non-looping
    // state at its end gives 4, which the clamp brings back to 3.
    double within = s->loop ? passes - std::floor(passes) : std::min(passes, 1.0);
    return std::clamp(static_cast<int>(within * count), 0, count - 1);
}

const std::string& Animator::currentFrame() const {
    int index = currentFrameIndex();
    return index < 0 ? Empty() : State()->frames[index];
}

// --- the frame's advance -----------------------------------------------------------------------

bool Animator::Holds(const AnimatorController::ResolvedCondition& c) const {
    // Rebind and Parameter fill values_, so a parameter added to the controller after binding may
    // have no slot yet; its conditions then fail, even IfNot.
    if (c.parameter < 0 || c.parameter >= static_cast<int>(values_.size())) return false;
    const Value& v = values_[c.parameter];
    switch (c.type) {
    case AnimatorParameterType::Trigger:
    case AnimatorParameterType::Bool:
        return c.mode == AnimatorConditionMode::IfNot ? !v.b : v.b;
    case AnimatorParameterType::Float:
        switch (c.mode) {
        case AnimatorConditionMode::Greater: return v.f > c.threshold;
        case AnimatorConditionMode::Less: return v.f < c.threshold;
        case AnimatorConditionMode::Equals: return v.f == c.threshold;
        case AnimatorConditionMode::NotEqual: return v.f != c.threshold;
        default: return false;
        }
    case AnimatorParameterType::Int: {
        const int threshold = static_cast<int>(c.threshold);
        switch (c.mode) {
        case AnimatorConditionMode::Greater: return v.i > threshold;
        case AnimatorConditionMode::Less: return v.i < threshold;
        case AnimatorConditionMode::Equals: return v.i == threshold;
        case AnimatorConditionMode::NotEqual: return v.i != threshold;
        default: return false;
        }
    }
    }
    return false;
}

bool Animator::TakeTransition() {
    const auto& transitions = controller_->resolvedTransitions();
    const auto& conditions = controller_->resolvedConditions();
    const AnimatorController::StateRun& run = controller_->Run(state_);
    const double passes = run.length > 0 ? time_ / run.length : 1.0;
    const int any = controller_->anyStateTransitionCount();
    // Two index ranges, one loop: with 2 any-state transitions and a run of 3 starting at 5, it
    // tests 0 to 1, then 5 to 7.
    for (int pass = 0; pass < 2; ++pass) {
        const int first = pass == 0 ? 0 : run.firstTransition;
        const int end = pass == 0 ? any : run.firstTransition + run.transitionCount;
        for (int i = first; i < end; ++i) {
            const AnimatorController::ResolvedTransition& t = transitions[i];
            if (t.to == state_ && !t.canTransitionToSelf) continue;
            // Compares all passes played, not the place within the pass: a loop at 1.2 has met an
            // exit time of 0.5.
            if (t.exitTime && static_cast<float>(passes) + kEndSlack < *t.exitTime) continue;
            const auto begin = conditions.begin() + t.firstCondition;
            const auto stop = begin + t.conditionCount;
            if (!std::all_of(begin, stop, [&](const auto& c) { return Holds(c); })) continue;
            // Consumed before Enter, so a trigger set again by an onStateEnter callback survives.
            // After Enter, a callback may also have replaced the controller these iterators point
            // into.
            for (auto c = begin; c != stop; ++c)
                if (c->type == AnimatorParameterType::Trigger && c->parameter >= 0) values_[c->parameter].b = false;
            Enter(t.to, t.offset);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || !State()) return;
    Step(deltaTime);
    if (active_) ApplyTracks();
}

void Animator::ApplyTracks() {
    const AnimatorState* s = State(); // a callback may have taken the controller away
    if (!s || !controller_->Run(state_).hasTracks) return;
    double within = time_;
    // Tracks take seconds within a pass: in a 1-second state a time of 2.5 gives 0.5 when looping
    // and 1 when not, which holds the final pose.
    if (s->loop && s->length > 0)
        within = std::fmod(time_, static_cast<double>(s->length));
    else
        within = std::min(time_, static_cast<double>(s->length));
    for (const PropertyTrack& track : s->tracks) track.Apply(*gameObject(), static_cast<float>(within));
}

void Animator::Step(float deltaTime) {
    advancing_ = true;
    // The destructor clears the flag on each of the early returns below, so Enter can rely on it
    // to know whether Step is running.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{advancing_};

    const AnimatorController::StateRun* s = &controller_->Run(state_);
    if (enteredOutsideAdvance_)
        enteredOutsideAdvance_ = false; // the state's clock starts in the frame after its entry
    else
        time_ += static_cast<double>(deltaTime) * speed * s->speed;

    // Ends of passes, and a non-looping state's `next`.
    for (int hop = 0; hop < kMaxHops; ++hop) {
        s = &controller_->Run(state_);
        const bool loop = s->loop && s->length > 0;
        const double passes = s->length > 0 ? time_ / s->length : 1.0;
        // A 0.5-second loop at 1.2 seconds has reached 2 ends (1.2 / 0.5 = 2.4). A non-looping
        // state has at most one; the slack lets rounding just short of the end count.
        const int reached = loop ? static_cast<int>(std::floor(passes + kEndSlack)) : (passes + kEndSlack >= 1 ? 1 : 0);
        if (reached <= passesEnded_) break;
        const unsigned long long entry = entries_;
        // After a huge step only the last 16 ends are reported: reaching 1000 from 0 resumes at
        // 984.
        passesEnded_ = loop ? std::max(passesEnded_, reached - kMaxHops) : passesEnded_;
        while (passesEnded_ < reached) {
            ++passesEnded_;
            const std::string name = controller_->states()[state_].name;
            onStateEnd.Invoke(name);
            // A callback that played another state or disabled the animator ends this frame's work.
            if (entries_ != entry || !active_) return;
        }
        if (loop) break;
        const int next = s->next;
        if (next < 0) break;
        // The time past the end carries into the next state, at that state's speed.
        const double over = s->speed != 0 ? (time_ - s->length) / s->speed : 0;
        Enter(next, 0);
        if (entries_ != entry + 1 || !active_) return; // an enter callback took over
        // The slack can end a state slightly early, which makes `over` negative; max treats that
        // as 0.
        time_ = std::max(0.0, over) * controller_->Run(state_).speed;
    }
    // Reached only when no callback took over. It tests the state the hops led to, and takes at
    // most one transition a frame.
    TakeTransition();
}

void Animator::OnEnable() {
    active_ = true;
    if (!bound_ || rewindOnEnable_) Rebind();
    if (World* world = World::current()) world->System<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    active_ = false;
    if (World* world = World::current())
        if (AnimatorSystem* system = world->FindSystem<AnimatorSystem>()) system->Remove(*this);
    // The rewind waits for OnEnable, so the old state stays readable while disabled, but
    // parameters set in the meantime are reset with it.
    if (!keepAnimatorStateOnDisable) rewindOnEnable_ = true;
}

} // namespace qt
