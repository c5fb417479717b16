#include "play/CameraController.h"

namespace qt {

void CameraController::Start() {
    leftBound = -0.5f;
    rightBound = (numMap - 1) * SectionWidth + 1.5f;
}

} // namespace qt
