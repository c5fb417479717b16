/*
 * Passes ad requests to the kit as plain integers and brings its events back as enum values. One
 * static callback serves every ad type; initialize stores it, and each event is logged on the
 * calling thread, then delivered on the main thread.
 */
#include "platform/KVAds.h"

#include "korvat/korvat.h"
#include "platform/KVApp.h"
#include "platform/KVLog.h"

namespace qt {

KVAds::Callback KVAds::callback_;

void KVAds::initialize(Callback callback) {
    KVLog::debug("KVAds.initialize >>>>>>>>>>>>>>>>>>>>>>>");
    // Stored before the kit starts, so an event raised during start-up already finds it. A second
    // call replaces the earlier callback.
    callback_ = std::move(callback);
    KVAds_initialize(&KVAds::_CallbackDelegate);
}

void KVAds::_CallbackDelegate(int type, int event) {
    KVLog::debug("KVAds._CallbackDelegate " + std::to_string(type) + ", " + std::to_string(event));
    // The kit calls from its own thread; popups and the player record belong to the main thread.
    KVApp::runInMainThread([type, event] {
        // The callback is looked up when the action runs, not when the event arrives; an empty one
        // drops the event. The casts check nothing, so a number outside the enums reaches the game
        // as it is.
        if (callback_) callback_(static_cast<Type>(type), static_cast<Event>(event));
    });
}

bool KVAds::isReady(Type type) { return KVAds_isReady(static_cast<int>(type)) != 0; }

void KVAds::showAd(Type type, Position position, const std::string& parm) {
    KVAds_showAd(static_cast<int>(type), static_cast<int>(position), parm.c_str());
}

void KVAds::hideAd(Type type) { KVAds_hideAd(static_cast<int>(type)); }

const char* KVAds::TypeName(Type type) {
    switch (type) {
    case Type::banner: return "banner";
    case Type::interstitial: return "interstitial";
    case Type::video: return "video";
    case Type::splash: return "splash";
    case Type::native: return "native";
    }
    // Reached by values cast from numbers that match no enumerator.
    return "unknown";
}

const char* KVAds::EventName(Event event) {
    switch (event) {
    case Event::uninitialized: return "uninitialized";
    case Event::initialized: return "initialized";
    case Event::requestStart: return "requestStart";
    case Event::requestEnd: return "requestEnd";
    case Event::requestEndWithError: return "requestEndWithError";
    case Event::ready: return "ready";
    case Event::display: return "display";
    case Event::displayed: return "displayed";
    case Event::clicked: return "clicked";
    case Event::closed: return "closed";
    case Event::returned: return "returned";
    case Event::returnedWithTap: return "returnedWithTap";
    case Event::returnedWithViewCompleted: return "returnedWithViewCompleted";
    }
    return "unknown";
}

} // namespace qt
