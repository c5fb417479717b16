// The skin popup as a player uses it: the list of skins the art holds, the preview and the
// apply/buy button's three looks, buying with the coin rule kept (balance = earned - spent, saved,
// the same after the record is read back), the coin popup for a shortfall, the chosen skin on
// the main menu's snake and in a level, and the shop's tabs around the skins.

#include "app/MainMenuScene.h"
#include "core/Helper.h"
#include "core/StringConstrain.h"
#include "engine/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "meta/ButtonSkin.h"
#include "meta/PopupChangeSkin.h"
#include "meta/ToggleManager.h"
#include "play/StatsManager.h"
#include "play/ToolkitType.h"
#include "tests/meta/PopupScene.h"
#include "tests/play/GUIControllerLevel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <vector>

namespace qt {
namespace {

using test::PopupScene;

/// The record as it is on disk.
UserData Saved() {
    UserData saved;
    EXPECT_TRUE(Helper::Load(UserData::UserDataFile, saved));
    return saved;
}

// Used on the record in memory and on the one read back. For example, 1000 earned and 700 spent
// must leave a balance of 300.
void ExpectCoinRule(const UserData& data) { EXPECT_EQ(data.Scoin(), data.EarnScoin() - data.UsedScoin()); }

/// A scene with the popup layer, and the skin popup's controls.
struct SkinShop {
    /// The player has earned `coins` and spent nothing, owning `owned` and wearing `selected`.
    void Player(int coins, std::vector<std::int32_t> owned = {0}, int selected = 0) {
        UserData& data = UserData::Instance();
        // With nothing spent, the balance starts equal to `coins`, which the tests use as their
        // starting figure.
        data.SetUsedScoin(0);
        StatsManager::Instance()->SetEarnScoin(coins);
        data.SetSkinPurchasedIndexList(std::move(owned));
        data.SetSelectedSkinIndex(selected);
        // Written out at once, because tests compare against Saved() even when no purchase follows
        // that would save the record.
        data.Save();
    }
    // Call Player() first: the skin to preview is taken from the record on opening. `popup` is
    // null until this has run.
    void Open() {
        s.popups->OpenPopupChangeSkin();
        s.w.Seconds(0.6);
        popup = s.popups->popupChangeSkin->GetComponent<PopupChangeSkin>();
    }
    // Entries are found by name, so index 4 presses "ButtonSkin4".
    void Select(int index) { s.Press(s.Find("ButtonSkin" + std::to_string(index))); }
    void PressButton() { s.Press(s.Find("SelectButton")); }
    std::string Label() { return popup->selectBtnText->text; }
    // The look is compared by sprite pointer with the popup's usedSprite, buySprite and
    // chooseSprite.
    std::shared_ptr<Sprite> ButtonLook() { return popup->selectBtn->sprite; }

    PopupScene s;
    PopupChangeSkin* popup = nullptr;
};

// Inheriting the helpers lets the tests call Open() or Select() directly. SkinBuyTest uses
// SkinShop as a local object instead, since it needs a new one for each case.
class SkinPopupTest : public ::testing::Test, protected SkinShop {};

TEST_F(SkinPopupTest, AFreshRecordListsNineSkinsAndPreviewsSkinZeroAsApplied) {
    Player(0);
    Open();
    // An ASSERT, because the loop below indexes nine entries and must not run on a shorter list.
    ASSERT_EQ(popup->buttonList.size(), 9u);
    for (int n = 0; n < 9; ++n) EXPECT_EQ(popup->buttonList[n]->price, PopupChangeSkin::Prices[n]) << n;
    EXPECT_EQ(popup->selectedButtonIndex(), 0);
    EXPECT_TRUE(popup->buttonList[0]->isSelected);
    EXPECT_EQ(Label(), "已应用");
    EXPECT_EQ(ButtonLook(), popup->usedSprite);
    // Comparing pointers works because Resources hands back the same sprite for the same path
    // until it is cleared.
    EXPECT_EQ(popup->dau->sprite, Resources::LoadSprite("Snake/Skin0/dau"));

    // Skin 1 is not owned, so the button turns to its buy look and shows the price, while the
    // preview changes both head and body.
    Select(1);
    EXPECT_EQ(Label(), "400 金币");
    EXPECT_EQ(ButtonLook(), popup->buySprite);
    EXPECT_EQ(popup->dau->sprite, Resources::LoadSprite("Snake/Skin1/dau"));
    EXPECT_EQ(popup->than0->sprite, Resources::LoadSprite("Snake/Skin1/than"));
    EXPECT_TRUE(popup->buttonList[1]->isSelected);
    EXPECT_FALSE(popup->buttonList[0]->isSelected) << "one entry is highlighted at a time";
    EXPECT_EQ(UserData::Instance().SelectedSkinIndex(), 0) << "previewing changes nothing";
}

TEST(SkinBuyTest, BuyingSkinFourWithTooFewCoinsAsksForTheRestAndWithEnoughOwnsAndAppliesIt) {
    struct Case {
        int coins;
        bool bought;
        int balance;
    };
    // Skin 4 costs 700. With 650 coins the purchase fails 50 short and the balance stays 650; with
    // 1000 it succeeds and leaves 300.
    for (const Case c : {Case{650, false, 650}, Case{1000, true, 300}}) {
        SCOPED_TRACE(c.coins);
        SkinShop shop; // each case on its own world and record
        // The names refer to the members of `shop` itself, so `popup` shows the value that Open()
        // stores later.
        auto& [s, popup] = shop;
        const auto Select = [&](int i) { shop.Select(i); };
        const auto Label = [&] { return shop.Label(); };
        const auto ButtonLook = [&] { return shop.ButtonLook(); };
        shop.Player(c.coins);
        shop.Open();
        Select(4);
        EXPECT_EQ(Label(), "700 金币");
        shop.PressButton();
        s.w.Seconds(0.6);

        const UserData& data = UserData::Instance();
        EXPECT_EQ(data.Scoin(), c.balance);
        ExpectCoinRule(data);
        const UserData saved = Saved();
        EXPECT_EQ(saved.Scoin(), c.balance);
        ExpectCoinRule(saved);
        // The coin popup must appear exactly when the purchase did not happen.
        EXPECT_EQ(s.popups->popupSuggestScoin->activeSelf(), !c.bought);
        if (c.bought) {
            EXPECT_EQ(data.SelectedSkinIndex(), 4);
            EXPECT_EQ(saved.SelectedSkinIndex(), 4);
            // The new skin is added behind the one already owned; nothing is replaced.
            EXPECT_EQ(saved.SkinPurchasedIndexList(), (std::vector<std::int32_t>{0, 4}));
            EXPECT_EQ(Label(), "已应用");
            EXPECT_EQ(ButtonLook(), popup->usedSprite);
        } else {
            // The message names the shortfall, 700 - 650 = 50, and not the full price.
            EXPECT_EQ(Global::FindChild<Text>(s.popups->popupSuggestScoin.get(), "Message")->text,
                      StringConstrain::SkinInsufficientMsgFormat(50));
            // A failed purchase must leave the saved record as it was: same skin, same list,
            // nothing spent.
            EXPECT_EQ(saved.SelectedSkinIndex(), 0);
            EXPECT_EQ(saved.SkinPurchasedIndexList(), (std::vector<std::int32_t>{0}));
            EXPECT_EQ(saved.UsedScoin(), 0);
            EXPECT_EQ(Label(), "700 金币");
        }
    }
}

// The test keeps its own running total in `spent` and compares it with the record in memory and on
// disk after each press, so an error shows at the purchase that caused it.
TEST_F(SkinPopupTest, TheCoinRuleHoldsThroughEveryPurchaseOnDiskToo) {
    Player(2000);
    Open();
    int spent = 0;
    // Skin 4 comes last so that the money runs out on it, after four purchases that fit.
    for (int skin : {1, 2, 3, 5, 4}) {
        SCOPED_TRACE(skin);
        Select(skin);
        PressButton();
        // Worked out from `spent` before it is raised. For skin 5 it is 2000 - 1200 = 800 against
        // 700, which fits; for skin 4 it is 100 against 700, which does not.
        const bool affordable = 2000 - spent >= PopupChangeSkin::Prices[skin];
        if (affordable) spent += PopupChangeSkin::Prices[skin];
        const UserData& data = UserData::Instance();
        EXPECT_EQ(data.UsedScoin(), spent);
        EXPECT_EQ(data.Scoin(), 2000 - spent);
        ExpectCoinRule(data);
        const UserData saved = Saved();
        EXPECT_EQ(saved.UsedScoin(), spent);
        EXPECT_EQ(saved.EarnScoin(), 2000);
        ExpectCoinRule(saved);
    }
    // 400 + 400 + 400 + 700 = 1900 spent; skin 4 (700) no longer fits the 100 left.
    EXPECT_EQ(UserData::Instance().Scoin(), 100);
    // Skin 4 is absent, so the refused purchase left no trace in the list.
    EXPECT_EQ(Saved().SkinPurchasedIndexList(), (std::vector<std::int32_t>{0, 1, 2, 3, 5}));
    EXPECT_TRUE(s.popups->popupSuggestScoin->activeSelf());
}

TEST_F(SkinPopupTest, AnOwnedSkinNotInUseIsAppliedWithoutSpending) {
    Player(500, {0, 2}, 0);
    Open();
    Select(2);
    // The third look: owned but not worn, so the button offers to apply the skin and shows no
    // price.
    EXPECT_EQ(Label(), "应用");
    EXPECT_EQ(ButtonLook(), popup->chooseSprite);
    PressButton();
    EXPECT_EQ(Label(), "已应用");
    EXPECT_EQ(Saved().SelectedSkinIndex(), 2);
    // The same press that buys an unowned skin must leave the coins alone when the skin is already
    // owned.
    EXPECT_EQ(UserData::Instance().Scoin(), 500);
    EXPECT_EQ(UserData::Instance().UsedScoin(), 0);
}

TEST_F(SkinPopupTest, EachOpeningPreviewsTheSkinInUseAndClosingUnhighlights) {
    Player(0, {0, 3}, 3);
    Open();
    EXPECT_EQ(popup->selectedButtonIndex(), 3);
    // A preview that is not applied, so the record still says skin 3 when the popup opens again.
    Select(6);
    s.Press(s.popups->popupChangeSkin.get(), "CloseButton");
    s.w.Seconds(0.6);
    EXPECT_FALSE(s.popups->popupChangeSkin->activeSelf());
    EXPECT_FALSE(popup->buttonList[6]->isSelected);
    Open();
    EXPECT_EQ(popup->selectedButtonIndex(), 3) << "the skin in use, not the one last looked at";
    EXPECT_EQ(Label(), "已应用");
    EXPECT_EQ(popup->buttonList.size(), 9u) << "the list is built once";
    // The second closing goes through Back(), the first went through the popup's own button; both
    // must close it.
    s.Back();
    s.w.Seconds(0.6);
    EXPECT_FALSE(s.popups->popupChangeSkin->activeSelf());
}

TEST_F(SkinPopupTest, UnlockingGivesThePreviewedSkinOnceWithoutCoins) {
    Player(0);
    Open();
    Select(7);
    popup->UnlockNewSkin();
    // The second call must change nothing: the list below holds a single 7.
    popup->UnlockNewSkin();
    EXPECT_EQ(Saved().SkinPurchasedIndexList(), (std::vector<std::int32_t>{0, 7}));
    EXPECT_EQ(Saved().SelectedSkinIndex(), 7);
    EXPECT_EQ(Label(), "已应用");
    EXPECT_EQ(UserData::Instance().UsedScoin(), 0);
}

TEST(SkinListTest, TheListEndsAtTheFirstSkinWithoutAHeadPicture) {
    // An art folder searched first whose Skin5 sheet has every sprite but the head.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qt-skin-list-test";
    std::filesystem::create_directories(dir / "Snake");
    // Resolved before the temporary folder joins the search path, so this is the original sheet
    // and not the copy being made.
    const std::string atlas = Resources::Resolve("Snake/Skin5.atlas.json", "");
    ASSERT_FALSE(atlas.empty());
    nlohmann::json sheet = nlohmann::json::parse(std::ifstream(atlas));
    // "dau" is the head sprite, the one whose absence ends the list.
    sheet["sprites"].erase("dau");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the sheet is loaded.
    std::ofstream(dir / "Snake/Skin5.atlas.json") << sheet.dump();
    std::filesystem::copy_file(Resources::Resolve("Snake/Skin5"), dir / "Snake/Skin5.png",
                               std::filesystem::copy_options::overwrite_existing);
    Resources::AddSearchPath(dir.string());
    // Drops sprites cached by earlier tests; otherwise Skin5 could still come from the original
    // sheet.
    Resources::Clear();
    {
        // The scene lives in its own block, so it is destroyed before the search path and the
        // folder are taken away.
        PopupScene s;
        s.popups->OpenPopupChangeSkin();
        s.w.Frames(2);
        auto* popup = s.popups->popupChangeSkin->GetComponent<PopupChangeSkin>();
        // Skins 0 to 4 remain. The later ones still have their art, but the list stops at the gap
        // and does not skip over it.
        EXPECT_EQ(popup->buttonList.size(), 5u);
        EXPECT_EQ(s.Find("ButtonSkin5"), nullptr);
    }
    // Undoes the change for the tests that follow; the second Clear() drops what was loaded from
    // the temporary folder.
    Resources::RemoveSearchPath(dir.string());
    Resources::Clear();
    std::filesystem::remove_all(dir);
}

TEST(SkinLookTest, TheChosenSkinDressesTheMenuSnakeAndTheLevelSnake) {
    const auto head = Resources::LoadSprite("Snake/Skin4/dau");
    {
        // In its own block, so the menu's world is gone before the level below creates another.
        test::TestWorld w;
        // Starts from a default record, so the selected skin is the one thing that differs.
        UserData::Instance() = UserData();
        UserData::Instance().SetSelectedSkinIndex(4);
        w.world().AddScene("Play", [](const Scene&) { MainMenuScene::Build(); });
        w.world().LoadSceneImmediate(0);
        w.Frames(2);
        GameObject* menuHead = Global::FindChild(GameObject::Find("MenuSnake"), "Head");
        ASSERT_NE(menuHead, nullptr);
        EXPECT_EQ(menuHead->GetComponent<SpriteRenderer>()->sprite(), head);
    }
    test::GUIControllerLevel level({});
    UserData::Instance().SetSelectedSkinIndex(4);
    // The level was already built before the skin was chosen, so it is loaded again to make a
    // snake that reads the new index.
    level.w.world().LoadSceneImmediate(0);
    level.w.Frames(3);
    SpriteRenderer* levelHead = GameObject::Find("SnakeHead")->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(levelHead, nullptr);
    EXPECT_EQ(levelHead->sprite(), head);
    // The record is shared by the whole process, so the skin goes back to 0 for later tests.
    UserData::Instance().SetSelectedSkinIndex(0);
}

TEST(ShopTabsTest, ATabNamesItsSectionByTheToggleName) {
    // The three known names give their tab index; other names, the empty one included, give -1.
    const std::pair<const char*, int> cases[] = {{"Coins", 0}, {"Character", 1}, {"Prop", 2}, {"Skins", -1}, {"", -1}};
    for (const auto& [name, tab] : cases) EXPECT_EQ(ToggleManager::TabOf(name), tab) << name;
}

TEST_F(SkinPopupTest, TheShopOpensOnTheSkinsAndEachTabShowsItsSectionAlone) {
    Player(1234);
    Open();
    GameObject* shop = s.popups->popupChangeSkin.get();
    ToggleManager* tabs = popup->tabs.get();
    ASSERT_NE(tabs, nullptr);
    // The sections are read in tab order, coins, character, prop, so the position of `true` is the
    // index of the open tab.
    auto shown = [&] {
        std::vector<bool> sections;
        for (const char* name : {"CoinsSection", "CharacterSection", "PropSection"})
            sections.push_back(Global::FindChild(shop, name)->activeSelf());
        return sections;
    };
    // A tab counts as selected when its image is the ClickSprites entry of the same index, which
    // makes the result directly comparable with shown().
    auto looks = [&] {
        std::vector<bool> selected;
        for (int tab = 0; tab < 3; ++tab)
            selected.push_back(tabs->toggles[tab]->gameObject()->GetComponent<UIImage>()->sprite == tabs->ClickSprites[tab]);
        return selected;
    };
    // The skins are in the character section, so the shop opens on tab 1.
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(looks(), (std::vector<bool>{false, true, false}));

    s.Press(Global::FindChild(shop, "Prop"));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(looks(), (std::vector<bool>{false, false, true}));
    EXPECT_NE(Global::FindChild(shop, ToolkitTypeName(ToolkitType::TOOLKIT_TIME_FREEZE)), nullptr) << "the nine boosters";

    s.Press(Global::FindChild(shop, "Coins"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // The coin figure is refreshed by the frame loop, so a frame has to pass before the text is
    // read.
    s.w.Frames(1);
    EXPECT_EQ(Global::FindChild<Text>(shop, "ScoinValue")->text, "1234");
    // Paid through StatsManager while the shop stays open: 1234 + 30 must show as 1264 one frame
    // later.
    StatsManager::Instance()->IncreaseScoin(30);
    s.w.Frames(1);
    EXPECT_EQ(Global::FindChild<Text>(shop, "ScoinValue")->text, "1264") << "coins paid while the shop is open show";
    s.Press(Global::FindChild(shop, "GetScoinButton"));
    // The shop stays open beneath the coin popup, which comes last in the list.
    EXPECT_EQ(s.popups->OpenPopupNames(), (std::vector<std::string>{"MenuChangeSkin", "MenuSuggestScoin"}));

    // Closed on the coins tab, the shop opens on the skins again.
    s.Back();
    s.w.Seconds(0.6);
    // Back() went to the coin popup on top, so the shop beneath it is closed here by its own exit.
    popup->OnExit();
    s.w.Seconds(0.6);
    Open();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(looks(), (std::vector<bool>{false, true, false}));
}

} // namespace
} // namespace qt
