/*
 * Turns the server's JSON reply into checked values for the reply records. A record's constructor
 * first calls GetCodeAndMessage, because Succeeded judges the Code it stores, and then takes the
 * result object with ReadResult and its members with the other readers. An integer, array or
 * object that breaks a reading rule ends the constructor with Unreadable, whose text names the
 * member.
 */
#include "online/ApiResult.h"

#include "core/Settings.h"
#include "online/ApiManager.h"

namespace qt {

void ApiResult::GetCodeAndMessage(const JsonReader& reply) {
    const std::optional<int> code = reply[Settings::CodeKey].AsInt();
    if (!code) throw Unreadable("the reply has no integer \"code\"");
    Code = *code;
    Message = ReadString(reply, Settings::MessageKey);
}

// The bound is exclusive, so FailCode itself is a failure; a code that passes may still differ
// from SuccessCode.
bool ApiResult::Succeeded() const { return Code < Settings::FailCode; }

void ApiResult::UpdateToken(const JsonReader& result) {
    ApiManager::Instance()->UpdateToken(ReadString(result, Settings::AccessTokenKey));
}

JsonReader ApiResult::ReadResult(const JsonReader& reply) {
    JsonReader result = reply[Settings::ResultKey];
    if (!result.IsObject()) throw Unreadable("the reply's \"result\" is not an object");
    return result;
}

int ApiResult::ReadInt(const JsonReader& object, std::string_view key) {
    const std::optional<int> value = object[key].AsIntText();
    if (!value) throw Unreadable("\"" + std::string(key) + "\" is missing or not a 32-bit integer");
    return *value;
}

std::string ApiResult::ReadString(const JsonReader& object, std::string_view key) {
    return object[key].AsString().value_or(std::string());
}

std::vector<JsonReader> ApiResult::ReadArray(const JsonReader& object, std::string_view key) {
    JsonReader array = object[key];
    if (!array.IsArray()) throw Unreadable("\"" + std::string(key) + "\" is not an array");
    return array.Elements();
}

// One unreadable entry throws and discards the whole list; an empty array gives an empty list.
std::vector<LevelEntry> ApiResult::ReadLevels(const JsonReader& object, std::string_view key) {
    std::vector<LevelEntry> levels;
    for (const JsonReader& entry : ReadArray(object, key))
        levels.emplace_back(ReadInt(entry, Settings::MapLevelKey), ReadInt(entry, Settings::MapScoreKey),
                            ReadInt(entry, Settings::MapStarKey));
    return levels;
}

} // namespace qt
