// The house promotions on a menu scene over the real kit and its three promotions: the start-up
// picture and icon by "kpntj" and "tcntj", the banner once neither is up, the panel opened from the
// icon or on its own, and the carousel turned by a real drag.

#include "app/GamePrefabs.h"
#include "app/PromotionsLayer.h"
#include "core/Global.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "platform/Drag.h"
#include "platform/NewInPromotions.h"
#include "tests/meta/PopupScene.h"
#include "tests/platform/BridgeFixture.h"

#include <algorithm>
#include <cstdlib>

namespace qt::test {
namespace {

// Builds a menu scene with the promotions layer and checks which of its pictures, icon, panel and
// banner requests appear for given settings. Start writes the settings, starts the bridge and
// loads the menu, in that order, and leaves the scene's promotions object in a member for the
// checks. From there the tests call its methods or press its buttons and touch the screen, then
// compare visibility, the log and the shared index GameState::index. The index links the parts:
// the icon, the panel and the carousel show or change the same current promotion.
class PromotionsTest : public BridgeFixture {
protected:
    PromotionsTest() {
        RegisterGamePrefabs();
        w.world().AddScene("Menu", [](const Scene&) {
            GameObject::Create("AppDelegate")->AddComponent<AppDelegate>();
            GameObject* camera = GameObject::Create("Main Camera");
            camera->tag = "MainCamera";
            camera->AddComponent<Camera>();
            PromotionsLayer::Build();
        });
        // A stand-in opener, so a promotion that opens goes nowhere.
        const std::filesystem::path bin = w.dataDir() / "bin";
        std::filesystem::create_directories(bin);
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before it is made executable and can be run.
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The folder goes in front, so a search by name finds this script before the system's. The
        // old path stays behind it for other commands, and the destructor puts it back.
        setenv("PATH", (bin.string() + ":" + path_).c_str(), 1);
        // ResetBridge does not touch these two fields, so the fixture sets them before and after
        // each test itself.
        GameState::isStartJoin = false;
        GameState::index = 0;
    }
    ~PromotionsTest() override {
        setenv("PATH", path_.c_str(), 1);
        GameState::isStartJoin = false;
        GameState::index = 0;
    }
    // The settings come first because the kit reads them when it starts, and the scene last so
    // that the promotions are known when its objects look for them. The splash ad is switched off,
    // which leaves the start-up picture as the thing under test.
    void Start(int kpntj, int tcntj) {
        WriteKitSettings(R"({"settings": {"kpntj": )" + std::to_string(kpntj) + R"(, "tcntj": )" + std::to_string(tcntj) +
                         R"(}, "ads": {"splash": {"available": false}}})");
        Initialize();
        LoadMenu();
    }
    // Each load makes a new promotions object, so the pointer is fetched again; one kept from the
    // previous scene must not be used. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void LoadMenu() {
        w.world().LoadSceneImmediate(w.world().SceneByName("Menu").buildIndex);
        w.Frames(2);
        promotions = NewInPromotions::Instance();
        ASSERT_NE(promotions, nullptr);
    }
    // Looks at the parents as well: an image that is active under an inactive parent does not
    // count as shown. An empty reference counts as hidden.
    static bool Shown(const Ref<UIImage>& image) { return image && image->gameObject()->activeInHierarchy(); }
    bool PanelUp() const { return promotions->mInpromotions_TC->activeSelf(); }
    static int Count(const LogCapture& log, const std::string& fragment) {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
    // Compares a part of the texture's name, so folder and extension do not matter. An image with
    // no sprite or texture yet gives false.
    static bool Shows(const Ref<UIImage>& image, const std::string& picture) {
        return image && image->sprite && image->sprite->texture() &&
               image->sprite->texture()->name().find(picture) != std::string::npos;
    }

    NewInPromotions* promotions = nullptr;

private:
    std::string path_;
};

TEST_F(PromotionsTest, TheStartUpPictureComesOncePerRunAndTheBannerWhenItHasGone) {
    LogCapture log;
    Start(2, 2);
    EXPECT_TRUE(Shown(promotions->mInpromotions_Picture));
    EXPECT_TRUE(Shows(promotions->mInpromotions_Picture, "promo1_banner")) << "kpntj 2: the first promotion";
    EXPECT_FALSE(Shown(promotions->blackBack)) << "the backdrop only waits for the picture";
    EXPECT_TRUE(Shown(promotions->mInpromotions_Icon));
    EXPECT_TRUE(Shows(promotions->mInpromotions_Icon, "promo1_icon"));
    EXPECT_TRUE(log.Contains("3*-*-*-*-*-*"));
    EXPECT_EQ(Count(log, "AdmobController.ShowBanner"), 0) << "not while the picture is up";

    // Looks 0.2 seconds before the picture's time is up and again 0.1 after it, which pins the
    // length and not just the fact that it goes.
    w.Seconds(NewInPromotions::PictureSeconds - 0.2);
    EXPECT_TRUE(Shown(promotions->mInpromotions_Picture));
    w.Seconds(0.3);
    EXPECT_FALSE(Shown(promotions->mInpromotions_Picture));
    EXPECT_EQ(Count(log, "AdmobController.ShowBanner"), 1);
    w.Seconds(1);
    EXPECT_EQ(Count(log, "AdmobController.ShowBanner"), 1) << "once per promotions object";

    LoadMenu();
    EXPECT_FALSE(Shown(promotions->mInpromotions_Picture)) << "once per run";
    EXPECT_EQ(Count(log, "AdmobController.ShowBanner"), 2) << "the new scene's object asks at once";
}

TEST_F(PromotionsTest, TheTwoSettingsDecideWhatShows) {
    struct Case {
        int kpntj, tcntj;
        bool picture, icon, interstitial;
    };
    // {2, 0} and {0, 2} each leave one setting at zero, and neither shows the icon. With kpntj at
    // 3 the interstitial takes the place of the picture, while the icon still appears.
    const Case cases[] = {
        {0, 0, false, false, false}, {2, 0, true, false, false}, {0, 2, false, false, false},
        {1, 1, true, true, false},   {3, 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kpntj) + " " + std::to_string(c.tcntj));
        LogCapture log;
        Start(c.kpntj, c.tcntj);
        EXPECT_EQ(Shown(promotions->mInpromotions_Picture), c.picture);
        EXPECT_EQ(Shown(promotions->mInpromotions_Icon), c.icon) << "the icon needs both settings";
        EXPECT_EQ(log.Contains(" Show Google Ads*-*-*-*-*-*-*-*-*-*-*-*-*"), c.interstitial);
        // The picture holds the banner back, so a banner is asked for at once only in the cases
        // without one.
        EXPECT_EQ(Count(log, "AdmobController.ShowBanner"), c.picture ? 0 : 1);
        // The next case writes new settings, which take effect only when the kit starts again.
        // isStartJoin is put back as well so that each case counts as a new run; otherwise the
        // picture, shown once per run, would be missing from later cases.
        KVApp_destroy();
        ResetBridge();
        GameState::isStartJoin = false;
    }
}

TEST_F(PromotionsTest, TheIconOpensTheCarouselOnTheCurrentPromotionAndItsCloseButtonMovesTheIconOn) {
    Start(0, 2);
    w.Seconds(0.6); // the carousel is built
    promotions->IconToggleEvent(); // the icon shows only with both settings; the panel is the point here
    w.Frames(1);
    ASSERT_TRUE(PanelUp());
    EXPECT_TRUE(Shown(promotions->Cancel_GD));
    EXPECT_FALSE(promotions->Judge->activeSelf()) << "no quit / stay pair when opened from the icon";
    ASSERT_EQ(promotions->indicators.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(Global::FindChild(promotions->content.get(), "Picture" + std::to_string(i)), nullptr);
        EXPECT_EQ(promotions->indicators[static_cast<std::size_t>(i)]->activeSelf(), i == 0) << "only the current dot";
    }
    EXPECT_NE(Global::FindChild(promotions->gameObject(), "UnActive2"), nullptr);

    // Opened after the panel is up, so the banner line found below comes from closing it and not
    // from the start-up.
    LogCapture log;
    PressOn(w, promotions->Cancel_GD->gameObject());
    EXPECT_FALSE(PanelUp());
    // The index goes from 0 to 1 and the icon follows it to the second promotion's picture.
    EXPECT_EQ(GameState::index, 1) << "the next promotion";
    EXPECT_TRUE(Shows(promotions->mInpromotions_Icon, "promo2_icon"));
    EXPECT_TRUE(log.Contains("AdmobController.ShowBanner"));
}

TEST_F(PromotionsTest, OnItsOwnThePanelAsksWhetherToQuit) {
    Start(0, 2);
    // Starts from 2 so that the return to the first promotion can be seen; from 0 the check would
    // pass without it.
    GameState::index = 2;
    promotions->GetInPromotions_TC();
    w.Frames(1);
    ASSERT_TRUE(PanelUp());
    EXPECT_EQ(GameState::index, 0) << "tcntj 2: the first promotion";
    EXPECT_TRUE(promotions->Judge->activeSelf());
    EXPECT_FALSE(Shown(promotions->Cancel_GD));

    PressOn(w, Global::FindChild(promotions->Judge.get(), "NO"));
    EXPECT_FALSE(PanelUp());
    EXPECT_FALSE(Application::IsQuitRequested());
    // NO has closed the panel, so it is opened a second time to reach the OK button.
    promotions->GetInPromotions_TC();
    w.Frames(1);
    PressOn(w, Global::FindChild(promotions->Judge.get(), "OK"));
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(PromotionsTest, ADragAcrossTheCarouselTurnsThePageAndATapOpensThePromotion) {
    Start(0, 2);
    w.Seconds(0.6); // the carousel is built
    promotions->IconToggleEvent();
    w.Frames(2);
    Drag* drag = promotions->content->GetComponent<Drag>();
    ASSERT_NE(drag, nullptr);
    ASSERT_EQ(drag->imageList.size(), 3u);
    EXPECT_GT(drag->dragInterval, 5.0f) << "640 canvas units, in world units";

    const Vector2 middle{375, 667};
    const float startX = drag->transform()->position().x;
    w.world().input().PressTouch(0, middle);
    w.Frames(1);
    // Fifteen moves of 25 pixels take the finger from 355 to 5. Each gets a frame, so the strip is
    // dragged step by step as under a real finger and not moved in one jump.
    for (float x = 355; x >= 0; x -= 25) {
        w.world().input().MoveTouch(0, {x, middle.y});
        w.Frames(1);
    }
    EXPECT_LT(drag->transform()->position().x, startX - 3) << "the strip follows the finger";
    w.world().input().ReleaseTouch(0, {0, middle.y});
    w.Frames(1);
    // A page turn after a long drag takes 0.3 seconds, so the strip has come to rest and accepts
    // taps again.
    w.Seconds(0.4);
    EXPECT_EQ(GameState::index, 1) << "dragged more than 3.2 units to the left";
    EXPECT_TRUE(drag->allowPoint);

    // The drag began with a press too, so the log is opened only now and its lines belong to the
    // tap.
    LogCapture log;
    w.Seconds(0.6);
    // The finger goes down and up at one point, with a frame for each, which makes it a tap. The
    // page turned before left the index at 1, so the promotion opened is the second.
    w.world().input().PressTouch(0, middle);
    w.Frames(1);
    w.world().input().ReleaseTouch(0, middle);
    w.Frames(1);
    EXPECT_TRUE(log.Contains("点击"));
    EXPECT_TRUE(log.Contains("promotion2"));
}

} // namespace
} // namespace qt::test
