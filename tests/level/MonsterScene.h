#pragma once
// The monsters' tests: a hand-built level scene (tests/support/LevelScene.h) with the monster
// templates, monsters placed as the map loader places them, the snake set going from a start
// point, and watchers for what the player sees and hears: poses frame by frame and the moments a
// sound starts.

#include "app/prefabs/MonsterPrefabs.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/timescale/Timekeeper.h"
#include "level/LevelProperties.h"
#include "presentation/SoundManager.h"
#include "tests/support/LevelScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace qt::test {

/// Where an object is and which way it faces.
struct Pose {
    Vector2 position;
    float angle = 0;
    static Pose Of(GameObject* go) { return {go->transform()->position(), go->transform()->angle()}; }
    bool operator==(const Pose& o) const { return position == o.position && Rotation::Equal(angle, o.angle); }
};

inline std::ostream& operator<<(std::ostream& out, const Pose& p) {
    return out << "(" << p.position.x << ", " << p.position.y << ") at " << p.angle << " deg";
}

/// The moments (real time) at which a sound effect starts or restarts.
class SoundWatch {
public:
    explicit SoundWatch(SoundID id) : id_(id) {}
    /// Call once after every frame.
    void Look(double now) {
        AudioSource* player = SoundManager::Instance()->EffectPlayer(id_);
        const bool playing = player && player->isPlaying();
        const float time = playing ? player->time() : 0;
        if (playing && (!wasPlaying_ || time < lastTime_)) starts.push_back(now);
        wasPlaying_ = playing;
        lastTime_ = time;
    }
    std::vector<double> starts;

private:
    SoundID id_;
    bool wasPlaying_ = false;
    float lastTime_ = 0;
};

class MonsterScene : public LevelScene {
public:
    MonsterScene() {
        AudioDevice::SetSilent(true);
        RegisterMonsterPrefabs();
    }

    /// A monster from its template, handed its map properties as the level loader does.
    GameObject* PlaceMonster(const std::string& prefab, Vector2 position, nlohmann::json properties = {},
                             float angle = 0) {
        GameObject* go = Prefabs::Instantiate(prefab, position, angle);
        LevelProperties read(prefab, properties.is_null() ? nlohmann::json::object() : properties);
        for (LevelPropertyReceiver* receiver : go->GetComponentsInChildren<LevelPropertyReceiver>(true))
            receiver->ApplyLevelProperties(read);
        EXPECT_TRUE(read.errors().empty()) << read.errors().front();
        return go;
    }

    /// The start point at `start` heading right (the snake then crawls along the bottom of the
    /// screen, clear of the monsters), the level's first frame, and the first tap; runs until the
    /// head has left the start point, calling `each` after every frame, and returns that moment.
    double SnakeGoesOut(const std::function<void(double)>& each = {}, Vector2 start = {-2.7f, -5}) {
        Place("StartPoint", start, Direction::Right);
        Begin();
        Tap();
        EXPECT_TRUE(RunUntil(
            [&] {
                if (each) each(Now());
                return common->isSnakeGoOut;
            },
            2));
        return Now();
    }

    /// Runs one frame at a time for `seconds`, calling `each` after every frame.
    template <class Each>
    void Watch(double seconds, Each each) {
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) {
            w.Frames(1);
            each(Now());
        }
    }

    static GlobalClock& MonsterClock() { return *Timekeeper::instance()->Clock("Monster"); }
};

} // namespace qt::test
