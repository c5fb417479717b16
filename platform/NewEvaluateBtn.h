#pragma once
// The rating button: opens the rating popup. "pjan" decides whether it shows: 2 always, 0 never,
// 1 during the first 16 days after the first launch.

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <cstdint>

namespace qt {

class Button;

class NewEvaluateBtn : public Behaviour {
public:
    static constexpr int ShownDays = 16;

    Ref<Button> button;
    /// Ticks of the first launch (the preference "dt").
    std::int64_t dt = 0;

    void OnButtonClick();
    /// Shown for "pjan" = 1: whole days between the first launch and now, either way.
    static bool ShownAfter(std::int64_t firstLaunchTicks, std::int64_t nowTicks);
    /// Ticks (100 ns since 0001-01-01) of the current time, cut to whole seconds.
    static std::int64_t NowTicks();

    void Start() override;
    void Update() override;
};

} // namespace qt
