#include "play/SurvivalFoodController.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GameManagerSurvival.h"
#include "snake/MySnake.h"

#include <vector>

namespace qt {

namespace {
/// The scene's random source; a scene without a survival manager gets a fixed one.
std::mt19937& Random() {
    if (GameManagerSurvival* manager = GameManagerSurvival::Instance()) return manager->random;
    static std::mt19937 fallback;
    return fallback;
}

/// 2, 3 or 4, uniformly.
int DrawTurnRedCount() { return std::uniform_int_distribution<int>(2, 4)(Random()); }
} // namespace

Rect SurvivalFoodController::Area() const {
    // Both margins come from the width, by integer division, unless the scene set them.
    const float h = horizontalBound >= 0 ? horizontalBound : static_cast<float>(Screen::width() / 10);
    const float v = verticalBound >= 0 ? verticalBound : static_cast<float>(Screen::width() / 10);
    return {h, v, Screen::width() - 2 * h, Screen::height() - 2 * v};
}

Vector2 SurvivalFoodController::RandomLocation() {
    const Rect area = Area();
    const float x = std::uniform_real_distribution<float>(area.x, area.x + area.width)(Random());
    const float y = std::uniform_real_distribution<float>(area.y, area.y + area.height)(Random());
    Camera* camera = Camera::main();
    if (!camera) return Vector2::zero();
    return camera->ScreenToWorldPoint({x, y});
}

bool SurvivalFoodController::IsFree(Vector2 spot) const {
    const Collider2D* own = GetComponent<Collider2D>();
    for (Collider2D* hit : Physics2D::OverlapCircleAll(spot, FreeRadius))
        if (hit != own) return false;
    return true;
}

std::optional<Vector2> SurvivalFoodController::FreeLocation() {
    // Random draws find a spot at once while the board is roomy.
    constexpr int Draws = 64;
    for (int i = 0; i < Draws; ++i)
        if (Vector2 spot = RandomLocation(); IsFree(spot)) return spot;
    // A crowded board: every grid point of the area, so that "no spot" is an answer, not a hang.
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Rect area = Area();
    const Vector2 low = camera->ScreenToWorldPoint({area.x, area.y});
    const Vector2 high = camera->ScreenToWorldPoint({area.x + area.width, area.y + area.height});
    std::vector<Vector2> free;
    for (float x = low.x; x <= high.x; x += ScanStep)
        for (float y = low.y; y <= high.y; y += ScanStep)
            if (IsFree({x, y})) free.push_back({x, y});
    if (free.empty()) return std::nullopt;
    return free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(Random())];
}

void SurvivalFoodController::MoveToFreeSpot() {
    if (std::optional<Vector2> spot = FreeLocation()) {
        transform()->SetPosition(*spot);
        Physics2D::SyncTransforms();
        return;
    }
    if (GameManagerSurvival* manager = GameManagerSurvival::Instance())
        manager->OnBoardFull();
    else
        Debug::LogError("SurvivalFood: no free spot left, and no survival manager to end the run");
}

void SurvivalFoodController::ResetFood() {
    isTurnOther = false;
    turnRedCount = DrawTurnRedCount();
    MoveToFreeSpot();
}

void SurvivalFoodController::Start() {
    // The first spot is free too: a food dropped on the waiting snake would be eaten unseen.
    ResetFood();
}

void SurvivalFoodController::Update() {
    if (auto* renderer = GetComponentInChildren<SpriteRenderer>()) renderer->SetSprite(isTurnOther ? reverse : food);
}

void SurvivalFoodController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* head = other->gameObject();
    if (head->name != Settings::SnakeHead) return;
    Common* common = Common::ForPlay();
    if (!common || common->isCantMove) return;
    // 1-2. The snake eats and grows.
    auto* snake = head->GetComponent<MySnake>();
    if (snake) {
        snake->PlaySnakeEffect();
        snake->AddChild();
    }
    // 3.
    common->score += Settings::FoodScore;
    // 4. On to a spot with nothing near it (the grown snake included).
    Physics2D::SyncTransforms();
    MoveToFreeSpot();
    // 5. A reverse food swaps the steering; a normal one counts down to turning red.
    if (isTurnOther) {
        common->isTurnRight = !common->isTurnRight;
        isTurnOther = false;
        if (snake) snake->ShowDirection();
    } else if (--turnRedCount <= 0) {
        turnRedCount = DrawTurnRedCount();
        isTurnOther = true;
    }
}

} // namespace qt
