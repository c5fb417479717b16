#pragma once
// The ad calls of the native kit. Ad events arrive on the kit's thread; they are handed to the
// main thread before the game's callback sees them.

#include <functional>
#include <string>

namespace qt {

class KVAds {
public:
    enum class Type { banner = 1, interstitial = 2, video = 3, splash = 4, native = 5 };
    enum class Position { Default = 0, top = 1, bottom = 2 };
    enum class Event {
        uninitialized = 0,
        initialized = 1,
        requestStart = 10,
        requestEnd = 11,
        requestEndWithError = 12,
        ready = 20,
        display = 21,
        displayed = 22,
        clicked = 30,
        closed = 31,
        returned = 50,
        returnedWithTap = 51,
        returnedWithViewCompleted = 52,
    };
    using Callback = std::function<void(Type, Event)>;

    static void initialize(Callback callback);
    static bool isReady(Type type);
    static void showAd(Type type, Position position, const std::string& parm);
    static void showAd(Type type) { showAd(type, Position::Default, ""); }
    static void hideAd(Type type);

    static const char* TypeName(Type type);
    static const char* EventName(Event event);

private:
    static void _CallbackDelegate(int type, int event);
    static Callback callback_;
};

} // namespace qt
