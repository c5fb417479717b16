#pragma once
// A world with the game's templates, the clocks, a camera and the popup manager filled from its
// template, the way every scene of the game has it; buttons are pressed with real touches.

#include "app/GamePrefabs.h"
#include "app/GameScenes.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "meta/PopupManager.h"
#include "presentation/SoundManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace qt::test {

/// A finger pressed and lifted on the middle of an object's rectangle, one frame apart.
inline void PressOn(TestWorld& w, GameObject* go) {
    ASSERT_NE(go, nullptr);
    auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
    const Vector2 centre = (corners[0] + corners[2]) / 2;
    w.world().input().PressTouch(0, centre);
    w.Frames(1);
    w.world().input().ReleaseTouch(0, centre);
    w.Frames(1);
}

class PopupScene {
public:
    PopupScene() {
        UserData::Instance() = UserData();
        UserData::Instance().Reset();
        RegisterGamePrefabs();
        GameScenes::EnsureClockKeeper();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>();
        popups = PopupManager::Instance();
        w.Frames(1);
    }

    /// An object below the popup manager, by name (inactive ones too).
    GameObject* Find(const std::string& name) { return Global::FindChild(popups->gameObject(), name); }
    /// The component of an object below the popup manager.
    template <class T> T* Get(const std::string& name) {
        GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    /// A press on the middle of an object.
    void Press(GameObject* go) { PressOn(w, go); }
    /// The named button of a popup.
    void Press(GameObject* popup, const std::string& button) { Press(Global::FindChild(popup, button)); }

    /// The back key down for one frame.
    void Back() {
        w.world().input().PressKey(KeyCode::Escape);
        w.Frames(1);
        w.world().input().ReleaseKey(KeyCode::Escape);
        w.Frames(1);
    }

    AudioSource* Player(SoundID id) { return SoundManager::Instance()->EffectPlayer(id); }

    TestWorld w;
    PopupManager* popups = nullptr;
};

} // namespace qt::test
