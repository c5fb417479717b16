/*
 * Records the first launch once in the preferences, then lets a remote setting and the days passed
 * decide whether the button's object stays active. A click opens the rating popup.
 */
#include "platform/NewEvaluateBtn.h"

#include "core/OPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "meta/PopupManager.h"
#include "platform/KVAppInfo.h"

#include <chrono>
#include <cstdlib>

namespace qt {

namespace {
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = TicksPerSecond * 86400;
/// Ticks from 0001-01-01 to the Unix epoch.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
} // namespace

std::int64_t NewEvaluateBtn::NowTicks() {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
    return UnixEpochTicks + seconds * TicksPerSecond;
}

bool NewEvaluateBtn::ShownAfter(std::int64_t firstLaunchTicks, std::int64_t nowTicks) {
    // The division drops part days: 15 days and 23 hours count as 15 and still show, 16 full days
    // do not. The absolute value treats a clock set back before the first launch the same way.
    return std::llabs(nowTicks - firstLaunchTicks) / TicksPerDay < ShownDays;
}

void NewEvaluateBtn::OnButtonClick() { PopupManager::Instance()->OpenEvaluate(); }

void NewEvaluateBtn::Start() {
    if (button) button->onClick.AddListener([self = Ref<NewEvaluateBtn>(this)] {
        if (self) self->OnButtonClick();
    });
    // "time" marks that "dt" has been written, so later starts keep the first value.
    if (!OPlayerPrefs::GetBool("time")) {
        OPlayerPrefs::SetLong("dt", NowTicks());
        OPlayerPrefs::SetBool("time", true);
    }
    dt = OPlayerPrefs::GetLong("dt");
    switch (KVAppInfo::getSetting("pjan", 0, 0)) {
    case 2: gameObject()->SetActive(true); break;
    case 0: gameObject()->SetActive(false); break;
    case 1:
        if (!ShownAfter(dt, NowTicks())) gameObject()->SetActive(false);
        break;
    // Other values leave the object as the scene placed it.
    default: break;
    }
}

// Key P forgets the first launch, so the next Start records a new one.
void NewEvaluateBtn::Update() {
    if (!Input::GetKeyDown(KeyCode::P)) return;
    OPlayerPrefs::RemoveKey("time");
    OPlayerPrefs::RemoveKey("dt");
}

} // namespace qt
