/*
 * Picks the scene that follows each tutorial and loads it through the fader. The static
 * `replaying` flag outlives scene loads: Replay sets it, NextAfter reads it, and Leave clears it
 * at the map.
 */
#include "tutorial/TutorialRoad.h"

#include "core/Settings.h"
#include "core/UserData.h"
#include "presentation/FadePanel.h"

namespace qt {

bool TutorialRoad::replaying = false;

void TutorialRoad::Replay() {
    replaying = true;
    FadePanel::Instance()->LoadLevel(Tutorial1);
}

std::string TutorialRoad::NextAfter(const std::string& tutorial) {
    if (tutorial == Tutorial1) return Tutorial2;
    if (tutorial == Tutorial2 && replaying) return Tutorial3;
    return Settings::MapSelectScene;
}

void TutorialRoad::Leave(const std::string& tutorial) {
    // Worked out before `replaying` is cleared, since the choice after Tutorial2 depends on it.
    const std::string next = NextAfter(tutorial);
    if (next == Settings::MapSelectScene) {
        replaying = false;
        UserData& record = UserData::Instance();
        record.SetCompleteBeginTutorial(true);
        record.Save();
    }
    FadePanel::Instance()->LoadLevel(FadePanel::SceneOr(next, MapStandIn));
}

} // namespace qt
