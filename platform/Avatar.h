#pragma once
// The companion object's behaviour: measures the frame rate, draws the debug box in debug
// builds, and hands the application's pause, resume and quit to the application object's copy
// (quit also destroys the kit). It also runs the desktop kit's ad clock on real time.

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace qt {

class KVApplication;

class Avatar : public Behaviour {
public:
    /// Seconds of real time between frame-rate readings.
    float updateInterval = 0.5f;
    /// The last reading.
    float fps = 0;
    /// The application object's copy that receives pause, resume and quit.
    Ref<KVApplication> app;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    double lastInterval_ = 0;
    int frames_ = 0;
};

} // namespace qt
