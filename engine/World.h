#pragma once
// The running game world: owns every object, the scene list, time, routines and the frame loop.
// One World is current at a time; the static facades (Time, SceneManager, Input …) read it.

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SystemOrder.h"
#include "engine/TimeState.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace qt {

class Component;
class GameObject;
class Transform;

/// A subsystem driven by the frame loop (physics, tweens, clocks). Callbacks default to nothing.
/// Each derived class names its row of SystemOrder, which fixes when the loop calls it.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Start of the frame, after time has advanced and before the fixed steps.
    virtual void FrameStart() {}
    /// After each FixedUpdate pass: the physics step and its trigger events.
    virtual void FixedStep() {}
    /// After Update and the routines of the frame.
    virtual void AfterUpdate() {}
    /// A game object is about to be deactivated or destroyed; drop references to it.
    virtual void ObjectDeactivated(GameObject& /*object*/) {}
    virtual void ObjectActivated(GameObject& /*object*/) {}
    /// After every behaviour's OnApplicationQuit; the last chance to finish work before exit.
    virtual void ApplicationQuit() {}
};

/// A scene in the build list.
struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

/// Builds a scene's objects; runs inside prefab construction, so Awake comes after it returns.
using SceneBuilder = std::function<void(const Scene&)>;

/// Progress of an asynchronous scene load; the scene switches at the end of the frame it completes.
/// A synchronous load applied while it is in flight supersedes it: it ends (isDone) with its scene
/// never activated and progress below 1.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    /// When false the load waits at 0.9 until it is set again.
    bool allowSceneActivation = true;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world the static facades read; the most recently created live one.
    static World* current();

    // --- frame loop ---------------------------------------------------------------------
    /// Runs one frame of `realDelta` seconds: clocks, fixed steps with physics, Update,
    /// routines, systems, LateUpdate, end-of-frame routines, deferred destruction and scene switches.
    void Tick(double realDelta);
    TimeState& time() { return time_; }
    InputState& input() { return input_; }

    // --- objects ------------------------------------------------------------------------
    /// Live objects in creation order (a copy, safe to iterate while objects are created).
    std::vector<GameObject*> AllObjects() const;
    void RequestDestroy(Object* object, float delay);
    /// Destroys at once, with OnDisable / OnDestroy; not for use inside engine callbacks of the object.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    /// While a construction scope is open, new behaviours are awoken only when it closes, so a
    /// prefab's components all exist before any Awake runs.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool IsConstructing() const { return constructionDepth_ > 0; }

    // --- scenes -------------------------------------------------------------------------
    void AddScene(const std::string& name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene SceneByIndex(int index) const;
    Scene SceneByName(const std::string& name) const;
    /// Switches scene at the end of this frame. Unknown scenes log an error and return false.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Loads a scene now (used to start the game and by tests).
    bool LoadSceneImmediate(int buildIndex);
    Scene activeScene() const;
    /// Called after a scene's objects exist (and are awoken), before their Start.
    int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
    void RemoveSceneLoadedListener(int id);
    /// Called after a scene's objects are destroyed by a scene change, before the next one is built.
    int AddSceneUnloadedListener(std::function<void(const Scene&)> listener);
    void RemoveSceneUnloadedListener(int id);

    // --- routines -----------------------------------------------------------------------
    CoroutineHandle StartCoroutine(Behaviour& owner, Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutines(const Behaviour& owner);
    /// Runs a routine owned by no behaviour (engine services, tests).
    CoroutineHandle StartCoroutine(Coroutine routine);

    // --- systems ------------------------------------------------------------------------
    /// The system of type S, created on first use; called in the order of its SystemOrder row.
    template <class S> S& System() {
        std::unique_ptr<WorldSystem>& slot = SystemSlot<S>();
        if (!slot) {
            slot = std::make_unique<S>(*this);
            systemsMade_.push_back(static_cast<std::size_t>(S::order));
            for (std::size_t call = 0; call < SystemCallCount; ++call)
                if (SystemCallsOf<S>() & 1u << call) systemRows_[call] |= 1u << static_cast<std::size_t>(S::order);
        }
        return static_cast<S&>(*slot);
    }
    template <class S> S* FindSystem() { return static_cast<S*>(SystemSlot<S>().get()); }

    /// Sends OnApplicationPause / OnApplicationQuit to every live behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // --- used by GameObject and Behaviour -------------------------------------------------
    GameObject* NewObject(const std::string& name, Transform* parent);
    void ComponentAttached(GameObject& owner, Component& component);
    void HierarchyActivated(GameObject& root);
    void HierarchyDeactivated(GameObject& root);
    /// The one place a behaviour goes live (OnEnable, then its Start is queued) or stops being live
    /// (OnDisable): each transition is sent once, whoever asks for it.
    void SetLive(Behaviour& behaviour, bool live);
    /// Moves an object and its children into a scene (-1: the scene that survives loads).
    void AdoptScene(GameObject& object, int sceneHandle);

private:
    struct RoutineSlot;
    /// Scene notice listeners by id.
    struct SceneListeners {
        int Add(int id, std::function<void(const Scene&)> listener);
        void Remove(int id);
        void Notify(const Scene& scene) const;
        std::vector<std::pair<int, std::function<void(const Scene&)>>> entries;
    };

    void RunStarts();
    void RunFixedSteps();
    /// Calls every started, live behaviour on one of the behaviour lists, in creation order.
    template <class F> void ForEachLiveBehaviour(std::size_t list, F&& call);
    /// Takes a destroyed behaviour off every list it is on (its slots become null until compacted).
    void Unlist(Behaviour& behaviour);
    /// Whether a pass calls the behaviour: started, and live.
    static bool IsCallable(const Behaviour& b) { return b.started_ && b.live_; }
    /// Copies a behaviour's started-and-live state into its bit on each list it is on.
    void MarkCallable(Behaviour& behaviour);
    void SetCallableBit(std::size_t list, std::size_t slot, bool callable);
    /// The first slot in [from, end) whose callable bit is set, or end.
    std::size_t NextCallable(std::size_t list, std::size_t from, std::size_t end) const;
    /// The system callbacks, as bits of SystemCallsOf.
    enum SystemCall : std::size_t {
        FrameStartCall,
        FixedStepCall,
        AfterUpdateCall,
        ObjectDeactivatedCall,
        ObjectActivatedCall,
        ApplicationQuitCall,
        SystemCallCount
    };
    /// The callbacks that system class S declares itself (or inherits from a class between it and
    /// WorldSystem); the loop calls nobody else's, as the defaults do nothing. One declared out of
    /// reach (protected or private) counts as declared.
    template <class S> static constexpr unsigned SystemCallsOf() {
        using Plain = void (WorldSystem::*)();
        using OfObject = void (WorldSystem::*)(GameObject&);
        return (requires { requires std::is_same_v<decltype(&S::FrameStart), Plain>; } ? 0u : 1u << FrameStartCall) |
               (requires { requires std::is_same_v<decltype(&S::FixedStep), Plain>; } ? 0u : 1u << FixedStepCall) |
               (requires { requires std::is_same_v<decltype(&S::AfterUpdate), Plain>; } ? 0u : 1u << AfterUpdateCall) |
               (requires { requires std::is_same_v<decltype(&S::ObjectDeactivated), OfObject>; } ? 0u
                                                                                                  : 1u << ObjectDeactivatedCall) |
               (requires { requires std::is_same_v<decltype(&S::ObjectActivated), OfObject>; } ? 0u
                                                                                                : 1u << ObjectActivatedCall) |
               (requires { requires std::is_same_v<decltype(&S::ApplicationQuit), Plain>; } ? 0u : 1u << ApplicationQuitCall);
    }
    /// Calls every existing system that declares `which`, in SystemOrder; one made during the pass
    /// is called if its row comes later.
    template <class F> void ForEachSystem(SystemCall which, F&& call) {
        for (std::size_t row = 0; row < systems_.size(); ++row)
            if (systemRows_[which] >> row & 1u && systems_[row]) call(*systems_[row]);
    }
    template <class S> std::unique_ptr<WorldSystem>& SystemSlot() {
        std::unique_ptr<WorldSystem>& slot = systems_[static_cast<std::size_t>(S::order)];
        // Two systems on one row would be taken for each other.
        if (slot) {
            const WorldSystem& taken = *slot; // named, so typeid reads no expression (clang warns)
            if (typeid(taken) != typeid(S)) std::abort();
        }
        return slot;
    }
    void ResumeRoutines(WaitPhase phase);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    /// The build index of a listed scene, or -1 with an error line.
    int ListedScene(const std::string& name) const;
    int ListedScene(int buildIndex) const;
    bool RequestLoad(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestAsyncLoad(int buildIndex);
    void ApplyPendingSceneLoad();
    void SwitchScene(int buildIndex);
    void AwakeBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void CompactRoutines();
    /// Adds a routine and runs it up to its first wait.
    CoroutineHandle Launch(Ref<Behaviour> owner, bool owned, Coroutine routine);

    TimeState time_;
    InputState input_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    /// Behaviour lists in creation order, null where destroyed: all of them (Behaviour::AllList),
    /// and one per frame callback holding those whose class declares it.
    std::array<std::vector<Behaviour*>, Behaviour::ListCount> behaviourLists_;
    /// A bit per slot of each list, set while the behaviour there is started and live: a pass
    /// reads these words instead of every listed behaviour, most of which are dormant (and, in a
    /// window, out of the cache).
    std::array<std::vector<std::uint64_t>, Behaviour::ListCount> callable_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> pendingAwake_;
    int constructionDepth_ = 0;

    std::vector<std::shared_ptr<LifeToken>> destroyQueue_;
    bool objectsDied_ = false;
    int resumeDepth_ = 0;
    struct DelayedDestroy {
        double at;
        std::shared_ptr<LifeToken> token;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::vector<std::pair<std::shared_ptr<AsyncOperation>, int>> asyncLoads_;
    SceneListeners sceneLoaded_;
    SceneListeners sceneUnloaded_;
    int nextListenerId_ = 1;

    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    unsigned long long nextRoutineId_ = 1;

    std::array<std::unique_ptr<WorldSystem>, static_cast<std::size_t>(SystemOrder::Count)> systems_;
    std::vector<std::size_t> systemsMade_; ///< rows in the order the systems were made
    /// For each system callback, the rows whose system declares it: a pass skips the others, whose
    /// objects and tables would only cost cache misses.
    std::array<std::uint32_t, SystemCallCount> systemRows_{};
    static_assert(static_cast<std::size_t>(SystemOrder::Count) <= 32, "a bit per row");

    World* previous_ = nullptr;
};

} // namespace qt
