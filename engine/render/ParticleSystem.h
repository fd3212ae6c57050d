#pragma once
// A CPU particle emitter. ParticleSystemManager advances every active one in phase 5 (with or
// without a renderer, so headless runs simulate the same); the world pass draws the particles as
// circles or as a named sprite, sorted with the sprites by sortingOrder. Randomness comes from
// its own seeded generator: the same seed and steps give the same particles. In a world that is
// never drawn (World::neverDrawn) particles keep only their ages and lifetimes: they are born and
// die as they would, so isPlaying and particleCount read the same, but they do not move and
// particles() holds none of them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/RenderComponent.h"

namespace engine {

struct Sprite;

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct ColorKey {
    float time;  // 0..1 of a particle's life
    Color color;
};

struct CurveKey {
    float time;  // 0..1 of a particle's life
    float value;
};

/// A [min, max] range a particle's value is picked from.
struct ParticleRange {
    float min = 0, max = 0;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem final : public RenderComponent {
public:
    struct Particle {
        Vector2 position;  // world units (local to the transform when not in world space)
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;  // diameter at birth, world units
        Color color = Color::white();
    };
    enum class Shape { Cone, Circle };

    // Main module.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{1.0f};
    ParticleRange startSpeed{3.0f};
    ParticleRange startSize{0.15f};
    Color startColor = Color::white();
    /// Multiplies the world gravity (0, -9.81).
    float gravityModifier = 0;
    int maxParticles = 1000;
    /// World space: emitted particles stay where they were born when the emitter moves.
    bool worldSpace = true;
    bool useUnscaledTime = false;

    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    // Shape: a cone emits along the transform's up within ±coneAngle degrees from a base
    // 2 × radius wide; a circle emits outwards from anywhere inside radius.
    Shape shape = Shape::Cone;
    float coneAngle = 25;
    float radius = 0.1f;

    // Over lifetime: keys sorted by time, interpolated linearly; empty means constant.
    std::vector<ColorKey> colorOverLifetime;
    std::vector<CurveKey> sizeOverLifetime;

    // Drawing.
    int sortingOrder = 0;
    /// Drawn with this sprite (scaled so one unit is the particle's size); a circle when empty.
    void setSprite(const std::string& name);
    const Sprite* sprite() const { return sprite_.get(); }

    /// 0: derived from the game's seed and the order systems awoke in this world.
    void setRandomSeed(std::uint64_t seed);

    /// Starts emitting from the beginning of a cycle (no effect while already playing).
    void play();
    /// Stops emitting; live particles finish their lives.
    void stop();
    /// Removes every live particle (emission goes on if playing).
    void clear();
    /// Advances the system by `dt` seconds now (in steps of at most 1/30 s).
    void simulate(float dt);
    /// Emits `count` particles now, playing or not.
    void emit(int count);

    /// Playing: play() was called (or playOnAwake holds), stop() was not, and emission or
    /// particles remain.
    bool isPlaying() const { return playing_ || (autoPlayPending_ && playOnAwake); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size() + lifetimes_.size()); }
    /// The particles drawn (none in a world that is never drawn).
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    Vector2 worldPositionOf(const Particle& p) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroyRequested() override;
    void onDestroy() override;

    /// A frame's time cut into the equal steps advance takes (at most 1/30 s each); worked out
    /// once a frame for every system by the manager.
    struct Steps {
        int count = 0;  // 0: no time passed
        float dt = 0;
        static Steps of(float dt);
    };

private:
    /// playOnAwake is honoured at the first simulation, so fields set right after
    /// addComponent still count.
    void resolveAutoPlay();
    /// simulate(), with the steps and whether particles move (the world is drawn) known to the caller.
    void advance(Steps steps, bool moving);
    void step(float dt, bool moving);
    void spawn(float remaining, bool moving);
    /// Never-drawn particles: one step of `dt` on every cohort's age; the dead leave.
    void ageLives(float dt);
    /// Never-drawn: a particle born `elapsed` seconds before the end of the step.
    void addLife(float elapsed, float lifetime);
    Rng& rng();
    /// Nothing to do until play() or emit(): no emission, no particle, no pending autoplay.
    bool idle() const { return !autoPlayPending_ && !emitting_ && !playing_ && particleCount() == 0; }
    /// Puts a system that is active and enabled back on its manager's list of systems to advance.
    void wake();
    /// Takes it off that list (disabled, deactivated or destroyed).
    void unlist();
    friend class ParticleSystemManager;

    std::vector<Particle> particles_;
    /// A never-drawn world's particles, as lifetimes grouped in cohorts: particles born in one
    /// step at one moment (a burst) share their age to the bit, as drawn ones would, so ageing
    /// them is one addition per cohort and the dead are sought only in steps where one died.
    struct Cohort {
        float age;
        float firstDeath;  // the shortest lifetime in the cohort
        std::uint32_t count;
    };
    std::vector<Cohort> cohorts_;
    std::vector<float> lifetimes_;  // cohort by cohort, in the order of cohorts_
    std::shared_ptr<const Sprite> sprite_;
    std::unique_ptr<Rng> rng_;
    std::uint64_t seed_ = 0;
    float time_ = 0;
    float emitCarry_ = 0;
    std::uint64_t worldIndex_ = 0;  // creation order among this world's systems
    bool autoPlayPending_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool registered_ = false;  // known to the manager (from awake to onDestroy)
    bool listed_ = false;      // on the manager's list of systems to advance
};

} // namespace engine
