// Sprites on screen: placement through the camera, pivot, turning, mirroring, tint, draw order.

#include "engine/Debug.h"
#include "engine/render/SortingLayer.h"
#include "tests/render/RenderFixture.h"

#include <functional>
#include <vector>

namespace qt::test {
namespace {

class SpriteDrawTest : public RenderFixture {};

TEST_F(SpriteDrawTest, CameraMapsTheReferenceScreen) {
    // One level section, 6.5 units, spans the 750 px width; conversions invert each other.
    EXPECT_NEAR(camera->WorldToScreenPoint({3.25f, 0}).x, 750, 1.0);
    EXPECT_NEAR(camera->WorldToScreenPoint({-3.25f, 0}).x, 0, 1.0);
    // The camera's own position lands in the middle of the 750 x 1334 screen, here and after it
    // moves.
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0}), (Vector2{375, 667}));
    camera->transform()->SetPosition({2, -1});
    EXPECT_EQ(camera->WorldToScreenPoint({2, -1}), (Vector2{375, 667}));
    EXPECT_GT(camera->WorldToScreenPoint({2, 0}).y, 667); // world up is screen up
    // Checked with the camera still at (2, -1), so the round trip must undo its offset as well.
    for (Vector2 p : {Vector2{0.3f, 0.6f}, Vector2{-4, 7}})
        EXPECT_EQ(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
}

TEST_F(SpriteDrawTest, SpriteLandsWhereTheCameraSays) {
    struct Case {
        Vector2 cameraAt;
        float orthographicSize;
        Vector2 spriteAt;
        float scale;
    };
    // orthographicSize is half the visible height: 5.78 gives 1334 / 11.56, about 115.4 pixels per
    // unit, and 2.0 gives 333.5. The square is thus 34.6 pixels wide in the first case and 50 in
    // the last.
    const std::vector<Case> cases = {
        {{0, 0}, 5.78f, {0, 0}, 1},   {{0, 0}, 5.78f, {-2.5f, 4.4f}, 1},
        {{10, 3}, 5.78f, {11, 2}, 2}, {{0, 0}, 2.0f, {1, -1}, 0.5f},
    };
    for (const Case& c : cases) {
        camera->transform()->SetPosition(c.cameraAt);
        camera->orthographicSize = c.orthographicSize;
        SpriteRenderer* r = Show("Red", Solid(kRed), c.spriteAt); // 0.3 units square
        r->transform()->SetLocalScale(c.scale);
        Image shot = Shot();
        // The samples at 0.8 and 1.3 of this keep clear of the rounded edge: at scale 2 the edge
        // is 0.3 from the centre, the inner sample 0.24 and the outer one 0.39.
        const float half = 0.15f * c.scale;
        EXPECT_EQ(At(shot, c.spriteAt), kRed) << c.spriteAt.x << "," << c.spriteAt.y;
        EXPECT_EQ(At(shot, c.spriteAt + Vector2{half * 0.8f, -half * 0.8f}), kRed);
        EXPECT_EQ(At(shot, c.spriteAt + Vector2{half * 1.3f, 0}), kBlack);
        EXPECT_EQ(At(shot, c.spriteAt + Vector2{0, -half * 1.3f}), kBlack);
        w.world().DestroyImmediate(r->gameObject());
    }
}

TEST_F(SpriteDrawTest, ASpriteFollowsEveryMoveOfItselfAndOfItsParents) {
    Transform* grandparent = GameObject::Create("Grandparent")->transform();
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetParent(grandparent);
    SpriteRenderer* r = Show("Red", Solid(kRed), {1, 0});
    r->transform()->SetParent(parent);
    // The steps build on one another. Local (1, 1) under a parent at (-2, 0) gives (-1, 1); a
    // quarter turn maps (x, y) to (-y, x), giving (-1, -1); scaling by 2 gives (-2, -2). Letting
    // go keeps that world position, so the old parent's last move must not show.
    const struct {
        const char* what;
        std::function<void()> change;
        Vector2 lands;
    } steps[] = {
        {"where it was put", [] {}, {1, 0}},
        {"itself moved", [&] { r->transform()->SetLocalPosition({1, 1}); }, {1, 1}},
        {"its parent moved", [&] { parent->SetLocalPosition({-2, 0}); }, {-1, 1}},
        {"its grandparent turned a quarter", [&] { grandparent->SetLocalAngle(90); }, {-1, -1}},
        {"its grandparent scaled", [&] { grandparent->SetLocalScale({2, 2}); }, {-2, -2}},
        {"its parent let go of it", [&] { r->transform()->SetParent(nullptr); }, {-2, -2}},
        {"its old parent moved", [&] { parent->SetLocalPosition({0, 0}); }, {-2, -2}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(At(Shot(), step.lands), kRed) << step.what;
    }
}

TEST_F(SpriteDrawTest, PivotTurnAndMirror) {
    // A 0.6 x 0.2 bar pivoted at its left end: turning and mirroring swing it about that end.
    struct Case {
        float angle;
        bool flipX;
        float scaleX;
        Vector2 inside, outside;
    };
    // Mirroring comes before turning, which the last row shows: flipped, the bar points to (-0.5,
    // 0), and 270 degrees carry that to (0, 0.5). Turned first and then mirrored across x, it
    // would end at (0, -0.5).
    const std::vector<Case> cases = {
        {0, false, 1, {0.5f, 0}, {-0.1f, 0}},  {90, false, 1, {0, 0.5f}, {0.5f, 0}},
        {0, true, 1, {-0.5f, 0}, {0.5f, 0}},   {0, false, -1, {-0.5f, 0}, {0.5f, 0}},
        {180, false, 1, {-0.5f, 0}, {0.5f, 0}}, {270, true, 1, {0, 0.5f}, {0, -0.5f}},
    };
    for (const Case& c : cases) {
        SpriteRenderer* bar = Show("Bar", Solid(kRed, 60, 20, {0, 0.5f}), {0, 0});
        bar->transform()->SetAngle(c.angle);
        bar->transform()->SetLocalScale(Vector2{c.scaleX, 1});
        bar->SetFlipX(c.flipX);
        Image shot = Shot();
        EXPECT_EQ(At(shot, c.inside), kRed) << "angle " << c.angle << " flip " << c.flipX << " scale " << c.scaleX;
        EXPECT_EQ(At(shot, c.outside), kBlack) << "angle " << c.angle << " flip " << c.flipX << " scale " << c.scaleX;
        w.world().DestroyImmediate(bar->gameObject());
    }
}

TEST_F(SpriteDrawTest, TilesSideBySideLeaveNoSeam) {
    // 0.3-unit tiles are 34.6 screen pixels: their edges fall between pixels.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 3; ++j) Show("Tile", Solid(kWhite), {-1.65f + i * 0.3f, 0.013f + j * 0.3f});
    const Image shot = Shot();
    int seams = 0;
    // Along the middle of the bottom row, across the upright edges. A step of 0.002 units is about
    // 0.23 pixels, so no pixel is skipped, and the range stays within the tiles' -1.8 to 1.8.
    for (float x = -1.6f; x < 1.6f; x += 0.002f) seams += At(shot, {x, 0.013f}) != kWhite;
    // x = 0.2 lies inside the column from 0 to 0.3, and the scan crosses the row edges at 0.163
    // and 0.463.
    for (float y = 0.0f; y < 0.6f; y += 0.002f) seams += At(shot, {0.2f, y}) != kWhite;
    EXPECT_EQ(seams, 0);
}

TEST_F(SpriteDrawTest, TintFadesAndHiddenRenderersAreNotDrawn) {
    SpriteRenderer* sprite = Show("White", Solid(kWhite), {0, 0});
    sprite->SetColor({1, 0.5f, 0, 1});
    EXPECT_TRUE(Near(At(Shot(), {0, 0}), {255, 128, 0, 255}));
    sprite->SetAlpha(0.5f);
    // Half alpha over black halves the tint: 255, 128, 0 becomes 128, 64, 0, while the shot's own
    // alpha stays 255.
    EXPECT_TRUE(Near(At(Shot(), {0, 0}), {128, 64, 0, 255}));
    sprite->SetEnabled(false);
    EXPECT_EQ(At(Shot(), {0, 0}), kBlack);
    sprite->SetEnabled(true);
    // The renderer is enabled again by now, so only the inactive object hides it.
    sprite->gameObject()->SetActive(false);
    EXPECT_EQ(At(Shot(), {0, 0}), kBlack);
    sprite->gameObject()->SetActive(true);
    EXPECT_TRUE(Near(At(Shot(), {0, 0}), {128, 64, 0, 255}));
}

TEST_F(SpriteDrawTest, LayerThenOrderThenCreationDecideWhatIsOnTop) {
    struct Case {
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        Pixel top; // A is red and made first, B is blue
    };
    // Equal layer and order leave the later-made B on top. The layer is compared before the order,
    // as with Snake 0 over Level 99, and an unknown layer name still draws.
    const std::vector<Case> cases = {
        {"Default", 0, "Default", 0, kBlue},    {"Default", 1, "Default", 0, kRed},
        {"Snake", 0, "Level", 99, kRed},        {"Background", 5, "Default", -5, kBlue},
        {"UI", -100, "Effect", 100, kRed},      {"NoSuchLayer", 1, "Default", 0, kRed},
    };
    // Set up before the cases, as the count at the end needs the line logged when NoSuchLayer is
    // used.
    LogCapture log;
    for (const Case& c : cases) {
        SpriteRenderer* a = Show("A", Solid(kRed), {0, 0});
        SpriteRenderer* b = Show("B", Solid(kBlue), {0, 0});
        a->SetSortingLayerName(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayerName(c.layerB);
        b->SetSortingOrder(c.orderB);
        EXPECT_EQ(At(Shot(), {0, 0}), c.top) << c.layerA << c.orderA << " vs " << c.layerB << c.orderB;
        w.world().DestroyImmediate(a->gameObject());
        w.world().DestroyImmediate(b->gameObject());
    }
    // Replacing the layer list re-sorts renderers that already cached their layer.
    SpriteRenderer* ui = Show("Ui", Solid(kRed), {0, 0});
    SpriteRenderer* level = Show("Level", Solid(kBlue), {0, 0});
    ui->SetSortingLayerName("UI");
    level->SetSortingLayerName("Level");
    EXPECT_EQ(At(Shot(), {0, 0}), kRed);
    // A copy, since the list is shared by the renderers and is put back after the check.
    const std::vector<std::string> standard = SortingLayer::layers();
    // Later names draw on top, so with Level listed last blue covers red.
    SortingLayer::SetLayers({"UI", "Level"});
    EXPECT_EQ(At(Shot(), {0, 0}), kBlue);
    SortingLayer::SetLayers(standard);
    int reports = 0;
    for (const auto& line : log.lines()) reports += line.find("NoSuchLayer") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace qt::test
