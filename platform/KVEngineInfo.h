#pragma once
// The engine descriptor the bridge reports: which engine release and platform it runs on.

#include <string>

namespace qt {

class KVEngineInfo {
public:
    /// The engine releases the descriptor knows, oldest first; this build is the newest.
    enum class Version { unknow = 0, Engine1 = 1, Engine2 = 2, Engine3 = 3 };
    enum class Platform { Unknow = 0, Windows = 1, OsX = 2, Android = 3, Ios = 4 };

    /// The version text of the engine this build runs on.
    static constexpr const char* engineVersionText = "3.0";

    static Version _version;
    static Platform _platform;
    static bool _isEditor;

    /// Detects the version from the engine's version text: a text that begins with a known
    /// release's text gives that release, anything else `unknow`.
    static void Init();
    static Version version() { return _version; }
    static Platform platform() { return _platform; }
    static bool isEditor() { return _isEditor; }
    static std::string VersionName(Version version);
    static std::string PlatformName(Platform platform);
    /// One line: version, platform, the engine's own platform name and an editor mark.
    static std::string summary();
};

} // namespace qt
