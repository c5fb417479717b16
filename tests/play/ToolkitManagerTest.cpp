// The boosters of the pause menu on a real level scene, tapped as a player taps them: refusals,
// the coin check, the confirmation and payment, and the effects with their timers.

#include "core/Helper.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/ui/Text.h"
#include "level/LevelMap.h"
#include "meta/PopupManager.h"
#include "play/GameManager.h"
#include "meta/PopupNotification.h"
#include "meta/PopupSuggestScoin.h"
#include "play/BoosterTypeHelper.h"
#include "play/StatsManager.h"
#include "play/Toolkit.h"
#include "play/ToolkitManager.h"
#include "tests/play/GUIControllerLevel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qt {
namespace {

using test::GUIControllerLevel;
using Objects = std::vector<std::pair<std::string, Vector2>>;

/// A level with the given objects and `boosters` map property, and a purse of coins.
struct BoosterLevel : GUIControllerLevel {
    // An empty `boosters` string passes no map property at all, which is a different case from a
    // property that lists boosters. The purse is filled through IncreaseScoin, and ExpectCoinRule
    // later checks that the balance equals earned minus used, so the starting coins have to count
    // as earned.
    explicit BoosterLevel(const Objects& objects, int coins = 1000, const std::string& boosters = "")
        : GUIControllerLevel(objects, boosters.empty() ? nlohmann::json::array()
                                                       : nlohmann::json::array({{{"name", "boosters"},
                                                                                 {"type", "string"},
                                                                                 {"value", boosters}}})) {
        StatsManager::Instance()->IncreaseScoin(coins);
    }

    /// Opens the pause menu, waits for the panel, taps the booster's button.
    void Use(ToolkitType type) {
        // MenuButton toggles the menu, so a click while the game is already paused would close it
        // again. The 0.6 s lets the panel slide in before the booster is tapped, and the 0.5 s
        // gives the resulting popup time to open.
        if (!common->isGamePause) Click("MenuButton");
        w.Seconds(0.6);
        Click(ToolkitSetting().Template(type));
        w.Seconds(0.5);
    }
    /// Taps Confirm and waits until the menu has closed and the booster has started.
    void Confirm() {
        // Returns as soon as the pause ends, so the waits in the tests count from the moment the
        // menu has closed. A failed ASSERT here leaves only this helper; the calling test carries
        // on.
        Click("ConfirmButton");
        ASSERT_TRUE(RunUntil([&] { return !common->isGamePause; }, 2)) << "the menu closes after the confirmation";
    }
    static bool IsOpen(const char* popup) {
        const auto names = PopupManager::Instance()->OpenPopupNames();
        return std::find(names.begin(), names.end(), popup) != names.end();
    }
    static std::string NotificationText() {
        // Call this only while the notification is in the scene, because the result of Find is
        // dereferenced at once.
        return GameObject::Find(Settings::PopupNotification)->GetComponent<PopupNotification>()->messageText->text;
    }
    // The local scale of the monster clock: 1 is normal speed, 0 is frozen, and SlowScale applies
    // while slowed.
    static float Monster() { return Clock("Monster").localTimeScale(); }
    static bool OverlayShown(const char* name) {
        // An overlay that was never created counts as not shown, the same as one that is inactive.
        GameObject* overlay = GameObject::Find(name);
        return overlay && overlay->activeSelf();
    }
    /// The coin rule, in memory and in the saved record.
    static void ExpectCoinRule(int balance) {
        // Compares balance, earned and used separately, since a balance alone could match while
        // both totals were wrong. With 30 coins earned and none spent, the rule reads 30 = 30 - 0.
        // The record is loaded into a fresh UserData so that nothing in memory can stand in for a
        // value that was not saved.
        const UserData& live = UserData::Instance();
        EXPECT_EQ(live.Scoin(), balance);
        EXPECT_EQ(live.Scoin(), live.EarnScoin() - live.UsedScoin());
        UserData saved;
        ASSERT_TRUE(Helper::Load(UserData::UserDataFile, saved));
        EXPECT_EQ(saved.Scoin(), balance);
        EXPECT_EQ(saved.EarnScoin(), live.EarnScoin());
        EXPECT_EQ(saved.UsedScoin(), live.UsedScoin());
    }
};

// The price at chapter 1, which is what the test levels charge when the map names no price. The
// offers test expects three times this amount for chapter 3.
int Cost(ToolkitType type) { return BoosterTypeHelper::DefaultCost(type, 1); }

TEST(ToolkitManagerTest, ThePauseMenuOffersTheLevelsBoostersAtItsPrices) {
    // Covers the entry forms: with a price, and without one but padded with spaces. The offers
    // keep the order of the string, and `shield` falls back to its default cost. The purse is
    // empty, so the list does not depend on what the player can afford.
    BoosterLevel level({}, 0, "freeze=45; shield ;fragment=5");
    auto* manager = ToolkitManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->listToolkit.size(), 3u);
    EXPECT_EQ(manager->listToolkit[0]->type, ToolkitType::TOOLKIT_TIME_FREEZE);
    EXPECT_EQ(manager->listToolkit[0]->price->text, "45");
    EXPECT_EQ(manager->listToolkit[1]->price->text, std::to_string(Cost(ToolkitType::TOOLKIT_SHIELD)));
    EXPECT_EQ(manager->listToolkit[2]->price->text, "5");
    // Hidden below the screen until the menu opens, back out when it closes.
    EXPECT_FALSE(manager->isShow);
    // Kept as the reference for the closing check, which expects the panel to return to this same
    // height.
    const float hidden = manager->GetComponent<RectTransform>()->anchoredPosition().y;
    EXPECT_LT(hidden, manager->rootPos.y - 1000);
    level.Click("MenuButton");
    level.w.Seconds(0.6);
    EXPECT_TRUE(manager->isShow);
    EXPECT_NEAR(manager->GetComponent<RectTransform>()->anchoredPosition().y, manager->rootPos.y, 0.5f);
    // The second click on the same button closes the menu.
    level.Click("MenuButton");
    level.w.Seconds(0.6);
    EXPECT_NEAR(manager->GetComponent<RectTransform>()->anchoredPosition().y, hidden, 0.5f);
}

TEST(ToolkitManagerTest, AMapWithoutBoosterDataOffersAllNineAndBadEntriesAreReported) {
    std::vector<std::string> errors;
    // Five entries go in: `slow=20` is kept and the other four each add one error, so a bad entry
    // does not stop the parsing of those after it. The repeated `slow` does not replace the first
    // one, whose price stays 20.
    const auto offers = BoosterTypeHelper::ParseOffers("slow=20;laser;hunter=-3;slow;immortal=x", "L.tmj", errors);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0], (ToolkitOffer{ToolkitType::TOOLKIT_TIME_SLOW, 20}));
    EXPECT_EQ(errors.size(), 4u) << "unknown, negative, repeated and non-numeric entries";
    EXPECT_EQ(BoosterTypeHelper::Priced(BoosterTypeHelper::DefaultOffers(), 3).size(), 9u);
    // DefaultCost marks an offer without a price of its own. Priced replaces it with the cost for
    // the given chapter, so at chapter 3 the shield costs three times its chapter 1 price.
    EXPECT_EQ(BoosterTypeHelper::Priced({{ToolkitType::TOOLKIT_SHIELD, ToolkitOffer::DefaultCost}}, 3)[0].cost,
              3 * Cost(ToolkitType::TOOLKIT_SHIELD))
        << "later chapters pay more per food, and boosters cost more";

    // No `boosters` property is passed here, so the menu falls back to the full default list.
    BoosterLevel level({});
    EXPECT_EQ(ToolkitManager::Instance()->listToolkit.size(), 9u);
}

TEST(ToolkitManagerTest, RefusalsAndTheCoinCheckSpendNothing) {
    struct Case {
        const char* what;
        Objects objects;
        int coins;
        // Applied to the running level before the menu opens, to put the player in the state that
        // the booster's check looks at.
        std::function<void(Common&)> state;
        ToolkitType type;
        const char* popup;
        const char* text; ///< the notification's or the coin popup's message
    };
    const auto none = [](Common&) {};
    // Each row with 1000 coins can afford its booster, so a refusal there comes from the game
    // state. The fragment eater's limit lies between the first two rows: 3 held fragments still
    // reach the confirmation, 4 are refused. The last row would fail both checks, and the coin
    // popup shows that the purse is checked before the level's state.
    const Case cases[] = {
        {"3 fragments: the fragment eater may still be used", {{"StarFragment", {0, 3}}}, 1000,
         [](Common& c) { c.starfragments = 3; }, ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER, Settings::PopupToolkitConfirm, nullptr},
        {"4 fragments", {{"StarFragment", {0, 3}}}, 1000, [](Common& c) { c.starfragments = 4; },
         ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER, Settings::PopupNotification, "只能在没有任何星星的情况下使用."},
        {"one star held", {{"Star", {0, 3}}}, 1000, [](Common& c) { c.star = 1; }, ToolkitType::TOOLKIT_STAR_EATER,
         Settings::PopupNotification, "只能在没有任何星星的情况下使用."},
        {"no star left to eat", {}, 1000, none, ToolkitType::TOOLKIT_STAR_EATER, Settings::PopupNotification,
         "只能在没有任何星星的情况下使用."},
        {"no fragment left to eat", {}, 1000, none, ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER,
         Settings::PopupNotification, "只能在没有任何星星的情况下使用."},
        {"a helmet held", {}, 1000, [](Common& c) { c.isHaveHelmet = true; }, ToolkitType::TOOLKIT_SHIELD,
         Settings::PopupNotification, "你已经拥有了护盾效果."},
        {"immortal already", {}, 1000, [](Common& c) { c.isImmortal = true; }, ToolkitType::TOOLKIT_IMMORTAL_SNAKE,
         Settings::PopupNotification, "你已经拥有这个效果了."},
        {"survival already", {}, 1000, [](Common& c) { c.isSurvivalSnake = true; }, ToolkitType::TOOLKIT_SURVIVAL,
         Settings::PopupNotification, "你已经拥有这个效果了."},
        {"no monster left", {}, 1000, none, ToolkitType::TOOLKIT_MONSTER_HUNTER, Settings::PopupNotification,
         "已经没有任何怪物了."},
        {"no monster and too few coins: coins are asked first", {}, 0, none, ToolkitType::TOOLKIT_MONSTER_HUNTER,
         Settings::PopupSuggestScoin, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each row keeps held stars, flags and coins from carrying over into the
        // next case.
        BoosterLevel level(c.objects, c.coins);
        c.state(*level.common);
        level.Use(c.type);
        EXPECT_TRUE(BoosterLevel::IsOpen(c.popup));
        // A null text marks a row whose popup is identified by name only.
        if (c.text) {
            EXPECT_EQ(BoosterLevel::NotificationText(), c.text);
        }
        // Holds for the first row too: opening the confirmation costs nothing until Confirm is
        // tapped.
        EXPECT_EQ(UserData::Instance().UsedScoin(), 0);
    }
}

TEST(ToolkitManagerTest, ThirtyCoinsForABoosterOfFiftyAskForTwentyMore) {
    BoosterLevel level({}, 30, "shield=50");
    level.Use(ToolkitType::TOOLKIT_SHIELD);
    ASSERT_TRUE(BoosterLevel::IsOpen(Settings::PopupSuggestScoin));
    EXPECT_FALSE(BoosterLevel::IsOpen(Settings::PopupToolkitConfirm));
    auto* popup = GameObject::Find(Settings::PopupSuggestScoin)->GetComponent<PopupSuggestScoin>();
    // The message has to name the shortfall, 50 - 30 = 20, and not the price or the balance.
    EXPECT_NE(popup->messageText->text.value().find("20"), std::string::npos) << popup->messageText->text;
    EXPECT_FALSE(level.common->isHaveHelmet);
    BoosterLevel::ExpectCoinRule(30);
}

TEST(ToolkitManagerTest, EveryPurchaseKeepsTheCoinRuleInTheSavedRecord) {
    // The star, the fragment and the monster give the two eaters and the hunter something to act
    // on; without them those purchases would be refused. The 500 coins have to cover all nine
    // boosters at chapter 1 prices, or the coin popup would open in place of a confirmation.
    BoosterLevel level({{"Star", {0, 3}}, {"StarFragment", {1, 3}}, {"Monster", {0, -3}}}, 500);
    int balance = 500;
    for (ToolkitType type : {ToolkitType::TOOLKIT_REVERSE_FOOD, ToolkitType::TOOLKIT_SHIELD, ToolkitType::TOOLKIT_TIME_SLOW,
                             ToolkitType::TOOLKIT_SURVIVAL, ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER,
                             ToolkitType::TOOLKIT_IMMORTAL_SNAKE, ToolkitType::TOOLKIT_STAR_EATER,
                             ToolkitType::TOOLKIT_TIME_FREEZE, ToolkitType::TOOLKIT_MONSTER_HUNTER}) {
        SCOPED_TRACE(ToolkitTypeName(type));
        level.Use(type);
        ASSERT_TRUE(BoosterLevel::IsOpen(Settings::PopupToolkitConfirm));
        level.Confirm();
        balance -= Cost(type);
        // Checked as soon as the menu closes, before delayed effects have run, so the payment must
        // already be saved by then.
        BoosterLevel::ExpectCoinRule(balance);
        // Lets the delayed effects finish before the menu opens again; the longest of them, the
        // hunter, stops play for 1.5 s.
        level.w.Seconds(2);
    }
    // A cancelled confirmation spends nothing.
    level.Use(ToolkitType::TOOLKIT_REVERSE_FOOD);
    level.Click("CancelButton");
    level.w.Seconds(1);
    BoosterLevel::ExpectCoinRule(balance);
}

TEST(ToolkitManagerTest, TheStarEaterCollectsTheRemainingStarWithItsScore) {
    BoosterLevel level({{"Star", {0, 3}}});
    // The score is compared as a difference, so the test does not depend on what the level starts
    // with.
    const int score = level.common->score;
    level.Use(ToolkitType::TOOLKIT_STAR_EATER);
    level.Confirm();
    level.w.Frames(2);
    EXPECT_EQ(level.common->star, 1);
    EXPECT_EQ(level.common->score - score, Settings::StarScore);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag(Settings::StarTag).empty()) << "the star is gone from the level";
}

TEST(ToolkitManagerTest, TheShieldAndTheReverseActHalfASecondAfterTheMenuCloses) {
    BoosterLevel level({});
    level.Use(ToolkitType::TOOLKIT_SHIELD);
    level.Confirm();
    EXPECT_FALSE(level.common->isHaveHelmet);
    level.w.Seconds(0.55);
    EXPECT_TRUE(level.common->isHaveHelmet);

    // Steering starts with isTurnRight true. The first use turns it false and the second turns it
    // true again; before each half second is over, the old value must still hold, hence
    // `!expected`.
    for (bool expected : {false, true}) {
        level.Use(ToolkitType::TOOLKIT_REVERSE_FOOD);
        level.Confirm();
        EXPECT_EQ(level.common->isTurnRight, !expected);
        level.w.Seconds(0.55);
        EXPECT_EQ(level.common->isTurnRight, expected) << "twice restores the normal steering";
    }
}

TEST(ToolkitManagerTest, FreezeThenSlowTenSecondsLaterOnTheMonsterClock) {
    BoosterLevel level({{"Monster", {0, 3}}});
    level.Use(ToolkitType::TOOLKIT_TIME_FREEZE);
    level.Confirm();
    ASSERT_TRUE(BoosterLevel::OverlayShown(ToolkitManager::FreezeEffect));
    // The clock falls from 1 to 0 over 0.5 s, so halfway, at 0.25 s, it stands near 0.5.
    level.w.Seconds(0.25);
    EXPECT_NEAR(BoosterLevel::Monster(), 0.5f, 0.05f) << "slowing to a stop";
    level.w.Seconds(0.3);
    EXPECT_FLOAT_EQ(BoosterLevel::Monster(), 0);
    // At 0.55 s the overlay is still between scale 1 and 2; at 1.05 s it must have come down to
    // exactly 1.
    const float growing = GameObject::Find(ToolkitManager::FreezeEffect)->transform()->localScale().x;
    EXPECT_GT(growing, 1);
    EXPECT_LT(growing, 2) << "the overlay settles on the screen in 1 s";
    level.w.Seconds(0.5);
    EXPECT_FLOAT_EQ(GameObject::Find(ToolkitManager::FreezeEffect)->transform()->localScale().x, 1);

    // 10 s after the freeze (the menu's pause included) comes the slow.
    level.w.Seconds(10 - 1.05 - 1.1 - 0.6);
    level.Use(ToolkitType::TOOLKIT_TIME_SLOW);
    level.Confirm();
    EXPECT_FLOAT_EQ(BoosterLevel::Monster(), 0) << "still frozen while the menu was open";
    level.w.Seconds(0.55);
    EXPECT_NEAR(BoosterLevel::Monster(), ToolkitManager::SlowScale, 1e-4f);
    EXPECT_TRUE(BoosterLevel::OverlayShown(ToolkitManager::SlowEffect));

    // The freeze's timer ends 20 s after the freeze: the clock back to 1, both overlays gone.
    const double freezeEnds = 20 - 10 - 0.55;
    level.w.Seconds(freezeEnds - 0.3);
    EXPECT_NEAR(BoosterLevel::Monster(), ToolkitManager::SlowScale, 1e-4f);
    level.w.Seconds(0.3 + 0.6);
    EXPECT_FLOAT_EQ(BoosterLevel::Monster(), 1);
    level.w.Seconds(0.6);
    EXPECT_FALSE(BoosterLevel::OverlayShown(ToolkitManager::FreezeEffect));
    EXPECT_FALSE(BoosterLevel::OverlayShown(ToolkitManager::SlowEffect)) << "the slow overlay goes with the freeze";
    // The slow's own timer later changes nothing.
    level.w.Seconds(15);
    EXPECT_FLOAT_EQ(BoosterLevel::Monster(), 1);
}

TEST(ToolkitManagerTest, TheHunterStopsPlayForOneAndAHalfSecondsAndRemovesOneMonster) {
    BoosterLevel level({{"Monster", {0, 3}}, {"MonsterCircle", {1.5f, -3}}});
    // The two monsters carry different tags, so both are counted; the test fixes how many remain,
    // not which one is taken.
    const auto monsters = [] {
        return GameObject::FindGameObjectsWithTag(Settings::MonsterTag).size() +
               GameObject::FindGameObjectsWithTag(Settings::MonsterCircleTag).size();
    };
    ASSERT_EQ(monsters(), 2u);
    level.Use(ToolkitType::TOOLKIT_MONSTER_HUNTER);
    level.Confirm();
    GlobalClock& root = GUIControllerLevel::Clock("Root");
    // The checks fall at 0.35 s, 1.35 s and 1.55 s after the start, the last two on either side of
    // the 1.5 s mark. The hunter's wait has to run on time that goes on while the Root clock
    // stands at 0, or it would never end.
    level.w.Seconds(0.35);
    EXPECT_FLOAT_EQ(root.localTimeScale(), 0) << "all play stops within 0.3 s";
    level.w.Seconds(1);
    EXPECT_EQ(monsters(), 2u);
    EXPECT_FLOAT_EQ(root.localTimeScale(), 0);
    level.w.Seconds(0.2);
    EXPECT_EQ(monsters(), 1u) << "one monster removed 1.5 s after the start";
    EXPECT_FLOAT_EQ(root.localTimeScale(), 1);
}

TEST(ToolkitManagerTest, ImmortalityLastsTwentySecondsAndARestartEndsIt) {
    BoosterLevel level({});
    level.Use(ToolkitType::TOOLKIT_IMMORTAL_SNAKE);
    level.Confirm();
    // Immortality is on as soon as the menu closes, unlike the shield with its half second.
    EXPECT_TRUE(level.common->isImmortal);
    EXPECT_TRUE(BoosterLevel::OverlayShown(ToolkitManager::ImmortalEffect));
    level.w.Seconds(19.5);
    EXPECT_TRUE(level.common->isImmortal);
    // Brings the time to 21.2 s, which leaves room after the 20 s for the overlay to disappear as
    // well.
    level.w.Seconds(1.7);
    EXPECT_FALSE(level.common->isImmortal);
    EXPECT_FALSE(BoosterLevel::OverlayShown(ToolkitManager::ImmortalEffect));

    level.Use(ToolkitType::TOOLKIT_IMMORTAL_SNAKE);
    level.Confirm();
    // Called right after a new purchase, with nearly all of the 20 s left, so only the reset can
    // have cleared the flag.
    ToolkitManager::Instance()->ResetToolkitLife();
    EXPECT_FALSE(level.common->isImmortal);
}

TEST(ToolkitManagerTest, TheSurvivalSnakeKeepsItsStarsThroughALostLife) {
    for (bool survival : {false, true}) {
        SCOPED_TRACE(survival ? "survival" : "plain");
        BoosterLevel level({{"Star", {0, 3}}, {"StarFragment", {1, 3}}});
        // Both eaters are used so that one star and one fragment are held before the life is lost.
        // The plain run shows that they are normally lost, and that the star returns to the level.
        level.Use(ToolkitType::TOOLKIT_STAR_EATER);
        level.Confirm();
        level.Use(ToolkitType::TOOLKIT_STAR_FRAGMENT_EATER);
        level.Confirm();
        if (survival) {
            level.Use(ToolkitType::TOOLKIT_SURVIVAL);
            level.Confirm();
        }
        level.w.Seconds(1);
        ASSERT_EQ(level.common->star, 1);
        // Losing the life and restarting are separate steps, and the survival effect has to last
        // through both.
        GameManager::Instance()->ReduceLife();
        level.w.Seconds(0.6);
        GameManager::Instance()->ResetGame();
        level.w.Frames(2);
        EXPECT_EQ(level.common->star, survival ? 1 : 0);
        EXPECT_EQ(level.common->starfragments, survival ? 1 : 0);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(Settings::StarTag).empty(), survival)
            << "a kept star stays out of the level";
        // The level has a single star, so keeping it also keeps the end point open after the
        // restart.
        EXPECT_EQ(level.common->isEndPointOpening, survival);
    }
}

} // namespace
} // namespace qt
