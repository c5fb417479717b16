// quarterturn-record: the save inspector.
//
//   quarterturn-record dump FILE    prints user.data (or friend.data) as JSON
//   quarterturn-record write FILE   reads such JSON on standard input and writes the file;
//                                   keys left out take the defaults of a fresh record
//
// A file or input that cannot be read gives a message on standard error and exit code 1; wrong
// arguments give exit code 2. Dumping never changes the file.

#include "core/FriendData.h"
#include "core/Helper.h"
#include "core/NrbfReader.h"
#include "core/UserData.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using qt::FriendData;
using qt::LevelEntry;
using qt::UserData;
using Json = nlohmann::ordered_json;

// Carries a message meant for the user from any depth of the conversion helpers up to main, which
// prints it after the tool's name and returns 1. The write path converts the whole input before it
// calls SaveToPath, so an InputError about the JSON is thrown before that call is made.
struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- dump ----------------------------------------------------------------------------------------

Json EntryValue(const LevelEntry::Value& value) {
    // One overload per stored type, chosen by std::visit. Both integer widths print as plain JSON
    // integers, so the dump doesn't show which was stored; on the way back the width is picked
    // again by range, and a 64-bit 5 returns as a 32-bit 5. A double of 2 prints as 2.0 and so
    // stays a double.
    struct Visitor {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(std::int32_t v) const { return v; }
        Json operator()(std::int64_t v) const { return v; }
        Json operator()(double v) const { return v; }
        Json operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// The keys must match, letter for letter, those RecordFromJson accepts, odd spellings included: it
// refuses unknown keys, so a field added only here would make a dump impossible to write back.
// Output follows the order of these assignments, because ordered_json keeps insertion order.
Json RecordJson(const UserData& data) {
    Json maps = Json::array();
    for (const LevelEntry& entry : data.MapsData()) {
        Json object = Json::object();
        for (const auto& [key, value] : entry.Items()) object[key] = EntryValue(value);
        maps.push_back(std::move(object));
    }
    Json out;
    out["IsFBLogin"] = data.IsFBLogin();
    out["AccessToken"] = data.AccessToken();
    out["Username"] = data.Username();
    out["AvatarUrl"] = data.AvatarUrl();
    out["Energy"] = data.Energy();
    out["Scoin"] = data.Scoin();
    out["UsedScoin"] = data.UsedScoin();
    out["EarnScoin"] = data.EarnScoin();
    out["SkinPurchasedIndexList"] = data.SkinPurchasedIndexList();
    out["SelectedSkinIndex"] = data.SelectedSkinIndex();
    out["BGMOn"] = data.BGMOn();
    out["SFXOn"] = data.SFXOn();
    out["EnergyStartSeconds"] = data.EnergyStartSeconds();
    out["HightestLevel"] = data.HightestLevel();
    out["MapsData"] = std::move(maps);
    out["WasPlayedTutorial"] = data.WasPlayedTutorial();
    out["WasShowDied"] = data.WasShowDied();
    out["CompleteBeginTutorial"] = data.CompleteBeginTutorial();
    out["CompleteTutorialPhase1"] = data.CompleteTutorialPhase1();
    out["CompleteTutorialPhase1_2"] = data.CompleteTutorialPhase1_2();
    out["CompleteTutorialPhase2"] = data.CompleteTutorialPhase2();
    out["CompleteTutorialPhase3"] = data.CompleteTutorialPhase3();
    out["CompleteTutorialPhase4"] = data.CompleteTutorialPhase4();
    out["CompleteTutorialPhase5"] = data.CompleteTutorialPhase5();
    out["CompleteToolkitTutorial"] = data.CompleteToolkitTutorial();
    out["FoodEat"] = data.FoodEat();
    out["ReverseFoodEat"] = data.ReverseFoodEat();
    out["ShieldEat"] = data.ShieldEat();
    out["Died"] = data.Died();
    return out;
}

// These six keys are also the ones IsFriendJson looks for, so a dump of friend data is recognised
// as such when it is fed back to the write command.
Json FriendJson(const FriendData& data) {
    Json out;
    out["_version"] = data.Version();
    out["_strCoinInvitedFriends"] = data.StrCoinInvitedFriends();
    out["_strManaInvitedFriends"] = data.StrManaInvitedFriends();
    out["_coinInvitedFriends"] = data.CoinInvitedFriends();
    out["_manaInvitedFriends"] = data.ManaInvitedFriends();
    out["_isDirty"] = data.IsDirty();
    return out;
}

// Reads the file, parses the stream, then lets the root object's class decide which record to
// build. Printing comes last, so any failure before it leaves standard output empty.
int Dump(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!qt::Helper::ReadFile(path, bytes, error)) throw InputError(error);
    qt::NrbfReader::Result stream = qt::NrbfReader::Read(bytes);
    if (!stream.ok)
        throw InputError(path + " is damaged at byte " + std::to_string(stream.errorOffset) + ": " + stream.error);
    const qt::NrbfClass* root = stream.document.ClassOf(stream.document.root);
    Json out;
    // Matches part of the name, so a class name with more text around it is still found.
    // Everything else, including a root that has no class, goes to UserData::FromNrbf, and an
    // empty result from there becomes the error message.
    if (root && root->name.find(FriendData::ClassName) != std::string::npos) {
        std::optional<FriendData> data = FriendData::FromNrbf(stream.document, error);
        if (!data) throw InputError(path + ": " + error);
        out = FriendJson(*data);
    } else {
        std::optional<UserData> data = UserData::FromNrbf(stream.document, error);
        if (!data) throw InputError(path + ": " + error);
        out = RecordJson(*data);
    }
    // With the default handler, dump throws on a string that isn't valid UTF-8; replace prints a
    // substitute character instead, so one damaged name doesn't stop the inspection. Such a string
    // is then not printed byte for byte.
    std::cout << out.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    return 0;
}

// ---- write ---------------------------------------------------------------------------------------

bool Bool(const Json& value, const std::string& key) {
    // Strict on purpose of type: 0, 1 and "true" are refused, not converted.
    if (!value.is_boolean()) throw InputError(key + " must be true or false");
    return value.get<bool>();
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
// gets its own range check before the narrowing cast. 2147483647 passes and 2147483648 falls
// through to the throw; -2147483648 passes and -2147483649 doesn't. A number written as 3.0 is a
// float and is refused too.
std::int32_t Int(const Json& value, const std::string& key) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(number);
        } else {
            auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(number);
        }
    }
    throw InputError(key + " must be a 32-bit integer");
}

std::string Text(const Json& value, const std::string& key) {
    // Null counts as an empty string; numbers and other types are errors.
    if (value.is_null()) return {};
    if (!value.is_string()) throw InputError(key + " must be a string");
    return value.get<std::string>();
}

// Picks the stored type from the JSON value alone, as level entries have no fixed type per key.
// Booleans, arrays and objects match no case and reach the throw at the end.
LevelEntry::Value EntryValue(const Json& value, const std::string& key) {
    if (value.is_null()) return std::monostate{};
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) return value.get<double>();
    // Has to come before the signed read below: is_number_integer is also true for unsigned
    // values, and one above INT64_MAX would not fit the std::int64_t.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw InputError(key + " is too large");
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        // The smallest fitting width wins: 2147483647 is stored as 32-bit, 2147483648 as 64-bit.
        if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<std::int32_t>(number);
        return number;
    }
    throw InputError(key + " must be a number, a string or null");
}

UserData RecordFromJson(const Json& in) {
    UserData data;
    // Sets the defaults first; the loop then overwrites just the keys that are present, so an
    // empty object gives a fresh record.
    data.Reset();
    using Flag = void (UserData::*)(bool);
    using Counter = void (UserData::*)(std::int32_t);
    // Pairs each key with its setter, so a new boolean field needs one more row here and one line
    // in RecordJson.
    const std::pair<const char*, Flag> flags[] = {
        {"IsFBLogin", &UserData::SetIsFBLogin},
        {"BGMOn", &UserData::SetBGMOn},
        {"SFXOn", &UserData::SetSFXOn},
        {"WasPlayedTutorial", &UserData::SetWasPlayedTutorial},
        {"WasShowDied", &UserData::SetWasShowDied},
        {"CompleteBeginTutorial", &UserData::SetCompleteBeginTutorial},
        {"CompleteTutorialPhase1", &UserData::SetCompleteTutorialPhase1},
        {"CompleteTutorialPhase1_2", &UserData::SetCompleteTutorialPhase1_2},
        {"CompleteTutorialPhase2", &UserData::SetCompleteTutorialPhase2},
        {"CompleteTutorialPhase3", &UserData::SetCompleteTutorialPhase3},
        {"CompleteTutorialPhase4", &UserData::SetCompleteTutorialPhase4},
        {"CompleteTutorialPhase5", &UserData::SetCompleteTutorialPhase5},
        {"CompleteToolkitTutorial", &UserData::SetCompleteToolkitTutorial},
    };
    const std::pair<const char*, Counter> numbers[] = {
        {"Energy", &UserData::SetEnergy},
        {"Scoin", &UserData::SetScoin},
        {"UsedScoin", &UserData::SetUsedScoin},
        {"EarnScoin", &UserData::SetEarnScoin},
        {"SelectedSkinIndex", &UserData::SetSelectedSkinIndex},
        {"HightestLevel", &UserData::SetHightestLevel},
        {"FoodEat", &UserData::SetFoodEat},
        {"ReverseFoodEat", &UserData::SetReverseFoodEat},
        {"ShieldEat", &UserData::SetShieldEat},
        {"Died", &UserData::SetDied},
    };
    for (const auto& [key, value] : in.items()) {
        bool known = false;
        // For {"Energy": 3} no flag matches, the numbers table calls SetEnergy(3) and sets known,
        // and the chain of special keys below is skipped.
        for (const auto& [name, set] : flags)
            if (key == name) (data.*set)(Bool(value, key)), known = true;
        for (const auto& [name, set] : numbers)
            if (key == name) (data.*set)(Int(value, key)), known = true;
        if (known) continue;
        if (key == "AccessToken") {
            data.SetAccessToken(Text(value, key));
        } else if (key == "Username") {
            data.SetUsername(Text(value, key));
        } else if (key == "AvatarUrl") {
            data.SetAvatarUrl(Text(value, key));
        } else if (key == "EnergyStartSeconds") {
            // Whole numbers are accepted as well as fractions: 5 is stored as 5.0.
            if (!value.is_number()) throw InputError(key + " must be a number");
            data.SetEnergyStartSeconds(value.get<double>());
        } else if (key == "SkinPurchasedIndexList") {
            if (!value.is_array()) throw InputError(key + " must be an array of integers");
            std::vector<std::int32_t> skins;
            // The suffix makes the error name an element, not the list. One bad element rejects
            // the whole input.
            for (const Json& each : value) skins.push_back(Int(each, key + " element"));
            data.SetSkinPurchasedIndexList(std::move(skins));
        } else if (key == "MapsData") {
            if (!value.is_array()) throw InputError(key + " must be an array of objects");
            std::vector<LevelEntry> maps;
            for (const Json& each : value) {
                if (!each.is_object()) throw InputError(key + " must be an array of objects");
                LevelEntry entry;
                for (const auto& [entryKey, entryValue] : each.items())
                    entry.Set(entryKey, EntryValue(entryValue, key + "." + entryKey));
                maps.push_back(std::move(entry));
            }
            data.SetMapsData(std::move(maps));
        } else {
            // A misspelt key stops the write; otherwise its field would quietly keep the default.
            throw InputError("unknown key \"" + key + "\"");
        }
    }
    return data;
}

// One friend key is enough. An object that mixes one with, say, "Energy" is treated as friend data
// and then refused by FriendFromJson for the unknown key, while {} counts as a user record.
bool IsFriendJson(const Json& in) {
    for (const char* key : {"_version", "_strCoinInvitedFriends", "_strManaInvitedFriends", "_coinInvitedFriends",
                            "_manaInvitedFriends", "_isDirty"})
        if (in.contains(key)) return true;
    return false;
}

// The packed strings are what the game reads back; the lists are rebuilt from them.
FriendData FriendFromJson(const Json& in) {
    FriendData data;
    // The other four keys are accepted so that a dump can be fed back, but their values are
    // neither checked nor used: editing _coinInvitedFriends changes nothing, editing
    // _strCoinInvitedFriends does.
    for (const auto& [key, value] : in.items()) {
        if (key == "_strCoinInvitedFriends") {
            for (const std::string& id : FriendData::Unpack(Text(value, key))) data.AddCoinInvitedFriend(id);
        } else if (key == "_strManaInvitedFriends") {
            for (const std::string& id : FriendData::Unpack(Text(value, key))) data.AddManaInvitedFriend(id);
        } else if (key != "_version" && key != "_coinInvitedFriends" && key != "_manaInvitedFriends" &&
                   key != "_isDirty") {
            throw InputError("unknown key \"" + key + "\"");
        }
    }
    return data;
}

int Write(const std::string& path) {
    std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    // The false argument turns off parse exceptions; bad or empty input comes back as a discarded
    // value, tested on the next line.
    Json in = Json::parse(text, nullptr, false);
    if (in.is_discarded()) throw InputError("standard input is not valid JSON");
    if (!in.is_object()) throw InputError("standard input must be one JSON object");
    bool saved = false;
    if (IsFriendJson(in)) {
        FriendData data = FriendFromJson(in);
        // Must follow the filling of the lists and precede the save, since the packed strings are
        // what gets read back.
        data.PackLists();
        saved = qt::Helper::SaveToPath(data, path);
    } else {
        saved = qt::Helper::SaveToPath(RecordFromJson(in), path);
    }
    if (!saved) throw InputError("cannot write " + path);
    return 0;
}

int Usage() {
    std::cerr << "usage: quarterturn-record dump FILE\n"
                 "       quarterturn-record write FILE < record.json\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The count includes the program name, so exactly one command and one file are required.
    if (argc != 3) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "dump") return Dump(argv[2]);
        if (command == "write") return Write(argv[2]);
    } catch (const InputError& error) {
        std::cerr << "quarterturn-record: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        // Catches what the JSON or standard library throws, so such failures also end with a
        // message and code 1. The InputError handler has to stand first, as that type derives from
        // this one.
        std::cerr << "quarterturn-record: " << error.what() << "\n";
        return 1;
    }
    // Reached when the command is neither dump nor write; the file argument has not been touched
    // by then.
    return Usage();
}
