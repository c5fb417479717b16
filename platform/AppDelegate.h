#pragma once
// The game's application object, placed in every scene after the boot scene: it starts the kit
// (once), decides the distribution-channel flags at the stage entry, schedules push notifications
// while the game is in the background, and makes the back key end the game.

#include "platform/KVApplication.h"

namespace qt {

class AppDelegate : public KVApplication {
public:
    /// Distribution-channel flags: a domestic installation, and one that shows ads regardless of
    /// the "ggkz" setting.
    static bool isDomestic, isShowads;

    /// The game's service id in the kit: a setting of the installation (QUARTERTURN_SERVICE_ID).
    static int ServiceId();
    static constexpr int DefaultServiceId = 10001;

    explicit AppDelegate(bool avatarCopy = false);

    void OnApplicationEnter() override;
    void OnApplicationStageEnter() override;
    void onPause() override;
    void onResume() override;
    void Update() override;

protected:
    KVApplication* CopyOnto(GameObject& object) const override;
};

} // namespace qt
