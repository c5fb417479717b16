// Hostile level files through the checker binary: each broken copy of the sound map gets a line
// naming its fault and exit status 1; none aborts, hangs or runs out of memory.

#include "tests/levels/GameBinary.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <limits>

namespace qt {
namespace {

using Json = nlohmann::json;

// Damages one thing at a time in a copy of the sound map, writes it to a scratch directory and
// hands it to the game binary, so that an abort ends that process and not the test program. Each
// case is data: a function changes the parsed JSON, and an optional text edit then works on the
// dumped text. The map is read again for each case, so no damage carries over to the next. intMax
// is a long long so that intMax + 1 is 2147483648 instead of an int overflow.
constexpr long long intMax = std::numeric_limits<int>::max();

// Json::parse throws on a missing or broken fixture, so the test fails here instead of going on
// with an empty map.
Json SoundMap() {
    std::ifstream in(std::string(QT_TEST_DATA_DIR) + "/Sound.tmj");
    return Json::parse(in);
}

// Returns a reference into `map`, so writing through it changes the map. It relies on the object
// layer being second in Sound.tmj; operator[] on a non-const Json creates a missing key instead of
// failing, so a reordered fixture would be damaged in the wrong place.
Json& FirstObject(Json& map) { return map["layers"][1]["objects"][0]; }

// Relies on the solution being the second map property; the ManyScreens case relies on the first
// being 'numMap'.
void SetSolution(Json& map, const std::string& taps) { map["properties"][1]["value"] = taps; }

// `name` is both the trace label and the file name, and the path goes unquoted into a shell
// command, so it must hold no spaces or shell characters. `problem` is a fragment of the expected
// line.
struct Case {
    const char* name;
    std::function<void(Json&)> change;
    const char* problem;
    /// Text replacements made after the change, for what JSON cannot hold (NaN).
    std::pair<const char*, const char*> edit{nullptr, nullptr};
};

TEST(MalformedLevelTest, EachBrokenFileIsOneProblemLineAndExitOne) {
    // Messages count layers, objects and tilesets from 1 while the JSON indices start at 0, so
    // damage to layers[0] is reported as layer 1. 1e39 is an ordinary double but lies above
    // float's limit of about 3.4e38, so it parses and must be caught by a range check. 20000
    // squared is 400 million tiles and fits an int; 100000 squared is 10 billion and does not.
    const Case cases[] = {
        // Keys of the wrong JSON type.
        {"IdIsText", [](Json& m) { FirstObject(m)["id"] = "one"; }, "object 1 in the list: 'id' must be a whole number, not \"one\""},
        {"LayerIsNumber", [](Json& m) { m["layers"][0] = 5; }, "layer 1 is not an object"},
        {"TileWidthIsText", [](Json& m) { m["tilewidth"] = "thirty"; }, "map: 'tilewidth' must be a whole number"},
        {"NameIsNumber", [](Json& m) { FirstObject(m)["name"] = 7; }, "'name' must be a string, not 7"},
        {"ObjectsIsObject", [](Json& m) { m["layers"][1]["objects"] = Json::object(); }, "'objects' must be a list"},
        {"PropertyTypeIsNumber", [](Json& m) { FirstObject(m)["properties"][0]["type"] = 3; }, "property 'direction': 'type' must be a string, not 3"},
        {"TileIdIsText", [](Json& m) { m["layers"][0]["data"][0] = "1"; }, "layer 1 'Walls': tile id \"1\" is not a 32-bit"},
        {"FloatIdBeyondInt", [](Json& m) { FirstObject(m)["id"] = 3e10; }, "'id' must be a whole number, not 30000000000.0"},
        {"IdBeyondInt", [](Json& m) { FirstObject(m)["id"] = intMax + 1; }, "'id' must lie from 0 to 2147483647"},
        // Non-finite and absurd numbers.
        {"XBeyondFloat", [](Json& m) { FirstObject(m)["x"] = 1e39; }, "object 1: 'x' must lie from"},
        {"RotationBeyondFloat", [](Json& m) { FirstObject(m)["rotation"] = 1e39; }, "object 1: 'rotation' must lie from -360"},
        {"WidthBeyondFloat", [](Json& m) { FirstObject(m)["width"] = 1e39; }, "object 1: 'width' must lie from 0"},
        {"NegativeHeight", [](Json& m) { FirstObject(m)["height"] = -30; }, "object 1: 'height' must lie from 0"},
        {"XIsNaN", [](Json& m) { FirstObject(m)["x"] = 12345; }, "not valid JSON", {"12345", "NaN"}},
        {"FloatPropertyBeyondFloat", [](Json& m) { FirstObject(m)["properties"].push_back({{"name", "speed"}, {"type", "float"}, {"value", 1e39}}); },
         "property 'speed' is declared float but holds"},
        // Huge dimensions, counts and ids.
        {"Map20000Square", [](Json& m) { m["width"] = m["height"] = 20000; }, "positive width and height in tiles, at most 512"},
        {"Map100000Square", [](Json& m) { m["width"] = m["height"] = 100000; }, "positive width and height in tiles, at most 512"},
        {"FirstGidAtIntMax", [](Json& m) { m["tilesets"][0]["firstgid"] = intMax; }, "tileset 1: 'firstgid' must lie from 1 to"},
        {"ManyScreens", [](Json& m) { m["properties"][0]["value"] = 100000; }, "'numMap' must be a whole number from 1 to 16"},
        // Solutions that would run for weeks or do not read.
        {"SolutionAtABillionSeconds", [](Json& m) { SetSolution(m, "1e9"); }, "the solution does not parse: line 1: a time beyond 86400 seconds"},
        {"SolutionAfterAnHour", [](Json& m) { SetSolution(m, "1.0\n4000"); }, "the solution taps at 4000 s; a solution ends within 600 s"},
        {"SolutionTapBeyondDouble", [](Json& m) { SetSolution(m, "1.0 tap 1e400 5"); }, "x '1e400' is not a position"},
    };
    test::TestWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json map = SoundMap();
        c.change(map);
        std::string text = map.dump(1);
        // Swaps the first match only, so the marker must not occur earlier in the text: 12345 is
        // written as x and becomes a bare NaN. A marker that is not found makes replace throw, as
        // npos lies past the end.
        if (c.edit.first) text.replace(text.find(c.edit.first), std::string(c.edit.first).size(), c.edit.second);
        const std::string file = (w.dataDir() / (std::string(c.name) + ".tmj")).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the binary opens it.
        std::ofstream(file) << text;

        const test::GameRun run = test::RunGame("--check-level " + file);
        // Exactly 1 is the checker's own refusal. A process killed by a signal shows as -1, or as
        // a status above 128 when the shell reports it.
        EXPECT_EQ(run.status, 1) << run.output;
        // The problem line must carry the path as it was given on the command line.
        EXPECT_NE(run.output.find(file + ": " ), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.problem), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(file + ": not sound\n"), std::string::npos) << run.output;
    }
}

} // namespace
} // namespace qt
