/*
 * Runs an emitter from its settings and draws what is alive. Update picks the clock and Simulate
 * does the work: existing particles move and expire first, then Emit adds new ones, so a newborn
 * keeps age 0 and its birthplace until the next step. Play resets cycle time, emission debt and
 * random state together, so equal seeds, settings and time steps repeat the same run.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {
constexpr Vector2 kGravity{0, -9.81f};
}

float ParticleSystem::Random() {
    // xorshift32: tiny, and the same on every platform (std distributions are not).
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
    playing_ = everPlayed_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    // Xorshift can never leave state 0, so a zero seed becomes 1.
    state_ = randomSeed ? randomSeed : 1;
    if (emission.enabled) Emit(emission.burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::isEmitting() const { return playing_ && emission.enabled && (main.loop || cycleTime_ < main.duration); }

void ParticleSystem::Emit(int count) {
    const Vector2 origin = transform()->position();
    const float up = transform()->angle() + 90;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        const float direction = (up + (Random() - 0.5f) * shape.arc) * Mathf::Deg2Rad;
        // The square root spreads births evenly over the disc's area; a plain random distance
        // would crowd them at the centre.
        const float along = (Random() * 2 - 1) * Mathf::PI, distance = shape.radius * std::sqrt(Random());
        const Vector2 heading{std::cos(direction), std::sin(direction)};
        particles_.push_back({origin + Vector2{std::cos(along), std::sin(along)} * distance, heading * main.startSpeed, 0,
                              main.startLifetime, main.startSize, main.startColor});
    }
}

void ParticleSystem::Start() {
    if (main.playOnAwake && !everPlayed_) Play();
}

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Vector2 gravity = kGravity * main.gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (isEmitting()) {
        // Fractions of a particle carry over between steps. At 10 per second and steps of 0.0625 s
        // the debt is 0.625, emitting none, then 1.25, emitting one and keeping 0.25.
        emitDebt_ += emission.rateOverTime * dt;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
    }
    cycleTime_ += dt;
    // The remainder keeps the overshoot of a long step. Without loop the time runs on past the
    // duration, which is what ends emission.
    if (main.loop && cycleTime_ >= main.duration && main.duration > 0) cycleTime_ = std::fmod(cycleTime_, main.duration);
}

void ParticleSystem::Draw(RenderTarget& target) {
    static const std::shared_ptr<Sprite> square = Sprite::Create(Texture::White(), 1);
    const Sprite& picture = sprite ? *sprite : *square;
    const float pictureWidth = picture.size().x;
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = p.size * Mathf::LerpUnclamped(1, overLifetime.endSize, life) / pictureWidth;
        const Color c = p.color.WithAlpha(p.color.a * Mathf::LerpUnclamped(1, overLifetime.endAlpha, life));
        target.DrawSprite(picture, p.position, 0, {size, size}, c);
    }
}

} // namespace qt
