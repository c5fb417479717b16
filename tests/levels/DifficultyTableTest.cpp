// The difficulty table of the level README against the shipped maps, read by the game's own loader:
// one row per level, naming the level's idea and the elements its map holds, its width in screens and
// the number of taps of its stored solution. Only files are read; nothing is replayed.

#include "app/LevelScenes.h"
#include "engine/backend/ScriptedInput.h"
#include "level/LevelMap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace qt {
namespace {

// Checks a hand-written table against the maps it describes. ReadTable turns the marked block of
// the file into TableRow values keyed by level, and Table keeps that result for all tests. One
// test compares the set of levels in both directions; the other runs once per shipped level, loads
// its map and compares elements, width, taps and idea with the row. A level without a row is
// reported by the first test and skipped by the second, so one gap gives one failure.
const std::string TableFile = std::string(QT_SOURCE_DIR) + "/assets/levels/README.md";

/// What the table calls each class; start and end points, walls and prompt zones go without saying.
const std::map<std::string, std::string> ElementWords = {
    {"Food", "food"},          {"ReverseFood", "reverse food"}, {"Star", "stars"},        {"StarFragment", "fragments"},
    {"Helmet", "helmet"},      {"Diamond", "diamond"},          {"Rock", "rock"},         {"SmallRock", "rock"},
    {"Mountain", "mountain"},  {"Tussock", "tussock"},          {"TurnDirection", "arrow"}, {"TeleportA", "teleport"},
    {"TeleportB", "teleport"}, {"GateCorner", "gate"},          {"GateCornerRemote", "gate"}, {"Monster", "beetle"},
    {"MonsterCircle", "wasp"}, {"MonsterFish", "shark"},        {"MonsterPath", "crow"},  {"FemaleStartPoint", "companion"},
    {"Water", "water"},
};

// Elements are a set, so a word repeated in the cell counts once. The width stays 1 unless the
// elements cell ends with a screen count.
struct TableRow {
    std::string idea;
    std::set<std::string> elements;
    int screens = 1;
    int taps = 0;
    std::string text; ///< the row as written, for messages
};

// Strips spaces only, not tabs. For " food " the first and last letters are at 1 and 4, so 4
// characters are kept; a string of nothing but spaces gives an empty one.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

/// The table's rows by level; a row that does not have the table's columns is reported.
std::map<int, TableRow> ReadTable() {
    std::ifstream in(TableFile);
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. An
    // unreadable file gives an empty map, and then each shipped level is reported as lacking a
    // row.
    EXPECT_TRUE(in) << "cannot read " << TableFile;
    // A row must start with a level number and end with its last pipe, with nothing after it.
    // Heading and separator lines have no number there and are passed over.
    const std::regex rowPattern(R"(^\| (\d+) \|(.*)\|$)");
    // Splits "food, rock (2 screens)" into "food, rock" and 2.
    const std::regex screensPattern(R"(^(.*) \((\d+) screens\)$)");
    std::map<int, TableRow> rows;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("<!-- difficulty table") != std::string::npos) inTable = true;
        if (line.find("<!-- end of the difficulty table") != std::string::npos) inTable = false;
        std::smatch match;
        if (!inTable || !std::regex_match(line, match, rowPattern)) continue;
        const int level = std::stoi(match[1]);
        std::vector<std::string> cells;
        std::stringstream rest(match[2].str());
        // Getline yields no cell for an empty rest after the last pipe. A row ending in "||"
        // therefore comes out one cell short, while "| |" still counts as a cell.
        for (std::string cell; std::getline(rest, cell, '|');) cells.push_back(Trim(cell));
        // Only the first three cells are used below; seconds and window must be present but are
        // not compared with anything.
        if (cells.size() != 5) {
            ADD_FAILURE() << "Level" << level << ": the table row has " << cells.size()
                          << " cells after the level, not 5 (idea, elements, taps, seconds, window): " << line;
            // The malformed row stays out of the map, so a shipped level with such a row is also
            // reported as having none.
            continue;
        }
        TableRow row;
        row.text = line;
        row.idea = cells[0];
        std::string elements = cells[1];
        // The match points into the cell's text, so the cell is left unchanged and the shortened
        // list goes into a separate string.
        if (std::smatch screens; std::regex_match(cells[1], screens, screensPattern)) {
            elements = screens[1];
            row.screens = std::stoi(screens[2]);
        }
        std::stringstream words(elements);
        for (std::string word; std::getline(words, word, ',');)
            if (!Trim(word).empty()) row.elements.insert(Trim(word));
        // A cell that doesn't begin with a number gives 0 and no exception, so it shows up later
        // as a wrong tap count.
        row.taps = std::atoi(cells[2].c_str());
        // Emplace keeps the row already there, so after a duplicate the first one is what the
        // tests compare.
        EXPECT_TRUE(rows.emplace(level, row).second) << "Level" << level << " has two rows in the table";
    }
    return rows;
}

const std::map<int, TableRow>& Table() {
    // The file is read once, on the first call, so any failure in ReadTable is charged to
    // whichever test makes that call.
    static const std::map<int, TableRow> rows = ReadTable();
    return rows;
}

// Gives the words in alphabetical order, the order of the set, for use in failure messages.
std::string Listed(const std::set<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out.empty() ? "nothing" : out;
}

TEST(DifficultyTableTest, HasOneRowForEachShippedLevelAndNoOther) {
    std::set<int> shipped;
    for (int level : LevelScenes::ShippedLevels()) {
        shipped.insert(level);
        EXPECT_TRUE(Table().count(level)) << "Level" << level << " is shipped but has no row in " << TableFile;
    }
    for (const auto& [level, row] : Table())
        EXPECT_TRUE(shipped.count(level)) << "Level" << level << " has a row but no map: " << row.text;
}

class DifficultyRowTest : public ::testing::TestWithParam<int> {};

TEST_P(DifficultyRowTest, DescribesTheShippedMap) {
    const int level = GetParam();
    const auto found = Table().find(level);
    // Ends the test here, before the missing row would be dereferenced.
    if (found == Table().end()) GTEST_SKIP() << "no row (reported by HasOneRowForEachShippedLevelAndNoOther)";
    const TableRow& row = found->second;
    std::vector<std::string> errors;
    const std::optional<LevelMap> map = LevelMap::Load(LevelScenes::MapPath(level), errors);
    ASSERT_TRUE(map) << "Level" << level << ": " << (errors.empty() ? "does not load" : errors.front());

    // Elements come from both the map's objects and its cells. Template names without a word are
    // ignored, and templates sharing a word count once: Rock and SmallRock together give just
    // "rock".
    std::set<std::string> held;
    for (const LevelObject& object : map->objects)
        if (auto word = ElementWords.find(object.templateName); word != ElementWords.end()) held.insert(word->second);
    for (const LevelCell& cell : map->cells)
        if (auto word = ElementWords.find(cell.templateName); word != ElementWords.end()) held.insert(word->second);
    std::set<std::string> missing, extra;
    for (const std::string& w : held)
        if (!row.elements.count(w)) missing.insert(w);
    // A misspelt word, or one that ElementWords doesn't know, can never be in the held set, so it
    // is reported here as extra.
    for (const std::string& w : row.elements)
        if (!held.count(w)) extra.insert(w);
    EXPECT_TRUE(missing.empty() && extra.empty())
        << "Level" << level << ": the map holds " << Listed(held) << "; the row leaves out " << Listed(missing)
        << " and lists " << Listed(extra) << " that the map does not hold\n  " << row.text;

    // A row without a screen count stands for a map one screen wide.
    EXPECT_EQ(row.screens, map->numMap) << "Level" << level << ": the map is " << map->numMap
                                        << " screens wide\n  " << row.text;

    std::string why;
    // The stored solution is only parsed and its taps counted; a script that fails to parse stops
    // the test with the parser's reason.
    const auto taps = ParseTapScript(map->solution, why);
    ASSERT_TRUE(taps) << "Level" << level << ": the stored solution does not parse: " << why;
    EXPECT_EQ(row.taps, static_cast<int>(taps->size())) << "Level" << level << ": the stored solution has "
                                                         << taps->size() << " taps\n  " << row.text;

    // The idea is a map property the loader leaves to the tools.
    std::ifstream file(LevelScenes::MapPath(level));
    // The last argument turns exceptions off: text that is not valid JSON gives a discarded value,
    // which is no object, so the search below is skipped.
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    // Stays empty when the map has no such property, so a row that states an idea then fails. If
    // the property occurs twice, the later one counts.
    std::string idea;
    if (json.is_object() && json.contains("properties") && json["properties"].is_array())
        for (const auto& property : json["properties"])
            if (property.value("name", "") == "idea") idea = property.value("value", "");
    EXPECT_EQ(row.idea, idea) << "Level" << level << ": the map's idea differs\n  " << row.text;
}

// Makes one test per shipped level, named like "Level3". A row whose level has no map gets no test
// here; the set comparison above catches it.
INSTANTIATE_TEST_SUITE_P(Shipped, DifficultyRowTest, ::testing::ValuesIn(LevelScenes::ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace qt
