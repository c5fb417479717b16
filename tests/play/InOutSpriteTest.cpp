// The iris mesh: its 16 vertices and texture coordinates for known openings, inside the outer
// rectangle and reaching past it, for several pivots; its triangles; what the renderer gets.

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "play/InOutSprite.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace qt {
namespace {

/// A 64 x 64 texture with nine-slice borders left 16, bottom 8, right 12, top 24 pixels: the
/// inner texture lines are u 0.25 and 0.8125, t 0.125 and 0.625.
std::shared_ptr<Sprite> BorderedSprite() {
    auto texture = std::make_shared<Texture>("iris-test", Image(64, 64));
    return Sprite::Create(texture, Rect{0, 0, 64, 64}, {0.5f, 0.5f}, 100, SpriteBorder{16, 8, 12, 24});
}

struct MeshCase {
    const char* what;
    Pivot pivot;
    Vector2 outer, inner, innerPosition;
    std::array<float, 4> columns, rows, us, ts;
};

void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.what; }

class InOutSpriteTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(InOutSpriteTest, VerticesAndTextureCoordinates) {
    const MeshCase& c = GetParam();
    test::TestWorld w;
    auto* iris = GameObject::Create("Iris")->AddComponent<InOutSprite>();
    iris->SetSprite(BorderedSprite());
    iris->SetPivot(c.pivot);
    iris->SetOuterSize(c.outer);
    iris->SetInnerSize(c.inner);
    iris->SetInnerPosition(c.innerPosition);

    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << "vertex " << 4 * row + col);
            const Vector2 v = iris->vertices()[4 * row + col];
            const Vector2 uv = iris->uvs()[4 * row + col];
            EXPECT_NEAR(v.x, c.columns[col], 1e-5f);
            EXPECT_NEAR(v.y, c.rows[row], 1e-5f);
            EXPECT_NEAR(uv.x, c.us[col], 1e-5f);
            EXPECT_NEAR(uv.y, c.ts[row], 1e-5f);
        }
    // The renderer draws the same lattice (its cells cut finer): every vertex is there with its uv.
    const Mesh& mesh = iris->GetComponent<MeshRenderer>()->mesh;
    ASSERT_TRUE(mesh.IsValid());
    for (int i = 0; i < 16; ++i) {
        bool found = false;
        for (std::size_t j = 0; j < mesh.vertices.size() && !found; ++j)
            found = mesh.vertices[j] == iris->vertices()[i] && mesh.uv[j] == iris->uvs()[i];
        EXPECT_TRUE(found) << "vertex " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Openings, InOutSpriteTest,
    ::testing::Values(
        // Inside: L = -5 + 1 + 3, B = -5 + 0.5 + 4; the texture lines stay on the borders.
        MeshCase{"CenterInside", Pivot::Center, {10, 10}, {4, 2}, {1, 0.5f},
                 {-5, -1, 3, 5}, {-5, -0.5f, 1.5f, 5}, {0, 0.25f, 0.8125f, 1}, {0, 0.125f, 0.625f, 1}},
        // 1 past each side of an 8-wide rectangle, a tenth of the opening's width each: the inner
        // u lines move in by a tenth of their span (0.5625) each.
        MeshCase{"BottomLeftPastBothSides", Pivot::BottomLeft, {8, 6}, {10, 2}, {0, 1},
                 {0, 0, 8, 8}, {0, 3, 5, 6}, {0, 0.30625f, 0.75625f, 1}, {0, 0.125f, 0.625f, 1}},
        // Past the bottom by 0.5 and the top by 1.5 of a height of 6: t lines move by 1/12 and 1/4
        // of their span 0.5.
        MeshCase{"TopRightPastTopAndBottom", Pivot::TopRight, {4, 4}, {2, 6}, {-0.5f, 0.5f},
                 {-4, -3.5f, -1.5f, 0}, {-4, -4, 0, 0}, {0, 0.25f, 0.8125f, 1}, {0, 0.125f + 0.5f / 12, 0.5f, 1}},
        MeshCase{"UnknownPivotIsCenter", static_cast<Pivot>(42), {2, 2}, {1, 1}, {0, 0},
                 {-1, -0.5f, 0.5f, 1}, {-1, -0.5f, 0.5f, 1}, {0, 0.25f, 0.8125f, 1}, {0, 0.125f, 0.625f, 1}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(InOutSpriteMeshTest, TwoTrianglesForEachOfTheNineCells) {
    test::TestWorld w;
    auto* iris = GameObject::Create("Iris")->AddComponent<InOutSprite>();
    std::multiset<std::set<int>> cells;
    const auto& t = iris->triangles();
    for (int i = 0; i < 54; i += 6) cells.insert({t[i], t[i + 1], t[i + 2], t[i + 3], t[i + 4], t[i + 5]});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int a = 4 * row + col;
            EXPECT_EQ(cells.count({a, a + 1, a + 4, a + 5}), 1u) << "cell " << row << ", " << col;
        }
    // Neither triangle of a pair is degenerate.
    for (int i = 0; i < 54; i += 3) EXPECT_EQ((std::set<int>{t[i], t[i + 1], t[i + 2]}).size(), 3u);
}

TEST(InOutSpriteMeshTest, InnerSizeIsTheMeanAndSetsBoth) {
    test::TestWorld w;
    auto* iris = GameObject::Create("Iris")->AddComponent<InOutSprite>();
    EXPECT_EQ(iris->outerSize(), (Vector2{10, 10}));
    EXPECT_EQ(iris->innerSize(), (Vector2{5, 5}));
    iris->SetInnerSize(Vector2{4, 2});
    EXPECT_FLOAT_EQ(iris->InnerSize(), 3);
    iris->SetInnerSize(7.0f);
    EXPECT_EQ(iris->innerSize(), (Vector2{7, 7}));
}

TEST(InOutSpriteMeshTest, ASheetSpriteStartsAtItsRectangle) {
    test::TestWorld w;
    // The sprite is the top-right quarter of a 128 x 128 texture: its rectangle starts at half the
    // width and, measured from the texture's bottom as the uvs are, at half the height.
    auto texture = std::make_shared<Texture>("sheet-test", Image(128, 128));
    auto* iris = GameObject::Create("Iris")->AddComponent<InOutSprite>();
    iris->SetSprite(Sprite::Create(texture, Rect{64, 0, 64, 64}));
    EXPECT_FLOAT_EQ(iris->uvs()[0].x, 0.5f);
    EXPECT_FLOAT_EQ(iris->uvs()[0].y, 0.5f);
    EXPECT_FLOAT_EQ(iris->uvs()[15].x, 1);
    EXPECT_FLOAT_EQ(iris->uvs()[15].y, 1);
}

} // namespace
} // namespace qt
