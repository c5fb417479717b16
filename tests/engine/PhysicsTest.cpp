// Trigger contacts, body motion and overlap queries of engine/physics.

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace qt {
namespace {

/// One trigger callback as a behaviour saw it.
struct Event {
    std::string kind; // "enter" or "exit"
    std::string receiver;
    std::string other;
    long long step;
    Vector2 receiverPosition;
};

/// Writes every trigger callback of its object into a shared log.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<Event>& log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D* other) override { Record("enter", other); }
    void OnTriggerExit2D(Collider2D* other) override { Record("exit", other); }

private:
    void Record(const char* kind, Collider2D* other) {
        log_.push_back({kind, gameObject()->name, other->gameObject()->name, Time::fixedStepCount(),
                        transform()->position()});
    }
    std::vector<Event>& log_;
};

/// Runs frames of 1/60 s until `steps` more physics steps have run.
void RunSteps(test::TestWorld& w, long long steps) {
    const long long target = w.world().time().fixedStepCount + steps;
    while (w.world().time().fixedStepCount < target) w.Frames(1);
}

/// Runs frames until the physics step count reaches `step`.
void RunToStep(test::TestWorld& w, long long step) { RunSteps(w, step - w.world().time().fixedStepCount); }

GameObject* StaticBox(const std::string& name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
}

GameObject* MovingCircle(const std::string& name, Vector2 at, float radius, Vector2 velocity) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    go->AddComponent<Rigidbody2D>()->SetVelocity(velocity);
    return go;
}

std::vector<Event> Only(const std::vector<Event>& log, const std::string& receiver) {
    std::vector<Event> out;
    for (const Event& e : log)
        if (e.receiver == receiver) out.push_back(e);
    return out;
}

TEST(Physics, DynamicBodyEntersAndLeavesAStaticTrigger) {
    std::vector<Event> log; // outlives the world: its teardown still sends exits
    test::TestWorld w;
    // Box over x in [1.5, 2.5]; the ball's leading edge passes 1.5 during step 63 (x = 1.265) and
    // its trailing edge passes 2.5 during step 138 (x = 2.765).
    GameObject* box = StaticBox("Box", {2, 0}, {1, 1});
    GameObject* ball = MovingCircle("Ball", {0.005f, 0}, 0.25f, {1, 0});
    box->AddComponent<Recorder>(log);
    ball->AddComponent<Recorder>(log);

    RunToStep(w, 63);
    EXPECT_TRUE(log.empty()) << "the overlap that starts in step 63 is not yet reported";
    RunToStep(w, 64);
    ASSERT_EQ(log.size(), 2u);
    for (const Event& e : log) {
        EXPECT_EQ(e.kind, "enter");
        EXPECT_EQ(e.step, 64) << "delivered right after the step that found the contact";
    }
    EXPECT_EQ(Only(log, "Ball").at(0).other, "Box");
    EXPECT_EQ(Only(log, "Box").at(0).other, "Ball");
    EXPECT_NEAR(Only(log, "Ball").at(0).receiverPosition.x, 0.005f + 0.02f * 64, 1e-4f);

    RunToStep(w, 138);
    EXPECT_EQ(log.size(), 2u) << "still inside: no more events";
    RunToStep(w, 139);
    ASSERT_EQ(log.size(), 4u);
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(log[i].kind, "exit");
        EXPECT_EQ(log[i].step, 139);
    }
    RunSteps(w, 20);
    EXPECT_EQ(log.size(), 4u);
}

TEST(Physics, TwoDynamicBodiesBothGetTheEvents) {
    std::vector<Event> log; // outlives the world: its teardown still sends exits
    test::TestWorld w;
    GameObject* a = MovingCircle("A", {-2, 0}, 0.5f, {1, 0});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({2, 0.25f});
    b->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    b->AddComponent<Rigidbody2D>()->SetVelocity({-1, 0});
    a->AddComponent<Recorder>(log);
    b->AddComponent<Recorder>(log);

    w.Seconds(2.0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(Only(log, "A").at(0).kind, "enter");
    EXPECT_EQ(Only(log, "A").at(0).other, "B");
    EXPECT_EQ(Only(log, "B").at(0).kind, "enter");
    EXPECT_EQ(Only(log, "B").at(0).other, "A");
    // They close at 2 units/s and meet when 0.75 apart: after 3.25 / 2 s; the event follows a step later.
    EXPECT_GE(log[0].step, 82);
    EXPECT_LE(log[0].step, 83);

    w.Seconds(1.0);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2].kind, "exit");
    EXPECT_EQ(log[3].kind, "exit");
    EXPECT_EQ(log[2].step, log[3].step);
}

TEST(Physics, TwoStaticCollidersNeverMeet) {
    std::vector<Event> log; // outlives the world: its teardown still sends exits
    test::TestWorld w;
    GameObject* a = StaticBox("A", {0, 0}, {1, 1});
    GameObject* b = GameObject::Create("B");
    b->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    a->AddComponent<Recorder>(log);
    b->AddComponent<Recorder>(log);
    w.Frames(10);
    b->transform()->SetPosition({0.2f, 0.1f}); // moved, still overlapping
    w.Frames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(w.world().System<PhysicsSystem>().touchingCount(), 0);
}

TEST(Physics, MovingATransformMovesItsBody) {
    std::vector<Event> log; // outlives the world: its teardown still sends exits
    test::TestWorld w;
    GameObject* trigger = StaticBox("Trigger", {5, 5}, {1, 1});
    GameObject* ball = MovingCircle("Ball", {0, 0}, 0.2f, {0, 0});
    ball->AddComponent<Recorder>(log);
    RunSteps(w, 3);
    EXPECT_TRUE(log.empty());

    // A static trigger placed on the body is found in the very next step.
    trigger->transform()->SetPosition({0.1f, 0});
    const long long placedBefore = Time::fixedStepCount();
    RunSteps(w, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, "enter");
    EXPECT_EQ(log[0].step, placedBefore + 1);

    // The body's own transform moved away: exit in the next step.
    ball->transform()->SetPosition({-3, 0});
    RunSteps(w, 1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, "exit");
    EXPECT_EQ(ball->transform()->position(), Vector2(-3, 0));
}

TEST(Physics, DeactivatedObjectStopsReporting) {
    std::vector<Event> log; // outlives the world: its teardown still sends exits
    test::TestWorld w;
    GameObject* trigger = StaticBox("Trigger", {0, 0}, {2, 2});
    GameObject* ball = MovingCircle("Ball", {0, 0}, 0.2f, {0, 0});
    trigger->AddComponent<Recorder>(log);
    ball->AddComponent<Recorder>(log);
    RunSteps(w, 2);
    ASSERT_EQ(log.size(), 2u);

    // Deactivating ends the contact at once: the other side hears it, the inactive side does not.
    ball->SetActive(false);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].kind, "exit");
    EXPECT_EQ(log[2].receiver, "Trigger");
    EXPECT_EQ(log[2].other, "Ball");
    RunSteps(w, 10);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).size() == 1u) << "only the trigger is left";

    // Back on: a new contact.
    ball->SetActive(true);
    RunSteps(w, 2);
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3].kind, "enter");
    EXPECT_EQ(log[4].kind, "enter");

    // A disabled collider component stops reporting too; its object's behaviours hear the exit.
    trigger->GetComponent<BoxCollider2D>()->SetEnabled(false);
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[5].kind, "exit");
    EXPECT_EQ(log[5].receiver, "Ball");
    RunSteps(w, 10);
    EXPECT_EQ(log.size(), 6u);
}

TEST(Physics, DisabledBehaviourGetsNoEvents) {
    std::vector<Event> log, second; // outlive the world: its teardown still sends exits
    test::TestWorld w;
    StaticBox("Trigger", {0, 0}, {2, 2});
    GameObject* ball = MovingCircle("Ball", {0, 0}, 0.2f, {0, 0});
    Recorder* quiet = ball->AddComponent<Recorder>(log);
    quiet->SetEnabled(false);
    ball->AddComponent<Recorder>(second);
    RunSteps(w, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(second.size(), 1u) << "every enabled behaviour of the object is called";
}

/// Destroys the object of the collider it meets, as a pickup's collector does.
class Eater : public Behaviour {
public:
    int eaten = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
        ++eaten;
        Object::Destroy(other->gameObject());
    }
};

TEST(Physics, DestroyedPartnerIsNeverCalledAndTheSurvivorHearsTheExit) {
    std::vector<Event> log; // outlives the world: its teardown still sends exits
    test::TestWorld w;
    GameObject* head = MovingCircle("Head", {0, 0}, 0.2f, {1, 0});
    Eater* eater = head->AddComponent<Eater>();
    head->AddComponent<Recorder>(log);
    for (int i = 0; i < 3; ++i) StaticBox("Food" + std::to_string(i), {0.5f + i, 0}, {0.2f, 0.2f})->AddComponent<Recorder>(log);

    w.Seconds(4.0);
    EXPECT_EQ(eater->eaten, 3);
    // Each food: enter on both sides, then (destroyed at the end of that frame) the head's exit.
    int headEnters = 0, headExits = 0, foodEnters = 0, foodExits = 0;
    for (const Event& e : log) {
        if (e.receiver == "Head") (e.kind == "enter" ? headEnters : headExits)++;
        else (e.kind == "enter" ? foodEnters : foodExits)++;
    }
    EXPECT_EQ(headEnters, 3);
    EXPECT_EQ(headExits, 3);
    EXPECT_EQ(foodEnters, 3);
    EXPECT_EQ(foodExits, 0) << "a destroyed object is not called";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GameObject::Find("Food" + std::to_string(i)), nullptr);

    // The body itself destroyed while inside a trigger: the trigger hears the exit, then nothing.
    log.clear();
    eater->SetEnabled(false);
    GameObject* gate = StaticBox("Gate", {10, 0}, {2, 2});
    gate->AddComponent<Recorder>(log);
    head->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    head->transform()->SetPosition({10, 0});
    RunSteps(w, 2);
    ASSERT_EQ(Only(log, "Gate").size(), 1u);
    Object::Destroy(head);
    w.Frames(1);
    ASSERT_EQ(Only(log, "Gate").size(), 2u);
    EXPECT_EQ(Only(log, "Gate")[1].kind, "exit");
    EXPECT_EQ(Only(log, "Gate")[1].other, "Head");
    RunSteps(w, 5);
    EXPECT_EQ(Only(log, "Gate").size(), 2u);
    EXPECT_EQ(w.world().System<PhysicsSystem>().touchingCount(), 0);
}

TEST(Physics, ABodyMovedByVelocityForOneSecondTravelsThatFar) {
    test::TestWorld w;
    GameObject* go = GameObject::Create("Mover");
    go->transform()->SetPosition({1, 2});
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetOffset({0.3f, -0.2f}); // an off-centre shape must not shift the body
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetVelocity({1.5f, -0.5f});
    RunSteps(w, 50); // 50 steps of 0.02 s
    EXPECT_NEAR(go->transform()->position().x, 1 + 1.5f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 2 - 0.5f, 1e-4f);
    EXPECT_EQ(body->velocity(), Vector2(1.5f, -0.5f));
    EXPECT_EQ(go->transform()->angle(), 0.0f) << "a body that does not turn leaves the angle alone";

    // Angular velocity turns it; kinematic bodies move the same way.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(90);
    body->isKinematic = true;
    RunSteps(w, 50);
    EXPECT_NEAR(go->transform()->angle(), 90.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().x, 2.5f, 1e-4f);
}

TEST(Physics, MovePositionPlacesTheBodyInTheNextStep) {
    test::TestWorld w;
    GameObject* go = MovingCircle("Mover", {0, 0}, 0.1f, {1, 0});
    auto* body = go->GetComponent<Rigidbody2D>();
    RunSteps(w, 1);
    body->MovePosition({5, 5});
    EXPECT_EQ(body->position(), Vector2(5, 5));
    RunSteps(w, 1);
    EXPECT_EQ(go->transform()->position(), Vector2(5, 5));
    RunSteps(w, 1);
    EXPECT_NEAR(go->transform()->position().x, 5.02f, 1e-5f) << "the velocity carries on afterwards";
}

// Layers outside the mask's 32 bits always pass; the full mask keeps every layer.
TEST(Physics, QueriesKeepTheLayersOfTheirMask) {
    test::TestWorld w;
    const std::vector<std::pair<std::string, int>> layers = {{"L0", 0}, {"L3", 3}, {"L31", 31}, {"L40", 40}};
    for (const auto& [name, layer] : layers) StaticBox(name, {0, 0}, {1, 1})->layer = layer;
    struct Case {
        int mask;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {-1, {"L0", "L3", "L31", "L40"}},
        {0, {"L40"}},
        {1 << 3, {"L3", "L40"}},
        {1 | static_cast<int>(1u << 31), {"L0", "L31", "L40"}},
        {~(1 << 3), {"L0", "L31", "L40"}},
    };
    for (const Case& c : cases) {
        for (const auto& hits : {Physics2D::OverlapCircleAll({0, 0}, 0.2f, c.mask),
                                 Physics2D::OverlapPointAll({0, 0}, c.mask),
                                 Physics2D::OverlapBoxAll({0, 0}, {0.2f, 0.2f}, 0, c.mask)}) {
            std::vector<std::string> names;
            for (Collider2D* hit : hits) names.push_back(hit->gameObject()->name);
            EXPECT_EQ(names, c.found) << "mask " << c.mask;
        }
    }
}

TEST(Physics, OverlapCircleAllTestsShapesNotBoundingBoxes) {
    test::TestWorld w;
    GameObject* box = StaticBox("Box", {0, 0}, {1, 1});
    GameObject* round = GameObject::Create("Round");
    round->transform()->SetPosition({3, 0});
    round->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    GameObject* turned = StaticBox("Turned", {6, 0}, {1, 1});
    turned->transform()->SetAngle(45);

    auto names = [](const std::vector<Collider2D*>& hits) {
        std::vector<std::string> out;
        for (Collider2D* c : hits) out.push_back(c->gameObject()->name);
        return out;
    };
    using Names = std::vector<std::string>;
    // Near the box's corner: inside its bounding box reach, 0.42 from the corner.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.8f, 0.8f}, 0.35f)), Names{});
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.8f, 0}, 0.35f)), Names{"Box"});
    // Diagonal to the circle: bounding boxes overlap, the circles are 0.85 apart (radii 0.8).
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3.6f, 0.6f}, 0.3f)), Names{});
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3.5f, 0.4f}, 0.3f)), Names{"Round"});
    // The turned box's corner region of its bounding box is empty.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({6.55f, 0.55f}, 0.05f)), Names{});
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({6.6f, 0}, 0.05f)), Names{"Turned"});
    // A big circle finds all three, in creation order.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3, 0}, 3.2f)), (Names{"Box", "Round", "Turned"}));
    // A filter drops what it refuses and keeps the shape test for the rest.
    const auto notRound = [](const Collider2D& c) { return c.gameObject()->name != "Round"; };
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3, 0}, 3.2f, -1, notRound)), (Names{"Box", "Turned"}));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.8f, 0.8f}, 0.35f, -1, notRound)), Names{});

    EXPECT_EQ(Physics2D::OverlapPoint({6.5f, 0.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({6.6f, 0}), turned->GetComponent<Collider2D>());
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({1.5f, 0}, {2.2f, 0.2f}, 0)), (Names{"Box", "Round"}));
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({1.5f, 0}, {1.8f, 0.2f}, 0)), Names{});

    // Queries see a transform moved since the last step, and its scale.
    box->transform()->SetPosition({0, 10});
    box->transform()->SetLocalScale(2);
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.9f, 10.9f}, 0.05f)), Names{"Box"});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.3f).empty());
    EXPECT_NEAR(box->GetComponent<Collider2D>()->bounds().size.x, 2.0f, 1e-6f);
    EXPECT_NEAR(turned->GetComponent<Collider2D>()->bounds().size.x, 1.41421f, 1e-4f);
}

TEST(Physics, ReshapingAColliderKeepsAnOngoingContact) {
    std::vector<Event> log; // outlives the world: its teardown still sends exits
    test::TestWorld w;
    GameObject* end = StaticBox("EndPoint", {0, 0}, {0.5f, 0.6f});
    auto* box = end->GetComponent<BoxCollider2D>();
    box->SetOffset({0.1f, 0});
    end->AddComponent<Recorder>(log);
    MovingCircle("Head", {0.05f, 0}, 0.05f, {0, 0});
    RunSteps(w, 2);
    ASSERT_EQ(log.size(), 1u);

    // Narrowed around the head: no new enter.
    box->SetOffset({0, 0});
    box->SetSize({0.2f, 0.6f});
    RunSteps(w, 3);
    EXPECT_EQ(log.size(), 1u);
    // Narrowed and moved off it: exit.
    box->SetSize({0.02f, 0.6f});
    box->SetOffset({-0.1f, 0});
    RunSteps(w, 2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, "exit");
}

TEST(Physics, AddingARigidbodyTurnsAStaticColliderDynamic) {
    std::vector<Event> log, rebuilt; // outlive the world: its teardown still sends exits
    test::TestWorld w;
    GameObject* a = StaticBox("A", {0, 0}, {1, 1});
    GameObject* b = StaticBox("B", {0.5f, 0}, {1, 1});
    a->AddComponent<Recorder>(log);
    RunSteps(w, 3);
    EXPECT_TRUE(log.empty());
    auto* body = b->AddComponent<Rigidbody2D>();
    RunSteps(w, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(a->GetComponent<Collider2D>()->IsTouching(b->GetComponent<Collider2D>()));
    EXPECT_EQ(b->GetComponent<Collider2D>()->attachedRigidbody(), body);

    // Disabling the body takes its colliders out of the simulation.
    body->SetEnabled(false);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, "exit");
    RunSteps(w, 3);
    EXPECT_EQ(log.size(), 2u);

    // A static collider already touching a body, rebuilt onto its own new body: the contact
    // carries on without a second enter.
    GameObject* c = StaticBox("C", {20, 0}, {1, 1});
    MovingCircle("D", {20.3f, 0}, 0.3f, {0, 0});
    c->AddComponent<Recorder>(rebuilt);
    RunSteps(w, 2);
    ASSERT_EQ(rebuilt.size(), 1u);
    c->AddComponent<Rigidbody2D>();
    RunSteps(w, 3);
    EXPECT_EQ(rebuilt.size(), 1u);
    EXPECT_TRUE(c->GetComponent<Collider2D>()->IsTouching(GameObject::Find("D")->GetComponent<Collider2D>()));
}

TEST(Physics, ChildColliderDoesNotMeetItsParentsBody) {
    std::vector<Event> log; // outlives the world: its teardown still sends exits
    test::TestWorld w;
    GameObject* head = MovingCircle("Head", {0, 0}, 0.3f, {0.5f, 0});
    head->AddComponent<Recorder>(log);
    GameObject* helmet = GameObject::Create("Helmet", head->transform());
    helmet->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
    helmet->AddComponent<Recorder>(log);
    w.Seconds(1.0);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(helmet->transform()->position().x, head->transform()->position().x, 1e-6f);
    // World's destructor reads a destroyed child's transform (World.cpp, ~World): destroy the
    // hierarchy here so this test stays clean under AddressSanitizer.
    Object::Destroy(head);
    w.Frames(1);
}

TEST(Physics, AStaticColliderIsFoundWhereverItsTransformOrAParentPutsIt) {
    test::TestWorld w;
    Transform* holder = GameObject::Create("Holder")->transform();
    Transform* other = GameObject::Create("Other")->transform();
    other->SetPosition({-20, 0});
    GameObject* box = StaticBox("Box", {0, 0}, {0.2f, 0.2f});
    box->transform()->SetParent(holder);
    auto* collider = box->GetComponent<BoxCollider2D>();
    Vector2 neighbourAt{50, 50};
    GameObject* neighbour = StaticBox("Neighbour", neighbourAt, {0.2f, 0.2f});
    RunSteps(w, 1);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"its own move", [&] { box->transform()->SetLocalPosition({1, 0}); }},
        {"the parent moved", [&] { holder->SetPosition({0, 2}); }},
        {"the parent turned", [&] { holder->SetAngle(90); }},
        {"the parent scaled", [&] { holder->SetLocalScale(3); }},
        {"moved under another parent", [&] { box->transform()->SetParent(other, false); }},
        {"the new parent moved", [&] { other->Translate({0, -4}); }},
        {"switched off, moved, switched on", [&] {
             collider->SetEnabled(false);
             box->transform()->Translate({0.5f, 0});
             collider->SetEnabled(true);
         }},
        {"moved with a neighbour that moved and went out", [&] {
             box->transform()->Translate({0, 0.5f});
             neighbour->transform()->SetPosition(neighbourAt = {51, 50});
             neighbour->SetActive(false);
         }},
        {"the neighbour back where it went", [&] { neighbour->SetActive(true); }},
        {"moved while a second collider on it came and went", [&] {
             auto* extra = box->AddComponent<CircleCollider2D>();
             box->transform()->Translate({0, 0.5f});
             extra->SetEnabled(false);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const Vector2 before = box->transform()->position();
        change.apply();
        const Vector2 now = box->transform()->position();
        // Asked before the next step and after it.
        for (int step = 0; step < 2; ++step, RunSteps(w, 1)) {
            EXPECT_EQ(Physics2D::OverlapPoint(now), collider);
            if (Vector2::Distance(before, now) > 0.5f) {
                EXPECT_EQ(Physics2D::OverlapPoint(before), nullptr);
            }
            EXPECT_EQ(Physics2D::OverlapPoint(neighbourAt) != nullptr, neighbour->activeSelf());
            if (neighbourAt != Vector2(50, 50)) {
                EXPECT_EQ(Physics2D::OverlapPoint({50, 50}), nullptr);
            }
        }
    }
}

TEST(Physics, StaticCollidersByTheHundredEachMeetBodiesWhereTheyLie) {
    std::vector<Event> log; // outlives the world: its teardown still sends exits
    test::TestWorld w;
    // Many walls, every third turned by 45 degrees. Each gets a probe on its centre and one off
    // its centre by (0.45, 0.45): inside a plain wall, outside a turned one though inside its
    // bounding box. Walls are 3 apart, so a probe meets its own wall only.
    std::vector<GameObject*> walls;
    const auto addWall = [&](int i) {
        const Vector2 at{3.0f * i, 0};
        GameObject* wall = StaticBox("Wall" + std::to_string(i), at, {1, 1});
        if (i % 3 == 0) wall->transform()->SetAngle(45);
        wall->AddComponent<Recorder>(log);
        MovingCircle("Centre" + std::to_string(i), at, 0.05f, {0, 0});
        MovingCircle("Corner" + std::to_string(i), at + Vector2{0.45f, 0.45f}, 0.05f, {0, 0});
        walls.push_back(wall);
    };
    using Names = std::vector<std::string>;
    // The probes a wall shaped like wall `wall` meets on the spot of wall `spot`.
    const auto probesMet = [](int wall, int spot) {
        Names out{"Centre" + std::to_string(spot)};
        if (wall % 3 != 0) out.push_back("Corner" + std::to_string(spot));
        return out;
    };
    const auto partners = [&](int i, const char* kind) {
        Names out;
        for (const Event& e : Only(log, "Wall" + std::to_string(i)))
            if (e.kind == kind) out.push_back(e.other);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (int i = 0; i < 150; ++i) addWall(i);
    RunSteps(w, 2);
    for (int i = 0; i < 150; ++i) EXPECT_EQ(partners(i, "enter"), probesMet(i, i)) << "Wall" << i;

    // Every fourth wall removed, forty new ones added where room was made: the survivors hear
    // nothing, the new walls meet their probes.
    const auto removed = [](int i) { return i < 150 && i % 4 == 0; };
    for (int i = 0; i < 150; ++i)
        if (removed(i)) Object::Destroy(walls[i]);
    w.Frames(1);
    log.clear();
    for (int i = 150; i < 190; ++i) addWall(i);
    RunSteps(w, 2);
    for (int i = 0; i < 190; ++i) EXPECT_EQ(partners(i, "enter"), i < 150 ? Names{} : probesMet(i, i)) << "Wall" << i;
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const Event& e) { return e.kind == "exit"; }));

    // Every fifth survivor moved onto its neighbour's spot: it alone hears its own probes leave
    // and the neighbour's arrive.
    log.clear();
    const auto moved = [&](int i) { return i % 5 == 1 && !removed(i); };
    for (int i = 0; i < 190; ++i)
        if (moved(i)) walls[i]->transform()->Translate({3, 0});
    RunSteps(w, 2);
    for (int i = 0; i < 190; ++i) {
        if (removed(i)) continue;
        SCOPED_TRACE("Wall" + std::to_string(i));
        EXPECT_EQ(partners(i, "exit"), moved(i) ? probesMet(i, i) : Names{});
        EXPECT_EQ(partners(i, "enter"), moved(i) ? probesMet(i, i + 1) : Names{});
    }
}

TEST(Physics, ANonFinitePlaceIsRefusedWithALogLineNotAnAbort) {
    test::TestWorld w;
    test::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    StaticBox("FarWall", {inf, 0}, {1, 1});
    MovingCircle("LostBall", {0, nan}, 0.5f, {1, 0});
    GameObject* ball = MovingCircle("Ball", {0, 0}, 0.5f, {0, 0});
    GameObject* wall = StaticBox("Wall", {3, 0}, {1, 1});
    RunSteps(w, 2);
    ball->transform()->SetPosition({1e30f, 0});
    RunSteps(w, 1);
    ball->GetComponent<Rigidbody2D>()->MovePosition({nan, nan});
    wall->transform()->SetPosition({0, -inf});
    RunSteps(w, 2);
    for (const char* name : {"'FarWall'", "'LostBall'", "'Ball'", "'Wall'"}) EXPECT_TRUE(log.Contains(name)) << name;
    EXPECT_TRUE(log.Contains("cannot be placed at"));
    // What stays placeable goes on being simulated.
    ball->transform()->SetPosition({0, 0});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    RunSteps(w, 60);
    EXPECT_NEAR(ball->transform()->position().x, 60 * Time::fixedDeltaTime(), 0.05f);
}

} // namespace
} // namespace qt
