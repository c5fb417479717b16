#include "level/MonsterCircleController.h"

#include "engine/GameObject.h"
#include "engine/timescale/Timeline.h"
#include "level/MonsterMotion.h"
#include "presentation/SoundManager.h"

namespace qt {

void MonsterCircleController::ApplyLevelProperties(const LevelProperties& properties) {
    direction = MonsterMotion::ReadDirection(properties, direction);
    radius = properties.GetFloat("radius", radius);
    degreesPerSecond = properties.GetFloat("degreesPerSecond", degreesPerSecond);
}

void MonsterCircleController::Start() {
    // 1. The pose, the centre and the offset from it.
    originalPosition = transform()->position();
    originalRotation = transform()->angle();
    FindCenter();
}

void MonsterCircleController::FindCenter() {
    center = transform()->position() + MonsterMotion::Offset(direction, radius);
    v = transform()->position() - center;
}

void MonsterCircleController::Update() {
    // 2. The offset turns by one frame's angle, the monster goes there, and then the whole object
    // turns about the centre by the same angle: it is drawn one frame's angle ahead of v.
    if (MonsterMotion::IsCantMove() || !MonsterMotion::IsSnakeGoOut()) return;
    const float theta = degreesPerSecond * time()->deltaTime();
    v = Vector2::Rotate(v, theta);
    transform()->SetPosition(center + v);
    transform()->SetPosition(center + Vector2::Rotate(transform()->position() - center, theta));
    transform()->SetAngle(transform()->angle() + theta);
}

void MonsterCircleController::OnTriggerEnter2D(Collider2D* other) {
    if (MonsterMotion::Bite(other)) SoundManager::Instance()->PlaySound(SoundID::Bee, SoundType::Replace, 0);
}

void MonsterCircleController::ResetMonster() {
    if (!gameObject()->activeInHierarchy()) return;
    transform()->SetPosition(originalPosition);
    transform()->SetAngle(originalRotation);
    FindCenter();
}

} // namespace qt
