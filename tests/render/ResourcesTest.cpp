// Finding art by resource path: images, sheets, sprites by name, and what bad files give.

#include "engine/FileSystem.h"
#include "engine/render/Resources.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qt::test {
namespace {

// Gives each test a small art folder inside the test world's data directory and makes it a search
// path for as long as the test lives.
class ResourcesTest : public ::testing::Test {
protected:
    // The files are written before the path is added, so lookups never meet a half-filled folder.
    // Checks here are EXPECT because ASSERT returns from its function, which a constructor does
    // not allow.
    ResourcesTest() : root((w.dataDir() / "art").string()) {
        std::filesystem::create_directories(root + "/Snake");
        Image image(40, 20);
        // One marked pixel lets later tests tell that the right picture, at the right offset, was
        // read.
        image.SetPixel(0, 0, {1, 2, 3, 255});
        EXPECT_TRUE(image.SavePng(root + "/Snake/Skin0.png"));
        EXPECT_TRUE(image.SavePng(root + "/food.png"));
        // The two sprites split the 40 pixel sheet into halves: "dau" carries a pivot and "than" a
        // border whose fourth number is the top.
        Write("Snake/Skin0.atlas.json", R"({"pixelsPerUnit": 200, "sprites": {
            "dau": {"x": 0, "y": 0, "w": 20, "h": 20, "pivot": [0.5, 0.25]},
            "than": {"x": 20, "y": 0, "w": 20, "h": 20, "border": [4, 5, 6, 7]}}})");
        Resources::AddSearchPath(root);
    }
    // Search paths are held by Resources, not by the fixture, so without this the folder would
    // still be searched in later tests.
    ~ResourcesTest() override { Resources::RemoveSearchPath(root); }

    // A failed ASSERT returns only from this helper: the test is marked as failed, but its caller
    // carries on.
    void Write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(FileSystem::WriteAtomically(root + "/" + name, text));
    }

    // Must be declared before root, which the constructor initialises from w's data directory;
    // members are built in order of declaration.
    TestWorld w;
    std::string root;
};

TEST_F(ResourcesTest, SheetSpritesByPathOrByName) {
    auto byPath = Resources::LoadSprite("Snake/Skin0/dau");
    auto byName = Resources::LoadSprite("Snake/Skin0", "dau");
    ASSERT_FALSE(byPath->isPlaceholder());
    // Compares pointers, so both spellings must give the very same sprite object and not merely an
    // equal one.
    EXPECT_EQ(byPath, byName);
    EXPECT_EQ(byPath->rect().width, 20);
    EXPECT_EQ(byPath->pivot(), (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(byPath->size(), (Vector2{0.1f, 0.1f})); // 20 px at 200 px per unit

    auto body = Resources::LoadSprite("Snake/Skin0/than");
    EXPECT_EQ(body->rect().x, 20);
    EXPECT_EQ(body->border().top, 7);
    EXPECT_EQ(body->texture(), byPath->texture()); // one texture for the whole sheet
    EXPECT_EQ(Resources::LoadSheet("Snake/Skin0")->names(), (std::vector<std::string>{"dau", "than"}));
}

TEST_F(ResourcesTest, SheetsAreDrawnFromOneSharedCopyAndKeepTheirOwnTexture) {
    Image other(8, 6);
    // The tile's rectangle starts at (2, 1), so this pixel is (1, 1) within the tile, which is
    // where the cases below look for it.
    other.SetPixel(3, 2, {9, 8, 7, 255});
    ASSERT_TRUE(other.SavePng(root + "/Tiles.png"));
    Write("Tiles.atlas.json", R"({"sprites": {"tile": {"x": 2, "y": 1, "w": 4, "h": 4}}})");
    auto dau = Resources::LoadSprite("Snake/Skin0/dau");
    auto tile = Resources::LoadSprite("Tiles/tile");
    ASSERT_FALSE(tile->isPlaceholder());
    // Two sheets with separate textures must share one drawn texture, while texture() and rect()
    // still describe the sheet as it was loaded.
    EXPECT_EQ(dau->drawnTexture().get(), tile->drawnTexture().get());
    EXPECT_NE(dau->texture().get(), tile->texture().get());
    EXPECT_EQ(tile->texture()->width(), 8) << "the sheet's own texture is what skins, UI and caches see";
    EXPECT_EQ(tile->rect().x, 2);

    struct Case {
        std::shared_ptr<Sprite> sprite;
        int x, y; // in the sprite's rect
        Pixel want;
    };
    const std::vector<Case> cases = {{dau, 0, 0, {1, 2, 3, 255}}, {tile, 1, 1, {9, 8, 7, 255}}, {tile, 0, 0, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        // Offsets are added to wherever the sprite landed in the shared copy, so the check does
        // not depend on how sheets are arranged there. The tile's untouched (0, 0) must read as
        // fully transparent.
        const Rect on = c.sprite->drawnRect();
        EXPECT_EQ(on.width, c.sprite->rect().width);
        EXPECT_EQ(c.sprite->drawnTexture()->image().GetPixel(static_cast<int>(on.x) + c.x, static_cast<int>(on.y) + c.y), c.want)
            << c.sprite->name();
    }
    EXPECT_EQ(Resources::LoadSprite("food")->drawnTexture().get(), Resources::LoadSprite("food")->texture().get())
        << "a standalone image is drawn from itself";
}

TEST_F(ResourcesTest, StandaloneImageWithOrWithoutExtension) {
    auto food = Resources::LoadSprite("food");
    EXPECT_FALSE(food->isPlaceholder());
    EXPECT_EQ(food, Resources::LoadSprite("food.png"));
    // 40 x 20 pixels at 100 per unit give 0.4 x 0.2.
    EXPECT_EQ(food->size(), (Vector2{0.4f, 0.2f})); // 100 px per unit by default
    EXPECT_EQ(food->texture()->image().GetPixel(0, 0), (Pixel{1, 2, 3, 255}));
}

// Covers a missing path, an unreadable picture, a name absent from a good sheet, a cut-off atlas
// and a rectangle beyond its picture.
TEST_F(ResourcesTest, BadInputGivesThePlaceholderAndOneLineNamingTheFile) {
    Write("broken.png", "this is not a picture");
    // The picture itself is good, so only the broken atlas beside it can cause the failure.
    ASSERT_TRUE(Image(4, 4).SavePng(root + "/Bad.png"));
    Write("Bad.atlas.json", "{ \"sprites\": [1, 2");
    // The sprite would end at x = 30 + 20 = 50, past the 40 pixel width of the picture.
    Write("Outside.atlas.json", R"({"sprites": {"big": {"x": 30, "y": 0, "w": 20, "h": 20}}})");
    ASSERT_TRUE(Image(40, 20).SavePng(root + "/Outside.png"));
    struct Case {
        // An empty sheetName selects the one-argument LoadSprite; otherwise path and name are
        // passed separately.
        std::string path, sheetName, logged;
    };
    const std::vector<Case> cases = {
        {"Snake/Skin9/dau", "", "Snake/Skin9/dau"},
        {"broken", "", "broken.png"},
        {"Snake/Skin0", "wei", "no sprite 'wei'"},
        {"Bad", "x", "Bad.atlas.json"},
        {"Outside", "big", "'big' lies outside"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps one case's line out of the next one's count.
        LogCapture log;
        // Loading twice while expecting a single line shows that a repeated failure is not logged
        // again; the sprite is a placeholder both times.
        for (int twice = 0; twice < 2; ++twice) {
            auto sprite = c.sheetName.empty() ? Resources::LoadSprite(c.path) : Resources::LoadSprite(c.path, c.sheetName);
            ASSERT_NE(sprite, nullptr);
            EXPECT_TRUE(sprite->isPlaceholder()) << c.path;
        }
        EXPECT_EQ(log.lines().size(), 1u) << c.path;
        EXPECT_TRUE(log.Contains(c.logged)) << c.path << ": " << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

TEST_F(ResourcesTest, ExistsSeesImagesAndSheetEntriesWithoutLogging) {
    // The skin list counts "while Skin{n}/dau exists": the end of the list must not log.
    struct Case {
        std::string path;
        bool exists;
    };
    // A sheet's own path counts as existing, but the bare folder "Snake" does not, nor does an
    // unknown name in a sheet that is there.
    const std::vector<Case> cases = {
        {"Snake/Skin0/dau", true}, {"Snake/Skin0/than", true}, {"Snake/Skin0/wei", false},
        {"Snake/Skin9/dau", false}, {"food", true},            {"food.png", true},
        {"Snake/Skin0", true},      {"nothing", false},        {"Snake", false},
    };
    // One capture spans all the cases, since not even the missing ones may log a line.
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(Resources::Exists(c.path), c.exists) << c.path;
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_FALSE(Resources::LoadSprite("Snake/Skin0/dau")->isPlaceholder()) << "an Exists check leaves loading intact";
}

} // namespace
} // namespace qt::test
