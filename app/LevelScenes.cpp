/*
 * Turns the map files in the levels folder into scenes and builds a level when its scene is
 * opened. Register adds one scene for each number ShippedLevels finds; a scene's callback loads
 * its map afresh, so the folder is scanned at registration but the contents are read on opening.
 * Build then works on its own copy of the map: it places it, frames the camera, lays the ground,
 * and makes the pool, the manager, the HUD and finally the map's objects. That order matters,
 * since the ground is measured from the framed camera and the HUD adds templates to the pool.
 */
#include "app/LevelScenes.h"

#include "app/GameScenes.h"
#include "app/LevelHud.h"
#include "app/prefabs/ChapterLook.h"
#include "core/Common.h"
#include "core/Settings.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GateCornerRemoteController.h"
#include "level/LevelBuilder.h"
#include "level/LevelMap.h"
#include "meta/PopupFinishLevelController.h"
#include "play/CameraController.h"
#include "play/GameManager.h"
#include "play/MapManager.h"
#include "snake/ObjectPool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

namespace qt {

namespace {
constexpr float GroundTile = 0.6f; // the ground sprite covers 2 x 2 cells
/// Per chapter: the ground tile, and the colour the camera clears to around it.
constexpr const char* GroundSprites[] = {"ground", "ground_stone", "ground_sand"};
// Both arrays are indexed by chapter - 1, so a chapter must be 1 to 3 here, and a new chapter
// needs an entry in each.
constexpr uint32_t GroundColours[] = {0xa8dc6e, 0xd8c9a3, 0xf1dfa8};

/// Every template the object pool serves, with how many to make up front.
const std::pair<const char*, int> PooledTemplates[] = {
    {Settings::SnakeSegmentPrefPool, 24},        {"DiedSnake", 1},
    {Settings::TapEffectPool, 4},                {Settings::FoodEffectPool, 2},
    {Settings::ReverseFoodEffectPool, 2},        {Settings::SnakeHitWallPool, 1},
    {Settings::SnakeHitWaterPool, 1},            {Settings::SnakeHitMonsterPool, 1},
    {Settings::StarParticleEffectPool, 2},       {Settings::StarFragmentParticleEffectPool, 2},
    {Settings::ShieldParticleEffectPool, 1},     {Settings::Lv1BreakingRockEffectSmallPool, 1},
    {Settings::Lv1BreakingRockEffectBigPool, 1}, {Settings::Lv2BreakingRockEffectSmallPool, 1},
    {Settings::Lv2BreakingRockEffectBigPool, 1}, {Settings::SmokeGateEffectPool, 1},
    {GateCornerRemoteController::RemoteEffectPool, 1}, {Settings::KillMonsterEffectPool, 1},
};

/// The camera starts on the first screen's centre and holds that screen edge to edge: a one-screen
/// level is whole in view, and since the camera starts on its left bound the head can only pull
/// it to the right of there.
void FrameCamera(Camera& camera, const LevelMap& map) {
    // orthographicSize is half the visible height, so the half-width is divided by the aspect to
    // compare the two. A 6 x 10 screen at aspect 0.5 gives max(6, 5) = 6: the width fits exactly
    // and 12 units of height are shown. The map must already be placed, because its origin becomes
    // the camera's position.
    const Vector2 screen = map.screenSize();
    camera.orthographicSize = std::max(screen.x / 2 / camera.aspect(), screen.y / 2);
    camera.transform()->SetPosition(map.origin);
}

/// The ground under the map and under all the camera can show beyond it, in whole tiles laid from
/// the map's top-left corner.
void BuildGround(const LevelMap& map, const Camera& camera, int chapter) {
    auto sprite = Resources::LoadSprite("Level/Tiles", GroundSprites[chapter - 1]);
    GameObject* ground = GameObject::Create("Ground");
    const Vector2 size = map.worldSize();
    const Vector2 corner = map.worldCentre() + Vector2{-size.x / 2, size.y / 2};
    const Vector2 half{camera.orthographicSize * camera.aspect(), camera.orthographicSize};
    const float eyeY = camera.transform()->position().y; // the camera only moves sideways
    // Each side takes whichever reaches further, the map's edge or the view's edge with the camera
    // at its bound, so no bare background shows at either end of the scroll.
    const float left = std::min(corner.x, CameraController::LeftBound - half.x);
    const float right = std::max(corner.x + size.x, CameraController::RightBoundFor(map.numMap) + half.x);
    const float top = std::max(corner.y, eyeY + half.y), bottom = std::min(corner.y - size.y, eyeY - half.y);
    // The small slack absorbs rounding: a length of 1.8 may divide to slightly over 3 and would
    // otherwise cost a fourth row or column. A length of 0 gives 0 tiles.
    auto tiles = [](float length) { return static_cast<int>(std::ceil(length / GroundTile - 1e-3f)); };
    // Indices count from the map's corner, so the tiles stay in step with its cells. If the view
    // reaches 1.5 units left of a map 6 wide, that is 2.5 tiles, rounded up to 3, and the columns
    // run from -3 to 9. Rows count downwards in the same way.
    const int firstColumn = -tiles(corner.x - left), lastColumn = tiles(right - corner.x);
    const int firstRow = -tiles(top - corner.y), lastRow = tiles(corner.y - bottom);
    for (int r = firstRow; r < lastRow; ++r)
        for (int c = firstColumn; c < lastColumn; ++c) {
            GameObject* tile = GameObject::Create("GroundTile", ground->transform());
            // The half step gives the tile's centre: row 0, column 0 lies at the corner plus (0.3,
            // -0.3).
            tile->transform()->SetPosition(corner + Vector2{(c + 0.5f) * GroundTile, -(r + 0.5f) * GroundTile});
            auto* renderer = tile->AddComponent<SpriteRenderer>();
            renderer->SetSprite(sprite);
            renderer->SetSortingLayerName("Background");
        }
}

} // namespace

ObjectPool* LevelScenes::BuildPool() {
    GameObject* go = GameObject::Create("ObjectPoolManager");
    auto* pool = go->AddComponent<ObjectPool>();
    for (const auto& [name, count] : PooledTemplates) {
        // Skipping before either push keeps the template and amount lists the same length, as they
        // are paired by index.
        if (!Prefabs::Has(name)) continue; // effects of objects this build has no template for
        pool->objectTemplates.push_back(name);
        pool->amountToBuffer.push_back(count);
    }
    return pool;
}

std::string LevelScenes::MapPath(int level) {
    return Application::streamingAssetsPath() + "/levels/" + Settings::LevelScene + std::to_string(level) + ".tmj";
}

std::vector<int> LevelScenes::ShippedLevels() {
    std::vector<int> levels;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    // The whole file name has to match and the number may not start with 0, so each number stands
    // for exactly one file name, the one MapPath builds again. "Level01.tmj" is passed over.
    const std::regex pattern(std::string(Settings::LevelScene) + "([1-9][0-9]*)\\.tmj");
    for (const auto& entry : std::filesystem::directory_iterator(Application::streamingAssetsPath() + "/levels", error)) {
        std::smatch match;
        std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, pattern)) levels.push_back(std::stoi(match[1]));
    }
    // Directory order is unspecified; sorting the numbers, not the names, puts 10 after 9 rather
    // than after 1.
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::optional<std::string> LevelScenes::Solution(const std::string& sceneName) {
    const std::string prefix = Settings::LevelScene;
    std::vector<int> levels = ShippedLevels();
    for (int level : levels) {
        // Comparing whole names avoids parsing the argument, so any text is acceptable input, and
        // only the matching level's map is loaded. A map that fails to load ends in the same log
        // line as one without a solution.
        if (sceneName != prefix + std::to_string(level)) continue;
        std::vector<std::string> errors;
        auto map = LevelMap::Load(MapPath(level), errors);
        if (map && !map->solution.empty()) return map->solution;
        Debug::LogError(sceneName + " has no stored solution");
        return std::nullopt;
    }
    Debug::LogError("'" + sceneName + "' is not a shipped level");
    return std::nullopt;
}

void LevelScenes::Register(World& world) {
    for (int level : ShippedLevels()) {
        // The level is captured by value, because the callback runs long after this loop has
        // ended.
        world.AddScene(Settings::LevelScene + std::to_string(level), [level](const Scene&) {
            std::vector<std::string> errors;
            auto map = LevelMap::Load(MapPath(level), errors);
            // Errors are logged even when a map came back, since loading can report problems and
            // still succeed.
            for (const std::string& error : errors) Debug::LogError(error);
            GameScenes::PlaceAppDelegate();
            if (map) {
                Build(level, *map);
            } else {
                // Without a map the scene still gets the clock keeper, the persistent managers and
                // a camera, so opening it leaves a running, empty scene.
                GameScenes::EnsureClockKeeper();
                GameScenes::EnsurePersistentManagers();
                GameObject::Create("Main Camera")->AddComponent<Camera>();
            }
        });
    }
}

void LevelScenes::PlaceMap(LevelMap& map) {
    // Moves by the difference, so the map's origin lands on FirstScreenCentre wherever it was
    // before.
    map.MoveBy(FirstScreenCentre - map.origin);
}

void LevelScenes::Build(int level, const LevelMap& levelMap) {
    GameScenes::EnsureClockKeeper();
    GameScenes::EnsurePersistentManagers();
    // A level opened directly (not from the map) still records its result under its number.
    MapManager::Instance()->StartLevel(level);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // This chapter chooses the look only; the booster prices below ask PopupFinishLevelController
    // for theirs.
    const int chapter = ChapterLook::ChapterOf(level);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(GroundColours[chapter - 1]);
    cameraObject->AddComponent<CameraController>()->numMap = levelMap.numMap;
    // The caller's map is const and placing moves it, so a copy is used; from here on positions
    // must come from `map`, not `levelMap`.
    LevelMap map = levelMap;
    PlaceMap(map);
    FrameCamera(*camera, map);

    BuildGround(map, *camera, chapter);
    GameObject::Create("Common")->AddComponent<Common>();
    // Has to come before LevelHud::Build, which looks the pool up and, finding none, only warns
    // and leaves the menu without its backdrop and highlights.
    BuildPool();

    auto emptyStar = Resources::LoadSprite("UI/Hud", "star_slot");
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->starSprite = Resources::LoadSprite("Level/Props", "star");
    // The manager's outline and the HUD's empty slots share one sprite, so they look the same.
    manager->starOutlineSprite = emptyStar;
    // The default offers apply only when the map has no booster list at all; a list that is
    // present but empty stays empty.
    LevelHud::Build(emptyStar, BoosterTypeHelper::Priced(map.boosters.value_or(BoosterTypeHelper::DefaultOffers()),
                                                         PopupFinishLevelController::ChapterOf(level)));

    // The map's objects come last, when camera, pool, manager and HUD are all in place. Problems
    // are only logged, so a flawed map still opens with what could be built.
    for (const std::string& problem : LevelBuilder::Build(map)) Debug::LogError(problem);
}

} // namespace qt
