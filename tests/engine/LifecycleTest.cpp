// The object lifecycle, deferred destruction, weak handles, scenes and prefabs.

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qt {
namespace {

// One log for all recorders, so the order of calls between objects can be checked. It outlives a
// single test, which is why the fixture clears it in SetUp.
std::vector<std::string> calls;

/// Records every lifecycle call with its object's name.
class Recorder : public Behaviour {
public:
    void Awake() override { calls.push_back(name() + ".Awake"); }
    void OnEnable() override { calls.push_back(name() + ".OnEnable"); }
    // The frame number goes into the entry, so a test can tell a Start on the first frame from a
    // late one.
    void Start() override { calls.push_back(name() + ".Start@" + std::to_string(Time::frameCount())); }
    // Counted instead of logged: entries from every frame would bury the lifecycle calls that the
    // tests compare.
    void Update() override { ++updates; }
    void OnDisable() override { calls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(name() + ".OnDestroy"); }
    int updates = 0;
};

/// Looks up its sibling in Awake: only works if the whole prefab exists first.
class NeedsSibling : public Behaviour {
public:
    void Awake() override { foundSibling = GetComponent<Recorder>() != nullptr; }
    bool foundSibling = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    test::TestWorld w;
};

TEST_F(LifecycleTest, AwakeBeforeAnyStartAndStartOnTheFirstFrame) {
    // Between Begin and EndConstruction no Awake runs. At the end the held components are awoken
    // in the order they were made, each with its OnEnable straight after, and Start waits for a
    // frame.
    w.world().BeginConstruction();
    GameObject::Create("A")->AddComponent<Recorder>();
    GameObject::Create("B")->AddComponent<Recorder>();
    w.world().EndConstruction();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    w.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start@1", "B.Start@1"}));
}

TEST_F(LifecycleTest, PrefabComponentsAllExistBeforeAwake) {
    Prefabs::Register("Pair", [](GameObject& root) {
        // The component that looks is added before the one it looks for. If Awake ran inside
        // AddComponent, the sibling would not exist yet.
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Recorder>();
    });
    GameObject* pair = Prefabs::Instantiate("Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->GetComponent<NeedsSibling>()->foundSibling);
}

TEST_F(LifecycleTest, UnknownPrefabIsNullWithALogLine) {
    test::LogCapture log;
    EXPECT_EQ(Prefabs::Instantiate("NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchThing"));
}

TEST_F(LifecycleTest, DestroyedHandleTurnsNullAtTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("Doomed");
    auto* recorder = go->AddComponent<Recorder>();
    Ref<GameObject> handle(go);
    // A handle to the component as well: it must turn null along with its object, although only
    // the object is destroyed.
    Ref<Recorder> component(recorder);
    w.Frames(1);
    Object::Destroy(go);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    w.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(calls.back(), "Doomed.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> handle(GameObject::Create("Later"));
    Object::Destroy(handle.get(), 0.5f);
    // 0.45 s is short of the 0.5 s delay, and the 0.1 s below brings the total to 0.55 s, just
    // past it.
    w.Seconds(0.45);
    EXPECT_TRUE(handle);
    w.Seconds(0.1);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DeactivationStopsUpdatesAndSendsEnableEvents) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    auto* recorder = child->AddComponent<Recorder>();
    w.Frames(2);
    // Start and the first Update fall in the same frame, so two frames give two updates.
    EXPECT_EQ(recorder->updates, 2);
    calls.clear();
    // The child itself is not switched off. It stops because activity needs every object above it
    // to be active too.
    parent->SetActive(false);
    w.Frames(3);
    EXPECT_EQ(recorder->updates, 2);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Child"), nullptr) << "Find skips inactive objects";
    parent->SetActive(true);
    w.Frames(1);
    EXPECT_EQ(recorder->updates, 3);
    // Coming back brings OnEnable alone: Awake and Start are not repeated for a component that had
    // them before.
    EXPECT_EQ(calls, (std::vector<std::string>{"Child.OnDisable", "Child.OnEnable"}));
}

TEST_F(LifecycleTest, InactivePrefabAwakesWhenFirstActivated) {
    GameObject* go = GameObject::Create("Sleeper");
    // Switched off before the component is added, so AddComponent has to hold Awake back until the
    // object first becomes active.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    // Scenes are numbered in the order they are added, so "First" is build index 0. The function
    // given builds the scene's objects each time it is loaded.
    w.world().AddScene("First", [](const Scene&) {
        GameObject::Create("Local")->AddComponent<Recorder>();
        DontDestroyOnLoad(GameObject::Create("Keeper"));
    });
    std::vector<std::string> loaded;
    w.world().AddScene("Second", [](const Scene&) { GameObject::Create("Fresh"); });
    SceneManager::AddSceneLoaded([&](const Scene& s) { loaded.push_back(s.name); });
    // Switches at once, without waiting for the end of a frame as LoadScene does. It is reported
    // to the loaded listeners all the same.
    w.world().LoadSceneImmediate(0);
    w.Frames(1);
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_NE(GameObject::Find("Local"), nullptr) << "the switch happens at the end of the frame";
    w.Frames(1);
    EXPECT_EQ(GameObject::Find("Local"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(LifecycleTest, UnknownScenesAreRefused) {
    test::LogCapture log;
    w.world().AddScene("Only", nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    // One scene is known, so 0 is the only valid index. An unknown index is refused in the same
    // way as an unknown name.
    EXPECT_FALSE(SceneManager::LoadScene(3));
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}

TEST_F(LifecycleTest, AsyncLoadCompletesOnALaterFrame) {
    w.world().AddScene("A", nullptr);
    w.world().AddScene("B", [](const Scene&) { GameObject::Create("InB"); });
    w.world().LoadSceneImmediate(0);
    auto operation = SceneManager::LoadSceneAsync("B");
    ASSERT_NE(operation, nullptr);
    // Holds the load just before the switch: progress stops at 0.9 and isDone stays false for as
    // long as this is false.
    operation->allowSceneActivation = false;
    w.Frames(3);
    EXPECT_FALSE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    operation->allowSceneActivation = true;
    w.Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
}

TEST_F(LifecycleTest, ASynchronousLoadWinsOverAnAsynchronousOneOfTheSameFrame) {
    w.world().AddScene("Start", nullptr);
    w.world().AddScene("Async", [](const Scene&) { GameObject::Create("InAsync"); });
    w.world().AddScene("Sync", [](const Scene&) { GameObject::Create("InSync"); });
    // The order of the two requests must not matter. Each round loads Start afresh, so what the
    // first round left behind cannot pass for the result of the second.
    for (bool asyncFirst : {true, false}) {
        SCOPED_TRACE(asyncFirst ? "async asked first" : "sync asked first");
        w.world().LoadSceneImmediate(0);
        std::shared_ptr<AsyncOperation> operation;
        if (asyncFirst) operation = SceneManager::LoadSceneAsync("Async");
        ASSERT_TRUE(SceneManager::LoadScene("Sync"));
        if (!asyncFirst) operation = SceneManager::LoadSceneAsync("Async");
        ASSERT_NE(operation, nullptr);
        w.Frames(3);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Sync");
        EXPECT_NE(GameObject::Find("InSync"), nullptr);
        EXPECT_EQ(GameObject::Find("InAsync"), nullptr);
        EXPECT_TRUE(operation->isDone) << "a superseded load ends, so nobody waits for it forever";
        // Progress stays below 1, so a caller can tell a load that was given up from one that
        // finished, although isDone is true for both.
        EXPECT_LT(operation->progress, 1);
    }
}

TEST_F(LifecycleTest, ASynchronousLoadEndsAnAsynchronousOneHeldBack) {
    w.world().AddScene("Start", nullptr);
    w.world().AddScene("Held", [](const Scene&) { GameObject::Create("InHeld"); });
    w.world().AddScene("Sync", nullptr);
    w.world().LoadSceneImmediate(0);
    auto operation = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(operation, nullptr);
    operation->allowSceneActivation = false;
    // Two frames give the held load time to become ready, so what remains waiting is the switch
    // itself.
    w.Frames(2);
    ASSERT_TRUE(SceneManager::LoadScene(2));
    w.Frames(1);
    // Allowing the switch after the other scene has won must have no effect. Otherwise the old
    // request would replace "Sync" some frames later.
    operation->allowSceneActivation = true;
    w.Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Sync");
    EXPECT_EQ(GameObject::Find("InHeld"), nullptr);
}

TEST_F(LifecycleTest, AsyncLoadByBuildIndex) {
    test::LogCapture log;
    w.world().AddScene("A", nullptr);
    w.world().AddScene("B", [](const Scene&) { GameObject::Create("InB"); });
    w.world().LoadSceneImmediate(0);
    // Two scenes have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(SceneManager::LoadSceneAsync(2), nullptr);
    EXPECT_TRUE(log.Contains("build index 2"));
    auto operation = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(operation, nullptr);
    // An asynchronous load is not done after one frame even when nothing holds it back. The second
    // frame completes it.
    w.Frames(1);
    EXPECT_FALSE(operation->isDone);
    w.Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(operation->progress, 1);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
}

TEST_F(LifecycleTest, SceneUnloadedComesAfterTheOldObjectsAreGoneAndBeforeTheNewScene) {
    w.world().AddScene("First", [](const Scene&) { GameObject::Create("Local"); });
    w.world().AddScene("Second", [](const Scene&) { GameObject::Create("Fresh"); });
    std::vector<std::string> notices;
    SceneManager::AddSceneLoaded([&](const Scene& s) { notices.push_back("loaded " + s.name); });
    // The two Find calls run inside the notice, the one moment when the old objects are gone and
    // the new ones not yet made. The id is kept to remove the listener later.
    const int id = SceneManager::AddSceneUnloaded([&](const Scene& s) {
        notices.push_back("unloaded " + s.name);
        EXPECT_EQ(GameObject::Find("Local"), nullptr);
        EXPECT_EQ(GameObject::Find("Fresh"), nullptr);
    });
    w.world().LoadSceneImmediate(0);
    SceneManager::LoadScene("Second");
    w.Frames(1);
    // With the listener gone, the switch back to "First" adds only "loaded First". The very first
    // load had no scene to leave, so it gave no unloaded notice either.
    SceneManager::RemoveSceneUnloaded(id);
    SceneManager::LoadScene("First");
    w.Frames(1);
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded First", "unloaded First", "loaded Second", "loaded First"}));
}

TEST_F(LifecycleTest, DontDestroyOnLoadOfAChildKeepsThatChildOnly) {
    w.world().AddScene("First", [](const Scene&) {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->SetPosition({2, 1});
        GameObject::Create("Sibling", parent->transform());
        GameObject* kept = GameObject::Create("Kept", parent->transform());
        kept->transform()->SetLocalPosition({1, 0});
        GameObject::Create("Grandchild", kept->transform());
        // Keeping a child takes it out of its parent, since the parent is about to go. Its own
        // children come along, while its sibling is lost with the rest.
        DontDestroyOnLoad(kept);
    });
    w.world().AddScene("Second", nullptr);
    w.world().LoadSceneImmediate(0);
    SceneManager::LoadScene("Second");
    w.Frames(1);
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
    EXPECT_EQ(GameObject::Find("Sibling"), nullptr);
    GameObject* kept = GameObject::Find("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->transform()->parent(), nullptr);
    // The parent stood at (2, 1) and the child at (1, 0) below it. Once it is a root, its own
    // position must hold the sum, (3, 1).
    EXPECT_EQ(kept->transform()->position(), (Vector2{3, 1})) << "world placement kept";
    EXPECT_NE(GameObject::Find("Grandchild"), nullptr);
}

TEST_F(LifecycleTest, TransformHierarchyComposesPositionRotationAndScale) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({1, 1});
    parent->transform()->SetLocalAngle(90);
    parent->transform()->SetLocalScale(2);
    GameObject* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({1, 0});
    // Scale, then turn, then move: (1, 0) doubled is (2, 0), turned by 90 degrees it is (0, 2),
    // and from the parent's (1, 1) that leads to (1, 3).
    EXPECT_EQ(child->transform()->position(), (Vector2{1, 3}));
    // SetParent keeps the world placement unless told otherwise, so the locals are rewritten to
    // hold what the parent contributed.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(child->transform()->position(), (Vector2{1, 3})) << "world placement kept";
    EXPECT_FLOAT_EQ(child->transform()->angle(), 90);
    parent->transform()->SetLocalAngle(-90);
    EXPECT_FLOAT_EQ(parent->transform()->localAngle(), 270) << "angles read back in [0, 360)";
}

/// Frame callbacks declared in different ways: the loop must reach each of them, in creation order.
std::vector<std::string> frameCalls;
class Plain : public Behaviour {}; // none: skipped, but still awoken and started
class Updates : public Behaviour {
public:
    void Update() override { frameCalls.push_back(name() + ".Update"); }
};
// The overrides are protected here and private in LateOnly. They still take part in virtual calls,
// but a check that names the method from outside the class could not reach them.
class UpdatesOutOfReach : public Behaviour {
protected:
    void Update() override { frameCalls.push_back(name() + ".Update"); }
    void LateUpdate() override { frameCalls.push_back(name() + ".LateUpdate"); }
};
// Declares nothing itself. The loop must count the inherited Update, not just one written in the
// class.
class InheritsUpdate : public Updates {};
class StepsOnly : public Behaviour {
public:
    void FixedUpdate() override { frameCalls.push_back(name() + ".FixedUpdate"); }
};
class LateOnly : public Behaviour {
    void LateUpdate() override { frameCalls.push_back(name() + ".LateUpdate"); }
};

TEST_F(LifecycleTest, FrameCallbacksReachEveryClassThatDeclaresThemInCreationOrder) {
    frameCalls.clear();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<LateOnly>();
    a->AddComponent<Plain>();
    GameObject::Create("B")->AddComponent<UpdatesOutOfReach>();
    GameObject::Create("C")->AddComponent<StepsOnly>();
    GameObject* d = GameObject::Create("D");
    d->AddComponent<InheritsUpdate>();
    GameObject::Create("E")->AddComponent<Updates>();
    // With a fixed step as long as the frame, each tick makes exactly one FixedUpdate. With
    // another ratio the expected lists would need none or several.
    w.world().time().fixedDeltaTime = 1.0f / 60;
    w.world().Tick(1.0 / 60);
    // The passes run one after another over all objects: fixed steps, then updates, then late
    // updates. A was made first but declares only LateUpdate, so it first appears in the last
    // pass.
    EXPECT_EQ(frameCalls, (std::vector<std::string>{"C.FixedUpdate", "B.Update", "D.Update", "E.Update", "A.LateUpdate",
                                                    "B.LateUpdate"}));

    frameCalls.clear();
    Object::Destroy(d);
    w.world().Tick(1.0 / 60); // D still runs this frame; it is gone at its end
    // Made after the others, F takes its turn behind C in the fixed pass. D is missing from this
    // second tick, as it was removed at the end of the one before.
    GameObject::Create("F")->AddComponent<StepsOnly>();
    w.world().Tick(1.0 / 60);
    EXPECT_EQ(frameCalls, (std::vector<std::string>{"C.FixedUpdate", "B.Update", "D.Update", "E.Update", "A.LateUpdate",
                                                    "B.LateUpdate", "C.FixedUpdate", "F.FixedUpdate", "B.Update",
                                                    "E.Update", "A.LateUpdate", "B.LateUpdate"}));
}

/// Lookups by class remember each class's answer: asking again, or of another object whose
/// classes come in another order, must still find exactly what a dynamic_cast finds.
TEST_F(LifecycleTest, ComponentLookupsFindSubclassesAndNothingElse) {
    GameObject* a = GameObject::Create("A");
    auto* updates = a->AddComponent<Updates>();
    // This class is an Updates too, so a lookup of Updates on A has two matches and must give the
    // one added first.
    auto* inherits = a->AddComponent<InheritsUpdate>();
    auto* plain = a->AddComponent<Plain>();
    GameObject* b = GameObject::Create("B");
    auto* bInherits = b->AddComponent<InheritsUpdate>();
    auto* bSteps = b->AddComponent<StepsOnly>();
    struct Case {
        const char* what;
        std::vector<Component*> found, expected;
    };
    // GetComponents returns pointers of the class asked for. Copying them to Component pointers
    // lets one table hold every case.
    const auto all = [](const auto& list) { return std::vector<Component*>(list.begin(), list.end()); };
    for (int round = 0; round < 2; ++round) {
        // The table is built inside the loop because building it performs the lookups. The second
        // round therefore asks for classes that have been met before.
        const Case cases[] = {
            {"A's Updates", {a->GetComponent<Updates>()}, {updates}},
            {"A's subclass only", {a->GetComponent<InheritsUpdate>()}, {inherits}},
            {"A's behaviours", all(a->GetComponents<Behaviour>()), {updates, inherits, plain}},
            {"A's components", all(a->GetComponents<Component>()), {a->transform(), updates, inherits, plain}},
            {"none on A", {a->GetComponent<StepsOnly>()}, {nullptr}},
            {"B's Updates is the subclass", {b->GetComponent<Updates>()}, {bInherits}},
            {"B's steps", {b->GetComponent<StepsOnly>()}, {bSteps}},
            {"none on B", {b->GetComponent<Plain>()}, {nullptr}},
            {"B's transform", {b->GetComponent<Transform>()}, {b->transform()}},
        };
        for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what << ", round " << round;
    }
}

/// An interface that is not a component, at a different place in each class that has it.
class Badge {
public:
    // A virtual member is what lets a dynamic_cast go from a component to this unrelated base.
    virtual ~Badge() = default;
    int mark = 0;
};
class Padding {
public:
    virtual ~Padding() = default;
    // Takes up room in front of Badge, so that Badge lies further into PaddedBadged than into
    // Badged.
    double pad[3] = {};
};
class Badged : public Behaviour, public Badge {};
class PaddedBadged : public Behaviour, public Padding, public Badge {};
class BadgedUpdates : public Updates, public Padding, public Badge {};

/// The interface sits at another offset in each class: a remembered class must give its own.
TEST_F(LifecycleTest, InterfaceLookupsFindTheInterfaceOfEachClass) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Plain>();
    // Turning the new component into a Badge pointer makes the compiler add the offset for this
    // class. The lookup has to arrive at the same address.
    Badge* badged = a->AddComponent<Badged>();
    GameObject* b = GameObject::Create("B");
    Badge* padded = b->AddComponent<PaddedBadged>();
    GameObject* c = GameObject::Create("C");
    c->AddComponent<Updates>();
    Badge* updates = c->AddComponent<BadgedUpdates>();
    GameObject* d = GameObject::Create("D");
    d->AddComponent<Plain>();
    struct Case {
        const char* what;
        GameObject* object;
        Badge* expected;
    };
    const Case cases[] = {
        {"behind a plain sibling", a, badged},
        {"after another interface", b, padded},
        {"on a subclass", c, updates},
        {"none", d, nullptr},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& k : cases) {
            EXPECT_EQ(k.object->GetComponent<Badge>(), k.expected) << k.what << ", round " << round;
            const std::vector<Badge*> all = k.object->GetComponents<Badge>();
            // Where there is no Badge the list must be empty, not hold a null pointer.
            EXPECT_EQ(all, k.expected ? std::vector<Badge*>{k.expected} : std::vector<Badge*>{})
                << k.what << ", round " << round;
        }
    }
}

/// The world placement worked out afresh from the locals, up the whole hierarchy.
struct Placement {
    Vector2 position;
    float angle;
    Vector2 scale;
};
// Goes up to the root first, whose locals are its world values, and then applies one level at a
// time on the way down. It stores nothing, so it has no older answer to give back.
Placement FromScratch(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localAngle(), t.localScale()};
    const Placement up = FromScratch(*t.parent());
    // The operations and their order matter. The results are compared bit for bit, and adding or
    // multiplying floats in another order can round differently.
    return {up.position + Vector2::Rotate(Vector2::Scale(t.localPosition(), up.scale), up.angle),
            Mathf::NormalizeAngle(up.angle + t.localAngle()), Vector2::Scale(up.scale, t.localScale())};
}

TEST_F(LifecycleTest, WorldPlacementFollowsEveryChangeAboveToTheLastBit) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* middle = GameObject::Create("Middle", root)->transform();
    Transform* leaf = GameObject::Create("Leaf", middle)->transform();
    Transform* other = GameObject::Create("Other")->transform();
    // Fractions such as these are rounded in binary, so a different order of calculation would
    // show. Round numbers could hide it.
    root->SetPosition({1.3f, -2.1f});
    middle->SetLocalPosition({0.7f, 0.2f});
    middle->SetLocalAngle(33.3f);
    leaf->SetLocalPosition({-1.1f, 0.45f});
    leaf->SetLocalScale({1.5f, 0.75f});
    other->SetLocalAngle(-71.9f);
    other->SetLocalScale(0.6f);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    Transform* late = nullptr;
    // The changes build on one another, each applied to what the last one left. Moving or removing
    // an entry therefore changes the situation in which all later ones are tested.
    const Change changes[] = {
        {"as built", [] {}},
        {"root moved", [&] { root->SetPosition({-4.2f, 7.7f}); }},
        {"root turned", [&] { root->Rotate(17.5f); }},
        {"root scaled", [&] { root->SetLocalScale({2.5f, 1.25f}); }},
        {"middle turned", [&] { middle->SetAngle(201.7f); }},
        {"leaf placed in the world", [&] { leaf->SetPosition({0.3f, 0.9f}); }},
        {"middle moved under another parent", [&] { middle->SetParent(other); }},
        {"the new parent moved", [&] { other->Translate({0.25f, -0.5f}); }},
        {"a child made under a moved parent", [&] { late = GameObject::Create("Late", leaf)->transform(); late->SetLocalPosition({2, 1}); }},
        {"middle to the top, placement kept", [&] { middle->SetParent(nullptr); }},
        {"middle back, placement dropped", [&] { middle->SetParent(root, false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Read once before the change, so a stale cached value would show.
        for (Transform* t : {root, middle, leaf, other}) (void)t->position();
        change.apply();
        for (Transform* t : {root, middle, leaf, other, late}) {
            // `late` stays null until the entry that makes it, and is checked from then on.
            if (!t) continue;
            SCOPED_TRACE(t->gameObject()->name);
            const Placement expected = FromScratch(*t);
            // Exact equality on purpose: a tolerance would let small drift pass, such as that from
            // updating an old result instead of working it out again.
            EXPECT_EQ(t->position().x, expected.position.x);
            EXPECT_EQ(t->position().y, expected.position.y);
            EXPECT_EQ(t->angle(), expected.angle);
            EXPECT_EQ(t->lossyScale().x, expected.scale.x);
            EXPECT_EQ(t->lossyScale().y, expected.scale.y);
            // A point given in the object's own space must take the same path of scale, turn and
            // move as a child's position does.
            const Vector2 point = t->TransformPoint({0.5f, -1.5f});
            const Vector2 reference = expected.position + Vector2::Rotate(Vector2::Scale({0.5f, -1.5f}, expected.scale), expected.angle);
            EXPECT_EQ(point.x, reference.x);
            EXPECT_EQ(point.y, reference.y);
            EXPECT_EQ(t->up().x, Vector2::Rotate(Vector2::up(), expected.angle).x);
            EXPECT_EQ(t->up().y, Vector2::Rotate(Vector2::up(), expected.angle).y);
        }
    }
}

/// Logs its Update as its name's letter and its LateUpdate as the small letter; its act runs once,
/// from its next Update.
std::string turns;
class Turns : public Behaviour {
public:
    void Update() override {
        turns += name()[0];
        // The function is taken out of `act` before it is called, so it runs once and the next
        // frame is undisturbed.
        if (act) std::exchange(act, nullptr)();
    }
    void LateUpdate() override { turns += static_cast<char>(name()[0] - 'A' + 'a'); }
    std::function<void()> act;
};

/// What one behaviour does to others during a pass counts from the next behaviour the pass
/// reaches: each is checked when its turn comes, and one made or first enabled mid-frame waits
/// for its Start on the next frame.
TEST_F(LifecycleTest, ChangesDuringAPassCountFromTheNextTurn) {
    struct Case {
        const char* what;
        // `before` runs ahead of the first frame, when nothing has had its Start. `between` runs
        // after that frame, when whatever was enabled has started. `act` runs inside C's Update,
        // with A and B done and D and E still to come.
        std::function<void(std::map<char, Turns*>&, GameObject& parentOfD)> before, between, act;
        const char* actingFrame;
        const char* nextFrame;
    };
    using Them = std::map<char, Turns*>;
    const auto none = [](Them&, GameObject&) {};
    // Disabling D from C's turn drops both "D" and "d" at once. Disabling B is too late for "B"
    // but still drops "b". D enabled for the first time gets neither in that frame, as it has yet
    // to start. If it had started before, it joins straight away. Destroying takes effect at the
    // end of the frame, so D still finishes it.
    const Case cases[] = {
        {"nothing", none, none, none, "ABCDEabcde", "ABCDEabcde"},
        {"a later one disabled", none, none, [](Them& t, GameObject&) { t['D']->SetEnabled(false); }, "ABCEabce", "ABCEabce"},
        {"an earlier one disabled", none, none, [](Them& t, GameObject&) { t['B']->SetEnabled(false); }, "ABCDEacde", "ACDEacde"},
        {"itself disabled", none, none, [](Them& t, GameObject&) { t['C']->SetEnabled(false); }, "ABCDEabde", "ABDEabde"},
        {"a later started one enabled again", none, [](Them& t, GameObject&) { t['D']->SetEnabled(false); },
         [](Them& t, GameObject&) { t['D']->SetEnabled(true); }, "ABCDEabcde", "ABCDEabcde"},
        {"an earlier started one enabled again", none, [](Them& t, GameObject&) { t['B']->SetEnabled(false); },
         [](Them& t, GameObject&) { t['B']->SetEnabled(true); }, "ACDEabcde", "ABCDEabcde"},
        {"a later one never started enabled", [](Them& t, GameObject&) { t['D']->SetEnabled(false); }, none,
         [](Them& t, GameObject&) { t['D']->SetEnabled(true); }, "ABCEabce", "ABCDEabcde"},
        {"a later one destroyed", none, none, [](Them& t, GameObject&) { Object::Destroy(t['D']->gameObject()); },
         "ABCDEabcde", "ABCEabce"},
        {"a later one's component destroyed", none, none, [](Them& t, GameObject&) { Object::Destroy(t['D']); },
         "ABCDEabcde", "ABCEabce"},
        {"a later one's parent deactivated", none, none, [](Them&, GameObject& p) { p.SetActive(false); }, "ABCEabce",
         "ABCEabce"},
        {"a later one's parent activated again", none, [](Them&, GameObject& p) { p.SetActive(false); },
         [](Them&, GameObject& p) { p.SetActive(true); }, "ABCDEabcde", "ABCDEabcde"},
        {"a new one made", none, none, [](Them&, GameObject&) { GameObject::Create("F")->AddComponent<Turns>(); },
         "ABCDEabcde", "ABCDEFabcdef"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A world of its own for each case keeps the objects of earlier ones from adding their
        // letters.
        test::TestWorld world;
        Them them;
        GameObject* parentOfD = nullptr;
        // The order of creation is the order of turns. D alone gets a parent, P, which carries no
        // behaviour and so adds no letter.
        for (char name : std::string("ABCDE")) {
            Transform* parent = nullptr;
            if (name == 'D') parent = (parentOfD = GameObject::Create("P"))->transform();
            them[name] = GameObject::Create(std::string(1, name), parent)->AddComponent<Turns>();
        }
        k.before(them, *parentOfD);
        world.Frames(1);
        k.between(them, *parentOfD);
        // Set after the first frame, so C acts in the frame that is recorded next. The references
        // it captures stay valid, since both recorded frames run within this round of the loop.
        them['C']->act = [&] { k.act(them, *parentOfD); };
        turns.clear();
        world.Frames(1);
        EXPECT_EQ(turns, k.actingFrame);
        turns.clear();
        // A second frame shows what lasts: a new or newly enabled behaviour has started by now,
        // and a destroyed one is gone.
        world.Frames(1);
        EXPECT_EQ(turns, k.nextFrame);
    }
}

/// On deactivation, records whether its object's sibling still counts as active.
class SiblingWatcher : public Behaviour {
public:
    // Must be set before the object is deactivated, because OnDisable uses it without a check.
    Ref<GameObject> sibling;
    std::vector<bool> seen;
    void OnDisable() override { seen.push_back(sibling->activeInHierarchy()); }
    void OnEnable() override {
        // AddComponent enables the watcher before the test can give it a sibling. That first call
        // finds the handle empty and records nothing, so `seen` starts with the deactivation.
        if (sibling) seen.push_back(sibling->activeInHierarchy());
    }
};

struct ActivityStep {
    const char* name;
    std::function<void(std::map<char, GameObject*>&)> change;
    /// The objects active in the hierarchy afterwards.
    const char* active;
};

// Each step is asked of every object after the last one was, so an answer kept from before a
// change would show.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAbove) {
    std::map<char, GameObject*> o;
    o['A'] = GameObject::Create("A");
    o['B'] = GameObject::Create("B", o['A']->transform());
    o['C'] = GameObject::Create("C", o['B']->transform());
    o['D'] = GameObject::Create("D");
    auto parent = [&o](char child, char newParent) {
        // A `newParent` of 0 makes the child a root. The final false drops the world placement,
        // which has no bearing on activity.
        o[child]->transform()->SetParent(newParent ? o[newParent]->transform() : nullptr, false);
    };
    // An object counts as active when it and everything above it are switched on. C is never
    // switched off itself: it goes out with B, returns under D, goes out again with D and is back
    // when B is on. E is made under an inactive A, so it appears only once A is on.
    const ActivityStep steps[] = {
        {"as made", [](auto&) {}, "ABCD"},
        {"middle off", [](auto& o) { o['B']->SetActive(false); }, "AD"},
        {"leaf moved under an active root", [&](auto&) { parent('C', 'D'); }, "ACD"},
        {"its new root off", [](auto& o) { o['D']->SetActive(false); }, "A"},
        {"leaf moved back under the off middle", [&](auto&) { parent('C', 'B'); }, "A"},
        {"middle on", [](auto& o) { o['B']->SetActive(true); }, "ABC"},
        {"top off", [](auto& o) { o['A']->SetActive(false); }, ""},
        {"leaf made a root", [&](auto&) { parent('C', 0); }, "C"},
        {"an object made under the off top", [](auto& o) { o['E'] = GameObject::Create("E", o['A']->transform()); }, "C"},
        {"top on", [](auto& o) { o['A']->SetActive(true); }, "ABCE"},
    };
    for (const ActivityStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(o);
        std::string active;
        // The map goes through its keys in order, so the letters come out sorted and can be
        // compared with the step's string.
        for (const auto& [letter, object] : o)
            if (object->activeInHierarchy()) active += letter;
        EXPECT_EQ(active, step.active);
    }
}

TEST_F(LifecycleTest, ADeactivatedParentCountsAtOnceInItsChildrensCallbacks) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* first = GameObject::Create("First", parent->transform());
    GameObject* second = GameObject::Create("Second", parent->transform());
    auto* watcher = first->AddComponent<SiblingWatcher>();
    watcher->sibling = second;
    // Asked once beforehand, so an answer kept from this moment would be out of date in the
    // callbacks below.
    EXPECT_TRUE(second->activeInHierarchy());
    parent->SetActive(false);
    parent->SetActive(true);
    // First's OnDisable already sees Second as inactive, although Second's turn may be yet to
    // come. The parent's new state thus has to be in force before the first child is told, and
    // likewise when it is switched on again.
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace qt
