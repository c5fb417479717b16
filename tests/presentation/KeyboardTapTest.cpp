// The keyboard taps like a finger on the middle of the play field: Space sets a level's snake
// going, Enter turns it, and a popup's button there is pressed as by a click.

#include "app/GameScenes.h"
#include "core/Common.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "presentation/KeyboardTap.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

void Key(test::TestWorld& w, KeyCode key) {
    w.world().input().PressKey(key);
    w.Frames(1);
    w.world().input().ReleaseKey(key);
    w.Frames(2); // the tap lands in the next frame
}

TEST(KeyboardTapTest, SpaceStartsTheSnakeAndEnterTurnsIt) {
    test::TestWorld w;
    UserData::Instance() = UserData();
    GameScenes::Register(w.world());
    w.world().LoadSceneImmediate(w.world().SceneByName("Level1").buildIndex);
    w.Seconds(0.5);
    ASSERT_TRUE(KeyboardTap::IsActive()) << "every scene has it";
    Common* common = Common::ShareInstance();
    ASSERT_FALSE(common->isGameStart);
    Key(w, KeyCode::Space);
    EXPECT_TRUE(common->isGameStart);
    GameObject* head = GameObject::Find("SnakeHead");
    const float before = head->transform()->angle();
    w.Seconds(0.5);
    Key(w, KeyCode::Return);
    w.Seconds(0.3);
    EXPECT_NE(head->transform()->angle(), before) << "a quarter turn";
}

} // namespace
} // namespace qt
