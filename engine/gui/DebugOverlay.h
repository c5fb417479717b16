#pragma once
// The developer's immediate-mode overlay, drawn last over every frame on both backends (Dear
// ImGui underneath; the game sees only this class). A behaviour adds a drawer, which runs in every
// drawing pass while the behaviour lives, is enabled and its object active; inside it, Box and
// Label draw. Positions are pixels of the reference screen measured from its top left, as the
// classic immediate-mode GUI measures them. Display only: it takes no input from the game.
//
//   world.System<DebugOverlay>().AddDrawer(*this, [this] {
//       DebugOverlay::Box({10, 10, 300, 60}, "fps " + Format(fps));
//   });

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <functional>
#include <string>
#include <vector>

struct ImGuiContext;
struct SDL_Renderer;

namespace qt {

class Behaviour;

/// The overlay of one world: its drawers and its ImGui context.
class DebugOverlay final : public WorldSystem {
public:
    /// Its place in the frame loop.
    static constexpr SystemOrder order = SystemOrder::DebugOverlay;
    /// Draws with Box and Label; called once per drawing pass.
    using Drawer = std::function<void()>;

    explicit DebugOverlay(World& world);
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    /// Calls `draw` in every pass while `owner` exists and is active and enabled; it is dropped
    /// once `owner` is destroyed. Returns an id for RemoveDrawer.
    int AddDrawer(Behaviour& owner, Drawer draw);
    void RemoveDrawer(int id);

    /// Inside a drawer: a translucent dark box over `rect` ((x, y) its top-left corner) with
    /// `text` centred along its top edge. Outside a drawer: ignored, with one warning.
    static void Box(Rect rect, const std::string& text);
    /// Inside a drawer: `text` (lines split at '\n') on a dark panel that fits it, the panel's
    /// top-left corner at `position`.
    static void Label(Vector2 position, const std::string& text, Color color = Color::white());

    /// Runs the frame-rate display and the drawers, and draws what they drew over a target of
    /// width x height pixels. The frame renderer calls it last; nothing is built while nothing draws.
    void Draw(SDL_Renderer* renderer, int width, int height);

private:
    struct Entry {
        int id;
        Ref<Behaviour> owner;
        Drawer draw;
    };

    World& world_;
    ImGuiContext* context_ = nullptr;
    std::vector<Entry> drawers_;
    int nextId_ = 1;
};

} // namespace qt
