/*
 * Each enabling destroys the copy kept from the last one before instantiating another; an empty
 * rankingsPref leaves none.
 */
#include "online/PopupLevelRankings.h"

#include "engine/GameObject.h"
#include "engine/Prefabs.h"

namespace qt {

void PopupLevelRankings::OnEnable() {
    if (rankings_) Object::Destroy(rankings_.get());
    if (rankingsPref.empty()) return;
    rankings_ = Ref<GameObject>(Prefabs::Instantiate(rankingsPref, transform()));
}

} // namespace qt
