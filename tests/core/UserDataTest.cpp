// The player record: defaults, the energy clamp, the counters' wrapper, level entries read through
// their text, the file round trip, records written by the .NET formatter, and Instance.

#include "core/Helper.h"
#include "core/NrbfReader.h"
#include "core/UserData.h"
#include "RecordSamples.h"
#include "SaveFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace qt {
namespace {

using test::SaveFolder;

TEST(UserData, ResetGivesTheFirstStartState) {
    UserData data;
    data.Reset();
    test::ExpectFreshRecord(data);
    EXPECT_EQ(data.HightestLevel(), 0);
    EXPECT_EQ(data.Died(), 0);
}

// Reset is not a full wipe: the counters, names and some flags of an existing player stay as they
// were. Code that needs an empty record has to start from a new object.
TEST(UserData, ResetLeavesFieldsWithoutADefaultAlone) {
    UserData data = test::FullRecord();
    data.Reset();
    test::ExpectFreshRecord(data);
    EXPECT_EQ(data.Died(), 77);
    EXPECT_EQ(data.HightestLevel(), 3);
    EXPECT_EQ(data.Username(), test::FullRecord().Username());
    EXPECT_TRUE(data.WasShowDied());
    EXPECT_TRUE(data.CompleteToolkitTutorial());
}

TEST(UserData, EnergyIsClampedToZeroToTen) {
    // Pairs of the value set and the value kept. The two extremes make sure the limits also hold
    // at the ends of the 32-bit range.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {11, 10}, {-1, 0}, {0, 0}, {10, 10}, {4, 4}, {INT_MAX, 10}, {INT_MIN, 0}};
    for (auto [set, stored] : cases) {
        UserData data;
        data.SetEnergy(set);
        EXPECT_EQ(data.Energy(), stored) << "set " << set;
    }
}

// The wrapper keeps a key and a hidden value, and reading joins the two. INT_MIN and INT_MAX are
// included because hiding must not lose or overflow any bit.
TEST(ObscuredInt, ReadsBackWhatWasWrittenButDoesNotStoreIt) {
    for (std::int32_t value : {0, 1, -1, 10, 250, INT_MAX, INT_MIN}) {
        ObscuredInt counter;
        counter = value;
        EXPECT_EQ(static_cast<std::int32_t>(counter), value);
        // Key and hidden value belong together: this pair alone must rebuild the number, as it has
        // to when it comes back from a file.
        EXPECT_EQ(static_cast<std::int32_t>(ObscuredInt::FromStored(counter.CryptoKey(), counter.HiddenValue())), value);
        ObscuredInt again(value);
        // A fresh key on every write: the same value never shows the same bits twice.
        EXPECT_NE(counter.HiddenValue(), again.HiddenValue()) << value;
    }
}

TEST(LevelEntry, ValuesAreReadByParsingTheirText) {
    struct Case {
        LevelEntry::Value stored;
        // nullopt stands for a value that cannot be read, so it is not mistaken for a real 0.
        std::optional<std::int32_t> read;
    };
    // Spaces around a number and a single sign are accepted, any other extra character is not.
    // 2147483648 is one above INT_MAX, and 2^40 fits an Int64 but not the 32-bit result, so both
    // give nullopt and are not cut. The double 3.0 reads as 3 while the string "3.0" does not.
    const Case cases[] = {
        {std::int32_t{7}, 7},
        {std::int64_t{7}, 7},
        {std::string("7"), 7},
        {std::string(" 12 "), 12},
        {std::string("+3"), 3},
        {std::string("-4"), -4},
        {std::string("2147483647"), INT_MAX},
        {std::string("2147483648"), std::nullopt},
        {std::int64_t{1} << 40, std::nullopt},
        {3.0, 3},
        {3.5, std::nullopt},
        {std::string("3.0"), std::nullopt},
        {std::string("12abc"), std::nullopt},
        {std::string("+-1"), std::nullopt},
        {std::string(""), std::nullopt},
        {std::monostate{}, std::nullopt},
    };
    for (const Case& c : cases) {
        LevelEntry entry;
        entry.Set("score", c.stored);
        EXPECT_EQ(entry.GetInt("score"), c.read) << "text \"" << LevelEntry::ToText(c.stored) << "\"";
    }
    EXPECT_EQ(LevelEntry(1, 2, 3).GetInt("level_id"), 1);
    // A missing key gives the same answer as an unreadable value.
    EXPECT_EQ(LevelEntry(1, 2, 3).GetInt("missing"), std::nullopt);
}

TEST(UserData, NumericStringsReadTheSameAsIntegers) {
    LevelEntry device(5, 12000, 3);
    // Holds the same level as `device`, but with two strings and an Int64, so the comparison below
    // ignores how a value is stored.
    LevelEntry server;
    server.Set("level_id", std::string("5"));
    server.Set("score", std::int64_t{12000});
    server.Set("star", std::string("3"));
    for (const char* key : {"level_id", "score", "star"}) EXPECT_EQ(server.GetInt(key), device.GetInt(key)) << key;
}

TEST(UserData, SaveAndLoadKeepEveryFieldButTheToken) {
    SaveFolder folder;
    const UserData saved = test::FullRecord();
    ASSERT_TRUE(saved.Save());
    UserData loaded;
    ASSERT_TRUE(Helper::Load(UserData::UserDataFile, loaded));
    test::ExpectSameRecordWithoutToken(saved, loaded);
    // The level entry from the server keeps its kinds of values.
    EXPECT_EQ(std::get<std::string>(*loaded.MapsData()[1].Find("level_id")), "2");
    EXPECT_EQ(std::get<std::int64_t>(*loaded.MapsData()[1].Find("score")), 4500);
}

TEST(UserData, TheTokenNeverReachesTheFile) {
    SaveFolder folder;
    ASSERT_TRUE(test::FullRecord().Save());
    std::vector<std::uint8_t> bytes = SaveFolder::Read(folder.File("user.data"));
    std::string text(bytes.begin(), bytes.end());
    // Searching the raw bytes finds the token wherever it might sit, also in a member that the
    // loader would skip. It is plain ASCII, so it would appear unchanged in the stream's UTF-8
    // text.
    EXPECT_EQ(text.find("token-that-must-not-be-stored"), std::string::npos);
}

TEST(UserData, LoadWithoutAFileReportsFalseAndLeavesTheRecordAlone) {
    SaveFolder folder;
    UserData data = test::FullRecord();
    // False covers both a missing and an unreadable file, and the caller keeps its own values in
    // either case.
    EXPECT_FALSE(Helper::Load(UserData::UserDataFile, data));
    EXPECT_EQ(data.Died(), 77);
}

TEST(UserData, ReadsARecordWrittenByTheDotNetFormatter) {
    // Made by Mono's BinaryFormatter from tests/core/data/StandardFormatter.cs: inline value types with
    // negative ids, shared key strings, boxed Int32 and Int64, a null name.
    UserData data;
    ASSERT_TRUE(Helper::LoadFromPath(QT_TEST_DATA_DIR "/formatter-user.data", data));
    EXPECT_EQ(data.Username(), "Bo");
    EXPECT_EQ(data.AvatarUrl(), "");
    EXPECT_EQ(data.Energy(), 4);
    EXPECT_EQ(data.Scoin(), 250);
    EXPECT_EQ(data.UsedScoin(), 50);
    EXPECT_EQ(data.EarnScoin(), 300);
    EXPECT_EQ(data.SkinPurchasedIndexList(), (std::vector<std::int32_t>{0, 4, 2}));
    EXPECT_EQ(data.SelectedSkinIndex(), 4);
    EXPECT_TRUE(data.BGMOn());
    EXPECT_FALSE(data.SFXOn());
    // The quarter second is exact in a double, so plain equality is enough.
    EXPECT_EQ(data.EnergyStartSeconds(), 1712345678.25);
    EXPECT_EQ(data.HightestLevel(), 3);
    ASSERT_EQ(data.MapsData().size(), 4u);
    // The first three entries follow a pattern: i = 1 is level 2 with score 2000. The fourth
    // breaks it and is checked on its own.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(data.MapsData()[i].GetInt("level_id"), i + 1);
        EXPECT_EQ(data.MapsData()[i].GetInt("score"), 1000 * (i + 1));
    }
    EXPECT_EQ(data.MapsData()[3].GetInt("level_id"), 4);
    EXPECT_EQ(data.MapsData()[3].GetInt("score"), 4500);
    EXPECT_EQ(data.MapsData()[3].GetInt("star"), 2);
    EXPECT_TRUE(data.WasPlayedTutorial());
    EXPECT_TRUE(data.CompleteBeginTutorial());
    EXPECT_TRUE(data.CompleteTutorialPhase1());
    EXPECT_FALSE(data.CompleteTutorialPhase2());
    EXPECT_TRUE(data.CompleteToolkitTutorial());
    EXPECT_EQ(data.FoodEat(), 31);
    EXPECT_EQ(data.ReverseFoodEat(), 2);
    EXPECT_EQ(data.ShieldEat(), 1);
    EXPECT_EQ(data.Died(), 12);
}

TEST(UserData, CountersMayBePlainIntegersInTheFile) {
    // Starts from a complete, valid document and changes one member, so nothing else can make the
    // read fail.
    NrbfDocument document = test::FullRecord().ToNrbf();
    NrbfClass* root = document.ClassOf(document.root);
    for (std::size_t i = 0; i < root->memberNames.size(); ++i) {
        if (root->memberNames[i] != "_scoin") continue;
        // Names, types and values lie in parallel lists under the same index. Type and value have
        // to change together, or the writer would meet a value that does not fit its declared
        // type.
        root->memberTypes[i] = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
        root->memberValues[i] = NrbfValue::Primitive(NrbfPrimitive::Int32(-40));
    }
    // Going through bytes puts the plain integer before the reader as well, and not only before
    // FromNrbf.
    auto stream = NrbfReader::Read(NrbfWriter::Write(document));
    ASSERT_TRUE(stream.ok) << stream.error;
    std::string error;
    auto data = UserData::FromNrbf(stream.document, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->Scoin(), -40);
}

TEST(UserData, MembersOfTheWrongKindAreRejected) {
    struct Case {
        const char* member;
        NrbfValue value;
        const char* message;
    };
    // The Int64 row is an integer, but 2^40 is too wide for the level, so the range is checked as
    // well as the kind.
    const Case cases[] = {
        {"_isFBLogin", NrbfValue::String("yes"), "member _isFBLogin is not a Boolean"},
        {"_energy", NrbfValue::String("10"), "member _energy is not a counter"},
        {"_hightestLevel", NrbfValue::Primitive(NrbfPrimitive::Int64(1ll << 40)), "not a 32-bit integer"},
        {"_skinPurchaseIndexList", NrbfValue::Primitive(NrbfPrimitive::Int32(0)), "not a list"},
        {"_mapsData", NrbfValue::String("levels"), "not a list"},
    };
    for (const Case& c : cases) {
        // A new document for each case keeps one bad member from hiding the next.
        NrbfDocument document = test::FullRecord().ToNrbf();
        NrbfClass* root = document.ClassOf(document.root);
        // Only the value is swapped and the declared type stays. The document goes straight to
        // FromNrbf without being written, so it is the value itself that has to be refused.
        for (std::size_t i = 0; i < root->memberNames.size(); ++i)
            if (root->memberNames[i] == c.member) root->memberValues[i] = c.value;
        std::string error;
        EXPECT_FALSE(UserData::FromNrbf(document, error)) << c.member;
        EXPECT_THAT(error, ::testing::HasSubstr(c.message));
    }
}

// Instance is loaded once per process, so each case runs in a child process of its own.
TEST(UserDataInstance, FirstStartWithoutAFileGetsDefaultsAndWritesNothing) {
    SaveFolder folder;
    auto child = [&] {
        // This has to come before the first Instance call, which loads the file from the data path
        // once and keeps the result.
        Application::SetPersistentDataPath(folder.path().string());
        UserData& data = UserData::Instance();
        // Comparing the addresses checks that a second call gives the same object and not another
        // load.
        bool fresh = data.Energy() == 10 && data.SkinPurchasedIndexList() == std::vector<std::int32_t>{0} &&
                     data.WasPlayedTutorial() && data.BGMOn() && &data == &UserData::Instance();
        // Expectations that fail in a child process do not reach the parent, so the result travels
        // as the exit code. std::exit does not run the destructors of local objects, so the child
        // leaves the folder for the parent to remove.
        std::exit(fresh && folder.Names("user.data").empty() ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST(UserDataInstance, LoadsTheSavedRecordInANewProcess) {
    SaveFolder folder;
    // The parent only saves and never calls Instance, so the child's record can come from nowhere
    // but the file.
    ASSERT_TRUE(test::FullRecord().Save());
    auto child = [&] {
        Application::SetPersistentDataPath(folder.path().string());
        const UserData& data = UserData::Instance();
        const UserData expected = test::FullRecord();
        // AccessToken is the one field that must differ from the sample: it is not stored and
        // comes back empty.
        bool same = data.MapsData() == expected.MapsData() &&
                    data.SkinPurchasedIndexList() == expected.SkinPurchasedIndexList() &&
                    data.Scoin() == expected.Scoin() && data.Died() == expected.Died() &&
                    data.AccessToken().empty() && data.EnergyStartSeconds() == expected.EnergyStartSeconds();
        std::exit(same ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST(UserDataInstance, ADamagedFileGivesDefaultsAndIsKept) {
    SaveFolder folder;
    // There is no backup beside the bad file, so the defaults are the only thing left to fall back
    // on.
    SaveFolder::Write(folder.File("user.data"), {0, 1, 2, 3});
    auto child = [&] {
        Application::SetPersistentDataPath(folder.path().string());
        bool fresh = UserData::Instance().Energy() == 10 && UserData::Instance().MapsData().empty();
        // Must follow the Instance calls above, since the first of them is what moves the file
        // aside.
        auto aside = folder.Names("user.data.corrupt-");
        bool kept = aside.size() == 1 &&
                    SaveFolder::Read(folder.File(aside[0])) == std::vector<std::uint8_t>{0, 1, 2, 3};
        std::exit(fresh && kept ? 0 : 1);
    };
    // The pattern is matched against the child's error output, so the log line has to reach stderr
    // for this to pass.
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "user.data cannot be read");
}

} // namespace
} // namespace qt
