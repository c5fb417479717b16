#include "engine/WatchedTransforms.h"

#include "engine/Transform.h"

#include <vector>

namespace qt {

namespace {
/// The latest change of each set, by id; id 0 is no set.
std::vector<unsigned long long> lastChanges(1, 0);
/// The ids of sets gone. A transform may still note changes under one: at worst a set that takes
/// the id over sees a change that was not its own, and reads its transforms one by one.
std::vector<unsigned> freeIds;
} // namespace

WatchedTransforms::WatchedTransforms() {
    if (freeIds.empty()) {
        id_ = static_cast<unsigned>(lastChanges.size());
        lastChanges.push_back(0);
    } else {
        id_ = freeIds.back();
        freeIds.pop_back();
        lastChanges[id_] = 0;
    }
}

WatchedTransforms::~WatchedTransforms() { freeIds.push_back(id_); }

void WatchedTransforms::Add(Transform& transform) { transform.watchedIn_ = id_; }

unsigned long long WatchedTransforms::lastChange() const { return lastChanges[id_]; }

void WatchedTransforms::Note(unsigned id, unsigned long long version) { lastChanges[id] = version; }

} // namespace qt
