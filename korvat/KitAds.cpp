/*
 * Keeps one slot per ad kind, moves it through its phases and tells the listener of the steps.
 * Initialize comes first: it fills the slots and makes the first Request for each, and until then
 * Find returns null and the calls that rely on it change nothing. Show takes a Ready slot to
 * Showing and Advance counts it down; Hide, Close or an expired countdown with autoClose then lead
 * to Finish, which reports the closing and makes the next Request. A phase is set before the event
 * that announces it, so a listener that calls back in finds the new state.
 */
#include "korvat/KitAds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace korvat {

namespace {
enum Event {
    Initialized = 1, RequestStart = 10, RequestEnd = 11, RequestEndWithError = 12, Ready = 20, Display = 21,
    Displayed = 22, Clicked = 30, Closed = 31, Returned = 50, ReturnedWithTap = 51, ReturnedWithViewCompleted = 52
};
} // namespace

void KitAds::Initialize(const KitSettings& settings, std::vector<std::string> pictures, Listener listener) {
    listener_ = std::move(listener);
    pictures_ = std::move(pictures);
    // Set before the loop, because Find answers null until then: a listener that answers Ready
    // with Show at once would otherwise be turned away.
    initialized_ = true;
    for (int type = kBanner; type <= kNative; ++type) {
        Slot& slot = slots_[type - 1];
        slot = Slot{};
        if (const AdKind* kind = settings.Ad(type)) slot.kind = *kind;
        else slot.kind.available = false; // native ads are not made on the desktop
        listener_.event(type, Initialized);
        Request(type);
    }
}

KitAds::Slot* KitAds::Find(int type) {
    return initialized_ && type >= kBanner && type <= kNative ? &slots_[type - 1] : nullptr;
}
const KitAds::Slot* KitAds::Find(int type) const { return const_cast<KitAds*>(this)->Find(type); }

// Reached from Initialize and Finish alone, and Finish needs an ad that was showing, so a kind
// switched off stays Failed until the next Initialize.
void KitAds::Request(int type) {
    Slot& slot = slots_[type - 1];
    listener_.event(type, RequestStart);
    if (!slot.kind.available) {
        slot.phase = Phase::Failed;
        listener_.event(type, RequestEndWithError);
        return;
    }
    slot.phase = Phase::Ready;
    listener_.event(type, RequestEnd);
    listener_.event(type, Ready);
}

bool KitAds::IsReady(int type) const {
    const Slot* slot = Find(type);
    return slot && slot->phase == Phase::Ready;
}

void KitAds::Show(int type, int position) {
    Slot* slot = Find(type);
    if (!slot || slot->phase != Phase::Ready) {
        Note("ad " + std::to_string(type) + " is not ready; not shown");
        return;
    }
    // Two full-screen ads never overlap. A banner skips this check and, as the loop starts at
    // kInterstitial, does not hold up the others either.
    if (IsFullScreen(type)) {
        for (int other = kInterstitial; other <= kNative; ++other)
            if (slots_[other - 1].phase == Phase::Showing) {
                Note("ad " + std::to_string(type) + " not shown: ad " + std::to_string(other) + " is up");
                return;
            }
    }
    slot->phase = Phase::Showing;
    slot->position = position;
    slot->secondsLeft = slot->kind.seconds;
    slot->clicked = false;
    // One counter serves all kinds: with 3 pictures, four shows in a row take pictures 0, 1, 2 and
    // 0. The empty check also keeps the modulo from dividing by zero.
    slot->picture = pictures_.empty() ? std::string() : pictures_[nextPicture_++ % pictures_.size()];
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%g", slot->kind.seconds);
    Note("ad " + std::to_string(type) + " shown for " + seconds + " s");
    if (IsFullScreen(type)) listener_.screen(true);
    listener_.event(type, Display);
    listener_.event(type, Displayed);
}

void KitAds::Finish(int type) {
    Slot& slot = slots_[type - 1];
    // The callers have checked that the ad is Showing. Leaving that phase first means a Hide or
    // Close made from the Closed event finds nothing to finish, so the closing is reported once.
    slot.phase = Phase::Uninitialized;
    listener_.event(type, Closed);
    if (IsFullScreen(type)) {
        // A watched video outranks a click: clicked and counted down to 0 it reports
        // ReturnedWithViewCompleted, clicked but closed with 5 s left ReturnedWithTap.
        bool watched = type == kVideo && slot.secondsLeft <= 0;
        listener_.event(type, watched ? ReturnedWithViewCompleted : slot.clicked ? ReturnedWithTap : Returned);
        listener_.screen(false);
    }
    Request(type);
}

bool KitAds::Closable(int type, const Slot& slot) const {
    switch (type) {
    case kBanner: return false;
    case kInterstitial: return slot.secondsLeft <= 0;
    default: return true; // a splash may be skipped, a video closed early
    }
}

void KitAds::Hide(int type) {
    Slot* slot = Find(type);
    if (slot && slot->phase == Phase::Showing) Finish(type);
}

void KitAds::Close(int type) {
    Slot* slot = Find(type);
    if (!slot || slot->phase != Phase::Showing) return;
    if (!Closable(type, *slot)) {
        Note("ad " + std::to_string(type) + ": its close button is not offered yet");
        return;
    }
    Finish(type);
}

void KitAds::Click(int type) {
    Slot* slot = Find(type);
    if (!slot || slot->phase != Phase::Showing) return;
    slot->clicked = true;
    listener_.event(type, Clicked);
}

void KitAds::Advance(float seconds) {
    if (!initialized_ || seconds <= 0) return;
    for (int type = kBanner; type <= kNative; ++type) {
        Slot& slot = slots_[type - 1];
        // A slot already at 0 is passed over, so autoClose acts only in the step that brings a
        // countdown down to 0.
        if (slot.phase != Phase::Showing || slot.secondsLeft <= 0) continue;
        // Clamped at 0: with 5 s left, steps of 2 and 4 leave 3 and then 0, not -1.
        slot.secondsLeft = std::max(0.0f, slot.secondsLeft - seconds);
        if (slot.secondsLeft <= 0 && slot.kind.autoClose) Finish(type);
    }
}

unsigned KitAds::Showing() const {
    unsigned showing = 0;
    for (int type = kBanner; type <= kNative; ++type)
        if (slots_[type - 1].phase == Phase::Showing) showing |= 1u << (type - 1);
    return showing;
}

bool KitAds::View(int type, KVAdView& view) const {
    const Slot* slot = Find(type);
    if (!slot || slot->phase != Phase::Showing) return false;
    view.type = type;
    view.position = slot->position;
    view.secondsLeft = slot->secondsLeft;
    view.closable = Closable(type, *slot);
    view.completed = type == kVideo && slot->secondsLeft <= 0;
    // A name too long for the fixed buffer is cut, with one byte kept for the terminating null.
    std::size_t length = std::min(slot->picture.size(), sizeof view.picture - 1);
    std::memcpy(view.picture, slot->picture.data(), length);
    view.picture[length] = '\0';
    return true;
}

} // namespace korvat
