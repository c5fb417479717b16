/*
 * Gathers the game's constants in one struct, grouped by use; all are fixed at compile time except
 * the request key, which is resolved at run time. The strings are identifiers shared with scenes,
 * assets or the server, so the compiler cannot notice when one side changes. Several constants
 * differ from their text in prefix, word order or case, so the text has to be looked up, not
 * derived from the constant's name.
 */
#pragma once
// Every tunable number, tag, object name, scene name, popup name, trigger name, effect-pool name
// and server key of the game, compiled in. Nothing else spells these values.

#include <string>

namespace qt {

// Static members only, so no instance is needed. The texts are plain character pointers: comparing
// two of them with == compares addresses, so turn one side into a std::string or std::string_view
// first.
struct Settings {
    // --- motion and geometry ---
    static constexpr int TargetFrameRate = 60;
    // 0.3 has no exact binary form, so distances summed from it should be compared with a
    // tolerance.
    static constexpr float SnakeComponentSpace = 0.3f;
    // Negative because angles grow counter-clockwise. Turning right from Up gives 0 - 90 = -90,
    // which equals Right (270) only after adding 360.
    static constexpr int RotateRightValue = -90;
    // Turning left from Down gives 180 + 90 = 270, which is Right; from Right it gives 360, which
    // has to wrap to 0 to match Up.
    static constexpr int RotateLeftvalue = 90;
    static constexpr float SnakeGoOutTime = 0.5f;

    /// Rotation angles of the four headings, counter-clockwise from up.
    struct Direction {
        // The headings are kept in the range 0 to 270, so an angle must be brought into 0 to 359
        // before it is compared with them.
        static constexpr int Up = 0;
        static constexpr int Left = 90;
        static constexpr int Down = 180;
        static constexpr int Right = 270;
    };

    // --- level limits, lives and energy ---
    static constexpr int NumStarLimit = 3;
    // Three times NumStarLimit, but written as its own number, so changing one does not move the
    // other.
    static constexpr int NumStarFragmentLimit = 9;
    // Equal to MaxEnergy. Lowering the maximum alone would leave the initial amount above it.
    static constexpr int InitEnergy = 10;
    static constexpr int MaxEnergy = 10;
    // A float among ints, so arithmetic with it is done in floating point.
    static constexpr float EnergyDelayTime = 900;
    static constexpr int Chapter2Level = 25;
    // Must stay above Chapter2Level for the chapters to remain in order; the two values lie 25
    // apart.
    static constexpr int Chapter3Level = 50;
    static constexpr int UnlockChapterPrice = 1000;
    static constexpr int CoinByInvite = 50;
    static constexpr int EnergyByInvite = 1;

    // --- scoring ---
    static constexpr int FoodScore = 500;
    static constexpr int ReverseFoodScore = 1000;
    // Worth twenty times FoodScore: 10000 / 500 = 20. The scores are independent numbers, so
    // rescaling one changes these ratios.
    static constexpr int StarScore = 10000;
    static constexpr int LifeScore = 2000;

    // --- booster durations, seconds ---
    static constexpr int TimeFreezeDuration = 20;
    static constexpr int TimeSlowDuration = 25;
    static constexpr int ImmortalDuration = 20;

    // --- game server ---
    /// The request key sent with every server request. An installation setting: the environment
    /// variable QUARTERTURN_REQUEST_KEY replaces the shipped default.
    static const std::string& RequestKey();
    // Used when the environment variable is unset or empty. Callers should go through
    // RequestKey(), since reading this constant directly would bypass the installation's setting.
    static constexpr const char* DefaultRequestKey = "Qz3rTm9LxB2vKp7HdW5nYs==";
    static constexpr int SuccessCode = 200;
    static constexpr int UpdateLevelErrorCode = 210;
    static constexpr int FailCode = 300;
    // Separate from FailCode, so a test for equality with 300 does not catch an expired token.
    static constexpr int TokenExpiredCode = 330;

    static constexpr const char* NumEnergyParam = "num_energies";
    // This text is also the beginning of the next two names, so parameters have to be matched in
    // full, not by prefix.
    static constexpr const char* NumScoin = "num_scoins";
    static constexpr const char* NumScoinUsed = "num_scoins_used";
    static constexpr const char* NumScoinEarn = "num_scoins_earn";
    // Same text as UserLevelsKey, but a separate constant; changing one leaves the other as it is.
    static constexpr const char* LevelsParam = "levels";
    // Contains both the question mark and the equals sign, so the page number is appended
    // directly, as in ?page=2. It fits only an address that has no query yet.
    static constexpr const char* PageQuery = "?page=";
    static constexpr const char* FoodParam = "food";
    static constexpr const char* ReverseFoodParam = "reverse_food";
    static constexpr const char* ShieldParam = "shield";
    static constexpr const char* DiedParam = "died";

    static constexpr const char* CodeKey = "code";
    static constexpr const char* MessageKey = "message";
    static constexpr const char* ResultKey = "result";
    static constexpr const char* AccessTokenKey = "access_token";
    static constexpr const char* UserNameKey = "name";
    static constexpr const char* UserAvatarKey = "avatar";
    static constexpr const char* UserAvatarKeySize100 = "avatar_100";
    static constexpr const char* UserLevelsKey = "levels";
    // The leading underscore belongs to the key. MapScoreKey is "score" without it, and the two
    // are not interchangeable; the same holds for UserStarKey and MapStarKey.
    static constexpr const char* UserScoreKey = "_score";
    static constexpr const char* UserStarKey = "_star";
    static constexpr const char* DataListKey = "data";
    static constexpr const char* TotalScoreKey = "total_score";
    static constexpr const char* TotalStarKey = "total_star";
    static constexpr const char* FriendListKey = "friends";
    static constexpr const char* UserRankKey = "rank_id";
    // The constant's spelling differs from its text, which reads "highest_level"; the text is the
    // part that has to match the data.
    static constexpr const char* HightestLevelKey = "highest_level";
    // Unlike NumScoin this has no num_ prefix, and the same difference separates EnergyKey from
    // NumEnergyParam.
    static constexpr const char* ScoinKey = "scoins";
    static constexpr const char* ScoinEarnKey = "scoins_earn";
    static constexpr const char* ScoinUsedKey = "scoins_used";
    static constexpr const char* EnergyKey = "energies";

    static constexpr const char* MapLevelKey = "level_id";
    static constexpr const char* MapScoreKey = "score";
    static constexpr const char* MapStarKey = "star";

    // --- scenes ---
    static constexpr const char* MapSelectScene = "MapSelect";
    static constexpr const char* LevelScene = "Level";

    // --- tags and object names ---
    static constexpr const char* SnakeHead = "SnakeHead";
    // The text leaves out the word Snake, as do those of the last segment and the tail, while the
    // head and corner texts keep it.
    static constexpr const char* SnakeMidSegment = "MidSegment";
    static constexpr const char* SnakeLastSegment = "LastSegment";
    static constexpr const char* SnakeTail = "Tail";
    static constexpr const char* SnakeCorner = "SnakeCorner";
    static constexpr const char* FemaleSnakeCorner = "FemaleSnakeCorner";
    static constexpr const char* SnakeHolderTag = "SnakeHolder";
    static constexpr const char* FemaleSnakeHolderTag = "FemaleSnakeHolder";
    static constexpr const char* FemaleStartPointTag = "FemaleStartPoint";
    static constexpr const char* StartPointTag = "StartPoint";
    static constexpr const char* EndPointTag = "EndPoint";
    static constexpr const char* StartPointCover = "StartPointCover";
    static constexpr const char* EndPointCover = "EndPointCover";
    static constexpr const char* FoodTag = "Food";
    static constexpr const char* ReverseFoodTag = "ReverseFood";
    // Also the beginning of "StarFragment", "StarUI" and "StarEffect", so a prefix test would
    // match those too; compare the whole text.
    static constexpr const char* StarTag = "Star";
    static constexpr const char* StarFragmentTag = "StarFragment";
    static constexpr const char* StarUITag = "StarUI";
    static constexpr const char* StarFragmentUITag = "StarFragmentUI";
    static constexpr const char* StarEffectTag = "StarEffect";
    static constexpr const char* HelmetTag = "Helmet";
    static constexpr const char* RockTag = "Rock";
    static constexpr const char* SmallRockTag = "SmallRock";
    static constexpr const char* TeleportA = "TeleportA";
    static constexpr const char* TeleportB = "TeleportB";
    static constexpr const char* MonsterTag = "Monster";
    static constexpr const char* MonsterCircleTag = "MonsterCircle";
    static constexpr const char* MonsterPathTag = "MonsterPath";
    static constexpr const char* MonsterFishTag = "MonsterFish";
    static constexpr const char* GateCornerTag = "GateCorner";
    static constexpr const char* GateCornerRemoteTag = "GateCornerRemote";
    static constexpr const char* LifeUI1 = "LifeUI1";
    static constexpr const char* LifeUI2 = "LifeUI2";
    static constexpr const char* LifeUI3 = "LifeUI3";
    static constexpr const char* LifeInfinity = "LifeInfinity";
    // The numbered names run from 1 to 3, not from 0, so a zero-based index needs 1 added.
    static constexpr const char* StarUI1 = "StarUI1";
    static constexpr const char* StarUI2 = "StarUI2";
    static constexpr const char* StarUI3 = "StarUI3";
    static constexpr const char* StarFragmentUI1 = "StarFragmentUI1";
    static constexpr const char* StarFragmentUI2 = "StarFragmentUI2";
    static constexpr const char* StarFragmentUI3 = "StarFragmentUI3";
    static constexpr const char* AllScoreValue = "AllScoreValue";
    static constexpr const char* AllStarValue = "AllStarValue";
    static constexpr const char* ScoinValue = "ScoinValue";
    static constexpr const char* CurrentEnergy = "CurrentEnergy";
    static constexpr const char* EnergyTime = "EnergyTime";
    static constexpr const char* MapButton = "MapButton";
    // The text is "Star1" without the Map prefix, and the friend entries below follow the same
    // pattern.
    static constexpr const char* MapStar1 = "Star1";
    static constexpr const char* MapStar2 = "Star2";
    static constexpr const char* MapStar3 = "Star3";
    static constexpr const char* MapFriend1 = "Friend1";
    static constexpr const char* MapFriend2 = "Friend2";
    static constexpr const char* MapFriend3 = "Friend3";
    static constexpr const char* ActivityIndicator = "MainActivityIndicator";
    static constexpr const char* TapToPlay = "TapToPlay";

    // --- popup object names ---
    static constexpr const char* PopupSuggestEnergy = "MenuSuggestEnergy";
    static constexpr const char* PopupFinishLevel = "MenuFinishLevel";
    static constexpr const char* PopupChangeSkin = "MenuChangeSkin";
    static constexpr const char* PopupUserStats = "MenuUserStats";
    static constexpr const char* PopupNotificationConfirm = "MenuNotificationConfirm";
    static constexpr const char* PopupToolkitConfirm = "MenuToolkitConfirm";
    static constexpr const char* PopupToolkitHelp = "MenuToolkitHelp";
    static constexpr const char* PopupSuggestScoin = "MenuSuggestScoin";
    // Also the beginning of PopupNotificationConfirm's text, so the two can be told apart only by
    // a full comparison.
    static constexpr const char* PopupNotification = "MenuNotification";
    static constexpr const char* PopupSetting = "MenuSetting";

    // --- animation controller triggers ---
    static constexpr const char* ScreenFadeOutTrigger = "FadeOut";
    static constexpr const char* ScreenFadeInTrigger = "FadeIn";
    static constexpr const char* ShowStarTrigger = "ShowStar";
    static constexpr const char* ClosePopupTrigger = "ClosePopupTrigger";
    static constexpr const char* PopupLoadingDisappear = "PopupLoadingDisappear";
    static constexpr const char* SnakeEatTrigger = "SnakeEatFood";
    static constexpr const char* BeingDestroyTrigger = "BeingDestroy";
    static constexpr const char* DestroyEndPointCoverTrigger = "DestroyCover";
    // The text is plain "Reset", distinct from the "SnakeReset" of SnakeResetTrigger.
    static constexpr const char* ResetEndPointCoverTrigger = "Reset";
    static constexpr const char* SnakeDeadTrigger = "SnakeDied";
    static constexpr const char* SnakeResetTrigger = "SnakeReset";

    // --- effect pools ---
    static constexpr const char* TapEffectPool = "tapEffect";
    static constexpr const char* FoodEffectPool = "FoodEffect";
    static constexpr const char* ReverseFoodEffectPool = "ReverseFoodEffect";
    static constexpr const char* SnakeHitWallPool = "snakeHitWall";
    static constexpr const char* SnakeHitWaterPool = "WaterDieEffect";
    static constexpr const char* SnakeHitMonsterPool = "snakeHitMonster";
    static constexpr const char* StarParticleEffectPool = "StarParticle";
    // The word order differs from the constant: the text ends in Fragment, so it cannot be built
    // by inserting the word into the star pool's name.
    static constexpr const char* StarFragmentParticleEffectPool = "StarParticleFragment";
    static constexpr const char* ShieldParticleEffectPool = "ShieldEffect";
    static constexpr const char* SnakeSegmentPrefPool = "SnakeSegment";
    // The digit at the end does not encode size. Here 2 belongs to the small effect and the big
    // one has no digit, while in the Lv2 pair 1 is small and 2 is big.
    static constexpr const char* Lv1BreakingRockEffectSmallPool = "Lv1_BreakingRock2";
    static constexpr const char* Lv1BreakingRockEffectBigPool = "Lv1_BreakingRock";
    // Written with a capital V, unlike the big variant below, so the two texts share no common
    // "Lv2" prefix in a case-sensitive comparison.
    static constexpr const char* Lv2BreakingRockEffectSmallPool = "LV2_BoxBreaking1";
    static constexpr const char* Lv2BreakingRockEffectBigPool = "Lv2_BoxBreaking2";
    static constexpr const char* SmokeGateEffectPool = "SmokeGate";
    static constexpr const char* StarHighlightPool = "StarHighlight";
    static constexpr const char* StarFragmentHighlightPool = "StarFragmentHighlight";
    static constexpr const char* ReverseHighlightPool = "ReverseHighlight";
    static constexpr const char* ShieldHighlightPool = "ShieldHighlight";
    static constexpr const char* KillMonsterEffectPool = "KillMonsterEffect";
    static constexpr const char* BGCanvasPool = "BGCanvas";
};

} // namespace qt
