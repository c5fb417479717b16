#pragma once
// A simple particle emitter: particles born at the object's position (within a circle), flying
// out in a cone about its up direction, falling with gravity, fading and shrinking over their life.
// Simulated in Update; the same seed gives the same particles.

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qt {

/// An emitter and the particles it has made (they live in world space once born).
class ParticleSystem : public Renderer {
public:
    /// What every particle starts with.
    struct MainModule {
        /// Seconds of one emission cycle; with loop off, emission ends after it.
        float duration = 5;
        bool loop = true;
        /// Seconds a particle lives.
        float startLifetime = 1;
        /// World units per second, along the emission direction.
        float startSpeed = 2;
        /// Width of a particle in world units.
        float startSize = 0.2f;
        Color startColor = Color::white();
        /// Multiplies the world's gravity (0, -9.81).
        float gravityModifier = 0;
        /// Particles beyond this are not emitted.
        int maxParticles = 500;
        /// Starts playing on the first frame (so settings made after AddComponent apply).
        bool playOnAwake = true;
        /// Runs on unscaled time (keeps going while the game is paused).
        bool useUnscaledTime = false;
    };
    /// How many are made.
    struct EmissionModule {
        /// Switches continuous emission (and bursts) on and off without stopping the system.
        bool enabled = true;
        /// Particles per second.
        float rateOverTime = 10;
        /// Particles emitted at once when Play starts a cycle.
        int burstCount = 0;
    };
    /// Where and which way they are born.
    struct ShapeModule {
        /// Particles start anywhere within this radius of the object.
        float radius = 0;
        /// The spread of directions in degrees, centred on the transform's up (360: all round).
        float arc = 360;
    };
    /// How they change while they live (linear from birth to death).
    struct OverLifetimeModule {
        /// Alpha at death as a fraction of the start alpha.
        float endAlpha = 0;
        /// Size at death as a fraction of the start size.
        float endSize = 1;
    };

    /// A live particle, in world space.
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        /// Seconds since birth, and the seconds it lives.
        float age;
        float lifetime;
        float size;
        Color color;
    };

private:
    // What every Update reads, kept just before the modules it also reads, so that a system with
    // nothing to do costs the frame few cache lines.
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool everPlayed_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    std::uint32_t state_ = 1;

public:
    /// The settings, grouped as the classic engine groups them.
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    OverLifetimeModule overLifetime;
    /// The picture of a particle; null draws a square.
    std::shared_ptr<Sprite> sprite;
    /// Seeds the random numbers at each Play: equal seeds give equal particles.
    std::uint32_t randomSeed = 1;

    /// Starts (or restarts) a cycle; emits the burst.
    void Play();
    /// Ends emission; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Makes `count` particles now, emission switch or not.
    void Emit(int count);

    /// The live particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }

    /// Between Play and Stop.
    bool isPlaying() const { return playing_; }
    /// Playing, emission enabled, and within the cycle (or looping).
    bool isEmitting() const;
    /// How many particles are alive.
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// Plays when main.playOnAwake and Play has not been called yet.
    void Start() override;
    /// Ages, moves and emits particles.
    void Update() override;
    /// Draws every live particle, faded and shrunk by its age.
    void Draw(RenderTarget& target) override;

private:
    /// Uniform in [0, 1).
    float Random();
    void Simulate(float dt);
};

} // namespace qt
