// Still layers: what has not changed for a while is drawn from cached pictures, and the frame
// looks exactly as when every piece is drawn itself.

#include "app/GameScenes.h"
#include "core/UserData.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/StillLayers.h"
#include "tests/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qt::test {
namespace {

class StillLayersTest : public RenderFixture {
protected:
    ~StillLayersTest() override { StillLayers::SetEnabled(true); }

    /// Runs and draws frames, as the window does.
    void DrawnFrames(int count) {
        for (int i = 0; i < count; ++i) {
            w.Frames(1);
            backend.Draw(w.world());
        }
    }
    /// The draw calls of one more drawn frame.
    long long CallsOfAFrame() {
        DrawCalls::Reset();
        DrawnFrames(1);
        return DrawCalls::count();
    }
    /// The current frame drawn from the caches and drawn piece by piece.
    void ExpectSameAsPieceByPiece(const std::string& what) {
        const Image cached = Shot();
        StillLayers::SetEnabled(false);
        const Image pieces = Shot();
        StillLayers::SetEnabled(true);
        EXPECT_EQ(Differences(cached, pieces), 0) << what;
    }

    /// A floor of tiles (a still layer) and a sprite moving over it.
    void Floor(int columns, int rows) {
        camera->backgroundColor = Color::Hex(0x204060);
        auto tile = Solid({90, 170, 60, 255}, 60, 60);
        auto edge = Solid({200, 200, 240, 128}, 60, 60); // half see-through
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                SpriteRenderer* t = Show("Tile", c % 3 == 0 ? edge : tile, {-3.0f + c * 0.6f, -5.0f + r * 0.6f});
                tiles.push_back(t);
            }
        mover = Show("Mover", Solid({250, 40, 40, 255}, 40, 40), {0, 0});
        mover->SetSortingOrder(5);
    }
    /// Moves the mover a little each frame.
    void StepMover() { mover->transform()->SetPosition(mover->transform()->position() + Vector2{0.013f, 0.007f}); }

    std::vector<SpriteRenderer*> tiles;
    SpriteRenderer* mover = nullptr;
};

TEST_F(StillLayersTest, AStillFloorIsOneCopyUnderWhatMoves) {
    Floor(11, 17);
    DrawCalls::Reset();
    DrawnFrames(1);
    const long long pieceByPiece = DrawCalls::count();
    EXPECT_EQ(pieceByPiece, 11 * 17 + 1);
    const long long redrawsBefore = StillLayers::redraws();
    for (int i = 0; i < StillLayers::StillFrames + 2; ++i) {
        StepMover();
        DrawnFrames(1);
    }
    StepMover();
    EXPECT_EQ(CallsOfAFrame(), 2) << "the floor's copy and the mover";
    EXPECT_EQ(StillLayers::redraws(), redrawsBefore + 1) << "drawn once, shown since";
    ExpectSameAsPieceByPiece("a still floor");
}

TEST_F(StillLayersTest, AScenesScenerySoonComesFromItsCacheWhatMovedWaitsLonger) {
    Vector2 home;
    const struct {
        const char* name;
        /// Done on each of the scene's first frames.
        std::function<void(int frame)> early;
        bool cachedSoon;
    } cases[] = {
        {"nothing but the mover moves", [](int) {}, true},
        {"a tile slides home over the first frames",
         [&](int frame) {
             if (frame == 0) home = tiles[40]->transform()->position();
             tiles[40]->transform()->SetPosition(home + Vector2{0.1f * (StillLayers::SceneryFrames - frame), 0});
         },
         false},
        {"a tile added on the second frame", [this](int frame) { if (frame == 1) Show("Late", Solid({0, 0, 255, 255}), {1, 1}); },
         false},
    };
    w.world().AddScene("Floor", [this](const Scene&) { Floor(8, 12); });
    DrawnFrames(StillLayers::StillFrames + 5); // an empty scene first: the count starts at the load
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tiles.clear();
        w.world().LoadSceneImmediate(w.world().SceneByName("Floor").buildIndex);
        // A few frames past the scenery's: a layer drawn into its cache issues all its pieces' draws.
        for (int frame = 0; frame <= StillLayers::SceneryFrames + 2; ++frame) {
            if (frame <= StillLayers::SceneryFrames) c.early(frame);
            StepMover();
            DrawnFrames(1);
        }
        StepMover();
        if (c.cachedSoon)
            EXPECT_EQ(CallsOfAFrame(), 2) << "the floor's copy and the mover";
        else
            EXPECT_GT(CallsOfAFrame(), 2);
        ExpectSameAsPieceByPiece("soon after the load");
        for (int i = 0; i < StillLayers::StillFrames; ++i) {
            StepMover();
            DrawnFrames(1);
        }
        StepMover();
        EXPECT_EQ(CallsOfAFrame(), 2) << "all of the floor still by now";
        ExpectSameAsPieceByPiece("once still");
    }
}

TEST_F(StillLayersTest, ALayerIsRedrawnWhenAMemberChanges) {
    Transform* holder = nullptr;
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a tile broken", [this] { tiles[20]->gameObject()->SetActive(false); }},
        {"a tile's look switched", [this] { tiles[21]->SetSprite(Solid({10, 10, 10, 255}, 60, 60)); }},
        {"a tile tinted", [this] { tiles[22]->SetColor({1, 0.5f, 0.5f, 1}); }},
        {"a tile moved", [this] { tiles[23]->transform()->SetPosition({0.1f, 0.2f}); }},
        {"a tile's picture drawn into", [this] {
             Texture& texture = *tiles[24]->sprite()->texture();
             texture.pixels().SetPixel(5, 5, {255, 255, 0, 255});
             texture.Apply();
         }},
        {"a half see-through tile flipped, its picture no longer symmetric", [this] { tiles[27]->SetFlipX(true); }},
        {"a half see-through tile flipped upside down", [this] { tiles[30]->SetFlipY(true); }},
        {"a tile's parent turned", [&] { holder->SetAngle(7); }},
        {"a tile's parent's parent moved", [&] { holder->parent()->SetPosition({0.3f, -0.1f}); }},
        {"a tile's renderer disabled", [this] { tiles[26]->SetEnabled(false); }},
        {"a tile's renderer enabled again", [this] { tiles[26]->SetEnabled(true); }},
        {"a tile added", [this] { Show("New", Solid({0, 0, 255, 255}), {1, 1}); }},
        {"the background changed", [this] { camera->backgroundColor = Color::Hex(0x603020); }},
    };
    Floor(8, 12);
    holder = GameObject::Create("Holder")->transform();
    holder->SetParent(GameObject::Create("Outer holder")->transform());
    tiles[25]->transform()->SetParent(holder);
    DrawnFrames(StillLayers::StillFrames + 2);
    for (const auto& c : cases) {
        c.change();
        DrawnFrames(1);
        ExpectSameAsPieceByPiece(std::string(c.name) + ", at once");
        DrawnFrames(StillLayers::StillFrames + 2);
        ExpectSameAsPieceByPiece(std::string(c.name) + ", once still again");
        DrawnFrames(1); // cached again (drawing piece by piece dropped the layer), so the next change meets a cache
    }
}

TEST_F(StillLayersTest, TheDrawOrderFollowsSortingChangesMadeWhileStill) {
    Floor(8, 12);
    SpriteRenderer* tile = tiles[69]; // under the mover, at (0, -0.2)
    const struct {
        const char* name;
        std::function<void()> change;
        bool moverOnTop;
    } cases[] = {
        {"the tile sorted over the mover", [&] { tile->SetSortingOrder(6); }, false},
        {"the tile sent to a layer further back", [&] { tile->SetSortingLayerName("Background"); }, true},
        {"the tile back in the mover's layer", [&] { tile->SetSortingLayerName("Default"); }, false},
        {"the mover sorted over the tile", [&] { mover->SetSortingOrder(7); }, true},
        {"the mover disabled", [&] { mover->SetEnabled(false); }, false},
        {"the mover enabled again, in its place", [&] { mover->SetEnabled(true); }, true},
    };
    DrawnFrames(StillLayers::StillFrames + 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        DrawnFrames(1);
        const Pixel expected = c.moverOnTop ? Pixel{250, 40, 40, 255} : Pixel{90, 170, 60, 255};
        EXPECT_TRUE(Near(At(Shot(), {0, 0}), expected)) << "at once";
        DrawnFrames(StillLayers::StillFrames + 2);
        EXPECT_TRUE(Near(At(Shot(), {0, 0}), expected)) << "once still again";
        ExpectSameAsPieceByPiece(c.name);
    }
}

TEST_F(StillLayersTest, ACameraComingToRestShowsTheLayerOnItsPixels) {
    Floor(30, 17); // three screens wide
    DrawnFrames(StillLayers::StillFrames + 2);
    for (int i = 0; i < 40; ++i) {
        camera->transform()->SetPosition(camera->transform()->position() + Vector2{0.0371f, 0.0113f});
        DrawnFrames(1);
    }
    DrawnFrames(1); // at rest: redrawn on the camera's grid
    ExpectSameAsPieceByPiece("after the camera moved a screen and a half");
    camera->transform()->SetPosition({9.5f, 0});
    DrawnFrames(2);
    ExpectSameAsPieceByPiece("at the far end");
}

TEST_F(StillLayersTest, AScrolledLayerDrawsOnlyWhatLandsOnScreen) {
    // Four bands of tiles, far apart: each is a part of its cache of its own.
    auto tile = Solid({90, 170, 60, 255}, 60, 60);
    for (float y : {-4.5f, 0.0f, 7.0f, 15.0f})
        for (int c = 0; c < 10; ++c) Show("Tile", tile, {-2.7f + c * 0.6f, y});
    DrawnFrames(StillLayers::StillFrames + 2);
    EXPECT_EQ(CallsOfAFrame(), 2) << "the two bands on screen";
    // Up by whole pixels the layer stays on its grid: the lowest band leaves the screen, and of the
    // chunk above, only the band at 7 comes onto it.
    const float pixel = 2 * camera->orthographicSize / 1334;
    camera->transform()->SetPosition({0, 400 * pixel});
    DrawnFrames(1); // the chunk above drawn
    EXPECT_EQ(CallsOfAFrame(), 2) << "the bands at 0 and 7; those at -4.5 and 15 are off screen";
    ExpectSameAsPieceByPiece("two chunks on screen");
}

TEST_F(StillLayersTest, ShippedLevelsLookTheSameFromTheirStillLayers) {
    UserData::Instance() = UserData();
    GameScenes::Register(w.world());
    for (const char* level : {"Level1", "Level38", "Level53"}) { // one screen, wide, the most renderers
        SCOPED_TRACE(level);
        w.world().LoadSceneImmediate(w.world().SceneByName(level).buildIndex);
        const long long redrawsBefore = StillLayers::redraws();
        DrawnFrames(StillLayers::StillFrames + 10);
        EXPECT_GT(StillLayers::redraws(), redrawsBefore);
        StillLayers::SetEnabled(false);
        const long long pieceByPiece = CallsOfAFrame();
        StillLayers::SetEnabled(true);
        DrawnFrames(1);
        // The lawn and the walls come from their cache; what lies over moving things is drawn piece by
        // piece here, as the software renderer cannot blend a premultiplied cache.
        EXPECT_LT(CallsOfAFrame() * 3, pieceByPiece);
        ExpectSameAsPieceByPiece(level);
    }
}

} // namespace
} // namespace qt::test
