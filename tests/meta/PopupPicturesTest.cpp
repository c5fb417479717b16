// The level popups as the player sees them, drawn headless over a level: each shows its panel,
// its title ribbon and its lit stars where the layout puts them. With QT_SCREENSHOT_DIR set, the
// pictures are also written there (MenuPlayLevel.png, MenuFinishLevel.png, MenuSuggestScoin.png,
// MenuChangeSkin.png, MenuSetting.png, MenuMapSetting.png, MenuUserStats.png) to be looked at.

#include "core/Common.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/InsufficientType.h"
#include "play/MapManager.h"
#include "tests/meta/PopupScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace qt {
namespace {

struct Picture {
    const char* popup;
    std::function<void(test::PopupScene&)> open;
    float seconds; // until the picture is taken
};

/// The screen pixel at a point of an object's rectangle, given as fractions of its size.
Pixel At(const Image& shot, GameObject* go, float fx = 0.5f, float fy = 0.5f) {
    auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
    const Vector2 at = corners[0] + Vector2{(corners[2].x - corners[0].x) * fx, (corners[2].y - corners[0].y) * fy};
    return shot.GetPixel(static_cast<int>(at.x), shot.height() - 1 - static_cast<int>(at.y));
}

TEST(PopupPicturesTest, EachPopupIsDrawnWithItsPanelRibbonAndStars) {
    const Picture pictures[] = {
        {"MenuPlayLevel",
         [](test::PopupScene& s) {
             UserData::Instance().MapsData().emplace_back(7, 18500, 2);
             s.popups->OpenPopupPlayLevel(7);
         },
         1.5f},
        {"MenuFinishLevel",
         [](test::PopupScene& s) {
             Common* common = GameObject::Create("Common")->AddComponent<Common>();
             common->foodEat = 12, common->star = 3, common->score = 41500, common->isMapCompleted = true;
             MapManager::Instance()->currentLevelPlayed = 30;
             s.popups->OpenPopupFinishLevel();
         },
         4.6f},
        {"MenuSuggestScoin", [](test::PopupScene& s) { s.popups->OpenPopupSuggestScoin(180, false, InsufficientType::Skin); },
         1.0f},
        {"MenuChangeSkin",
         [](test::PopupScene& s) {
             UserData::Instance().SetSkinPurchasedIndexList({0, 2, 4});
             UserData::Instance().SetSelectedSkinIndex(4);
             s.popups->OpenPopupChangeSkin();
         },
         1.0f},
        {"MenuSetting", [](test::PopupScene& s) { s.popups->OpenPopupSetting(); }, 1.0f},
        {"MenuMapSetting", [](test::PopupScene& s) { s.popups->OpenPopupMapSetting(); }, 1.0f},
        {"MenuUserStats",
         [](test::PopupScene& s) {
             UserData& data = UserData::Instance();
             data.MapsData().emplace_back(1, 12000, 3);
             data.MapsData().emplace_back(2, 8500, 2);
             data.SetFoodEat(41), data.SetReverseFoodEat(6), data.SetShieldEat(3), data.SetDied(17);
             s.popups->OpenPopupUserStats();
         },
         1.0f},
    };
    const char* dir = std::getenv("QT_SCREENSHOT_DIR");
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.popup);
        test::PopupScene s;
        picture.open(s);
        s.w.Seconds(picture.seconds);
        HeadlessBackend backend;
        backend.Draw(s.w.world());
        const std::string path = dir ? std::string(dir) + "/" + picture.popup + ".png"
                                     : (s.w.dataDir() / "shot.png").string();
        ASSERT_TRUE(backend.SaveScreenshot(path));
        const Image shot = Image::Load(path);

        // The ribbon is red, the panel's middle cream; a lit star is golden, an empty one brown.
        GameObject* popup = s.Find(picture.popup);
        const Pixel ribbon = At(shot, Global::FindChild(popup, "Title"), 0.2f, 0.45f);
        EXPECT_GT(ribbon.r, 180);
        EXPECT_LT(ribbon.g, 120);
        const Pixel panel = At(shot, Global::FindChild(popup, "Popup"), 0.08f, 0.5f);
        EXPECT_GT(panel.r, 230);
        EXPECT_GT(panel.g, 210);
        if (GameObject* star = Global::FindChild(popup, "StarUI1")) {
            const Pixel gold = At(shot, star);
            EXPECT_GT(gold.r, 220);
            EXPECT_GT(gold.g, 160);
            EXPECT_LT(gold.b, 120);
        }
    }
}

} // namespace
} // namespace qt
