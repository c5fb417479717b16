#pragma once
// The map scene built with a given number of level buttons on a fresh record, the popup layer and
// the clocks as the game has them; the record and the map manager are set up before Open() runs
// the map's first frame. Buttons are pressed with real touches.

#include "app/GamePrefabs.h"
#include "app/GameScenes.h"
#include "app/MapSelectScene.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/MapSelectionController.h"
#include "meta/NonCanvasButton.h"
#include "meta/PopupManager.h"
#include "play/MapManager.h"
#include "presentation/SoundManager.h"
#include "tests/meta/PopupScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace qt::test {

class MapScene {
public:
    explicit MapScene(int levels = 30) : levels_(levels) {
        UserData::Instance() = UserData();
        UserData::Instance().Reset();
        RegisterGamePrefabs();
        GameScenes::EnsureClockKeeper();
        popups = PopupManager::Instance();
        maps = MapManager::Instance();
    }

    /// Levels 1 .. `levels` entered in the record with these stars (score 1000 each), the highest
    /// level being the last of them.
    void Played(const std::vector<int>& stars) {
        UserData& user = UserData::Instance();
        for (std::size_t i = 0; i < stars.size(); ++i) user.MapsData().emplace_back(static_cast<int>(i + 1), 1000, stars[i]);
        user.SetHightestLevel(static_cast<int>(stars.size()));
    }

    /// Builds the map and runs its first frame.
    void Open() {
        std::vector<int> levels(levels_);
        std::iota(levels.begin(), levels.end(), 1);
        MapSelectScene::Build(levels);
        map = FindObjectOfType<MapSelectionController>();
        w.Frames(1);
    }

    NonCanvasButton* Button(int level) { return map->MapButtonOf(level); }
    /// Stars lit on a level's button.
    int LitStars(int level) {
        int lit = 0;
        for (const char* slot : {"Star1", "Star2", "Star3"})
            if (Global::FindChild<SpriteRenderer>(Button(level)->gameObject(), slot)->sprite() == map->starUI) ++lit;
        return lit;
    }
    /// Levels whose button can be pressed, in order.
    std::vector<int> Playable() {
        std::vector<int> playable;
        for (int level = 1; level <= levels_; ++level)
            if (Button(level)->Interactable()) playable.push_back(level);
        return playable;
    }

    /// Where a world point shows on the screen now.
    static Vector2 OnScreen(Vector2 world) { return Camera::main()->WorldToScreenPoint(world); }
    /// A finger down and up on a screen point, one frame apart.
    void Tap(Vector2 screen) {
        w.world().input().PressTouch(0, screen);
        w.Frames(1);
        w.world().input().ReleaseTouch(0, screen);
        w.Frames(1);
    }
    /// A tap on a level's button where it shows now.
    void TapLevel(int level) { Tap(OnScreen(Button(level)->transform()->position())); }
    /// A tap on the middle of a UI object.
    void Press(GameObject* go) { PressOn(w, go); }
    void Key(KeyCode key) {
        w.world().input().PressKey(key);
        w.Frames(1);
        w.world().input().ReleaseKey(key);
        w.Frames(1);
    }

    AudioSource* Player(SoundID id) { return SoundManager::Instance()->EffectPlayer(id); }

    TestWorld w;
    PopupManager* popups = nullptr;
    MapManager* maps = nullptr;
    MapSelectionController* map = nullptr;

private:
    int levels_;
};

} // namespace qt::test
