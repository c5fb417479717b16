/*
 * Turns a sign-in reply into changes of the player's record, with the constructor driving all the
 * work. A failure code returns before any of the player's data is stored. Otherwise the values go
 * to UserData and the friends to FriendData, and only then is the record saved, the token renewed
 * and the client marked as signed in.
 */
#include "online/ApiLoginResult.h"

#include "core/FriendData.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "online/ApiManager.h"

namespace qt {

namespace {
/// Friends the server knows that the cache does not yet know join it.
void StoreFriends(const JsonReader& result) {
    // The list is optional here: a reply without it still signs the player in.
    JsonReader friends = result[Settings::FriendListKey];
    if (!friends.IsArray()) return;
    FriendData& cache = FriendData::Instance();
    for (const JsonReader& friendRow : friends.Elements()) {
        // A row without a usable name gives an empty string and is skipped, as is a name
        // containing the cache's first separator.
        const std::string name = friendRow[Settings::UserNameKey].AsString().value_or("");
        if (!name.empty() && name.find(FriendData::Separators[0]) == std::string::npos) cache.AddCoinInvitedFriend(name);
    }
    cache.SaveIfDirty();
}
} // namespace

ApiLoginResult::ApiLoginResult(const JsonReader& reply) {
    GetCodeAndMessage(reply);
    if (!Succeeded()) return;
    const JsonReader result = ReadResult(reply);
    ResultMessage = ReadString(result, Settings::MessageKey);
    Name = ReadString(result, Settings::UserNameKey);
    Avatar = ReadString(result, Settings::UserAvatarKey);

    UserData& user = UserData::Instance();
    user.SetAvatarUrl(Avatar);
    user.SetUsername(Name);
    // With this code the device's progress stays as it is, and Levels and HightestLevel keep their
    // defaults.
    if (Code != Settings::UpdateLevelErrorCode) {
        Levels = ReadLevels(result, Settings::UserLevelsKey);
        HightestLevel = ReadInt(result, Settings::HightestLevelKey);
        // Every member is read before any is stored, so a bad one leaves the progress whole.
        const int food = ReadInt(result, Settings::FoodParam);
        const int reverseFood = ReadInt(result, Settings::ReverseFoodParam);
        const int shield = ReadInt(result, Settings::ShieldParam);
        const int died = ReadInt(result, Settings::DiedParam);
        const int scoin = ReadInt(result, Settings::ScoinKey);
        const int earned = ReadInt(result, Settings::ScoinEarnKey);
        const int used = ReadInt(result, Settings::ScoinUsedKey);
        const int energy = ReadInt(result, Settings::EnergyKey);
        user.SetMapsData(Levels);
        user.SetHightestLevel(HightestLevel);
        user.SetFoodEat(food);
        user.SetReverseFoodEat(reverseFood);
        user.SetShieldEat(shield);
        user.SetDied(died);
        user.SetScoin(scoin);
        user.SetEarnScoin(earned);
        user.SetUsedScoin(used);
        user.SetEnergy(energy);
    }
    StoreFriends(result);
    user.Save();
    UpdateToken(result);
    // Set last, so a reply that throws on the way does not count as a sign-in.
    ApiManager::Instance()->isServerLogin = true;
}

} // namespace qt
