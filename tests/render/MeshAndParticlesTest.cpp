// The iris mesh (nine-slice through SDL_RenderGeometry) and particle emitters.

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/render/RenderFixture.h"

#include <algorithm>

namespace qt::test {
namespace {

class MeshTest : public RenderFixture {
protected:
    /// A 4 x 4 frame, opaque black border round a transparent middle 2 x 2 (the iris hole), kept
    /// in the right half of a sheet whose left half is red: red on screen means wrong uvs.
    static std::shared_ptr<Sprite> FrameSprite() {
        Image image(8, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // Column within the frame, negative in the red half: x = 5 gives 1, which is
                // inside the hole when y is 1 or 2, and x = 7 gives 3, the right border.
                const int fx = x - 4;
                const bool border = fx == 0 || y == 0 || fx == 3 || y == 3;
                image.SetPixel(x, y, fx < 0 ? kRed : border ? Pixel{0, 0, 0, 255} : Pixel{0, 0, 0, 0});
            }
        // The rectangle starts at x = 4, so uvs that ignored the sprite's place in its sheet would
        // pick up red.
        return Sprite::Create(std::make_shared<Texture>("sheet", std::move(image)), Rect{4, 0, 4, 4});
    }
};

// The 16 vertices form a 4 x 4 grid, with i % 4 as the column and i / 4 as the row. Its nine cells
// take two triangles each, hence 9 * 2 * 3 = 54 indices.
TEST_F(MeshTest, GrowingTheHoleKeepsTheOuterCornersAndTheUvs) {
    const Rect outer{-4, -6, 8, 12};
    Mesh small = Mesh::NineSlice(outer, {-0.5f, -0.5f, 1, 1});
    Mesh large = Mesh::NineSlice(outer, {-2, -2, 4, 4});
    ASSERT_EQ(small.vertices.size(), 16u);
    EXPECT_EQ(small.triangles.size(), 54u);
    EXPECT_TRUE(small.IsValid());
    for (int i = 0; i < 16; ++i) {
        const bool outerCorner = (i % 4 == 0 || i % 4 == 3) && (i / 4 == 0 || i / 4 == 3);
        // Comparing with the flag checks both directions: the four outer corners must stay put and
        // the other twelve vertices must move.
        EXPECT_EQ(small.vertices[i] == large.vertices[i], outerCorner) << "vertex " << i;
        EXPECT_EQ(small.uv[i], large.uv[i]);
    }
    // Vertex 5 is column 1, row 1, the hole's lower left corner; vertex 15 is the last of the grid
    // and gets the far end of the uvs.
    EXPECT_EQ(small.vertices[5], (Vector2{-0.5f, -0.5f}));
    EXPECT_EQ(small.uv[15], (Vector2{1, 1}));
    // 16 is one past the last vertex index, and it also leaves 55 indices, which is not a multiple
    // of three.
    small.triangles.push_back(16);
    EXPECT_FALSE(small.IsValid());
}

TEST_F(MeshTest, IrisHoleGrowsOnScreen) {
    // This blue is {48, 112, 255}, distinct from the black cover and the white square, so each
    // probe tells which of the three it hit.
    camera->backgroundColor = Color::Hex(0x3070ff);
    Show("Level", Solid(kWhite, 100, 100), {1.5f, 0});
    auto* iris = GameObject::Create("Iris")->AddComponent<MeshRenderer>();
    iris->SetSortingLayerName("UI");
    iris->sprite = FrameSprite();
    const Rect screen = camera->worldRect();
    iris->mesh = Mesh::NineSlice(screen, {-0.5f, -0.5f, 1, 1});
    Image closed = Shot();
    EXPECT_TRUE(Near(At(closed, {0, 0}), {48, 112, 255, 255})); // the hole shows the world behind
    EXPECT_EQ(At(closed, {1.5f, 0}), kBlack);                   // the rest is covered
    EXPECT_EQ(At(closed, {-3, 5}), kBlack);

    // The point (1.5, 0) lay outside the first hole, which reached 0.5, and is inside this one,
    // which reaches 2. The point (-3, 5) is outside both.
    iris->mesh = Mesh::NineSlice(screen, {-2, -2, 4, 4});
    Image open = Shot();
    EXPECT_EQ(At(open, {1.5f, 0}), kWhite);
    EXPECT_EQ(At(open, {-3, 5}), kBlack);

    iris->mesh.triangles.push_back(99); // broken: logged, not drawn
    LogCapture log;
    // One bad index drops the whole mesh, so a point that was covered in both earlier shots now
    // shows the backdrop.
    EXPECT_EQ(At(Shot(), {-3, 5}), (Pixel{48, 112, 255, 255}));
    EXPECT_TRUE(log.Contains("Mesh of Iris"));
}

class ParticleTest : public RenderFixture {
protected:
    // Settings go in before any frame runs, so the first emission already uses them. Twenty a
    // second living half a second settles at about ten particles.
    ParticleSystem* MakeEmitter(std::uint32_t seed) {
        auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        ps->randomSeed = seed;
        ps->main.startLifetime = 0.5f;
        ps->emission.rateOverTime = 20;
        ps->shape.radius = 0.2f;
        return ps;
    }
};

// One emitter goes through all the stages, so each check depends on the state the previous stage
// left.
TEST_F(ParticleTest, EmissionSwitchRateAndStop) {
    ParticleSystem* ps = MakeEmitter(7);
    EXPECT_FALSE(ps->isPlaying()); // plays from its first frame
    w.Frames(1);
    EXPECT_TRUE(ps->isPlaying() && ps->isEmitting());
    w.Seconds(0.3);
    // 0.3 s at 20 per second makes 6; the margin of one allows for the frame already run and for
    // rounding to whole frames.
    EXPECT_NEAR(ps->particleCount(), 6, 1); // 20 per second
    // Switching emission off ends new births only: the system still counts as playing while its
    // particles age out.
    ps->emission.enabled = false;
    EXPECT_FALSE(ps->isEmitting());
    w.Seconds(0.6); // everyone alive has outlived 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    ps->emission.enabled = true;
    w.Seconds(0.25);
    EXPECT_GT(ps->particleCount(), 3);
    // Stop leaves living particles to finish, so the next frame still has some but no more than
    // before, and 0.6 s later none.
    ps->Stop();
    const int alive = ps->particleCount();
    w.Frames(1);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), alive);
    w.Seconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    // Emit adds its particles at once, with no frame in between, even on a stopped system.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndGravityPullsDown) {
    ParticleSystem* a = MakeEmitter(42);
    ParticleSystem* b = MakeEmitter(42);
    ParticleSystem* c = MakeEmitter(43);
    a->main.gravityModifier = b->main.gravityModifier = c->main.gravityModifier = 1;
    w.Seconds(0.4);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    ASSERT_GT(a->particleCount(), 0);
    bool differs = false;
    for (int i = 0; i < a->particleCount(); ++i) {
        // Exact equality is meant here: the same seed and the same frames must repeat the same
        // arithmetic.
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        differs |= a->particles()[i].position != c->particles()[i].position;
    }
    EXPECT_TRUE(differs);
    const auto& first = a->particles().front();
    // For a particle aged 0.4 s the limit is about -3.92 + 2.01 = -1.91, so passing means it
    // really is falling.
    EXPECT_LT(first.velocity.y, -9.81f * first.age + 2.0f + 0.01f); // at most start speed up, less gravity
}

TEST_F(ParticleTest, ParticlesAreDrawnAndFade) {
    ParticleSystem* ps = MakeEmitter(1);
    // No emission, zero radius and zero speed leave one particle resting at the origin, so the
    // pixel read there is its own.
    ps->emission.enabled = false;
    ps->shape.radius = 0;
    ps->main.startSpeed = 0;
    ps->main.startSize = 0.5f;
    ps->main.startColor = Color::Hex(0x00ff00);
    ps->main.startLifetime = 1;
    ps->Emit(1);
    // Drawn before any frame has run, so the particle has age 0 and full alpha.
    EXPECT_EQ(At(Shot(), {0, 0}), (Pixel{0, 255, 0, 255}));
    w.Seconds(0.5); // half its life: half its alpha
    // Half of 255 over the fixture's black backdrop is about 128; the wider tolerance absorbs
    // frame timing and rounding.
    EXPECT_TRUE(Near(At(Shot(), {0, 0}), {0, 128, 0, 255}, 6));
}

} // namespace
} // namespace qt::test
