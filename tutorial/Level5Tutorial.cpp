/*
 * Opens only while an object tagged as a monster exists, then stops the root clock, moves the
 * highlight onto the monster closest to this zone and hands over to the shared opening. Closing
 * sets the root clock running again.
 */
#include "tutorial/Level5Tutorial.h"

#include "engine/GameObject.h"
#include "tutorial/TutorialPanel.h"

#include <limits>

namespace qt {

namespace {
constexpr const char* MonsterTag = "Monster";
} // namespace

bool Level5Tutorial::CanOpen() const { return GameObject::FindWithTag(MonsterTag) != nullptr; }

void Level5Tutorial::Open() {
    TutorialPanel::SetRootTimeScale(0);
    // The walker nearest the zone, where it stands now.
    GameObject* nearest = nullptr;
    // Squared distances order the same as real ones, so no root is taken; on a tie the first
    // monster found stays.
    float best = std::numeric_limits<float>::max();
    for (GameObject* monster : GameObject::FindGameObjectsWithTag(MonsterTag)) {
        const float d = (monster->transform()->position() - transform()->position()).sqrMagnitude();
        if (d < best) best = d, nearest = monster;
    }
    if (nearest && highlight) {
        highlight->transform()->SetPosition(nearest->transform()->position());
        highlight->transform()->SetAngle(nearest->transform()->angle());
    }
    // Comes last because it activates the highlight, which by now stands in its place.
    LevelPrompt::Open();
}

void Level5Tutorial::Closed() { TutorialPanel::SetRootTimeScale(1); }

} // namespace qt
