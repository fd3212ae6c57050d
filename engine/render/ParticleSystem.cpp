/*
 * Emits, moves and retires particles in short fixed steps. In each step the existing particles age
 * first, then rate emission and bursts add new ones that spawn itself carries forward to the end
 * of the step. Particles live in one of two stores: full records when the world is drawn, or bare
 * lifetimes grouped by shared age when it is not; both make the same random draws and obey the
 * same cap, so their counts agree. Starting or emitting also wakes the system, because one at rest
 * may be off the manager's list.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Affine2.h"
#include "engine/render/ParticleSystemManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {

constexpr float kMaxStep = 1.0f / 30.0f;
constexpr float kMinDuration = 0.01f;
constexpr Vector2 kGravity{0, -9.81f};

// Scrambles both inputs across all 64 bits, so systems with neighbouring indices such as 3 and 4
// start from widely different seeds.
std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Vector2 rotate(Vector2 v, float degrees) {
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float lifeFraction(const ParticleSystem::Particle& p) { return std::clamp(p.age / p.lifetime, 0.0f, 1.0f); }

} // namespace

void ParticleSystem::setSprite(const std::string& name) {
    sprite_ = name.empty() ? nullptr : SpriteLibrary::shared().find(name);
    if (!sprite_ && !name.empty())
        Debug::logError("ParticleSystem on \"" + gameObject().name + "\": no sprite \"" + name +
                        "\"; particles are drawn as circles");
}

void ParticleSystem::setRandomSeed(std::uint64_t seed) {
    seed_ = seed;
    // Dropping the generator makes the next birth build one from the new seed, so setting a seed
    // midway restarts the random sequence.
    rng_.reset();
}

Rng& ParticleSystem::rng() {
    // Built at the first birth, so a seed set after awake still counts. A nonzero seed leaves out
    // worldIndex_, so two systems given the same seed draw the same sequence.
    if (!rng_) rng_ = std::make_unique<Rng>(seed_ != 0 ? mixSeed(seed_, 0) : mixSeed(Random::seed(), worldIndex_));
    return *rng_;
}

void ParticleSystem::resolveAutoPlay() {
    if (!autoPlayPending_) return;
    autoPlayPending_ = false;
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    autoPlayPending_ = false;
    // playing_ stays true after a non-looping emission ends until its last particle dies, so
    // play() does nothing in that interval. After stop() it restarts at once, even with particles
    // still alive.
    if (playing_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    wake();
}

void ParticleSystem::wake() {
    if (listed_ || !registered_ || !isActiveAndEnabled()) return;
    if (auto* manager = gameObject().world().findSystem<ParticleSystemManager>()) manager->wake(this);
}

void ParticleSystem::unlist() {
    if (!listed_) return;
    if (auto* manager = gameObject().world().findSystem<ParticleSystemManager>()) manager->unlist(this);
}

void ParticleSystem::stop() {
    autoPlayPending_ = false;
    playing_ = emitting_ = false;
}

void ParticleSystem::clear() {
    // The cohort counts partition lifetimes_, so those two vectors must be emptied together.
    particles_.clear();
    cohorts_.clear();
    lifetimes_.clear();
}

ParticleSystem::Steps ParticleSystem::Steps::of(float dt) {
    // Written as a negation so that a NaN dt also yields no steps.
    if (!(dt > 0)) return {};
    // Equal steps: simulate(1) is exactly thirty simulate(1 / 30.0f) calls.
    const int count = std::max(1, static_cast<int>(std::ceil(dt / kMaxStep - 1e-4f)));
    // A dt of 0.05 is 1.5 maximum steps, hence two of 0.025. The small slack keeps a quotient just
    // above a whole number through rounding from adding a step.
    return {count, dt / static_cast<float>(count)};
}

void ParticleSystem::simulate(float dt) { advance(Steps::of(dt), !gameObject().world().neverDrawn()); }

void ParticleSystem::advance(Steps steps, bool moving) {
    resolveAutoPlay();
    if (steps.count == 0) return;
    // Most systems are pooled effects at rest: a step would change nothing but this.
    if (!emitting_ && particleCount() == 0) {
        playing_ = false;
        return;
    }
    for (int i = 0; i < steps.count; ++i) step(steps.dt, moving);
}

void ParticleSystem::emit(int count) {
    const bool moving = !gameObject().world().neverDrawn();
    // Born with no elapsed time, at the present moment; the next step is the first to age them.
    for (int i = 0; i < count; ++i) spawn(0, moving);
    wake();
}

void ParticleSystem::step(float dt, bool moving) {
    if (!particles_.empty()) {
        if (moving) {
            Vector2 gravity = kGravity * gravityModifier;
            // Local particles are turned by the emitter's rotation when placed in the world, so
            // gravity is turned back here to keep pointing down there.
            if (!worldSpace) gravity = rotate(gravity, -transform().rotation().zAngle());
            for (Particle& p : particles_) {
                p.age += dt;
                // Velocity changes before position; spawn keeps the same order when it catches a
                // particle up.
                p.velocity += gravity * dt;
                p.position += p.velocity * dt;
            }
        } else {
            for (Particle& p : particles_) p.age += dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    if (!cohorts_.empty()) ageLives(dt);

    if (emitting_) {
        // The floor keeps a zero or negative duration from reaching fmod as its divisor.
        const float cycle = std::max(duration, kMinDuration);
        const float t0 = time_, t1 = time_ + dt;
        // Rate emission, spread evenly over the step so a long step does not emit in clumps.
        emitCarry_ += std::max(rateOverTime, 0.0f) * dt;
        // Only whole particles are born and the fraction carries over: a rate of 10 adds a third
        // per 1/30 s step, so about every third step emits one.
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        // The earliest birth has the most time to catch up: with n = 2 the elapsed times are 0.75
        // and 0.25 of the step.
        for (int k = 0; k < n; ++k)
            spawn(dt * (1.0f - (static_cast<float>(k) + 0.5f) / static_cast<float>(n)), moving);
        // Bursts due in [t0, t1) of this cycle, and of the next one when the step wraps.
        for (const ParticleBurst& b : bursts) {
            if (b.time < 0 || b.time > cycle) continue;
            auto fire = [&](float elapsed) {
                for (int i = 0; i < b.count; ++i) spawn(elapsed, moving);
            };
            // With a looping cycle of 5 and a step from 4.99 to 5.02, a burst at 4.995 fires here
            // with 0.025 s elapsed, and one at 0 fires below with 0.02 s. The half-open range
            // keeps a burst on a step boundary from firing twice.
            if (b.time >= t0 && b.time < std::min(t1, cycle)) fire(t1 - b.time);
            if (looping && t1 >= cycle && b.time < t1 - cycle) fire(t1 - cycle - b.time);
        }
        time_ = t1;
        if (time_ >= cycle) {
            if (looping) {
                // Keeping the overshoot (5.02 becomes 0.02) stops cycles from drifting and starts
                // the next step after the bursts just fired.
                time_ = std::fmod(time_, cycle);
            } else {
                time_ = cycle;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particleCount() == 0) playing_ = false;
}

void ParticleSystem::ageLives(float dt) {
    bool anyDied = false;
    for (Cohort& c : cohorts_) {
        c.age += dt;
        anyDied |= c.age >= c.firstDeath;
    }
    if (!anyDied) return;
    // Keep the living of each cohort (a drawn particle dies once age >= lifetime), in order.
    std::size_t keptLives = 0, keptCohorts = 0, next = 0;
    // Compaction works in place: writes never pass the read position, and the cohort is copied
    // before its slot can be reused. At age 1.5, lifetimes 1, 3, 2 become 3, 2 with firstDeath 2.
    for (Cohort c : cohorts_) {
        const std::size_t end = next + c.count;
        float first = std::numeric_limits<float>::infinity();
        std::uint32_t alive = 0;
        for (; next < end; ++next) {
            const float life = lifetimes_[next];
            if (c.age >= life) continue;
            lifetimes_[keptLives++] = life;
            first = std::min(first, life);
            ++alive;
        }
        if (alive == 0) continue;
        cohorts_[keptCohorts++] = {c.age, first, alive};
    }
    cohorts_.resize(keptCohorts);
    lifetimes_.resize(keptLives);
}

void ParticleSystem::addLife(float elapsed, float lifetime) {
    // Appending is right for both cases below, since the life joins the last cohort or opens a new
    // one after it. Joining an earlier cohort would misalign every later one.
    lifetimes_.push_back(lifetime);
    // Born with the last cohort's age (the rest of one burst): aged together for ever after.
    if (!cohorts_.empty() && cohorts_.back().age == elapsed) {
        Cohort& c = cohorts_.back();
        c.firstDeath = std::min(c.firstDeath, lifetime);
        ++c.count;
        return;
    }
    cohorts_.push_back({elapsed, lifetime, 1});
}

void ParticleSystem::spawn(float elapsed, bool moving) {
    // At the cap the birth is dropped before any random draw, so it does not shift the sequence.
    if (particleCount() >= maxParticles) return;
    Rng& r = rng();
    Particle p;
    // The minimum lifetime keeps the division in lifeFraction away from zero.
    p.lifetime = std::max(r.range(startLifetime.min, startLifetime.max), 1e-3f);
    const float speed = r.range(startSpeed.min, startSpeed.max);
    p.size = std::max(r.range(startSize.min, startSize.max), 0.0f);
    p.color = startColor;
    if (!moving) {
        // The same draws as a moving particle, so the next one's life is the same either way.
        r.value();
        r.value();
        // A life that would end within this step is never stored, matching the test on moving
        // particles below.
        if (elapsed < p.lifetime) addLife(elapsed, p.lifetime);
        return;
    }
    Vector2 offset, direction;
    if (shape == Shape::Cone) {
        const float a = r.range(-coneAngle, coneAngle) * kDeg2Rad;
        // The angle is measured from up: 0 gives (0, 1) and 90 degrees gives (-1, 0).
        direction = {-std::sin(a), std::cos(a)};
        offset = {r.range(-radius, radius), 0};
    } else {
        // The square root spreads births evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float a = r.range(0.0f, 2 * kPi), d = radius * std::sqrt(r.value());
        direction = {std::cos(a), std::sin(a)};
        offset = direction * d;
    }
    Vector2 gravity = kGravity * gravityModifier;
    if (worldSpace) {
        const Transform& t = transform();
        const float angle = t.rotation().zAngle();
        // The emitter's position and rotation are baked in at birth; its scale is not applied, as
        // in worldPositionOf.
        p.position = Vector2(t.position()) + rotate(offset, angle);
        p.velocity = rotate(direction, angle) * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
        gravity = rotate(gravity, -transform().rotation().zAngle());
    }
    // Born `elapsed` seconds before the end of the step: catch up.
    p.age = elapsed;
    p.velocity += gravity * elapsed;
    p.position += p.velocity * elapsed;
    if (p.age < p.lifetime) particles_.push_back(p);
}

Color ParticleSystem::colorOf(const Particle& p) const {
    if (colorOverLifetime.empty()) return p.color;
    const float t = lifeFraction(p);
    const auto& keys = colorOverLifetime;
    // Before the first key its colour holds, and after the last key that one's does. Two keys at
    // the same time make a sharp jump.
    if (t <= keys.front().time) return p.color * keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Between keys at 0.2 and 0.6, a life fraction of 0.3 gives f = 0.25.
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return p.color * Color::lerp(keys[i - 1].color, keys[i].color, f);
        }
    }
    return p.color * keys.back().color;
}

float ParticleSystem::sizeOf(const Particle& p) const {
    if (sizeOverLifetime.empty()) return p.size;
    const float t = lifeFraction(p);
    const auto& keys = sizeOverLifetime;
    if (t <= keys.front().time) return p.size * keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            // Keys multiply the size at birth: 0.2 halfway from 1 to 0 gives 0.1.
            return p.size * Mathf::lerpUnclamped(keys[i - 1].value, keys[i].value, f);
        }
    }
    return p.size * keys.back().value;
}

Vector2 ParticleSystem::worldPositionOf(const Particle& p) const {
    if (worldSpace) return p.position;
    const Transform& t = transform();
    return Affine2::trs(t.position(), t.rotation().zAngle(), {1, 1}).apply(p.position);
}

void ParticleSystem::awake() {
    autoPlayPending_ = true;
    worldIndex_ = gameObject().world().system<ParticleSystemManager>().add(this);
    registered_ = true;
}

void ParticleSystem::onEnable() { wake(); }

void ParticleSystem::onDisable() { unlist(); }

// Leaves the list as soon as destruction is requested; the manager's own entry goes later, in
// onDestroy.
void ParticleSystem::onDestroyRequested() { unlist(); }

void ParticleSystem::onDestroy() {
    if (auto* manager = gameObject().world().findSystem<ParticleSystemManager>()) manager->remove(this);
    registered_ = false;
}

} // namespace engine
