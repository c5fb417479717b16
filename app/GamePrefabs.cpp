/*
 * Fills the prefab registry by calling each template group's own registration function in turn; a
 * new group needs its call added here.
 */
#include "app/GamePrefabs.h"

#include "app/FadePanelLayer.h"
#include "app/LeaderboardPopups.h"
#include "app/MapSelectScene.h"
#include "app/PopupLayer.h"
#include "app/PromotionsLayer.h"
#include "app/TutorialZone.h"
#include "app/prefabs/BoosterPrefabs.h"
#include "app/prefabs/HudPrefabs.h"
#include "app/prefabs/LevelObjectPrefabs.h"
#include "app/prefabs/MonsterPrefabs.h"
#include "app/prefabs/ObstaclePrefabs.h"
#include "app/prefabs/SnakePrefabs.h"

namespace qt {

// GameScenes::Register calls this for the game, and LevelCheck::Check calls it before it looks up
// a map's template names in the registry.
void RegisterGamePrefabs() {
    RegisterSnakePrefabs();
    RegisterLevelObjectPrefabs();
    RegisterObstaclePrefabs();
    RegisterMonsterPrefabs();
    RegisterHudPrefabs();
    RegisterBoosterPrefabs();
    TutorialZone::Register();
    MapSelectScene::RegisterPrefabs();
    PopupLayer::Register();
    LeaderboardPopups::Register();
    FadePanelLayer::Register();
    PromotionsLayer::Register();
}

} // namespace qt
