#pragma once
// The level's heads-up display: a top bar with the three star slots and the three fragment slots
// that the collected stars and fragments fly into, the menu button, the score and coin counters,
// the sprint control, the in-level menu's panel with the level's boosters, and the booster
// overlays, with the controllers that drive them.

#include "play/BoosterTypeHelper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class GUIController;
class GUIEvent;
class GameObject;
class Sprite;
class Transform;

struct LevelHud {
    /// What the pause panel offers besides resume and the way home.
    struct PausePanel {
        /// The line under the title.
        std::string hint = "发光的宝物还在等你哦！";
        /// A restart button: the menu closes, then this runs. None in a level.
        std::function<void()> restart;
        /// The settings button in the panel's corner.
        bool settings = true;
    };

    /// Builds the HUD canvas in the scene being built, after the scene's object pool (which it
    /// gives the in-level menu's templates); slots start as empty outlines. `boosters` are the
    /// priced boosters of the pause menu, in panel order.
    static void Build(const std::shared_ptr<Sprite>& emptyStar,
                      const std::vector<ToolkitOffer>& boosters = BoosterTypeHelper::Priced(BoosterTypeHelper::DefaultOffers(), 1));

    // The pieces a scene of another mode shares with the level's HUD, on the canvas `root` that
    // carries `gui`.

    /// The round menu button at the top left: it opens and closes the pause menu.
    static void BuildMenuButton(Transform* root, GUIController* gui);
    /// The sprint control at the bottom right, with its label.
    static void BuildSprintControl(Transform* root, GUIController* gui);
    /// The pause panel, hidden until the menu opens (it becomes `gui`'s menu panel); the scene's
    /// pool (made before) learns the menu's backdrop and highlights.
    static GameObject* BuildPausePanel(Transform* root, GUIController* gui, GUIEvent* events, const PausePanel& panel);
};

} // namespace qt
