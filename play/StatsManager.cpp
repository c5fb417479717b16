#include "play/StatsManager.h"

#include "core/Settings.h"
#include "core/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "online/ApiManager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

namespace qt {

namespace {

StatsManager::Clock& ClockSource() {
    static StatsManager::Clock clock;
    return clock;
}

/// Coin sums of a damaged or hostile record must not overflow; they stop at the int32 range.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void RecomputeScoin(UserData& user) {
    user.SetScoin(Saturated(std::int64_t{user.EarnScoin()} - user.UsedScoin()));
}

/// A level entry's value for the totals; one that does not parse counts as 0.
std::int64_t Total(const LevelEntry& entry, const char* key) {
    if (std::optional<std::int32_t> value = entry.GetInt(key)) return *value;
    Debug::LogWarning("Level entry " + entry.GetText(Settings::MapLevelKey) + " has no readable " + key + " (\"" +
                      entry.GetText(key) + "\"); counted as 0");
    return 0;
}

/// The Text of the active object with this name, or nullptr.
Text* FindDisplay(const char* name) {
    GameObject* object = GameObject::Find(name);
    if (!object) return nullptr;
    Text* text = object->GetComponent<Text>();
    if (!text) Debug::LogWarning(std::string("Object \"") + name + "\" has no Text to show the value on");
    return text;
}

} // namespace

void StatsManager::SetClock(Clock clock) { ClockSource() = std::move(clock); }

double StatsManager::Now() {
    if (const Clock& clock = ClockSource()) return clock();
    // The system clock counts from 1970-01-01 00:00 UTC.
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void StatsManager::AwakeSingleton() {
    // Copied now as well as on the first frame: the first access may be an energy change (a level
    // finished before anything else asked for the manager), which must see the running interval.
    _energyStartSeconds = UserData::Instance().EnergyStartSeconds();
    sceneLoadedListener_ = SceneManager::AddSceneLoaded([this](const Scene& scene) { OnSceneLoaded(scene); });
}

void StatsManager::Start() {
    _energyStartSeconds = UserData::Instance().EnergyStartSeconds();
    FindDisplays();
    // The countdown is 0 in a new run, so this credits the time passed since the stored interval start.
    OnEnergyChanged(UserData::Instance().Energy());
}

void StatsManager::OnDestroy() {
    if (sceneLoadedListener_) SceneManager::RemoveSceneLoaded(sceneLoadedListener_);
}

void StatsManager::OnSceneLoaded(const Scene&) {
    FindDisplays();
    UpdateStats();
}

void StatsManager::FindDisplays() {
    // A display of an unloaded scene reads as null and is looked up again.
    if (!currentScores) currentScores = FindDisplay(Settings::AllScoreValue);
    if (!currentStars) currentStars = FindDisplay(Settings::AllStarValue);
    if (!currentScoin) currentScoin = FindDisplay(Settings::ScoinValue);
}

std::int64_t StatsManager::LevelTotal(const char* key) {
    std::int64_t total = 0;
    for (const LevelEntry& entry : UserData::Instance().MapsData()) total += Total(entry, key);
    return total;
}

void StatsManager::UpdateStats() {
    UserData& user = UserData::Instance();
    if (currentScores) currentScores->text = std::to_string(LevelTotal(Settings::MapScoreKey));
    if (currentStars) currentStars->text = std::to_string(LevelTotal(Settings::MapStarKey));
    if (currentScoin) {
        RecomputeScoin(user);
        user.Save();
        currentScoin->text = std::to_string(user.Scoin());
    }
}

void StatsManager::IncreaseScoin(int amount) {
    UserData& user = UserData::Instance();
    user.SetEarnScoin(Saturated(std::int64_t{user.EarnScoin()} + amount));
    UpdateScoin();
}

void StatsManager::DecreaseScoin(int amount) {
    UserData& user = UserData::Instance();
    user.SetUsedScoin(Saturated(std::int64_t{user.UsedScoin()} + amount));
    UpdateScoin();
}

void StatsManager::SetEarnScoin(int amount) {
    UserData::Instance().SetEarnScoin(amount);
    UpdateScoin();
}

void StatsManager::UpdateScoin() {
    UserData& user = UserData::Instance();
    RecomputeScoin(user);
    user.Save();
    UpdateStats();
    UploadStats();
}

void StatsManager::IncreaseEnergy(int amount) {
    UserData& user = UserData::Instance();
    user.SetEnergy(Saturated(std::int64_t{user.Energy()} + amount)); // SetEnergy holds it in 0 .. MaxEnergy
    OnEnergyChanged(user.Energy());
    UploadStats();
}

void StatsManager::SetFullEnergy() {
    UserData& user = UserData::Instance();
    user.SetEnergy(Settings::MaxEnergy);
    OnEnergyChanged(user.Energy());
    UploadStats();
}

void StatsManager::DescreaseEnergy() {
    UserData& user = UserData::Instance();
    if (user.Energy() >= Settings::MaxEnergy) SetEnergyStartSeconds(Now());
    user.SetEnergy(user.Energy() - 1);
    OnEnergyChanged(user.Energy());
    UploadStats();
}

void StatsManager::OnEnergyChanged(int energy) {
    if (energy >= Settings::MaxEnergy) {
        _energyCountdown = 0;
        SetEnergyStartSeconds(0);
    } else if (_energyCountdown <= 0) {
        float countdown = Settings::EnergyDelayTime;
        if (_energyStartSeconds <= 0)
            SetEnergyStartSeconds(Now());
        else
            countdown = Settings::EnergyDelayTime - static_cast<float>(Now() - _energyStartSeconds);
        ApplyCountdown(countdown);
    }
    UserData::Instance().Save();
}

void StatsManager::ApplyCountdown(float countdown) {
    UserData& user = UserData::Instance();
    _energyCountdown = countdown;
    if (countdown > 0 || user.Energy() >= Settings::MaxEnergy) return;
    do {
        user.SetEnergy(user.Energy() + 1);
        // At full energy the start stays; the next evaluation at full energy clears it.
        if (user.Energy() >= Settings::MaxEnergy) return;
        SetEnergyStartSeconds(_energyStartSeconds + Settings::EnergyDelayTime);
        _energyCountdown += Settings::EnergyDelayTime;
    } while (_energyCountdown <= 0);
}

void StatsManager::SetEnergyStartSeconds(double seconds) {
    _energyStartSeconds = seconds;
    UserData::Instance().SetEnergyStartSeconds(seconds);
}

void StatsManager::UploadStats() {
    StartCoroutine(ApiManager::Instance()->UpdateStats([](std::unique_ptr<ApiResult>) {}));
}

} // namespace qt
