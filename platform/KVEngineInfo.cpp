/*
 * Matches the engine's version text against a table of known releases and puts the result into
 * words for a one-line summary. Init sets only the version; the platform and the editor flag keep
 * their values. Until Init has run, the version reads as unknow.
 */
#include "platform/KVEngineInfo.h"

#include "engine/Application.h"
#include "platform/KVLog.h"

namespace qt {

KVEngineInfo::Version KVEngineInfo::_version = KVEngineInfo::Version::unknow;
KVEngineInfo::Platform KVEngineInfo::_platform = KVEngineInfo::Platform::Unknow;
bool KVEngineInfo::_isEditor = false;

namespace {
struct Release {
    KVEngineInfo::Version version;
    const char* text;
};
constexpr Release kReleases[] = {{KVEngineInfo::Version::Engine1, "1."},
                                 {KVEngineInfo::Version::Engine2, "2."},
                                 {KVEngineInfo::Version::Engine3, "3."}};
} // namespace

void KVEngineInfo::Init() {
    std::string text = engineVersionText;
    // Start from unknow, so a text that fits no release ends there and is logged below.
    _version = Version::unknow;
    // The match is at position 0 only: "3.0" begins with "3." and gives Engine3, while "13.0"
    // gives nothing. The dot in each entry keeps "30.1" from counting as release 3.
    for (const Release& release : kReleases)
        if (text.rfind(release.text, 0) == 0) _version = release.version;
    if (_version == Version::unknow) KVLog::debug("KVEngineInfo: unknown engine version " + text);
}

std::string KVEngineInfo::VersionName(Version version) {
    switch (version) {
    case Version::Engine1: return "Engine1";
    case Version::Engine2: return "Engine2";
    case Version::Engine3: return "Engine3";
    default: return "unknow";
    }
}

std::string KVEngineInfo::PlatformName(Platform platform) {
    switch (platform) {
    case Platform::Windows: return "Windows";
    case Platform::OsX: return "OsX";
    case Platform::Android: return "Android";
    case Platform::Ios: return "Ios";
    default: return "Unknow";
    }
}

std::string KVEngineInfo::summary() {
    return "KVEngineInfo version: " + VersionName(_version) + ", platform: " + PlatformName(_platform) +
           ", engine platform: " + Application::platform() + (_isEditor ? ", editor" : "");
}

} // namespace qt
