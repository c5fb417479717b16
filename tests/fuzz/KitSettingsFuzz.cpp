// libFuzzer entry for the kit's settings file: any text gives settings (the defaults where it is
// damaged), never a crash or an out-of-range conversion, and the settings the kit then holds
// write out as a file that reads back without a problem.

#include "korvat/KitSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const korvat::KitSettings defaults = korvat::KitSettings::Defaults(10001, 1, 30000);
    std::vector<std::string> problems;
    const korvat::KitSettings read =
        korvat::KitSettings::Parse(std::string(reinterpret_cast<const char*>(data), size), defaults, problems);
    for (int type = 1; type <= 4; ++type)
        if (!read.Ad(type) || read.Ad(type)->seconds < 0) __builtin_trap();
    if (read.state < 0 || read.state > 2 || read.logLevel < 0 || read.logLevel > 5) __builtin_trap();

    std::vector<std::string> again;
    korvat::KitSettings::Parse(read.ToJson(), defaults, again);
    if (!again.empty()) __builtin_trap();
    return 0;
}
