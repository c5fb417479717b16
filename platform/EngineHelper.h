#pragma once
// The bridge's one-time set-up before the application object is first used.

namespace qt {

class EngineHelper {
public:
    /// Logs "@" and the kit's version text.
    static void ImportNativeDll();
    /// `InitEnvironment(false)`.
    static void InitEnvironment();
    /// Sets the engine descriptor: release 3 on Android, or, with `runtime`, the release detected
    /// from the engine's version text.
    static void InitEnvironment(bool runtime);
};

} // namespace qt
