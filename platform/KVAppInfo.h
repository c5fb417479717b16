#pragma once
// The identity and properties the kit reports, remote settings, the build state and the debug box.

#include <map>
#include <string>

namespace qt {

class KVAppInfo {
public:
    enum class State { unset = 0, debug = 1, release = 2 };

    /// Identity reported by the kit's settings callback; 0 until it arrives.
    static int serviceId, serviceVersion, channelId;
    /// Remote properties from the settings callback.
    static std::map<std::string, std::string> prop;
    /// The build state, asked of the kit once.
    static State _state;
    /// Counter of the debug box's colour cycle.
    static int DebugColorCounter;

    /// Asks the kit for the identity and properties (they arrive through `_SyncDelegate`).
    static void synchronize();
    static int getServiceId();
    static int getChannelId();
    /// The stored property (also when empty), or `defaultValue` when the key is absent.
    static std::string getProperty(const std::string& key, const std::string& defaultValue);
    /// The remote integer setting, or `defaultValue` when it is missing or not an integer.
    static int getSetting(const std::string& key, int defaultValue, int cacheTimes);
    static State state();

    /// The debug box's four lines and colour for this frame (advances the colour cycle).
    struct DebugBox {
        std::string text;
        bool black = true;
        static constexpr int fontSize = 20;
    };
    static DebugBox NextDebugBox(float fps);
    /// Draws the debug box on the immediate-mode overlay (inside one of its drawers).
    static void showDebugBox(float fps);

    /// The kit's settings callback; on the kit's thread, so the change is made on the main thread.
    static void _SyncDelegate(int serviceId, int serviceVersion, int channelId, const char* props);
    /// Stores the identity and replaces the properties with those of `props` (main thread).
    static void ApplySettings(int serviceId, int serviceVersion, int channelId, const std::string& props);
};

} // namespace qt
