// Saving loses no data: the temporary file and rename, the backup, damaged files moved aside (never
// deleted) with a log line, and the fall-back to the backup or to the defaults.

#include "core/FriendData.h"
#include "core/Helper.h"
#include "core/UserData.h"
#include "RecordSamples.h"
#include "SaveFolder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

namespace qt {
namespace {

using test::SaveFolder;
using Bytes = std::vector<std::uint8_t>;

// Appends to the levels the full record already has. For i = 2 the new entry is level 12 with
// score 2000 and star 2; the stars run 0 to 3 and start again.
UserData RecordWithLevels(int levels) {
    UserData data = test::FullRecord();
    for (int i = 0; i < levels; ++i) data.MapsData().push_back(LevelEntry(10 + i, 1000 * i, i % 4));
    return data;
}

// The folder lives only as long as this call, and the data path still points at it afterwards. A
// caller must make a new SaveFolder before it saves or loads by name.
Bytes SavedBytes(const UserData& data) {
    SaveFolder folder;
    EXPECT_TRUE(data.Save());
    return SaveFolder::Read(folder.File("user.data"));
}

// Loads a user.data holding `bytes` from a fresh folder. A file that does not read must come back
// as exactly one moved-aside copy with the same bytes, and the record must be left alone.
void ExpectLoadIsSafe(const Bytes& bytes, const std::string& what) {
    // A new folder for each input means that a moved-aside copy found below can only come from
    // this load.
    SaveFolder folder;
    SaveFolder::Write(folder.File("user.data"), bytes);
    UserData data;
    // A fresh record has 0 here, so -5 afterwards shows that a failed load wrote neither file
    // values nor defaults into the record.
    data.SetDied(-5);
    test::LogCapture log;
    bool loaded = Helper::Load(UserData::UserDataFile, data);
    auto aside = folder.Names("user.data.corrupt-");
    // Both results are accepted, because a changed byte may sit inside a text and leave the stream
    // readable. What counts is that the bytes survive in one place or the other.
    if (loaded) {
        EXPECT_TRUE(aside.empty()) << what;
        EXPECT_EQ(SaveFolder::Read(folder.File("user.data")), bytes) << what;
    } else {
        EXPECT_EQ(data.Died(), -5) << what;
        // Fatal because aside[0] is read next. It ends only this helper, so callers that loop
        // check HasFatalFailure themselves.
        ASSERT_EQ(aside.size(), 1u) << what;
        EXPECT_EQ(SaveFolder::Read(folder.File(aside[0])), bytes) << what;
        EXPECT_FALSE(std::filesystem::exists(folder.File("user.data"))) << what;
        EXPECT_TRUE(log.Contains("user.data cannot be read")) << what;
    }
}

TEST(SaveFile, SaveLeavesOnlyTheFileAndTheBackupOfTheOneBefore) {
    SaveFolder folder;
    UserData first = test::FullRecord();
    ASSERT_TRUE(first.Save());
    // Nothing was there to back up on the first save, so there is no .bak yet, and no temporary
    // file may be left either.
    EXPECT_THAT(folder.Names("user.data"), ::testing::UnorderedElementsAre("user.data"));
    Bytes firstBytes = SaveFolder::Read(folder.File("user.data"));

    UserData second = first;
    second.SetDied(78);
    ASSERT_TRUE(second.Save());
    EXPECT_THAT(folder.Names("user.data"), ::testing::UnorderedElementsAre("user.data", "user.data.bak"));
    EXPECT_EQ(SaveFolder::Read(folder.File("user.data.bak")), firstBytes);
}

TEST(SaveFile, ASaveCutShortAfterLinkingTheBackupLeavesNoStrayFileLater) {
    SaveFolder folder;
    UserData first = test::FullRecord();
    ASSERT_TRUE(first.Save());
    // Killed after the backup link was made and before the new record was renamed in: the
    // backup and the record are one file.
    ASSERT_EQ(::link(folder.File("user.data").c_str(), folder.File("user.data.bak").c_str()), 0);
    Bytes firstBytes = SaveFolder::Read(folder.File("user.data"));

    UserData second = first;
    second.SetDied(78);
    ASSERT_TRUE(second.Save());
    // POSIX rename does nothing when both names are already the same file, and the source name
    // then stays. Comparing the exact list of names catches a leftover of that kind.
    EXPECT_THAT(folder.Names("user.data"), ::testing::UnorderedElementsAre("user.data", "user.data.bak"));
    EXPECT_EQ(SaveFolder::Read(folder.File("user.data.bak")), firstBytes);
}

TEST(SaveFile, AFailedWriteLeavesTheOldFileUntouched) {
    SaveFolder folder;
    ASSERT_TRUE(test::FullRecord().Save());
    Bytes before = SaveFolder::Read(folder.File("user.data"));
    // A folder where the temporary file should go makes the write fail.
    std::filesystem::create_directory(folder.File("user.data.tmp"));
    UserData changed = test::FullRecord();
    changed.SetDied(1);
    test::LogCapture log;
    EXPECT_FALSE(changed.Save());
    EXPECT_EQ(SaveFolder::Read(folder.File("user.data")), before);
    EXPECT_TRUE(log.Contains("Cannot save user.data"));
}

TEST(SaveFile, TruncatedAtEveryOffsetIsDetectedAndKept) {
    const Bytes whole = SavedBytes(RecordWithLevels(3));
    ASSERT_GT(whole.size(), 1000u);
    // Starts with an empty file and stops one byte short of the whole one.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        ExpectLoadIsSafe(cut, "truncated to " + std::to_string(length));
        if (HasFatalFailure()) return;
    }
}

TEST(SaveFile, RandomBytesAndFlippedBytesNeverCrashOrLoseTheFile) {
    const Bytes whole = SavedBytes(RecordWithLevels(3));
    // The fixed seed gives the same bytes on every run, so a failing round number can be
    // reproduced.
    std::mt19937 random(20240601);
    for (int round = 0; round < 150; ++round) {
        // Sizes run from 0 to 2047, so empty files are covered too.
        Bytes noise(random() % 2048);
        for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
        // Odd rounds begin like a real file, which takes the reader past the header and into the
        // noise. The minimum covers short noise: with 5 bytes only 5 are copied.
        if (round % 2) std::copy_n(whole.begin(), std::min<std::size_t>(17, noise.size()), noise.begin()); // a valid header
        ExpectLoadIsSafe(noise, "random round " + std::to_string(round));

        Bytes flipped = whole;
        // One to four changes per round. The mask is between 1 and 255 and never 0, so each XOR
        // really alters the byte it hits.
        for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
            flipped[random() % flipped.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        ExpectLoadIsSafe(flipped, "flip round " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

TEST(SaveFile, AStreamOfAnotherClassIsRejectedWithAClearLogLine) {
    SaveFolder folder;
    FriendData friends;
    friends.AddCoinInvitedFriend("x");
    // Puts a well-formed stream under the wrong name, so the load has to fail on the class and not
    // on damage.
    ASSERT_TRUE(Helper::SaveToPath(friends, folder.File("user.data")));
    Bytes bytes = SaveFolder::Read(folder.File("user.data"));
    test::LogCapture log;
    UserData data;
    EXPECT_FALSE(Helper::Load(UserData::UserDataFile, data));
    EXPECT_TRUE(log.Contains("user.data cannot be read (the stream holds a FriendData, not a UserData)"));
    EXPECT_TRUE(log.Contains("kept it as user.data.corrupt-"));
    auto aside = folder.Names("user.data.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(SaveFolder::Read(folder.File(aside[0])), bytes);
}

TEST(SaveFile, ADamagedFileFallsBackToTheBackupAndPutsItInPlace) {
    SaveFolder folder;
    UserData older = test::FullRecord();
    older.SetDied(1);
    ASSERT_TRUE(older.Save());
    UserData newer = test::FullRecord();
    newer.SetDied(2);
    // The second save turns the older record into the backup. From here on Died tells them apart:
    // 1 is the backup, 2 the newer file.
    ASSERT_TRUE(newer.Save());
    Bytes damaged = SaveFolder::Read(folder.File("user.data"));
    damaged.resize(damaged.size() / 2);
    SaveFolder::Write(folder.File("user.data"), damaged);

    test::LogCapture log;
    UserData data;
    ASSERT_TRUE(Helper::Load(UserData::UserDataFile, data));
    EXPECT_EQ(data.Died(), 1);
    EXPECT_TRUE(log.Contains("Restored user.data from user.data.bak"));
    // Restoring copies the content and keeps the backup, so both names exist with equal bytes.
    EXPECT_EQ(SaveFolder::Read(folder.File("user.data")), SaveFolder::Read(folder.File("user.data.bak")));
    auto aside = folder.Names("user.data.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(SaveFolder::Read(folder.File(aside[0])), damaged);
}

TEST(SaveFile, BothDamagedGivesFalseAndKeepsBoth) {
    SaveFolder folder;
    SaveFolder::Write(folder.File("user.data"), {1, 2, 3});
    SaveFolder::Write(folder.File("user.data.bak"), {4, 5});
    UserData data;
    EXPECT_FALSE(Helper::Load(UserData::UserDataFile, data));
    // An unreadable backup stays under its own name; only user.data is moved aside.
    EXPECT_EQ(SaveFolder::Read(folder.File("user.data.bak")), (Bytes{4, 5}));
    EXPECT_EQ(folder.Names("user.data.corrupt-").size(), 1u);
}

TEST(SaveFile, SavingOverADamagedFileMovesItAsideFirst) {
    SaveFolder folder;
    SaveFolder::Write(folder.File("user.data"), {9, 9, 9});
    // Save has to look at the existing file before it makes a backup. Linking it unseen would make
    // the three bad bytes the backup and could replace a good one.
    ASSERT_TRUE(test::FullRecord().Save());
    auto aside = folder.Names("user.data.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(SaveFolder::Read(folder.File(aside[0])), (Bytes{9, 9, 9}));
    EXPECT_FALSE(std::filesystem::exists(folder.File("user.data.bak"))); // a damaged file is no backup
    UserData data;
    EXPECT_TRUE(Helper::Load(UserData::UserDataFile, data));
}

TEST(SaveFile, MovedAsideFilesNeverOverwriteEachOther) {
    SaveFolder folder;
    // The three loads follow each other at once in one folder, so a name built from a coarse clock
    // alone would collide and lose a file.
    for (std::uint8_t n = 1; n <= 3; ++n) {
        SaveFolder::Write(folder.File("user.data"), {n});
        UserData data;
        EXPECT_FALSE(Helper::Load(UserData::UserDataFile, data));
    }
    EXPECT_EQ(folder.Names("user.data.corrupt-").size(), 3u);
}

} // namespace
} // namespace qt
