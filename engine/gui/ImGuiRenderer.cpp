/*
 * Replays the draw lists ImGui has built as SDL geometry calls, one for each visible command. A
 * command supplies a clip rectangle, a texture and a range of indices, while its vertices lie in a
 * buffer shared by the whole list. Clipping is renderer state, so it is set before each draw and
 * cleared at the end.
 */
#include "engine/gui/ImGuiRenderer.h"

#include "engine/render/Texture.h"

#include <SDL.h>
#include <imgui.h>

#include <cmath>
#include <cstddef>

namespace qt {

static_assert(sizeof(ImDrawIdx) == 2 || sizeof(ImDrawIdx) == 4, "SDL takes 16- or 32-bit indices");

void ImGuiRenderer::Render(const ImDrawData& data, SDL_Renderer* renderer) {
    const ImVec2 origin = data.DisplayPos;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value and not a real function, so
                // calling it would crash. Nothing needs resetting, as each draw sets its own clip
                // and texture.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x0 = cmd.ClipRect.x - origin.x, y0 = cmd.ClipRect.y - origin.y;
            const float x1 = cmd.ClipRect.z - origin.x, y1 = cmd.ClipRect.w - origin.y;
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1 - x0)),
                                static_cast<int>(std::ceil(y1 - y0))};
            SDL_RenderSetClipRect(renderer, &clip);

            Texture* texture = static_cast<Texture*>(cmd.GetTexID());
            const ImDrawVert* first = vertices + cmd.VtxOffset;
            const auto stride = static_cast<int>(sizeof(ImDrawVert));
            // Indices count from the command's first vertex, which lets 16-bit indices reach past
            // 65535: with VtxOffset 65000, index 10 means vertex 65010, and of 70000 vertices 5000
            // are passed on.
            SDL_RenderGeometryRaw(renderer, texture ? texture->Get(renderer) : nullptr,
                                  reinterpret_cast<const float*>(reinterpret_cast<const char*>(first) + offsetof(ImDrawVert, pos)), stride,
                                  reinterpret_cast<const SDL_Color*>(reinterpret_cast<const char*>(first) + offsetof(ImDrawVert, col)), stride,
                                  reinterpret_cast<const float*>(reinterpret_cast<const char*>(first) + offsetof(ImDrawVert, uv)), stride,
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace qt
