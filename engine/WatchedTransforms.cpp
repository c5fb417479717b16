#include "engine/WatchedTransforms.h"

#include "engine/Transform.h"

#include <vector>

namespace qt {

namespace {
struct Ids {
    /// The latest change of each set, by id; id 0 is no set.
    std::vector<unsigned long long> lastChanges{0};
    /// The ids of sets gone. A transform may still note changes under one: at worst a set that
    /// takes the id over sees a change that was not its own, and reads its transforms one by one.
    std::vector<unsigned> free;
};
/// Never destroyed: a canvas may go after static destruction has begun.
Ids& ids() {
    static Ids* const all = new Ids;
    return *all;
}
} // namespace

WatchedTransforms::WatchedTransforms() {
    Ids& all = ids();
    if (all.free.empty()) {
        id_ = static_cast<unsigned>(all.lastChanges.size());
        all.lastChanges.push_back(0);
    } else {
        id_ = all.free.back();
        all.free.pop_back();
        all.lastChanges[id_] = 0;
    }
}

WatchedTransforms::~WatchedTransforms() { ids().free.push_back(id_); }

void WatchedTransforms::Add(Transform& transform) { transform.watchedIn_ = id_; }

unsigned long long WatchedTransforms::lastChange() const { return ids().lastChanges[id_]; }

void WatchedTransforms::Note(unsigned id, unsigned long long version) { ids().lastChanges[id] = version; }

} // namespace qt
