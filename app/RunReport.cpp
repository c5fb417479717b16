#include "app/RunReport.h"

#include "core/Common.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "meta/PopupManager.h"
#include "play/GameManager.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace qt {

namespace {
/// Rounded to 3 decimals: a turn made a frame early or late shows, float noise does not.
double Rounded(double value) { return std::round(value * 1000) / 1000; }
} // namespace

std::string RunReport::Json(World& world) {
    nlohmann::ordered_json line;
    line["scene"] = world.activeScene().name;
    line["frames"] = world.time().frameCount;
    line["seconds"] = Rounded(world.time().realtime);
    if (Common* common = Common::ShareInstance()) {
        line["completed"] = common->isMapCompleted;
        line["stars"] = common->star;
        line["score"] = common->score;
        line["lives"] = common->life;
        line["foodEaten"] = common->foodEat;
    }
    // Deaths since the scene was loaded, as the level manager counts them for interstitials.
    if (GameManager* manager = GameManager::Instance()) line["deaths"] = manager->dieNum;
    // The popups open at the end, by their child names, in drawing order.
    if (PopupManager::IsActive()) line["popups"] = PopupManager::Instance()->OpenPopupNames();
    if (GameObject* head = GameObject::Find(Settings::SnakeHead)) {
        const Vector2 position = head->transform()->position();
        line["head"] = {{"x", Rounded(position.x)}, {"y", Rounded(position.y)}, {"angle", Rounded(head->transform()->angle())}};
    }
    return line.dump();
}

} // namespace qt
