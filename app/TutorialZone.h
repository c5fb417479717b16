#pragma once
// A prompt zone of a level map (the class "TutorialZone"): its `lesson` property names the prompt
// it holds, and the zone makes that prompt with its panel and the arrow that points out the
// element the lesson is about.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/LevelProperties.h"

#include <string>
#include <vector>

namespace qt {

class GameObject;
class LevelPrompt;

class TutorialZone : public Behaviour, public LevelPropertyReceiver {
public:
    static constexpr const char* Template = "TutorialZone";
    /// The canvas the level prompts' panels are drawn on, under the HUD.
    static constexpr const char* Canvas = "PromptCanvas";

    /// The prompts a zone can hold, by the names the map gives.
    static std::vector<std::string> Lessons();
    /// Registers the template.
    static void Register();

    void ApplyLevelProperties(const LevelProperties& properties) override;
    /// Puts the arrow over the nearest object the lesson is about, once the level is built.
    void Start() override;

    std::string lesson;
    /// The name of the objects the arrow points out (empty: no arrow).
    std::string point;
    Ref<GameObject> arrow;

private:
    Ref<LevelPrompt> prompt_;
};

} // namespace qt
