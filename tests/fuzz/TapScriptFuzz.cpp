// libFuzzer entry for the tap script reader. Any text gives events or a message naming the line;
// what reads is within the script limits and in time order.

#include "engine/backend/ScriptedInput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto script = qt::ParseTapScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    if (script->size() > qt::MaxScriptEvents) __builtin_trap();
    double last = 0;
    for (const qt::ScriptedInput& event : *script) {
        if (!(event.time >= last && event.time <= qt::MaxScriptSeconds)) __builtin_trap();
        if (std::abs(event.position.x) > qt::MaxScriptPixels || std::abs(event.position.y) > qt::MaxScriptPixels) __builtin_trap();
        if (event.fingerId < 0 || event.fingerId > qt::MaxScriptFinger) __builtin_trap();
        last = event.time;
    }
    return 0;
}
