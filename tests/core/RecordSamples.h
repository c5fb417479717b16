/*
 * Builds a filled UserData for storage tests and checks records after they are loaded or reset. A
 * test can store the result of FullRecord, read it back and hand both records to
 * ExpectSameRecordWithoutToken, while ExpectFreshRecord compares one record with fixed starting
 * values. The checks are non-fatal EXPECTs, so one call reports every field that differs. A new
 * stored field needs a line in both the builder and the comparison, or its loss would go
 * unnoticed.
 */
#pragma once
// A player record with every field away from its default, and a field-by-field comparison.

#include "core/UserData.h"

#include <gtest/gtest.h>

namespace qt::test {

inline UserData FullRecord() {
    UserData data;
    // Reset comes first because it writes fields itself; called later, it would overwrite the
    // values set below.
    data.Reset();
    data.SetIsFBLogin(true);
    // Must not be empty: the comparison expects an empty token after loading, which proves
    // something only if there was one to drop.
    data.SetAccessToken("token-that-must-not-be-stored");
    data.SetUsername("\xE5\xB0\x8F\xE8\x9B\x87 player"); // Chinese text survives as UTF-8
    data.SetAvatarUrl("https://example.invalid/p.png");
    data.SetEnergy(7);
    // Agrees with the two lines below: 100 earned minus 140 used gives -40. It also puts a
    // negative number through storage.
    data.SetScoin(-40);
    data.SetUsedScoin(140);
    data.SetEarnScoin(100);
    // Deliberately out of order, so a store that sorts the list fails the comparison. It includes
    // 9, the skin selected below.
    data.SetSkinPurchasedIndexList({0, 5, 2, 9, 1});
    data.SetSelectedSkinIndex(9);
    data.SetBGMOn(false);
    data.SetSFXOn(false);
    // The fraction .125 is exact in binary, so the value can be compared with plain equality;
    // cutting it to whole seconds or to a float would change it.
    data.SetEnergyStartSeconds(1712345678.125);
    data.SetHightestLevel(3);
    // This entry mixes types: level_id and star are strings and score is a 64-bit integer. It sits
    // between two entries built from plain numbers, so storage has to cope with both kinds in one
    // list.
    LevelEntry fromServer;
    fromServer.Set("level_id", std::string("2"));
    fromServer.Set("score", std::int64_t{4500});
    fromServer.Set("star", std::string("1"));
    data.SetMapsData({LevelEntry(3, 12000, 3), fromServer, LevelEntry(1, 800, 2)});
    data.SetWasPlayedTutorial(false);
    data.SetWasShowDied(true);
    data.SetCompleteBeginTutorial(true);
    // From here to the toolkit flag the values alternate between true and false, so mixing up two
    // neighbouring flags shows as a mismatch.
    data.SetCompleteTutorialPhase1(true);
    data.SetCompleteTutorialPhase1_2(false);
    data.SetCompleteTutorialPhase2(true);
    data.SetCompleteTutorialPhase3(false);
    data.SetCompleteTutorialPhase4(true);
    data.SetCompleteTutorialPhase5(false);
    data.SetCompleteToolkitTutorial(true);
    // The four counters all differ, so a swap between them is caught.
    data.SetFoodEat(321);
    data.SetReverseFoodEat(12);
    data.SetShieldEat(4);
    data.SetDied(77);
    return data;
}

/// Every field equal, except the access token, which is never stored and reads back empty.
inline void ExpectSameRecordWithoutToken(const UserData& saved, const UserData& loaded) {
    EXPECT_EQ(loaded.AccessToken(), "");
    EXPECT_EQ(loaded.IsFBLogin(), saved.IsFBLogin());
    EXPECT_EQ(loaded.Username(), saved.Username());
    EXPECT_EQ(loaded.AvatarUrl(), saved.AvatarUrl());
    EXPECT_EQ(loaded.Energy(), saved.Energy());
    EXPECT_EQ(loaded.Scoin(), saved.Scoin());
    EXPECT_EQ(loaded.UsedScoin(), saved.UsedScoin());
    EXPECT_EQ(loaded.EarnScoin(), saved.EarnScoin());
    EXPECT_EQ(loaded.SkinPurchasedIndexList(), saved.SkinPurchasedIndexList());
    EXPECT_EQ(loaded.SelectedSkinIndex(), saved.SelectedSkinIndex());
    EXPECT_EQ(loaded.BGMOn(), saved.BGMOn());
    EXPECT_EQ(loaded.SFXOn(), saved.SFXOn());
    // Compared without a tolerance, so the stored form has to keep the full double.
    EXPECT_EQ(loaded.EnergyStartSeconds(), saved.EnergyStartSeconds());
    EXPECT_EQ(loaded.HightestLevel(), saved.HightestLevel());
    EXPECT_EQ(loaded.MapsData(), saved.MapsData());
    EXPECT_EQ(loaded.WasPlayedTutorial(), saved.WasPlayedTutorial());
    EXPECT_EQ(loaded.WasShowDied(), saved.WasShowDied());
    EXPECT_EQ(loaded.CompleteBeginTutorial(), saved.CompleteBeginTutorial());
    EXPECT_EQ(loaded.CompleteTutorialPhase1(), saved.CompleteTutorialPhase1());
    EXPECT_EQ(loaded.CompleteTutorialPhase1_2(), saved.CompleteTutorialPhase1_2());
    EXPECT_EQ(loaded.CompleteTutorialPhase2(), saved.CompleteTutorialPhase2());
    EXPECT_EQ(loaded.CompleteTutorialPhase3(), saved.CompleteTutorialPhase3());
    EXPECT_EQ(loaded.CompleteTutorialPhase4(), saved.CompleteTutorialPhase4());
    EXPECT_EQ(loaded.CompleteTutorialPhase5(), saved.CompleteTutorialPhase5());
    EXPECT_EQ(loaded.CompleteToolkitTutorial(), saved.CompleteToolkitTutorial());
    EXPECT_EQ(loaded.FoodEat(), saved.FoodEat());
    EXPECT_EQ(loaded.ReverseFoodEat(), saved.ReverseFoodEat());
    EXPECT_EQ(loaded.ShieldEat(), saved.ShieldEat());
    EXPECT_EQ(loaded.Died(), saved.Died());
}

/// The fields Reset writes, as on a fresh install.
inline void ExpectFreshRecord(const UserData& data) {
    EXPECT_EQ(data.Energy(), 10);
    EXPECT_EQ(data.Scoin(), 0);
    EXPECT_EQ(data.UsedScoin(), 0);
    EXPECT_EQ(data.EarnScoin(), 0);
    // A fresh player already owns skin 0, the same index that is selected on the next line, so the
    // list is never empty after a reset.
    EXPECT_EQ(data.SkinPurchasedIndexList(), std::vector<std::int32_t>{0});
    EXPECT_EQ(data.SelectedSkinIndex(), 0);
    EXPECT_TRUE(data.BGMOn());
    EXPECT_TRUE(data.SFXOn());
    // This flag starts out true, unlike the tutorial completion flag below it, which is why
    // FullRecord sets it to false.
    EXPECT_TRUE(data.WasPlayedTutorial());
    EXPECT_FALSE(data.CompleteBeginTutorial());
    EXPECT_FALSE(data.IsFBLogin());
    EXPECT_TRUE(data.MapsData().empty());
    EXPECT_EQ(data.EnergyStartSeconds(), 0);
    EXPECT_EQ(data.AccessToken(), "");
}

} // namespace qt::test
