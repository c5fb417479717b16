// libFuzzer entry for the server's replies as the client reads them: any text is either not JSON,
// or a reader walk and the reply records' reading rules, which answer a value or throw Unreadable,
// never anything else.
//
// Only the records that leave the player record alone are built here (the signed-in ones hand the
// token to the server client, which needs the whole game); their reading rules are the same
// ApiResult functions, called below on the fuzzed result directly.

#include "core/Settings.h"
#include "online/ApiFriendHightestLevelHashtable.h"
#include "online/ApiGlobalLevelLeaderboardResult.h"
#include "online/ApiGlobalNonLevelLeaderboardScoreResult.h"
#include "online/ApiGlobalNonLevelLeaderboardStarResult.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

/// Every accessor on every value, to a bounded depth; an integer read must agree with the number.
void Walk(const qt::JsonReader& value, int depth) {
    const std::optional<int> exact = value.AsInt();
    const std::optional<double> number = value.AsNumber();
    if (exact && (!number || *number != *exact)) __builtin_trap();
    value.AsIntText();
    value.AsBool();
    value.AsString();
    value["code"].AsInt();
    if (depth == 0) return;
    for (const qt::JsonReader& element : value.Elements()) Walk(element, depth - 1);
    if (value.IsObject())
        for (const auto& member : value.value()->items()) Walk(value[member.key()], depth - 1);
}

template <class Record>
void Read(const qt::JsonReader& reply) {
    try {
        Record record(reply);
        if (record.Data && record.Code >= qt::Settings::FailCode) __builtin_trap();
    } catch (const qt::ApiResult::Unreadable&) {
    }
}

template <class Reading>
void Try(Reading reading) {
    try {
        reading();
    } catch (const qt::ApiResult::Unreadable&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = qt::JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    const qt::JsonReader reply(*parsed);
    Walk(reply, 16);

    Read<qt::ApiGlobalLevelLeaderboardResult>(reply);
    Read<qt::ApiGlobalNonLevelLeaderboardScoreResult>(reply);
    Read<qt::ApiGlobalNonLevelLeaderboardStarResult>(reply);

    const qt::JsonReader result = reply[qt::Settings::ResultKey];
    Try([&] { qt::ApiResult::ReadLevels(result, qt::Settings::UserLevelsKey); });
    Try([&] {
        for (const qt::JsonReader& row : qt::ApiResult::ReadArray(result, qt::Settings::DataListKey))
            Try([&] { qt::ApiFriendHightestLevelHashtable{row}; });
    });
    for (const char* key : {qt::Settings::ScoinKey, qt::Settings::EnergyKey, qt::Settings::HightestLevelKey})
        Try([&] { qt::ApiResult::ReadInt(result, key); });
    qt::ApiResult::ReadString(result, qt::Settings::AccessTokenKey);
    return 0;
}
