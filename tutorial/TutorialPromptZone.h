#pragma once
// An invisible area on a tutorial snake's path: the first time the head enters it the snake stops
// and the zone's panel explains the next move; its next button lets the snake go on.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class GameObject;
class Fadeable;
class Transform;

class TutorialPromptZone : public Behaviour {
public:
    Ref<GameObject> tutorial;
    Fadeable* bg = nullptr;
    Ref<Transform> tutorialText;
    Ref<Transform> nextBtn;
    bool isTriggered = false;

    void OnTriggerEnter2D(Collider2D* other) override;
    /// The panel's next button.
    virtual void Next();

protected:
    explicit TutorialPromptZone(float pulseDelay) : pulseDelay_(pulseDelay) {}
    /// Called when the panel opens.
    virtual void Shown() {}
    /// Another group that fades out with the backdrop, if any.
    virtual Fadeable* AlsoFaded() { return nullptr; }
    /// Called once the panel has gone and the snake runs on.
    virtual void Closed() {}
    /// Shows the snake's turning hint.
    static void ShowDirection();

private:
    float pulseDelay_;
    bool closing_ = false;
};

} // namespace qt
