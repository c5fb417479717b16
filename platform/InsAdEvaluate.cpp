#include "platform/InsAdEvaluate.h"

#include "engine/Debug.h"

namespace qt {

void InsAdEvaluate::ShowInsAdOrReview() { Debug::Log("InsAdEvaluate.ShowInsAdOrReview"); }

} // namespace qt
