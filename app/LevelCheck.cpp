#include "app/LevelCheck.h"

#include "app/GamePrefabs.h"
#include "app/LevelScenes.h"
#include "core/Common.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "level/LevelMap.h"
#include "play/GameManager.h"
#include "level/TeleportController.h"
#include "snake/EndPointController.h"
#include "snake/Heading.h"
#include "snake/StartPointController.h"
#include "tutorial/LevelLesson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <tuple>

namespace qt {

namespace {

constexpr int NumStarLimit = 3;
constexpr int NumStarFragmentLimit = 9;
constexpr int FragmentsPerStar = 3;
/// After the last tap the snake runs straight on; across a whole map that takes under a minute.
constexpr double RunOutSeconds = 60;
/// The longest shipped solution takes about two minutes; a tap far beyond is a slip of the pen.
constexpr double MaxSolutionSeconds = 600;

/// Templates no snake passes, with the side of the square they close around their centre: a wall
/// or water object its own cell, a mountain the four cells whose corner it sits on. Rocks are not
/// among them (a helmet breaks them), nor monsters (they move away).
const std::map<std::string, float> SolidTemplates = {{"Wall", 0.3f}, {"Water", 0.3f}, {"Mountain", 0.6f}};

struct Cell {
    int column = 0, row = 0;
    bool operator<(const Cell& o) const { return std::tie(column, row) < std::tie(o.column, o.row); }
    bool operator==(const Cell& o) const { return column == o.column && row == o.row; }
};

Cell CellAt(const LevelMap& map, Vector2 world) {
    const Vector2 topLeft = map.worldCentre() + Vector2{-map.worldSize().x / 2, map.worldSize().y / 2};
    return {static_cast<int>(std::floor((world.x - topLeft.x) / LevelMap::CellSize)),
            static_cast<int>(std::floor((topLeft.y - world.y) / LevelMap::CellSize))};
}

bool Inside(const LevelMap& map, Cell c) { return c.column >= 0 && c.row >= 0 && c.column < map.columns && c.row < map.rows; }

/// The neighbouring cell on the side a level object's `direction` names (rows count downwards).
Cell Toward(Cell c, int direction) {
    const Vector2 step = Vector2::Rotate({0, 1}, Heading::Angle(direction));
    return {c.column + static_cast<int>(std::lround(step.x)), c.row - static_cast<int>(std::lround(step.y))};
}

/// The heading an object's controller takes from its `direction`: `fallback`, the controller's
/// default, when the property is missing or out of range.
int DirectionOf(const LevelObject& object, int fallback) {
    const auto it = object.properties.find("direction");
    if (it == object.properties.end() || !it->is_number_integer() || !Heading::IsValid(it->get<int>())) return fallback;
    return it->get<int>();
}

std::string Describe(const LevelObject& object) {
    return "object " + std::to_string(object.id) + " '" + (object.name.empty() ? object.templateName : object.name) + "'";
}

/// The level number a file name carries ("Level7.tmj" is 7); 1 for any other name.
int LevelNumber(const std::string& path) {
    std::smatch match;
    const std::string name = std::filesystem::path(path).filename().string();
    static const std::regex pattern(std::string(Settings::LevelScene) + "([1-9][0-9]{0,5})\\.tmj");
    return std::regex_match(name, match, pattern) ? std::stoi(match[1]) : 1;
}

/// The map's own content: counts of the key objects, and every object's template and place.
void CheckContent(const LevelMap& map, std::vector<std::string>& problems) {
    const std::string& file = map.file;
    auto count = [&](const char* name) { return static_cast<int>(map.ObjectsOf(name).size()); };
    const int starts = count("StartPoint"), ends = count("EndPoint");
    const int stars = count("Star"), fragments = count("StarFragment");
    if (starts == 0) problems.push_back(file + ": no start point (an object of class 'StartPoint')");
    if (starts > 1) problems.push_back(file + ": " + std::to_string(starts) + " start points; a level has one");
    if (ends == 0) problems.push_back(file + ": no end point (an object of class 'EndPoint')");
    if (ends > 1) problems.push_back(file + ": " + std::to_string(ends) + " end points; a level has one");
    if (const int companions = count("FemaleStartPoint"); companions > 1)
        problems.push_back(file + ": " + std::to_string(companions) + " companion start points; a level has one at most");
    if (stars > NumStarLimit)
        problems.push_back(file + ": " + std::to_string(stars) + " stars; a level holds at most " + std::to_string(NumStarLimit));
    if (fragments > NumStarFragmentLimit)
        problems.push_back(file + ": " + std::to_string(fragments) + " star fragments; a level holds at most " +
                           std::to_string(NumStarFragmentLimit));
    if (stars == 0 && fragments < FragmentsPerStar)
        problems.push_back(file + ": no star and fewer than three fragments: the end point never opens");

    for (const LevelObject& object : map.objects) {
        if (!Prefabs::Has(object.templateName))
            problems.push_back(file + ": " + Describe(object) + ": unknown template '" + object.templateName + "'");
        if (!Inside(map, CellAt(map, object.position)))
            problems.push_back(file + ": " + Describe(object) + " lies outside the map");
    }
    std::set<std::string> unknownTiles;
    for (const LevelCell& cell : map.cells)
        if (!Prefabs::Has(cell.templateName) && unknownTiles.insert(cell.templateName).second)
            problems.push_back(file + ": tiles of unknown template '" + cell.templateName + "'");
}

/// The solution's taps, or none (with the problem) when it is missing, does not parse or is empty.
std::optional<std::vector<ScriptedInput>> SolutionOf(const LevelMap& map, std::vector<std::string>& problems) {
    if (map.solution.empty()) {
        problems.push_back(map.file + ": no solution (a map property 'solution' holding the tap times that complete it)");
        return std::nullopt;
    }
    std::string error;
    auto taps = ParseTapScript(map.solution, error);
    if (!taps)
        problems.push_back(map.file + ": the solution does not parse: " + error);
    else if (taps->empty())
        problems.push_back(map.file + ": the solution holds no tap");
    else if (taps->back().time > MaxSolutionSeconds)
        problems.push_back(map.file + ": the solution taps at " + std::to_string(static_cast<long long>(taps->back().time)) +
                           " s; a solution ends within " + std::to_string(static_cast<int>(MaxSolutionSeconds)) + " s");
    if (!taps || taps->empty() || taps->back().time > MaxSolutionSeconds) return std::nullopt;
    return taps;
}

/// Builds the level in a fresh world and plays the solution through, as a player's taps would.
/// Errors logged while the scene is built (wrongly typed or out-of-range properties) are problems;
/// unknown templates, one line per tile there, are left to the content check's single line.
LevelCheck::Replay Play(const LevelMap& map, const std::vector<ScriptedInput>& taps, std::vector<std::string>& problems) {
    // A throwaway player record, so the replay neither reads nor writes the player's.
    const std::string savedDataPath = Application::persistentDataPath();
    std::string pattern = (std::filesystem::temp_directory_path() / "quarterturn-check-XXXXXX").string();
    const bool haveTemp = mkdtemp(pattern.data()) != nullptr;
    if (haveTemp) Application::SetPersistentDataPath(pattern);
    UserData::Instance() = UserData();
    UserData::Instance().Reset();
    LevelLesson::CompleteAll(); // the solution plays through no prompt

    LevelCheck::Replay replay;
    {
        World world;
        const int level = LevelNumber(map.file);
        world.AddScene(Settings::LevelScene + std::to_string(level), [&](const Scene&) { LevelScenes::Build(level, map); });
        HeadlessBackend backend;
        backend.SetScript(taps);

        std::vector<std::string> buildErrors;
        Debug::Sink previous = Debug::SetSink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) buildErrors.emplace_back(line);
        });
        world.LoadSceneImmediate(0);
        Debug::SetSink(std::move(previous));
        for (const std::string& error : buildErrors)
            if (error.find(": unknown template '") == std::string::npos) problems.push_back(error);

        const double lastTap = taps.empty() ? 0 : taps.back().time;
        for (;;) {
            backend.PumpEvents(world);
            world.Tick(backend.NextFrameDelta());
            const Common* common = Common::ShareInstance();
            const double now = backend.virtualTime();
            if (!common || common->isMapCompleted || Application::IsQuitRequested()) break;
            if (now > lastTap + 1 && common->isCantMove) break; // dead with no tap left to restart
            if (now > lastTap + RunOutSeconds) break;
        }
        if (const Common* common = Common::ShareInstance()) {
            replay.completed = common->isMapCompleted;
            replay.stars = common->star;
            replay.score = common->score;
        }
        if (GameManager* manager = GameManager::Instance()) replay.deaths = manager->dieNum;
        if (GameObject* head = GameObject::Find(Settings::SnakeHead)) replay.head = head->transform()->position();
        replay.seconds = backend.virtualTime();
        world.SendApplicationQuit();
    }

    Application::SetPersistentDataPath(savedDataPath);
    if (haveTemp) {
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
    }
    return replay;
}

} // namespace

bool LevelCheck::Result::Sound() const { return problems.empty() && replay && replay->completed && replay->stars >= 1; }

std::optional<std::string> LevelCheck::FindRoute(const LevelMap& map) {
    const auto starts = map.ObjectsOf("StartPoint");
    const auto ends = map.ObjectsOf("EndPoint");
    if (starts.size() != 1 || ends.size() != 1) return std::nullopt; // reported by the content check
    const Cell start = CellAt(map, starts[0]->position), end = CellAt(map, ends[0]->position);
    if (!Inside(map, start) || !Inside(map, end)) return std::nullopt;

    std::set<Cell> closed;
    for (const LevelCell& cell : map.cells)
        if (SolidTemplates.count(cell.templateName)) closed.insert({cell.column, cell.row});
    for (const LevelObject& object : map.objects) {
        const auto solid = SolidTemplates.find(object.templateName);
        if (solid == SolidTemplates.end()) continue;
        const float half = solid->second / 2 - 0.01f; // cells whose centre the square covers
        const Cell from = CellAt(map, object.position + Vector2{-half, half});
        const Cell to = CellAt(map, object.position + Vector2{half, -half});
        for (int c = from.column; c <= to.column; ++c)
            for (int r = from.row; r <= to.row; ++r) closed.insert({c, r});
    }
    // The start point kills a head coming back, the end point one not entering its mouth.
    closed.insert(start);
    closed.insert(end);

    // A head entering a gate comes out of its partner, one cell past it on the partner's heading.
    std::map<Cell, std::vector<Cell>> jumps;
    for (const LevelObject* a : map.ObjectsOf(Settings::TeleportA))
        for (const LevelObject* b : map.ObjectsOf(Settings::TeleportB)) {
            if (a->properties.value("teleportGroup", 0) != b->properties.value("teleportGroup", 0)) continue;
            const Cell cellA = CellAt(map, a->position), cellB = CellAt(map, b->position);
            const int exitB = DirectionOf(*b, static_cast<int>(TeleportDirection::Top));
            const int exitA = DirectionOf(*a, static_cast<int>(TeleportDirection::Top));
            jumps[cellA].push_back(Toward(cellB, exitB));
            jumps[cellB].push_back(Toward(cellA, exitA));
        }

    const Cell first = Toward(start, DirectionOf(*starts[0], static_cast<int>(StartPointDirection::Right)));
    const Cell goal = Toward(end, DirectionOf(*ends[0], static_cast<int>(EndPointDirection::Right)));
    auto open = [&](Cell c) { return Inside(map, c) && !closed.count(c); };
    if (!open(first)) return map.file + ": the start point faces a wall or the map's edge";
    if (!open(goal)) return map.file + ": the end point's mouth faces a wall or the map's edge";

    std::set<Cell> seen{first};
    std::deque<Cell> frontier{first};
    while (!frontier.empty()) {
        const Cell here = frontier.front();
        frontier.pop_front();
        if (here == goal) return std::nullopt;
        std::vector<Cell> next;
        for (int direction = 0; direction < 4; ++direction) next.push_back(Toward(here, direction));
        if (auto it = jumps.find(here); it != jumps.end()) next.insert(next.end(), it->second.begin(), it->second.end());
        for (const Cell& n : next)
            if (open(n) && seen.insert(n).second) frontier.push_back(n);
    }
    return map.file + ": the end point cannot be reached from the start point through open cells";
}

LevelCheck::Result LevelCheck::Check(const std::string& path) {
    Result result;
    auto map = LevelMap::Load(path, result.problems);
    if (!map) return result;
    RegisterGamePrefabs();
    CheckContent(*map, result.problems);
    if (auto problem = FindRoute(*map)) result.problems.push_back(*problem);

    if (auto taps = SolutionOf(*map, result.problems)) result.replay = Play(*map, *taps, result.problems);
    return result;
}

int LevelCheck::Run(const std::string& path) {
    Debug::SetMinimumLevel(LogLevel::Warning); // the game's chatter would bury the verdict
    const Result result = Check(path);
    for (const std::string& problem : result.problems) std::printf("%s\n", problem.c_str());
    if (Application::stopSignal()) {
        std::printf("%s: stopped by signal %d before the check ended\n", path.c_str(), Application::stopSignal());
    } else if (result.replay) {
        const Replay& r = *result.replay;
        std::printf("%s: the solution %s after %.1f s with %d star%s, score %d, %d death%s, the head at (%.2f, %.2f)\n",
                    path.c_str(), r.completed ? "completes the level" : "does not complete the level",
                    r.seconds, r.stars, r.stars == 1 ? "" : "s", r.score, r.deaths,
                    r.deaths == 1 ? "" : "s", r.head.x, r.head.y);
    }
    const bool sound = result.Sound();
    std::printf("%s: %s\n", path.c_str(), sound ? "sound" : "not sound");
    return sound ? 0 : 1;
}

} // namespace qt
