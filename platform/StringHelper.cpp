/*
 * Registers a callback with the kit at most once per process. The callback logs its text, null as
 * empty, and answers with a literal that the caller must not free.
 */
#include "platform/StringHelper.h"

#include "korvat/korvat.h"
#include "platform/KVLog.h"

#include <string>

namespace qt {

bool StringHelper::registered = false;

void StringHelper::Register() {
    if (registered) return;
    registered = true;
    KVLog::debug("StringHelper.RegisterStringCallback");
    RegisterStringCallback(&StringHelper::CreateString);
}

const char* StringHelper::CreateString(const char* text) {
    KVLog::debug(std::string("StringHelper.CreateString ") + (text ? text : ""));
    return aaa;
}

} // namespace qt
