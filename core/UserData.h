#pragma once
// The player record: energy and its refill clock, coins, skins, switches, progress, tutorial flags,
// lifetime counters and the server identity. One process-wide instance, loaded once from user.data;
// every subsystem reads and writes its properties and calls Save after a change that must survive.

#include "core/LevelEntry.h"
#include "core/NrbfDocument.h"
#include "core/ObscuredInt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt {

/// The persistent player record.
class UserData {
public:
    /// The record's file in the persistent data folder.
    static constexpr const char* UserDataFile = "user.data";
    /// Class and library names of the record in the file.
    static constexpr const char* ClassName = "UserData";
    static constexpr const char* LibraryName = "Quarterturn, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    /// The process-wide record: created on first use, filled from user.data (Reset defaults when there
    /// is none), never reloaded.
    static UserData& Instance();

    /// Writes the defaults of a fresh install into the fields that have one. Does not save.
    void Reset();
    /// Writes the whole record to user.data.
    bool Save() const;

    bool IsFBLogin() const { return _isFBLogin; }
    void SetIsFBLogin(bool value) { _isFBLogin = value; }
    /// Held in memory only; the file always stores the empty string.
    const std::string& AccessToken() const { return _accessToken; }
    void SetAccessToken(std::string value) { _accessToken = std::move(value); }
    const std::string& Username() const { return _username; }
    void SetUsername(std::string value) { _username = std::move(value); }
    const std::string& AvatarUrl() const { return _avatarUrl; }
    void SetAvatarUrl(std::string value) { _avatarUrl = std::move(value); }

    std::int32_t Energy() const { return _energy; }
    /// Clamped into 0 .. Settings.MaxEnergy.
    void SetEnergy(std::int32_t value);
    std::int32_t Scoin() const { return _scoin; }
    void SetScoin(std::int32_t value) { _scoin = value; }
    std::int32_t UsedScoin() const { return _usedScoin; }
    void SetUsedScoin(std::int32_t value) { _usedScoin = value; }
    std::int32_t EarnScoin() const { return _earnScoin; }
    void SetEarnScoin(std::int32_t value) { _earnScoin = value; }

    /// The live list; change it in place, then Save.
    std::vector<std::int32_t>& SkinPurchasedIndexList() { return _skinPurchaseIndexList; }
    const std::vector<std::int32_t>& SkinPurchasedIndexList() const { return _skinPurchaseIndexList; }
    void SetSkinPurchasedIndexList(std::vector<std::int32_t> value) { _skinPurchaseIndexList = std::move(value); }
    std::int32_t SelectedSkinIndex() const { return _selectedSkinIndex; }
    void SetSelectedSkinIndex(std::int32_t value) { _selectedSkinIndex = value; }

    bool BGMOn() const { return _isBGMOn; }
    void SetBGMOn(bool value) { _isBGMOn = value; }
    bool SFXOn() const { return _isSFXOn; }
    void SetSFXOn(bool value) { _isSFXOn = value; }

    double EnergyStartSeconds() const { return _energyStartSeconds; }
    void SetEnergyStartSeconds(double value) { _energyStartSeconds = value; }
    std::int32_t HightestLevel() const { return _hightestLevel; }
    void SetHightestLevel(std::int32_t value) { _hightestLevel = value; }

    /// The live list of level entries, in order of first completion; change it in place, then Save.
    std::vector<LevelEntry>& MapsData() { return _mapsData; }
    const std::vector<LevelEntry>& MapsData() const { return _mapsData; }
    void SetMapsData(std::vector<LevelEntry> value) { _mapsData = std::move(value); }

    bool WasPlayedTutorial() const { return _wasPlayedTutorial; }
    void SetWasPlayedTutorial(bool value) { _wasPlayedTutorial = value; }
    bool WasShowDied() const { return wasShowDied_; }
    void SetWasShowDied(bool value) { wasShowDied_ = value; }
    bool CompleteBeginTutorial() const { return completeBeginTutorial_; }
    void SetCompleteBeginTutorial(bool value) { completeBeginTutorial_ = value; }
    bool CompleteTutorialPhase1() const { return completeTutorialPhase1_; }
    void SetCompleteTutorialPhase1(bool value) { completeTutorialPhase1_ = value; }
    bool CompleteTutorialPhase1_2() const { return completeTutorialPhase1_2_; }
    void SetCompleteTutorialPhase1_2(bool value) { completeTutorialPhase1_2_ = value; }
    bool CompleteTutorialPhase2() const { return completeTutorialPhase2_; }
    void SetCompleteTutorialPhase2(bool value) { completeTutorialPhase2_ = value; }
    bool CompleteTutorialPhase3() const { return completeTutorialPhase3_; }
    void SetCompleteTutorialPhase3(bool value) { completeTutorialPhase3_ = value; }
    bool CompleteTutorialPhase4() const { return completeTutorialPhase4_; }
    void SetCompleteTutorialPhase4(bool value) { completeTutorialPhase4_ = value; }
    bool CompleteTutorialPhase5() const { return completeTutorialPhase5_; }
    void SetCompleteTutorialPhase5(bool value) { completeTutorialPhase5_ = value; }
    bool CompleteToolkitTutorial() const { return completeToolkitTutorial_; }
    void SetCompleteToolkitTutorial(bool value) { completeToolkitTutorial_ = value; }

    std::int32_t FoodEat() const { return _foodEat; }
    void SetFoodEat(std::int32_t value) { _foodEat = value; }
    std::int32_t ReverseFoodEat() const { return _reverseFoodEat; }
    void SetReverseFoodEat(std::int32_t value) { _reverseFoodEat = value; }
    std::int32_t ShieldEat() const { return _shieldEat; }
    void SetShieldEat(std::int32_t value) { _shieldEat = value; }
    std::int32_t Died() const { return _died; }
    void SetDied(std::int32_t value) { _died = value; }

    /// The record as an object graph, members in file order (the access token written empty).
    NrbfDocument ToNrbf() const;
    /// The record held by a stream, or nothing with the reason in `error` when the stream holds
    /// something else or a member has the wrong shape. Missing members keep their new-object value.
    static std::optional<UserData> FromNrbf(const NrbfDocument& document, std::string& error);

private:
    bool _isFBLogin = false;
    std::string _accessToken;
    std::string _username;
    std::string _avatarUrl;
    ObscuredInt _energy;
    ObscuredInt _scoin;
    ObscuredInt _usedScoin;
    ObscuredInt _earnScoin;
    std::vector<std::int32_t> _skinPurchaseIndexList;
    std::int32_t _selectedSkinIndex = 0;
    bool _isBGMOn = false;
    bool _isSFXOn = false;
    double _energyStartSeconds = 0;
    std::int32_t _hightestLevel = 0;
    std::vector<LevelEntry> _mapsData;
    bool _wasPlayedTutorial = false;
    // Rows 17 to 25 are plain properties without a named field of their own.
    bool wasShowDied_ = false;
    bool completeBeginTutorial_ = false;
    bool completeTutorialPhase1_ = false;
    bool completeTutorialPhase1_2_ = false;
    bool completeTutorialPhase2_ = false;
    bool completeTutorialPhase3_ = false;
    bool completeTutorialPhase4_ = false;
    bool completeTutorialPhase5_ = false;
    bool completeToolkitTutorial_ = false;
    std::int32_t _foodEat = 0;
    std::int32_t _reverseFoodEat = 0;
    std::int32_t _shieldEat = 0;
    std::int32_t _died = 0;
};

} // namespace qt
