/*
 * Drives the game frame by frame: clocks advance, waiting Starts run, fixed steps catch up, the
 * update passes and routines follow, and destruction and scene switches come last. A behaviour is
 * listed when attached, then awoken, then made live, and enters the per-frame passes once its
 * Start is due and its bit is set. Destruction first runs callbacks and expires handles, leaving
 * null list slots and dead objects that ProcessDestroyQueue clears later. A scene switch destroys
 * the old roots, then builds the new scene inside a construction scope. Callbacks can change this
 * state at many points, so flags are set before calls and queues are swapped out before being
 * walked.
 */
#include "engine/World.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/UiStamp.h"

#include <algorithm>
#include <bit>

namespace qt {

namespace {
// Top of a chain of worlds linked through previous_; null while no world exists.
World* currentWorld = nullptr;

/// Pre-order walk over an object and every descendant that is active itself.
template <class F>
void ForActiveSubtree(GameObject& root, F&& visit) {
    // The root is visited without asking whether it is active, so that is for the caller to know.
    // An inactive child cuts off its whole branch, including descendants that are active
    // themselves.
    visit(root);
    for (Transform* child : std::vector<Transform*>(root.transform()->children()))
        if (child->gameObject()->activeSelf()) ForActiveSubtree(*child->gameObject(), visit);
}

// Like the walk above but through inactive objects too, parents before children. The child list is
// copied, so a visit may attach or detach children without upsetting the loop.
template <class F>
void ForSubtree(GameObject& root, F&& visit) {
    visit(root);
    for (Transform* child : std::vector<Transform*>(root.transform()->children())) ForSubtree(*child->gameObject(), visit);
}

// The result is a snapshot: a component added by a callback during a loop over it is not visited
// in that loop.
std::vector<Behaviour*> BehavioursOf(GameObject& object) { return object.GetComponents<Behaviour>(); }
} // namespace

// A started routine. `owned` tells a routine that never had an owner from one whose owner has
// died, since `owner` is empty in both cases. `stopped` only marks the slot; CompactRoutines frees
// it once no routine body is running.
struct World::RoutineSlot {
    unsigned long long id;
    Ref<Behaviour> owner;
    bool owned;
    Coroutine routine;
    bool stopped = false;
};

World::World() : previous_(currentWorld) { currentWorld = this; }

World::~World() {
    // Routine frames go first, while the objects their locals may refer to still exist.
    routines_.clear();
    // Roots only: a root takes its children with it, and a dead object's transform is gone.
    for (GameObject* go : AllObjects())
        if (go->lifeToken()->object && !go->transform()->parent()) DestroyNow(*go);
    // DestroyNow left the dead objects in place. They are freed before the systems, which the
    // destruction above still had to notify.
    objects_.clear();
    // Newest first: a system that needs another asks for it in its constructor, so it goes first.
    for (auto row = systemsMade_.rbegin(); row != systemsMade_.rend(); ++row) systems_[*row].reset();
    if (currentWorld == this) currentWorld = previous_;
}

World* World::current() { return currentWorld; }

// --- frame loop -------------------------------------------------------------------------------

void World::Tick(double realDelta) {
    TimeState& t = time_;
    ++t.frameCount;
    t.realtime += realDelta;
    t.unscaledTime += realDelta;
    t.unscaledDeltaTime = static_cast<float>(realDelta);
    // Only the scaled clock is capped. With a maximumDeltaTime of 0.1 and a timeScale of 0.5, a
    // realDelta of 0.4 moves `time` by 0.05 but unscaledTime by 0.4.
    double scaled = std::min(realDelta, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;

    input_.BeginFrame();
    ForEachSystem(FrameStartCall, [](WorldSystem& s) { s.FrameStart(); });

    // Behaviours that went live since the last frame get their Start here, ahead of their first
    // FixedUpdate or Update.
    RunStarts();
    RunFixedSteps();
    RunStarts();

    // From here to the end of the frame no Starts run, so a behaviour that first goes live during
    // Update gets neither Start nor LateUpdate until the next frame.
    ForEachLiveBehaviour(Behaviour::UpdateList, [](Behaviour& b) { b.Update(); });
    ResumeRoutines(WaitPhase::Update);
    ForEachSystem(AfterUpdateCall, [](WorldSystem& s) { s.AfterUpdate(); });
    ForEachLiveBehaviour(Behaviour::LateUpdateList, [](Behaviour& b) { b.LateUpdate(); });
    ResumeRoutines(WaitPhase::EndOfFrame);

    // Due times are in scaled time, so a timeScale of 0 holds them back. A due object is passed on
    // with no delay, which puts it in the queue drained just below and adds nothing to the list
    // being walked. If it has died meanwhile, its entry is just dropped.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (it->at <= t.time) {
            if (it->token->object) RequestDestroy(it->token->object, 0);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    ProcessDestroyQueue();
    ApplyPendingSceneLoad();
    // The destruction and scene switch above may have stopped routines after the last resume pass;
    // their slots are freed here.
    CompactRoutines();
}

// Runs as many whole steps as fit in the scaled time gone by and carries the rest over. With steps
// of 0.02 and fixedTime at 0, a `time` of 0.05 gives two steps and leaves 0.01 for later frames.
void World::RunFixedSteps() {
    TimeState& t = time_;
    // A small tolerance keeps 0.02-second steps from slipping a frame on rounding.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-7) {
        // The clock moves before the callbacks, so they see the time of the step they are in.
        t.fixedTime += t.fixedDeltaTime;
        ++t.fixedStepCount;
        t.inFixedTimeStep = true;
        ForEachLiveBehaviour(Behaviour::FixedUpdateList, [](Behaviour& b) { b.FixedUpdate(); });
        ResumeRoutines(WaitPhase::FixedUpdate);
        ForEachSystem(FixedStepCall, [](WorldSystem& s) { s.FixedStep(); });
        t.inFixedTimeStep = false;
        // Behaviours that went live in this step are started now, so they can take part in the
        // next step of the same frame.
        RunStarts();
    }
}

template <class F>
void World::ForEachLiveBehaviour(std::size_t list, F&& call) {
    // Behaviours added during the pass are not called until their Start has run.
    // The bits are read afresh at each turn, so changes made by earlier calls count.
    const std::size_t count = behaviourLists_[list].size();
    // Slots are reached by index because a call may attach behaviours, which can move the list's
    // storage.
    for (std::size_t i = NextCallable(list, 0, count); i < count; i = NextCallable(list, i + 1, count))
        call(*behaviourLists_[list][i]);
}

std::size_t World::NextCallable(std::size_t list, std::size_t from, std::size_t end) const {
    const std::vector<std::uint64_t>& bits = callable_[list];
    // A list compacted mid-pass (a destruction at once) is shorter than the pass began with.
    end = std::min(end, behaviourLists_[list].size());
    while (from < end) {
        // Shifting drops the slots before `from`. From slot 70 with bit 75 set, word 1 is shifted
        // by 6, leaving five zeros below the bit, and 70 + 5 gives 75.
        const std::uint64_t ahead = bits[from / 64] >> (from % 64);
        // The last word can also hold bits of behaviours added since the pass began; the bound
        // keeps those out.
        if (ahead) return std::min(end, from + static_cast<std::size_t>(std::countr_zero(ahead)));
        // Nothing is left in this word, so the search jumps to the start of the next: from 70 to
        // 128.
        from = (from / 64 + 1) * 64;
    }
    return end;
}

void World::SetCallableBit(std::size_t list, std::size_t slot, bool callable) {
    std::uint64_t& word = callable_[list][slot / 64];
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    word = callable ? word | bit : word & ~bit;
}

// Must run after each change of started_ or live_, because the passes look only at the bits.
void World::MarkCallable(Behaviour& b) {
    const unsigned lists = b.frameCalls_ | 1u << Behaviour::AllList;
    for (std::size_t list = 0; list < behaviourLists_.size(); ++list) {
        const std::vector<Behaviour*>& behaviours = behaviourLists_[list];
        // The slot must still hold this behaviour. After Unlist it is null, and setting its bit
        // would make a pass call through a null pointer.
        if (lists & 1u << list && b.slots_[list] < behaviours.size() && behaviours[b.slots_[list]] == &b)
            SetCallableBit(list, b.slots_[list], IsCallable(b));
    }
}

// Works through the queue in batches until it is empty, so a behaviour that goes live inside
// another's Start is started in the same call.
void World::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(startQueue_);
        for (const Ref<Behaviour>& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared even when Start is then skipped, so a behaviour turned off before its Start
            // can be queued again when it next goes live.
            b->startQueued_ = false;
            if (b->started_ || !b->live_) continue;
            // Set before Start, so that a behaviour which turns itself off and on inside it is not
            // queued for a second one. Nothing touches the behaviour after the call, as Start may
            // destroy it.
            b->started_ = true;
            MarkCallable(*b);
            b->Start();
        }
    }
}

// --- objects ----------------------------------------------------------------------------------

std::vector<GameObject*> World::AllObjects() const {
    // Destroyed objects stay in objects_ until ProcessDestroyQueue erases them, so they are
    // filtered out by their life token.
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& go : objects_)
        if (go->lifeToken()->object) out.push_back(go.get());
    return out;
}

GameObject* World::NewObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(name, *this)));
    GameObject* go = objects_.back().get();
    go->sceneHandle_ = activeScene_;
    if (parent) {
        go->transform_->parent_ = parent;
        go->transform_->version_ = parent->version_;
        parent->children_.push_back(go->transform_);
        // A child belongs to its parent's scene, whichever is active: under a parent with handle
        // -1 it gets -1 too.
        go->sceneHandle_ = parent->gameObject()->sceneHandle_;
    }
    return go;
}

void World::ComponentAttached(GameObject& owner, Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    const unsigned lists = b->frameCalls_ | 1u << Behaviour::AllList;
    for (std::size_t list = 0; list < behaviourLists_.size(); ++list)
        if (lists & 1u << list) {
            // Taken before the push, so it is the index the behaviour is about to get.
            b->slots_[list] = behaviourLists_[list].size();
            behaviourLists_[list].push_back(b);
            // One word per 64 slots, plus one: 64 behaviours have two words. New bits are zero, so
            // the behaviour is not called before its Start is due.
            callable_[list].resize(behaviourLists_[list].size() / 64 + 1);
        }
    // While constructing, Awake waits for EndConstruction. On an inactive owner nothing happens
    // now; HierarchyActivated wakes the behaviour later.
    if (IsConstructing())
        pendingAwake_.emplace_back(b);
    else if (owner.activeInHierarchy())
        AwakeBehaviour(*b);
}

void World::AwakeBehaviour(Behaviour& b) {
    if (b.awoken_) return;
    // Set before the call, so that if Awake activates its own object the behaviour is not awoken
    // twice.
    b.awoken_ = true;
    Ref<Behaviour> alive(&b);
    b.Awake();
    // Awake may have destroyed the behaviour, disabled it or deactivated its object, so all three
    // are checked afresh.
    if (alive && b.enabled_ && b.gameObject()->activeInHierarchy()) SetLive(b, true);
}

void World::SetLive(Behaviour& b, bool live) {
    if (b.live_ == live) return;
    // The state and its bits change before the callback, so a repeated request from inside
    // OnEnable or OnDisable returns at the check above, and an opposite one is carried out
    // properly.
    b.live_ = live;
    MarkCallable(b);
    if (!live) {
        b.OnDisable();
        return;
    }
    Ref<Behaviour> alive(&b);
    b.OnEnable();
    // Queued even if OnEnable turned the behaviour off again; RunStarts then finds it not live and
    // skips it.
    if (alive) QueueStart(b);
}

// started_ limits Start to once in a behaviour's life; startQueued_ prevents a second entry when
// it is turned off and on before Start has run.
void World::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
}

void World::EndConstruction() {
    // Scopes nest, and only closing the outermost wakes anything. The depth is already 0 when the
    // Awakes run, so behaviours they attach to active objects wake at once.
    if (--constructionDepth_ > 0) return;
    while (!pendingAwake_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        // An Awake may open and close a scope of its own and so refill the queue, hence the swap
        // and the outer loop. Behaviours on inactive objects are dropped here with awoken_ still
        // false, for HierarchyActivated to wake.
        batch.swap(pendingAwake_);
        for (const Ref<Behaviour>& ref : batch)
            if (Behaviour* b = ref.get(); b && b->gameObject()->activeInHierarchy()) AwakeBehaviour(*b);
    }
}

void World::HierarchyActivated(GameObject& root) {
    // The objects are gathered before any callback runs, since callbacks may rearrange the
    // hierarchy.
    std::vector<GameObject*> objects;
    ForActiveSubtree(root, [&](GameObject& go) { objects.push_back(&go); });
    for (GameObject* go : objects) {
        // Systems hear of an object before its behaviours are enabled, and in HierarchyDeactivated
        // after they are disabled, so OnEnable and OnDisable both run while the systems count the
        // object as active.
        ForEachSystem(ObjectActivatedCall, [go](WorldSystem& s) { s.ObjectActivated(*go); });
        for (Behaviour* b : BehavioursOf(*go)) {
            if (!b->awoken_) {
                if (IsConstructing())
                    pendingAwake_.emplace_back(b);
                else
                    AwakeBehaviour(*b);
            } else if (b->enabled_) {
                SetLive(*b, true);
            }
        }
    }
}

void World::HierarchyDeactivated(GameObject& root) {
    std::vector<GameObject*> objects;
    ForActiveSubtree(root, [&](GameObject& go) { objects.push_back(&go); });
    for (GameObject* go : objects) {
        for (Behaviour* b : BehavioursOf(*go)) {
            // Stopped for good: activating the object again does not resume them. SetLive alone
            // leaves routines running.
            StopCoroutines(*b);
            SetLive(*b, false);
        }
        ForEachSystem(ObjectDeactivatedCall, [go](WorldSystem& s) { s.ObjectDeactivated(*go); });
    }
}

void World::AdoptScene(GameObject& object, int sceneHandle) {
    ForSubtree(object, [&](GameObject& go) { go.sceneHandle_ = sceneHandle; });
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only the object itself is kept: a child leaves its parent (keeping its world placement), so
    // its scene siblings still go with their scene.
    object->transform()->SetParent(nullptr);
    // SwitchScene looks at the handles of roots only, which is why the object has to become a root
    // before -1 can protect it.
    AdoptScene(*object, -1);
}

void World::RequestDestroy(Object* object, float delay) {
    if (!object || object->destroyRequested_) return;
    if (delay > 0) {
        // destroyRequested_ stays false while the delay runs, so a request without delay can still
        // overtake this one.
        delayedDestroys_.push_back({time_.time + delay, object->lifeToken()});
        return;
    }
    object->destroyRequested_ = true;
    UiStamp::Bump(); // the canvas walk skips what is going
    // Descendants are marked but not queued, as they go with the root; later requests for them are
    // ignored.
    if (auto* go = dynamic_cast<GameObject*>(object))
        ForSubtree(*go, [](GameObject& o) { o.destroyRequested_ = true; });
    // The queue holds the token, not the object, because the object may be destroyed before its
    // turn comes.
    destroyQueue_.push_back(object->lifeToken());
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    UiStamp::Bump();
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(*c);
    // Also carries out the requests already waiting, and frees the destroyed objects, so pointers
    // to them must not be used after this call.
    ProcessDestroyQueue();
}

void World::ProcessDestroyQueue() {
    // OnDisable and OnDestroy may request more destruction; the loop goes on until none is left.
    while (!destroyQueue_.empty()) {
        std::vector<std::shared_ptr<LifeToken>> batch;
        batch.swap(destroyQueue_);
        for (const auto& token : batch) {
            Object* object = token->object;
            // Already gone, for instance as a child of an object destroyed earlier in the batch.
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(object))
                DestroyComponentNow(*c);
        }
    }
    if (objectsDied_) {
        objectsDied_ = false;
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return !go->lifeToken()->object; });
        for (std::size_t list = 0; list < behaviourLists_.size(); ++list) {
            std::vector<Behaviour*>& behaviours = behaviourLists_[list];
            std::erase(behaviours, nullptr);
            std::vector<std::uint64_t>& bits = callable_[list];
            // Removing the nulls moves later behaviours down, so slots and bits are rebuilt
            // together. In a list of A, null, C, the last moves from slot 2 to slot 1 and its bit
            // must follow.
            std::fill(bits.begin(), bits.end(), 0);
            for (std::size_t i = 0; i < behaviours.size(); ++i) {
                behaviours[i]->slots_[list] = i;
                if (IsCallable(*behaviours[i])) SetCallableBit(list, i, true);
            }
        }
    }
}

void World::DestroyNow(GameObject& object) {
    if (!object.lifeToken()->object) return;
    if (object.activeInHierarchy()) HierarchyDeactivated(object);
    // Gathered after deactivation, so children that OnDisable attached or moved away are counted
    // as they now stand.
    std::vector<GameObject*> subtree;
    ForSubtree(object, [&](GameObject& go) {
        go.destroyRequested_ = true;
        subtree.push_back(&go);
    });
    for (GameObject* go : subtree)
        for (Behaviour* b : BehavioursOf(*go)) {
            StopCoroutines(*b);
            // A behaviour that never had its Awake gets no OnDestroy either.
            if (b->awoken_) b->OnDestroy();
        }
    // The root leaves its parent while both transforms still exist, so the parent keeps no pointer
    // to a freed child.
    object.transform()->DetachFromParent();
    // Expire every handle first, then let components release engine resources in their destructors.
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            // Done while the behaviour still exists, so no list is left pointing at a freed one.
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unlist(*b);
            c->Expire();
        }
        go->Expire();
    }
    for (GameObject* go : subtree) {
        // Transforms are among the components reset below, so links within the subtree are cut
        // first and none is left pointing at a freed transform.
        go->transform_->children_.clear();
        go->transform_->parent_ = nullptr;
        for (auto it = go->components_.rbegin(); it != go->components_.rend(); ++it) it->reset();
    }
    // The GameObjects themselves stay in objects_ until ProcessDestroyQueue, which lets the loops
    // over AllObjects still ask a destroyed one for its life token.
    objectsDied_ = true;
}

void World::Unlist(Behaviour& b) {
    for (std::size_t list = 0; list < behaviourLists_.size(); ++list) {
        std::vector<Behaviour*>& behaviours = behaviourLists_[list];
        if (b.slots_[list] < behaviours.size() && behaviours[b.slots_[list]] == &b) {
            // Nulled rather than erased, so the other behaviours keep their slot numbers and a
            // pass under way keeps its place.
            behaviours[b.slots_[list]] = nullptr;
            SetCallableBit(list, b.slots_[list], false);
        }
    }
}

void World::DestroyComponentNow(Component& component) {
    GameObject* owner = component.gameObject();
    if (&component == owner->transform()) {
        Debug::LogError("Cannot destroy the Transform of " + owner->name);
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        StopCoroutines(*b);
        SetLive(*b, false);
        if (b->awoken_) b->OnDestroy();
        Unlist(*b);
        // No GameObject died, but the nulls left by Unlist need the same compaction.
        objectsDied_ = true;
    }
    auto& list = owner->components_;
    // Looked up only after the callbacks, which may have added or removed components of the owner.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == list.end()) return;
    // Moved out first, so the component is already off its owner's list when it expires and when
    // its destructor runs at the end of the function.
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
    doomed->Expire();
}

// --- scenes -----------------------------------------------------------------------------------

void World::AddScene(const std::string& name, SceneBuilder builder) { scenes_.push_back({name, std::move(builder)}); }

Scene World::SceneByIndex(int index) const {
    if (index < 0 || index >= sceneCount()) return {};
    return {scenes_[index].name, index};
}

// The first match wins when names repeat; an unknown name gives an invalid scene with index -1.
Scene World::SceneByName(const std::string& name) const {
    for (int i = 0; i < sceneCount(); ++i)
        if (scenes_[i].name == name) return {name, i};
    return {};
}

int World::ListedScene(const std::string& name) const {
    Scene scene = SceneByName(name);
    if (!scene.IsValid()) Debug::LogError("Scene '" + name + "' couldn't be loaded: it is not in the scene list");
    return scene.buildIndex;
}

int World::ListedScene(int buildIndex) const {
    if (SceneByIndex(buildIndex).IsValid()) return buildIndex;
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the list has " +
                    std::to_string(sceneCount()) + " scenes");
    return -1;
}

bool World::RequestLoad(int buildIndex) {
    if (buildIndex < 0) return false;
    // A later request in the same frame replaces an earlier one.
    pendingScene_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> World::RequestAsyncLoad(int buildIndex) {
    // The scene was not listed and the error is already logged; callers must expect a null
    // operation.
    if (buildIndex < 0) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    asyncLoads_.emplace_back(operation, buildIndex);
    return operation;
}

bool World::LoadScene(const std::string& name) { return RequestLoad(ListedScene(name)); }
bool World::LoadScene(int buildIndex) { return RequestLoad(ListedScene(buildIndex)); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    return RequestAsyncLoad(ListedScene(name));
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    return RequestAsyncLoad(ListedScene(buildIndex));
}

bool World::LoadSceneImmediate(int buildIndex) {
    // LoadScene is called here just for its error line and its false result.
    if (!SceneByIndex(buildIndex).IsValid()) return LoadScene(buildIndex);
    SwitchScene(buildIndex);
    return true;
}

Scene World::activeScene() const { return SceneByIndex(activeScene_); }

int World::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    // Both listener lists draw ids from one counter, so an id given by one never matches an entry
    // in the other.
    return sceneLoaded_.Add(nextListenerId_++, std::move(listener));
}

void World::RemoveSceneLoadedListener(int id) { sceneLoaded_.Remove(id); }

int World::AddSceneUnloadedListener(std::function<void(const Scene&)> listener) {
    return sceneUnloaded_.Add(nextListenerId_++, std::move(listener));
}

void World::RemoveSceneUnloadedListener(int id) { sceneUnloaded_.Remove(id); }

int World::SceneListeners::Add(int id, std::function<void(const Scene&)> listener) {
    entries.emplace_back(id, std::move(listener));
    return id;
}

void World::SceneListeners::Remove(int id) {
    std::erase_if(entries, [&](const auto& entry) { return entry.first == id; });
}

void World::SceneListeners::Notify(const Scene& scene) const {
    // A copy: listeners may add and remove listeners.
    auto listeners = entries;
    // Because of the copy, a listener removed during the notice is still called this time, and one
    // added waits for the next.
    for (auto& [id, listener] : listeners) listener(scene);
}

void World::ApplyPendingSceneLoad() {
    // A synchronous load asked for this frame wins over every asynchronous one still in flight: the
    // later request must not be lost, and an asynchronous load needs another frame anyway.
    if (pendingScene_ >= 0) {
        const int target = pendingScene_;
        // Cleared, like the asynchronous loads below, before the switch: a load requested by the
        // new scene's builder or a listener must stay for a later frame.
        pendingScene_ = -1;
        auto superseded = std::move(asyncLoads_);
        asyncLoads_.clear();
        for (auto& [operation, index] : superseded) operation->isDone = true;
        SwitchScene(target);
        return;
    }
    // An asynchronous load finishes at the end of the frame after it was asked for.
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end(); ++it) {
        auto& [operation, index] = *it;
        // Asked for in frame 10, a load reaches 0.9 at the end of that frame and switches at the
        // end of frame 11. One held back by allowSceneActivation stays at 0.9 and lets those
        // behind it go ahead.
        if (!operation->allowSceneActivation || operation->progress < 0.9f) {
            operation->progress = 0.9f;
            continue;
        }
        // Erasing the entry ends the references `operation` and `index`, so both values are copied
        // out first.
        auto done = operation;
        const int target = index;
        asyncLoads_.erase(it);
        SwitchScene(target);
        // Set only after the switch, so code that sees isDone finds the new scene built. One load
        // per frame: the switch may have changed asyncLoads_, so the loop does not go on.
        done->progress = 1;
        done->isDone = true;
        return;
    }
}

void World::SwitchScene(int buildIndex) {
    for (GameObject* go : AllObjects())
        if (go->lifeToken()->object && !go->transform()->parent() && go->sceneHandle_ != -1) DestroyNow(*go);
    // Carries out what the OnDestroy calls requested, so it is gone before the unloaded listeners
    // hear of it. activeScene_ still names the old scene for them; on the first load it is -1 and
    // no notice is sent.
    ProcessDestroyQueue();
    if (Scene unloaded = activeScene(); unloaded.IsValid()) sceneUnloaded_.Notify(unloaded);

    // Set before the builder runs, because NewObject stamps root objects with this handle.
    activeScene_ = buildIndex;
    Scene scene = SceneByIndex(buildIndex);
    BeginConstruction();
    if (scenes_[buildIndex].builder) scenes_[buildIndex].builder(scene);
    EndConstruction();
    sceneLoaded_.Notify(scene);
}

// --- routines ---------------------------------------------------------------------------------

CoroutineHandle World::StartCoroutine(Behaviour& owner, Coroutine routine) {
    // Without this check the body would still run to its first wait in Launch before
    // ResumeRoutines stopped it.
    if (!owner.gameObject()->activeInHierarchy() || owner.IsDestroyRequested()) {
        Debug::LogWarning("Routine not started: " + owner.name() + " is inactive");
        return {};
    }
    return Launch(Ref<Behaviour>(&owner), true, std::move(routine));
}

CoroutineHandle World::StartCoroutine(Coroutine routine) { return Launch({}, false, std::move(routine)); }

CoroutineHandle World::Launch(Ref<Behaviour> owner, bool owned, Coroutine routine) {
    routines_.push_back(std::make_unique<RoutineSlot>(RoutineSlot{nextRoutineId_++, std::move(owner), owned, std::move(routine)}));
    // Slots are allocated singly, so this pointer holds even if the routine starts others and
    // routines_ grows.
    RoutineSlot* slot = routines_.back().get();
    CoroutineHandle handle{slot->id};
    // A raised depth keeps CompactRoutines from freeing slots while a body runs, even when that
    // body stops itself.
    ++resumeDepth_;
    slot->routine.Begin();
    --resumeDepth_;
    if (slot->routine.done()) slot->stopped = true;
    return handle;
}

// Only marks the slot, so a routine may stop itself; a handle that matches no routine does
// nothing.
void World::StopCoroutine(CoroutineHandle handle) {
    for (auto& slot : routines_)
        if (slot->id == handle.id) slot->stopped = true;
}

void World::StopCoroutines(const Behaviour& owner) {
    for (auto& slot : routines_)
        if (slot->owned && slot->owner.get() == &owner) slot->stopped = true;
}

void World::ResumeRoutines(WaitPhase phase) {
    // Routines started during this pass wait for the next one.
    const std::size_t count = routines_.size();
    // The raised depth also means routines_ cannot shrink during the loop, which keeps `count`
    // valid.
    ++resumeDepth_;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot* slot = routines_[i].get();
        if (slot->stopped) continue;
        // Catches owners that died or became inactive since the last pass; routines without an
        // owner skip the check.
        if (slot->owned && (!slot->owner || !slot->owner->gameObject()->activeInHierarchy())) {
            slot->stopped = true;
            continue;
        }
        if (!slot->routine.Step(phase)) slot->stopped = true;
    }
    --resumeDepth_;
    CompactRoutines();
}

void World::CompactRoutines() {
    // A stopped routine's frame may still be running (it stopped itself): free it only from the top.
    if (resumeDepth_ > 0) return;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& slot) { return slot->stopped; });
}

void World::SendApplicationPause(bool paused) {
    // Chosen by awoken_ rather than live_, so disabled behaviours hear of a pause too, and of
    // quitting below.
    for (Behaviour* b : std::vector<Behaviour*>(behaviourLists_[Behaviour::AllList]))
        if (b && b->awoken_) b->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    for (Behaviour* b : std::vector<Behaviour*>(behaviourLists_[Behaviour::AllList]))
        if (b && b->awoken_) b->OnApplicationQuit();
    ForEachSystem(ApplicationQuitCall, [](WorldSystem& s) { s.ApplicationQuit(); });
}

} // namespace qt
