// The desktop backend on SDL's dummy video driver (no real window): platform events in, the
// world's input and application events out.

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/backend/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qt::test {
namespace {

/// Records the application events it is sent.
class AppEvents : public Behaviour {
public:
    // One entry per event, in arrival order, so an event sent twice shows up as an extra element
    // when the list is compared whole.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Each test gets a fresh world and a fresh backend. Input travels one way: a helper pushes an SDL
// event on SDL's queue, Frame() lets the backend drain it into the world, and the test then reads
// the world's input or the recorded events.
class SdlBackendTest : public ::testing::Test {
protected:
    /// Before any backend exists: never a real window, even on a desktop.
    static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }

    // The body runs after all members are constructed, so the world that receives the Events
    // object and the backend's window both exist by now. The event recorder belongs to its
    // GameObject; the fixture keeps a plain pointer.
    SdlBackendTest() {
        events = GameObject::Create("Events")->AddComponent<AppEvents>();
        SDL_GetWindowSize(window(), &windowW, &windowH);
    }

    /// The backend's window (the only one).
    SDL_Window* window() const {
        // The backend does not hand out its window, so it is looked up by id. SDL numbers windows
        // from 1; the search stops at the first hit below 16 and gives null when there is none.
        SDL_Window* found = nullptr;
        for (Uint32 id = 1; id < 16 && !found; ++id) found = SDL_GetWindowFromID(id);
        return found;
    }
    Uint32 windowId() const { return SDL_GetWindowID(window()); }

    // Coordinates are window pixels with the origin at the top left, as SDL reports them, not
    // canvas pixels. Motion and button events use different members of the SDL_Event union, so the
    // window id and position must be written to the member that matches the type. Whatever is not
    // motion is filled in as a left button event.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local may go out of scope. Nothing reaches
        // the world until the next Frame().
        SDL_PushEvent(&e);
    }
    /// Feeds what is queued and runs one frame.
    bool Frame() {
        // Pumping comes before the tick so that the tick already sees this frame's input. The
        // result turns false once a quit event has been drained, but the tick still runs.
        const bool running = backend.PumpEvents(w.world());
        w.world().Tick(1.0 / 60);
        return running;
    }

    // Declaration order matters: the world comes first and the log capture before the backend, so
    // what the backend logs while it is constructed is captured. Destruction runs in reverse, and
    // the backend goes while its world still stands.
    TestWorld w;
    LogCapture log; // the dummy driver has no accelerated renderer: the fallback says so
    SdlBackend backend;
    AppEvents* events = nullptr;
    // The size SDL reported right after construction; the tests derive their mouse positions from
    // it.
    int windowW = 0, windowH = 0;
};

TEST_F(SdlBackendTest, WindowIsAFittedPortraitScreen) {
    ASSERT_TRUE(backend.ok());
    EXPECT_FALSE(SdlBackend::IsDisplayAvailable()); // a dummy driver is no display
    // Scaled to fit the dummy desktop, keeping the portrait shape.
    EXPECT_LE(windowH, 1334);
    // 750 / 1334 is about 0.562. The tolerance leaves room for a scaled size that was rounded to
    // whole pixels.
    EXPECT_NEAR(static_cast<float>(windowW) / windowH, 750.0f / 1334.0f, 0.01f);
    // The world's screen size is checked after a frame has been pumped. It stays the 750 by 1334
    // reference size, however small the window itself was made.
    Frame();
    EXPECT_EQ(w.world().input().screenWidth(), 750);
    EXPECT_EQ(w.world().input().screenHeight(), 1334);
}

TEST_F(SdlBackendTest, MouseIsTouchZeroInCanvasPixels) {
    // A quarter down the window is three quarters up the canvas (origin bottom left).
    Mouse(SDL_MOUSEBUTTONDOWN, windowW / 2, windowH / 4);
    // A height of windowH / 4 from the top maps to 1334 * 0.75 = 1000.5 from the bottom. The
    // tolerance of 3 canvas pixels covers the integer division and the scaling up from whole
    // window pixels.
    Frame();
    ASSERT_EQ(w.world().input().touches().size(), 1u);
    Touch t = w.world().input().touches()[0];
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_NEAR(t.position.x, 375, 3);
    EXPECT_NEAR(t.position.y, 1334 * 0.75f, 3);

    // No event is queued here: a button that is still held keeps its touch alive, and the phase
    // changes from Began to Stationary by itself.
    Frame();
    EXPECT_EQ(w.world().input().touches()[0].phase, TouchPhase::Stationary);
    Mouse(SDL_MOUSEMOTION, windowW / 4, windowH / 4);
    Frame();
    t = w.world().input().touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_NEAR(t.position.x, 187.5f, 3);
    // The release carries its own position, and the touch ends there: half the height is 667. An
    // ended touch is listed for one frame, and the next frame has none.
    Mouse(SDL_MOUSEBUTTONUP, windowW / 4, windowH / 2);
    Frame();
    t = w.world().input().touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_NEAR(t.position.y, 667, 3);
    Frame();
    EXPECT_TRUE(w.world().input().touches().empty());

    Mouse(SDL_MOUSEMOTION, 10, 10); // moving with no button down is no touch
    Frame();
    EXPECT_TRUE(w.world().input().touches().empty());
}

// A finger and a key are queued together and must both arrive in the same frame.
TEST_F(SdlBackendTest, FingersEscapeFocusAndClose) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    SDL_PushEvent(&finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    Frame();
    ASSERT_EQ(w.world().input().touches().size(), 1u);
    // SDL's own finger id 77 is not passed through; the first finger becomes 1, because id 0 is
    // the mouse's. Finger coordinates are fractions of the window, so 0.5 gives 667 of 1334.
    EXPECT_EQ(w.world().input().touches()[0].fingerId, 1);
    EXPECT_NEAR(w.world().input().touches()[0].position.y, 667, 3);
    EXPECT_TRUE(w.world().input().GetKeyDown(KeyCode::Escape));

    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED); // already paused: not sent twice
    Frame();
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    // Four window events make two entries: losing focus pauses and minimizing adds nothing, then
    // restoring resumes and gaining focus adds nothing.
    EXPECT_EQ(events->pauses, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(Frame());
}

TEST_F(SdlBackendTest, EveryLetterIsAKey) {
    // The sample takes both ends of the alphabet and letters between them. All are pressed before
    // a single frame, since GetKeyDown is asked about that one frame.
    for (SDL_Keycode sym : {SDLK_a, SDLK_e, SDLK_p, SDLK_q, SDLK_z}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sym;
        SDL_PushEvent(&key);
    }
    Frame();
    for (KeyCode key : {KeyCode::A, KeyCode::E, KeyCode::P, KeyCode::Q, KeyCode::Z})
        EXPECT_TRUE(w.world().input().GetKeyDown(key)) << static_cast<int>(key);
}

TEST_F(SdlBackendTest, AFrameRateOfZeroOrBelowFollowsTheDisplay) {
    // The target rate is a static shared by the whole process, so it is put back at the end for
    // the tests that follow.
    const int asked = Application::targetFrameRate;
    for (int rate : {0, -1}) {
        SCOPED_TRACE(rate);
        Application::targetFrameRate = rate;
        // This delta is thrown away: it starts the measurement, so the next call spans one whole
        // held frame. The check allows a tenth of a millisecond less than 1/60 s.
        backend.NextFrameDelta();
        // The dummy display has no vsync and no refresh rate: frames are held to 60 a second, not spun.
        EXPECT_GE(backend.NextFrameDelta(), 1.0 / 60 - 1e-4);
    }
    Application::targetFrameRate = asked;
}

// Order matters: the tick settles the scene, Present draws it, and only then is there a frame to
// save. The picture has the window's width, not the canvas's 750.
TEST_F(SdlBackendTest, ScreenshotIsTheDrawnFrame) {
    GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::Hex(0x3366cc);
    Frame();
    backend.Present(w.world());
    const std::string path = (w.dataDir() / "window.png").string();
    ASSERT_TRUE(backend.SaveScreenshot(path));
    const Image shot = Image::Load(path);
    EXPECT_EQ(shot.width(), windowW);
    EXPECT_EQ(shot.GetPixel(shot.width() / 2, shot.height() / 2), (Pixel{0x33, 0x66, 0xcc, 255}));
}

TEST_F(SdlBackendTest, F11TogglesFullScreenAndKeepsTheWindowedPlace) {
    SDL_SetWindowPosition(window(), 40, 30);
    const WindowPlace windowed = backend.WindowedPlace();
    auto pressF11 = [&] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&key);
        Frame();
    };
    pressF11();
    EXPECT_TRUE(backend.fullScreen());
    // The SDL constant has more than one bit set, including the plain full-screen bit, so the
    // masked value is nonzero for either kind of full screen and the later check needs both to be
    // clear.
    EXPECT_TRUE(SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(backend.WindowedPlace(), windowed); // what is stored while full screen
    pressF11();
    EXPECT_FALSE(backend.fullScreen());
    EXPECT_FALSE(SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// This needs two backends one after the other, so it stands outside the fixture, whose suite setup
// does not run here; the driver hint is therefore set again before the first backend.
TEST(SdlBackendPlaceTest, TheNextWindowOpensWhereTheLastWasLeft) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    TestWorld w;
    LogCapture log;
    WindowPlace left;
    {
        // The inner block ends the first backend before the stored place is read, as closing the
        // program would.
        SdlBackend first;
        ASSERT_TRUE(first.ok());
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
        SDL_SetWindowPosition(window, 50, 60);
        SDL_SetWindowSize(window, 300, 500);
        left = first.WindowedPlace();
    }
    EXPECT_EQ(left, (WindowPlace{50, 60, 300, 500}));
    // The place is in the preferences once the first backend is gone, and the second one, built
    // without any arguments, picks it up from there.
    EXPECT_EQ(WindowPlace::Load(), left);
    SdlBackend second;
    EXPECT_EQ(second.WindowedPlace(), left);
}

} // namespace
} // namespace qt::test
