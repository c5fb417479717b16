#pragma once
// Draws Dear ImGui's draw lists with an SDL renderer through SDL_RenderGeometry, clip rectangles
// included: Debian's imgui ships no SDL renderer backend, and this one works the same on the
// window's renderer and on the headless software one.

struct ImDrawData;
struct SDL_Renderer;

namespace qt {

/// The renderer half of an ImGui backend. Texture ids are engine Texture pointers.
class ImGuiRenderer {
public:
    /// Draws `data` over what the renderer holds; leaves clipping off afterwards.
    static void Render(const ImDrawData& data, SDL_Renderer* renderer);
};

} // namespace qt
