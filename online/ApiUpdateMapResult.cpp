/*
 * Reads the level list before it renews the token, so an unreadable list leaves the current token
 * in place.
 */
#include "online/ApiUpdateMapResult.h"

#include "core/Settings.h"

namespace qt {

ApiUpdateMapResult::ApiUpdateMapResult(const JsonReader& reply) {
    GetCodeAndMessage(reply);
    if (!Succeeded()) return;
    const JsonReader result = ReadResult(reply);
    if (Code != Settings::UpdateLevelErrorCode) Levels = ReadLevels(result, Settings::UserLevelsKey);
    UpdateToken(result);
}

} // namespace qt
