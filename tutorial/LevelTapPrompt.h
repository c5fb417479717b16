#pragma once
// A prompt zone of levels 1 and 2 that stops the snake with a short panel and lets it go on at the
// player's next tap outside the buttons.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "tutorial/LevelLesson.h"

namespace qt {

class GameObject;

class LevelTapPrompt : public Behaviour {
public:
    Ref<GameObject> tutorial;
    /// Waiting for the tap.
    bool isEnable = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    /// `lesson` is prepared at level start with WasPlayedTutorial cleared.
    explicit LevelTapPrompt(Lesson lesson = Lesson::None) : lesson_(lesson) {}

private:
    Lesson lesson_;
};

} // namespace qt
