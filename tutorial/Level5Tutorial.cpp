#include "tutorial/Level5Tutorial.h"

#include "engine/GameObject.h"
#include "tutorial/TutorialPanel.h"

namespace qt {

namespace {
constexpr const char* MonsterTag = "Monster";
} // namespace

bool Level5Tutorial::CanOpen() const { return GameObject::FindWithTag(MonsterTag) != nullptr; }

void Level5Tutorial::Open() {
    TutorialPanel::SetRootTimeScale(0);
    if (GameObject* monster = GameObject::FindWithTag(MonsterTag); monster && highlight) {
        highlight->transform()->SetPosition(monster->transform()->position());
        highlight->transform()->SetAngle(monster->transform()->angle());
    }
    LevelPrompt::Open();
}

void Level5Tutorial::Closed() { TutorialPanel::SetRootTimeScale(1); }

} // namespace qt
