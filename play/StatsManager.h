#pragma once
// The player's coin bookkeeping (the balance Scoin is always EarnScoin - UsedScoin), the totals shown
// on the scene's text objects, and the energy clock: one unit back per Settings.EnergyDelayTime
// seconds of wall-clock time up to Settings.MaxEnergy, time with the game closed included.
// Every change is saved in the player record and sent to the game server.

#include "core/Singleton.h"

#include <cstdint>
#include <functional>

namespace qt {

struct Scene;
class Text;

/// The persistent statistics manager.
class StatsManager : public Singleton<StatsManager> {
public:
    /// Seconds since 1970-01-01 00:00 UTC, with fractions.
    using Clock = std::function<double()>;
    /// Replaces the time source of the energy clock (nullptr restores the system's UTC clock).
    static void SetClock(Clock clock);
    /// The energy clock's "now".
    static double Now();

    /// Texts showing the sum of best scores, the sum of stars and the coin balance: the Text of the
    /// objects named Settings.AllScoreValue, AllStarValue and ScoinValue, looked up in each scene.
    Ref<Text> currentScores, currentStars, currentScoin;

    /// The sum of one value ("score", "star") over every level entry of the record.
    static std::int64_t LevelTotal(const char* key);
    /// Recomputes the totals and shows them on the displays that exist.
    void UpdateStats();
    /// Earns coins: EarnScoin += amount, then the coin update.
    void IncreaseScoin(int amount);
    /// Spends coins: UsedScoin += amount, then the coin update. The caller checks the balance first.
    void DecreaseScoin(int amount);
    /// EarnScoin = amount, then the coin update (each step of a count-up animation).
    void SetEarnScoin(int amount);

    /// Energy + amount, held at most at Settings.MaxEnergy (a finished level gives 1).
    void IncreaseEnergy(int amount);
    /// Energy to Settings.MaxEnergy.
    void SetFullEnergy();
    /// Spends one unit; spending from a full bar starts its first interval now.
    void DescreaseEnergy();
    /// The clock evaluation after the energy became `energy`: credits the units whose interval has
    /// passed and sets the countdown. Also run on the first frame and after the server's statistics.
    void OnEnergyChanged(int energy);
    /// Seconds left until the next unit, as last computed; 0 in each run until the first evaluation.
    static float EnergyCountdown() { return _energyCountdown; }

protected:
    void AwakeSingleton() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const Scene& scene);
    void FindDisplays();
    void UpdateScoin();
    void ApplyCountdown(float countdown);
    void SetEnergyStartSeconds(double seconds);
    void UploadStats();

    double _energyStartSeconds = 0;
    static inline float _energyCountdown = 0;
    int sceneLoadedListener_ = 0;
};

} // namespace qt
