#pragma once
// The end point of a tutorial scene: entered with food left it costs a life; with the goal met it
// opens the scene's end panel. Its trigger narrows once a star is held, like a level's.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "snake/EndPointController.h"

namespace qt {

class EndpointTutorial : public Behaviour {
public:
    /// Where the mouth faces; scene data that nothing here depends on.
    EndPointDirection direction = EndPointDirection::Right;
    Ref<GameObject> _snake;

    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Ref<BoxCollider2D> trigger_;
};

} // namespace qt
