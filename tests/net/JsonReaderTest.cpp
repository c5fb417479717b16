// Reading replies: missing members, wrong kinds and numbers in strings never throw.

#include "engine/net/JsonReader.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

// Feeds short JSON texts to JsonReader and checks that whatever cannot be read comes back as an
// empty result. Parse gives an optional document, a reader is built over that document, indexing
// gives further readers, and the As... calls turn the value reached into an optional. The tests
// keep the document in a local while its readers are in use, and assert that parsing worked before
// dereferencing it.
TEST(JsonReaderTest, ParseAnswersNothingForTextThatIsNotJson) {
    EXPECT_FALSE(JsonReader::Parse("{\"a\":"));
    EXPECT_FALSE(JsonReader::Parse(""));
    EXPECT_FALSE(JsonReader::Parse("<html>"));
    ASSERT_TRUE(JsonReader::Parse("[1]"));
    EXPECT_TRUE(JsonReader(*JsonReader::Parse("[1]")).IsArray());
}

TEST(JsonReaderTest, IntegersStrictAndThroughTheirText) {
    struct Case {
        const char* value;
        // AsInt accepts JSON numbers alone; AsIntText also accepts a string holding an integer.
        std::optional<int> asInt, asIntText;
    };
    // Spaces around the number and one sign are accepted, while "12a" is refused whole and not cut
    // to 12. 2147483648 is one past the int range and reads as nothing instead of wrapping. The
    // lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"120", 120, 120},
        {"\"120\"", {}, 120},
        {"\" -7 \"", {}, -7},
        {"\"+8\"", {}, 8},
        {"\"+-8\"", {}, {}},
        {"\"12a\"", {}, {}},
        {"\"\"", {}, {}},
        {"1.5", {}, {}},
        {"true", {}, {}},
        {"null", {}, {}},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", {}, {}},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"\"99999999999\"", {}, {}},
        {"{}", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto doc = JsonReader::Parse(std::string("{\"v\":") + c.value + "}");
        ASSERT_TRUE(doc);
        JsonReader v = JsonReader(*doc)["v"];
        EXPECT_EQ(v.AsInt(), c.asInt);
        EXPECT_EQ(v.AsIntText(), c.asIntText);
    }
}

TEST(JsonReaderTest, MissingMembersAndWrongKindsReadAsNothing) {
    auto doc = JsonReader::Parse(R"({"result":{"name":"Ann","data":[{"rank_id":1},{"rank_id":"2"}]},"flag":true,"list":5})");
    ASSERT_TRUE(doc);
    JsonReader r(*doc);
    EXPECT_EQ(r["result"]["name"].AsString(), "Ann");
    EXPECT_EQ(r["result"]["avatar"].AsString(), std::nullopt);
    EXPECT_FALSE(r["result"]["avatar"].exists());
    // Indexing a missing member gives another empty reader, so a long path needs no check at each
    // step.
    EXPECT_EQ(r["missing"]["deeper"]["still"].AsInt(), std::nullopt);
    EXPECT_EQ(r["result"]["name"]["x"].AsString(), std::nullopt) << "a member of a string";
    EXPECT_EQ(r["flag"].AsBool(), true);
    EXPECT_EQ(r["flag"].AsString(), std::nullopt);
    EXPECT_TRUE(r["list"].Elements().empty()) << "elements of a number";
    auto rows = r["result"]["data"].Elements();
    ASSERT_EQ(rows.size(), 2u);
    // The same field arrives once as a number and once as a string, and both rows must read alike.
    EXPECT_EQ(rows[0]["rank_id"].AsIntText(), 1);
    EXPECT_EQ(rows[1]["rank_id"].AsIntText(), 2);
    // A reader without a document behaves like a missing member.
    EXPECT_EQ(JsonReader()["a"].AsNumber(), std::nullopt);
}

} // namespace
} // namespace qt
