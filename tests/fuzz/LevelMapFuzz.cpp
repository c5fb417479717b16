// libFuzzer entry for the level map reader. Any text gives a map or problem lines, never a crash;
// a map that reads is bounded and finite in every number the game builds from.

#include "level/LevelMap.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
bool Finite(qt::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    const auto map = qt::LevelMap::Parse("fuzz.tmj", std::string(reinterpret_cast<const char*>(data), size), errors);
    if (!map) {
        if (errors.empty()) __builtin_trap();
        return 0;
    }
    if (map->columns < 1 || map->rows < 1 || map->columns > 512 || map->rows > 512 || map->numMap < 1) __builtin_trap();
    if (!Finite(map->worldSize()) || !Finite(map->worldCentre())) __builtin_trap();
    for (const qt::LevelCell& cell : map->cells)
        if (cell.column < 0 || cell.row < 0 || cell.column >= map->columns || cell.row >= map->rows || !Finite(cell.position))
            __builtin_trap();
    for (const qt::LevelObject& object : map->objects)
        if (object.templateName.empty() || !Finite(object.position) || !Finite(object.size) || !std::isfinite(object.angle))
            __builtin_trap();
    return 0;
}
