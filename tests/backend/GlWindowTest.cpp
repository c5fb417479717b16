// The desktop window drawn by GL, on SDL's off-screen driver (no display needed): still layers and
// canvases there are cached in textures fitted round what they draw, shown from plain copies once
// they have lasted, and the picture must not tell; Mesa's software GL draws it with few threads.

#include "engine/backend/SdlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StillLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/render/RenderFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace qt::test {
namespace {

/// The exit status of a child that found no GL renderer.
constexpr int kNoGl = 77;
/// A reference screen that fits the off-screen display unscaled: window pixels are drawn pixels.
constexpr int kWidth = 375, kHeight = 667;

class GlWindowTest : public RenderFixture {
protected:
    /// Runs `scenario` with a GL-drawn window in a child process: the GL driver keeps allocations
    /// to the end, and the child leaves without the leak check. The child's failed expectations
    /// print there and make its exit status 1.
    static int InChildWithGl(const std::function<void(SdlBackend&)>& scenario) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            int status = kNoGl;
            {
                SdlBackendDef def;
                def.vsync = false;
                def.rememberPlace = false;
                def.width = kWidth, def.height = kHeight;
                SdlBackend window(def);
                SDL_Renderer* renderer = nullptr;
                for (Uint32 id = 1; id < 16 && !renderer; ++id)
                    if (SDL_Window* found = SDL_GetWindowFromID(id)) renderer = SDL_GetRenderer(found);
                SDL_RendererInfo info{};
                if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") != 0) {
                    scenario(window);
                    status = ::testing::Test::HasFailure() ? 1 : 0;
                }
            }
            std::fflush(nullptr);
            _exit(status);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    /// Runs and presents frames, as the window does.
    void Frames(SdlBackend& window, int count) {
        for (int i = 0; i < count; ++i) {
            w.Frames(1);
            window.Present(w.world());
        }
    }
    Image WindowShot(SdlBackend& window) {
        const std::string path = (w.dataDir() / ("window" + std::to_string(shots++) + ".png")).string();
        EXPECT_TRUE(window.SaveScreenshot(path));
        return Image::Load(path);
    }
    /// The largest difference of a colour channel between two pictures of the same size.
    static int MostApart(const Image& a, const Image& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Pixel p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return most;
    }
    /// The window's picture, drawn from the still layers and drawn piece by piece, the same; a
    /// layer over moving things is premultiplied in its cache and may round a channel by `rounding`.
    void ExpectSameAsPieceByPiece(SdlBackend& window, const std::string& what, int rounding = 0) {
        const Image cached = WindowShot(window);
        StillLayers::SetEnabled(false); // also drops the caches: the next frame draws them anew
        const Image pieces = WindowShot(window);
        StillLayers::SetEnabled(true);
        if (rounding == 0) EXPECT_EQ(Differences(pieces, cached), 0) << what;
        else EXPECT_LE(MostApart(pieces, cached), rounding) << what;
    }
};

/// Threads of this process that Mesa's software GL rasterizes with.
int SoftwareGlThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name.rfind("llvmpipe-", 0) == 0;
    }
    return count;
}

TEST_F(GlWindowTest, SoftwareGlWakesFewThreadsUnlessThePlayerAsksForMore) {
    // The player's value (beyond the cap) and none: at most the cap, whatever the cores.
    for (const char* asked : {"6", static_cast<const char*>(nullptr)}) {
        if (asked) setenv("LP_NUM_THREADS", asked, 1);
        else unsetenv("LP_NUM_THREADS");
        const int status = InChildWithGl([&](SdlBackend& window) {
            Frames(window, 1);
            const int threads = SoftwareGlThreads();
            if (threads == 0) return; // a GL driver of another kind
            if (asked) EXPECT_EQ(threads, 6) << "the player's setting";
            else EXPECT_LE(threads, 4);
        });
        unsetenv("LP_NUM_THREADS");
        if (status == kNoGl) GTEST_SKIP() << "no GL renderer on SDL's off-screen driver";
        EXPECT_EQ(status, 0) << (asked ? asked : "unset") << ": the child's failures are printed above";
    }
}

TEST_F(GlWindowTest, AStillLayerLooksTheSameOnceSettledAndShowsEveryChange) {
    camera->backgroundColor = Color::Hex(0x204060);
    auto tile = Solid({90, 170, 60, 255}, 60, 60), edge = Solid({200, 200, 240, 128}, 60, 60); // half see-through
    std::vector<SpriteRenderer*> tiles;
    for (int r = 0; r < 17; ++r)
        for (int c = 0; c < 30; ++c) tiles.push_back(Show("Tile", c % 3 == 0 ? edge : tile, {-3.0f + c * 0.6f, -5.0f + r * 0.6f}));
    // A mesh (never still) on the floor, and over it a layer in two parts, laid over what is below.
    auto* mesh = GameObject::Create("Mesh")->AddComponent<MeshRenderer>();
    mesh->mesh = {{{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                  std::vector<Color>(4, Color{1, 1, 0, 1}), {0, 1, 2, 0, 2, 3}};
    mesh->SetSortingOrder(5);
    for (Vector2 at : {Vector2{0.1f, 0.1f}, Vector2{-1.5f, 2.5f}})
        Show("Over", Solid({250, 40, 40, 200}, 40, 40), at)->SetSortingOrder(6);
    const int settled = StillLayers::SettleFrames + 10; // and a screenful copied a part a frame

    const int status = InChildWithGl([&](SdlBackend& window) {
        Frames(window, StillLayers::StillFrames + 2);
        const Image drawn = WindowShot(window);
        Frames(window, settled);
        EXPECT_EQ(Differences(WindowShot(window), drawn), 0) << "shown from its plain copy";
        ExpectSameAsPieceByPiece(window, "settled");

        tiles[31]->SetColor(Color{0, 0, 1, 1});
        Frames(window, 1);
        ExpectSameAsPieceByPiece(window, "a tile tinted, at once: the tiles after it over it", 1);
        Frames(window, StillLayers::StillFrames + settled);
        ExpectSameAsPieceByPiece(window, "a tile tinted, settled again");

        Frames(window, settled);
        for (int i = 0; i < 20; ++i) {
            camera->transform()->SetPosition(camera->transform()->position() + Vector2{0.0617f, 0.0213f});
            Frames(window, 1);
        }
        Frames(window, 1);
        ExpectSameAsPieceByPiece(window, "the camera at rest: the layer drawn again on its pixels");
        Frames(window, settled);
        ExpectSameAsPieceByPiece(window, "the camera at rest, settled");
    });
    if (status == kNoGl) GTEST_SKIP() << "no GL renderer on SDL's off-screen driver";
    EXPECT_EQ(status, 0) << "the child's failures are printed above";
}

TEST_F(GlWindowTest, ACachedCanvasShowsItsPartsInPlaceAsTheyMoveGrowAndGo) {
    camera->backgroundColor = Color::Hex(0x305030);
    Show("Ground", Solid({200, 120, 40, 255}, 300, 300), {0, 0});
    Canvas* canvas = Canvas::Create("Hud");
    auto panel = [&](const char* name, Vector2 at, Vector2 size, Color color) {
        RectTransform* box = RectTransform::Create(name, canvas->transform());
        box->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        box->SetSizeDelta(size);
        box->SetAnchoredPosition(at);
        auto* image = box->gameObject()->AddComponent<UIImage>();
        image->SetColor(color);
        return image;
    };
    // Off the middle, one of them see-through: the cache is a box round both, nowhere near the corner.
    UIImage* bar = panel("Bar", {60, 230}, {150, 40}, Color{0.9f, 0.9f, 0.2f, 1});
    panel("Badge", {120, 150}, {50, 50}, Color{0.2f, 0.4f, 1, 0.5f});
    const int settled = StillLayers::SettleFrames + 10; // and a screenful copied a part a frame

    const int status = InChildWithGl([&](SdlBackend& window) {
        Frames(window, StillLayers::StillFrames + 2);
        ExpectSameAsPieceByPiece(window, "cached", 1);
        Frames(window, StillLayers::StillFrames + settled);
        ExpectSameAsPieceByPiece(window, "settled", 1);
        // Moved, then grown: the box moves, then needs a bigger texture.
        const std::vector<std::pair<const char*, std::function<void()>>> changes{
            {"the bar moved", [&] { bar->rectTransform()->SetAnchoredPosition({-100, -200}); }},
            {"the bar grown", [&] { bar->rectTransform()->SetSizeDelta({300, 90}); }},
            {"everything hidden", [&] { canvas->gameObject()->SetActive(false); }},
        };
        for (const auto& [what, change] : changes) {
            change();
            Frames(window, StillLayers::StillFrames + 2);
            ExpectSameAsPieceByPiece(window, what, 1);
            Frames(window, settled);
            ExpectSameAsPieceByPiece(window, std::string(what) + ", settled", 1);
        }
    });
    if (status == kNoGl) GTEST_SKIP() << "no GL renderer on SDL's off-screen driver";
    EXPECT_EQ(status, 0) << "the child's failures are printed above";
}

} // namespace
} // namespace qt::test
