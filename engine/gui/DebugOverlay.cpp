#include "engine/gui/DebugOverlay.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/gui/ImGuiRenderer.h"
#include "engine/render/FpsOverlay.h"
#include "engine/render/Texture.h"

#include <imgui.h>

#include <algorithm>
#include <memory>

namespace qt {

namespace {

/// ImGui's own pixel font at twice its size, so it reads on the 750-pixel-wide reference screen.
constexpr float kFontPixels = 26;
constexpr float kPadding = 8;
constexpr float kRounding = 6;
const ImU32 kPanel = IM_COL32(0, 0, 0, 160);

/// One font atlas for every world's context, its texture uploaded like any other.
ImFontAtlas& SharedAtlas() {
    static ImFontAtlas* atlas = [] {
        auto* fonts = new ImFontAtlas(); // lives as long as the process, as the contexts may
        ImFontConfig config;
        config.SizePixels = kFontPixels;
        config.OversampleH = config.OversampleV = 1;
        config.PixelSnapH = true;
        fonts->AddFontDefault(&config);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = pixels + (y * width + x) * 4;
                image.SetPixel(x, y, {p[0], p[1], p[2], p[3]});
            }
        static const auto texture = std::make_shared<Texture>("debug overlay font", std::move(image));
        fonts->SetTexID(texture.get());
        return fonts;
    }();
    return *atlas;
}

/// The overlay whose drawers are running, so Box and Label know where they draw.
DebugOverlay* drawing = nullptr;

/// Whether the running pass has begun its ImGui frame: it begins at the first Box or Label, so
/// a pass whose drawers draw nothing builds no frame at all.
bool frameBegun = false;

ImDrawList* DrawList(const char* what) {
    if (drawing) {
        if (!frameBegun) ImGui::NewFrame();
        frameBegun = true;
        return ImGui::GetForegroundDrawList();
    }
    static bool warned = false;
    if (!warned) Debug::LogWarning(std::string("DebugOverlay::") + what + " outside a drawer is ignored");
    warned = true;
    return nullptr;
}

ImU32 ToImColor(Color c) {
    auto byte = [](float v) { return static_cast<int>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

} // namespace

DebugOverlay::DebugOverlay(World& world) : world_(world) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(&SharedAtlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the overlay is written to disk
    io.LogFilename = nullptr;
    io.BackendRendererName = "quarterturn-sdl-geometry";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::SetCurrentContext(previous);
}

DebugOverlay::~DebugOverlay() { ImGui::DestroyContext(context_); }

int DebugOverlay::AddDrawer(Behaviour& owner, Drawer draw) {
    drawers_.push_back({nextId_, Ref<Behaviour>(&owner), std::move(draw)});
    return nextId_++;
}

void DebugOverlay::RemoveDrawer(int id) {
    std::erase_if(drawers_, [id](const Entry& e) { return e.id == id; });
}

void DebugOverlay::Box(Rect rect, const std::string& text) {
    ImDrawList* list = DrawList("Box");
    if (!list) return;
    list->AddRectFilled({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, kPanel, kRounding);
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    list->AddText({rect.x + (rect.width - size.x) / 2, rect.y + kPadding / 2}, IM_COL32_WHITE, text.c_str());
}

void DebugOverlay::Label(Vector2 position, const std::string& text, Color color) {
    ImDrawList* list = DrawList("Label");
    if (!list) return;
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    list->AddRectFilled({position.x, position.y},
                        {position.x + size.x + 2 * kPadding, position.y + size.y + 2 * kPadding}, kPanel, kRounding);
    list->AddText({position.x + kPadding, position.y + kPadding}, ToImColor(color), text.c_str());
}

void DebugOverlay::Draw(SDL_Renderer* renderer, int width, int height) {
    FpsOverlay& fps = world_.System<FpsOverlay>();
    std::erase_if(drawers_, [](const Entry& e) { return !e.owner; });
    if (!FpsOverlay::visible() && drawers_.empty()) return;

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
    io.DeltaTime = std::max(world_.time().unscaledDeltaTime, 1e-3f);
    drawing = this;
    frameBegun = false;
    fps.OnGui();
    for (const Entry& entry : std::vector<Entry>(drawers_))
        if (entry.owner && entry.owner->isActiveAndEnabled()) entry.draw();
    drawing = nullptr;
    if (frameBegun) {
        ImGui::Render();
        ImGuiRenderer::Render(*ImGui::GetDrawData(), renderer);
    }
    ImGui::SetCurrentContext(previous);
}

} // namespace qt
