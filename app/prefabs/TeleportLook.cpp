/*
 * Tints a teleport gate by its group number and turns its arrow to the exit heading, once at
 * start.
 */
#include "app/prefabs/TeleportLook.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "level/TeleportController.h"
#include "snake/Heading.h"

#include <array>
#include <cstdint>

namespace qt {

Color TeleportLook::GroupColor(int teleportGroup) {
    static constexpr std::array<std::uint32_t, 4> colors{0xb983ff, 0x4fe3c1, 0xffa94d, 0xff6fa8};
    const std::size_t n = colors.size();
    // Adding n before the second modulo keeps negative groups in range: -1 gives index 3, while 5
    // wraps to 1.
    return Color::Hex(colors[((teleportGroup % static_cast<int>(n)) + n) % n]);
}

void TeleportLook::Start() {
    if (!gate) return;
    const Color color = GroupColor(gate->teleportGroup);
    if (swirl) swirl->SetColor(color);
    // Each system keeps its own alpha, so faint particles stay faint.
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true))
        system->main.startColor = color.WithAlpha(system->main.startColor.a);
    if (arrow) arrow->SetAngle(Heading::Angle(static_cast<int>(gate->direction)));
}

} // namespace qt
