/*
 * Tests how a particle system emits, ages, moves, looks and comes to rest, with two ways of
 * advancing it. Some tests call play() and then simulate() to move one system by a chosen time,
 * and read its counts or particles. Others run frame() and leave the advancing to the world, where
 * ParticleSystemManager keeps a list of the systems that have something to do. The never-drawn
 * tests run one script with and without drawing and expect game code to read the same counts. They
 * and the headless test reset the statics before building a world, so that their runs start alike.
 */
#include "RenderWorld.h"

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemManager.h"

using namespace engine;
using rendertest::Frame;
using rendertest::Rgba;

class Particles : public rendertest::RenderWorld {
protected:
    // A one-off burst: nothing emitted by rate, one cycle.
    ParticleSystem* burst(int count, float lifetime, std::uint64_t seed = 11) {
        // The fields are set after addComponent() with no frame run in between; the tests rely on
        // playOnAwake = false still keeping the system idle until play().
        GameObject* go = world.createGameObject("fx");
        auto* p = go->addComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->looping = false;
        p->duration = 1;
        p->rateOverTime = 0;
        // A burst at time 0 goes off in the first step after play(), so the first simulate()
        // already shows the whole count, or maxParticles if that is lower.
        p->bursts = {{0, count}};
        p->startLifetime = lifetime;
        p->setRandomSeed(seed);
        return p;
    }
};

// Time adds up across the simulate() calls: 0.01 + 0.47 = 0.48 s is short of the 0.5 s life, and
// 0.03 more makes 0.51 s, when the burst is gone. The last call reaches 1.11 s, past the 1 s cycle
// too; a system stops playing by itself once its cycle is over and no particle is left.
TEST_F(Particles, ABurstEmitsItsCountAndParticlesExpireAtTheirLifetime) {
    ParticleSystem* p = burst(30, 0.5f);
    EXPECT_FALSE(p->isPlaying()) << "not playing on awake";
    p->play();
    p->simulate(0.01f);
    EXPECT_EQ(p->particleCount(), 30);
    p->simulate(0.47f);
    EXPECT_EQ(p->particleCount(), 30) << "still alive just before 0.5 s";
    EXPECT_TRUE(p->isPlaying());
    p->simulate(0.03f);
    EXPECT_EQ(p->particleCount(), 0);
    p->simulate(0.6f);
    EXPECT_FALSE(p->isPlaying()) << "one cycle, every particle gone";

    ParticleSystem* capped = burst(50, 1);
    capped->maxParticles = 20;
    capped->play();
    capped->simulate(0.1f);
    EXPECT_EQ(capped->particleCount(), 20);
}

TEST_F(Particles, StopLetsLiveParticlesFinishWhileClearRemovesThem) {
    ParticleSystem* p = burst(10, 1);
    p->looping = true;
    p->rateOverTime = 100;
    p->play();
    p->simulate(0.2f);
    // Ten from the burst and 100 per second for 0.2 s make about 30; the bound of 25 leaves slack
    // for how the rate falls into steps.
    const int live = p->particleCount();
    EXPECT_GT(live, 25);
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    // The oldest particle is now 0.5 s old with a life of 1 s, so an unchanged count shows that
    // emission ended and the living were left alone.
    p->simulate(0.3f);
    EXPECT_EQ(p->particleCount(), live) << "nothing new, nothing died yet";
    // At 1.3 s even a particle born at 0.2 s, just before stop(), has outlived its 1 s.
    p->simulate(0.8f);
    EXPECT_EQ(p->particleCount(), 0);

    p->play();
    p->simulate(0.2f);
    EXPECT_GT(p->particleCount(), 0);
    p->clear();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying()) << "clear keeps emitting";
    // The burst at time 0 of this cycle is already spent, so the new particles come from the rate
    // alone: about 10 in 0.1 s.
    p->simulate(0.1f);
    EXPECT_GT(p->particleCount(), 5);
}

TEST_F(Particles, SimulationIsDeterministicForASeed) {
    // Each run adds a fresh system with its own seed. The life of 2 s outlasts the simulated
    // second, so no particle dies and each run ends with 40 from the burst plus about 30 from the
    // rate.
    auto run = [&](std::uint64_t seed, bool inOneCall) {
        ParticleSystem* p = burst(40, 2, seed);
        p->rateOverTime = 30;
        p->looping = true;
        p->gravityModifier = 1;
        p->startSpeed = {1, 5};
        p->startSize = {0.1f, 0.3f};
        p->play();
        if (inOneCall) {
            p->simulate(1.0f);
        } else {
            for (int i = 0; i < 30; ++i) p->simulate(1.0f / 30);
        }
        // The deduced return type is a value, so each result is a snapshot of its own.
        return p->particles();
    };
    const auto a = run(5, true), b = run(5, true), stepped = run(5, false), other = run(6, true);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 40u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
    }
    ASSERT_EQ(stepped.size(), a.size());
    EXPECT_NEAR(stepped.back().position.y, a.back().position.y, 1e-4) << "simulate(1) is thirty 1/30 s steps";
    EXPECT_NE(other.front().position, a.front().position) << "another seed, other particles";
}

TEST_F(Particles, HeadlessFramesSimulateWithoutARendererAndAreReproducible) {
    // The system gets no seed of its own, so its randomness has to follow from the game seed.
    // Seeding and resetting belong inside the lambda: done once outside, the second run would
    // carry on from where the first left the random sequence. Sixty frames make one second, in
    // which a rate of 50 emits about 50 particles, well over the 20 asked for below.
    auto run = [] {
        Statics::resetAll();
        Random::init(1234);
        World w;  // no renderer installed
        auto* p = w.createGameObject("fx")->addComponent<ParticleSystem>();
        p->rateOverTime = 50;
        p->gravityModifier = 0.5f;
        for (int i = 0; i < 60; ++i) w.frame(1.0f / 60);
        return p->particles();
    };
    const auto first = run(), second = run();
    ASSERT_GT(first.size(), 20u) << "played on awake and advanced by the frames";
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first.front().position, second.front().position) << "same game seed, same particles";
}

// Frames of a world with a looping rate emitter, a capped burst and a one-off burst with random
// lives, at frame times that vary (a long frame takes several steps); the burst is cleared and
// emitted into along the way. Per frame, what game code can read of each (playing, particle count).
std::vector<std::string> lifecycleOverFrames(bool neverDrawn) {
    Statics::resetAll();
    Random::init(99);
    World w;
    w.setNeverDrawn(neverDrawn);
    auto make = [&w](bool looping, float rate, int burstCount, int cap) {
        auto* p = w.createGameObject("fx")->addComponent<ParticleSystem>();
        p->looping = looping;
        p->duration = 0.4f;
        p->rateOverTime = rate;
        p->bursts = {{0.1f, burstCount}};
        p->startLifetime = {0.2f, 0.9f};
        p->startSpeed = {1, 4};
        p->maxParticles = cap;
        // The looping emitter gets the circle and the two one-offs the cone, so both shapes are
        // run.
        p->shape = looping ? ParticleSystem::Shape::Circle : ParticleSystem::Shape::Cone;
        return p;
    };
    ParticleSystem* systems[] = {make(true, 40, 5, 1000), make(false, 0, 60, 25), make(false, 10, 8, 1000)};
    std::vector<std::string> seen;
    // One round of these six adds up to about 0.2 s, so 150 frames cover roughly 5 s, or a dozen
    // cycles of 0.4 s.
    const float frameTimes[] = {1.0f / 60, 1.0f / 60, 0.1f, 1.0f / 144, 1.0f / 60, 0.045f};
    for (int frame = 0; frame < 150; ++frame) {
        // These calls come before frame(), so their effect shows in the same frame's line. Frame
        // 100 begins near 3.37 s and frame 110 near 3.67 s, so clear() falls about 0.3 s into the
        // replayed cycle: after its burst at 0.1 s and before its end at 0.4 s.
        if (frame == 100) systems[1]->play();  // a finished effect played again
        if (frame == 80) systems[0]->stop();
        if (frame == 110) systems[1]->clear();  // as a pooled effect put away mid-burst
        if (frame == 112) systems[1]->emit(7);
        w.frame(frameTimes[frame % std::size(frameTimes)]);
        std::string line;
        for (ParticleSystem* p : systems)
            line += std::to_string(p->isPlaying()) + ":" + std::to_string(p->particleCount()) + " ";
        seen.push_back(line);
    }
    return seen;
}

TEST(ParticlesNeverDrawn, LiveAndDieAsDrawnOnesSoGameCodeReadsTheSame) {
    const auto drawn = lifecycleOverFrames(false), undrawn = lifecycleOverFrames(true);
    ASSERT_EQ(drawn.size(), undrawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], undrawn[i]) << "frame " << i;
    EXPECT_NE(drawn[30], drawn[90]) << "the frames cover emission, the cap and the end of the bursts";
    EXPECT_NE(drawn[111], drawn[113]) << "and the emission into a cleared burst";
    // The looping emitter is the first entry of each line. It was stopped near 2.66 s and lives
    // last 0.9 s at most, so it is empty well before the end.
    EXPECT_EQ(drawn.back().substr(0, 4), "0:0 ") << "the stopped emitter ran out";
}

// Pins the boundary: a particle whose age equals its lifetime is dead, not alive for one more
// step. 0.25 and 0.5 are exact in binary, so 0.25 + 0.25 meets the lifetime without rounding, and
// a comparison that differed between the two modes would show up here.
TEST(ParticlesNeverDrawn, DieInTheStepTheirAgeReachesTheirLifetimeAsDrawnOnesDo) {
    for (bool neverDrawn : {false, true}) {
        Statics::resetAll();
        World w;
        w.setNeverDrawn(neverDrawn);
        auto* p = w.createGameObject("fx")->addComponent<ParticleSystem>();
        p->rateOverTime = 0;
        p->bursts = {{0, 3}};
        p->startLifetime = 0.5f;  // two frames of 0.25 s, in steps that sum exactly
        w.frame(0.25f);
        EXPECT_EQ(p->particleCount(), 3) << "never drawn: " << neverDrawn;
        w.frame(0.25f);
        EXPECT_EQ(p->particleCount(), 0) << "never drawn: " << neverDrawn;
    }
}

// In a never-drawn world particles() is empty while particleCount() still counts, so code that
// needs the number of live particles must ask for the count and not for the size of the vector.
TEST(ParticlesNeverDrawn, KeepOnlyTheirAgesWhileDrawnOnesMove) {
    for (bool neverDrawn : {false, true}) {
        Statics::resetAll();
        World w;
        w.setNeverDrawn(neverDrawn);
        auto* p = w.createGameObject("fx")->addComponent<ParticleSystem>();
        p->transform().setPosition({3, 0, 0});
        p->startSpeed = 2;
        p->emit(1);
        for (int i = 0; i < 10; ++i) w.frame(1.0f / 60);
        ASSERT_GT(p->particleCount(), 1);
        if (neverDrawn)
            EXPECT_TRUE(p->particles().empty()) << "never drawn: ages only";
        else
            EXPECT_NE(p->particles()[0].position, Vector2{}) << "drawn: they move";
    }
}

TEST_F(Particles, SystemsAtRestLeaveTheFrameListUntilTheyPlayOrEmit) {
    ParticleSystemManager& manager = world.system<ParticleSystemManager>();
    ParticleSystem* p = burst(4, 0.1f);
    ParticleSystem* other = burst(4, 0.1f);
    world.frame(1.0f / 60);
    EXPECT_EQ(manager.listedCount(), 0u) << "not playing on awake: at rest";
    p->play();
    EXPECT_EQ(manager.listedCount(), 1u);
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(p->particleCount(), 4) << "advanced by the frames";
    // With the two frames above this makes 62 frames, or about 1.03 s: past both the 1 s cycle and
    // the 0.1 s lives, which is what lets the system leave the list.
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(manager.listedCount(), 0u) << "its cycle and its particles are over";
    // emit() lists a system that was never played. Ten frames last about 0.17 s, longer than the
    // 0.1 s lives, so it drops out again without a cycle to finish.
    other->emit(3);
    EXPECT_EQ(manager.listedCount(), 1u);
    for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
    EXPECT_EQ(other->particleCount(), 0) << "emitted particles age while listed";
    EXPECT_EQ(manager.listedCount(), 0u);

    p->gameObject().setActive(false);
    // Playing while inactive is remembered but uses up no time, so the burst at time 0 is still
    // due when the object comes back, and the first active frame emits all 4.
    p->play();
    world.frame(1.0f / 60);
    EXPECT_EQ(p->particleCount(), 0) << "inactive: not advanced";
    EXPECT_EQ(manager.listedCount(), 0u) << "an inactive system leaves the list";
    p->gameObject().setActive(true);
    world.frame(1.0f / 60);
    EXPECT_EQ(p->particleCount(), 4) << "listed again once active, and advanced";
    p->setEnabled(false);
    world.frame(1.0f / 60);
    EXPECT_EQ(manager.listedCount(), 0u);
    p->setEnabled(true);
    EXPECT_EQ(manager.listedCount(), 1u) << "enabling lists it again";
    destroy(&p->gameObject());
    world.frame(1.0f / 60);
    EXPECT_EQ(manager.listedCount(), 0u) << "a destroyed system leaves the list";
}

// Follows the list through each way of switching a system off: its own flag, its object, a parent
// and destruction. Counts read without a frame in between show that the list changes in the call
// itself and not at the next frame.
TEST_F(Particles, OnlySystemsActiveAndEnabledAreListedAndTheyLeaveTheListAtOnce) {
    ParticleSystemManager& manager = world.system<ParticleSystemManager>();
    // Switched off before its object first wakes: playing, but never advanced while off.
    GameObject* go = world.createGameObject("fx");
    go->setActive(false);
    ParticleSystem* off = go->addComponent<ParticleSystem>();
    off->playOnAwake = false;
    off->bursts = {{0, 5}};
    off->rateOverTime = 0;
    off->setEnabled(false);
    go->setActive(true);
    off->play();
    world.frame(1.0f / 60);
    EXPECT_EQ(manager.listedCount(), 0u) << "awoken disabled";
    EXPECT_EQ(off->particleCount(), 0);
    off->setEnabled(true);
    EXPECT_EQ(manager.listedCount(), 1u);
    world.frame(1.0f / 60);
    EXPECT_EQ(off->particleCount(), 5) << "advanced once enabled";

    // Off and on again within one frame (a pooled effect reused): advanced that frame as usual.
    ParticleSystem* p = burst(4, 1);
    // Two systems are listed after this call, as `off` is still playing; the 1 expected next is
    // `off` alone.
    p->play();
    p->gameObject().setActive(false);
    EXPECT_EQ(manager.listedCount(), 1u) << "deactivating takes it off the list at once";
    p->gameObject().setActive(true);
    world.frame(1.0f / 60);
    EXPECT_EQ(p->particleCount(), 4);
    GameObject* parent = world.createGameObject("holder");
    p->transform().setParent(&parent->transform());
    parent->setActive(false);
    EXPECT_EQ(manager.listedCount(), 1u) << "so does an inactive parent";
    destroy(&off->gameObject());
    EXPECT_EQ(manager.listedCount(), 0u) << "and the destroy request, before the object goes";
    world.frame(1.0f / 60);
    EXPECT_EQ(manager.listedCount(), 0u);
}

// The values are the curves read at age / lifetime. After 1 s of 2 s that is 0.5: the green key,
// and a size of 0.2 × 2 = 0.4, as the factor runs from 1 to 3. After 1.5 s it is 0.75, halfway
// between green and transparent blue, hence 0.5 for both blue and alpha. The start colour is white
// so that the curve's colours come out unchanged.
TEST_F(Particles, ColourAndSizeFollowTheirCurvesOverEachLife) {
    ParticleSystem* p = burst(1, 2);
    p->startColor = Color(1, 1, 1, 1);
    p->colorOverLifetime = {{0, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}, {1, Color(0, 0, 1, 0)}};
    p->startSize = 0.2f;
    p->sizeOverLifetime = {{0, 1}, {1, 3}};
    p->play();
    p->simulate(1.0f);
    ASSERT_EQ(p->particleCount(), 1);
    const auto& particle = p->particles()[0];
    const Color half = p->colorOf(particle);
    EXPECT_NEAR(half.g, 1, 1e-3);
    EXPECT_NEAR(half.r, 0, 1e-3);
    EXPECT_NEAR(p->sizeOf(particle), 0.4f, 1e-3);
    p->simulate(0.5f);
    const Color late = p->colorOf(p->particles()[0]);
    EXPECT_NEAR(late.b, 0.5f, 1e-3);
    EXPECT_NEAR(late.a, 0.5f, 1e-3);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollowIt) {
    // This local hides the fixture's `world` for the rest of the test; burst() still uses the
    // fixture's.
    ParticleSystem* world = burst(5, 5);
    ParticleSystem* local = burst(5, 5);
    local->worldSpace = false;
    for (ParticleSystem* p : {world, local}) {
        // Without speed or radius the particles sit exactly on the emitter, so after the move by
        // 10 their x is either 0 or 10, depending only on the simulation space.
        p->startSpeed = 0;
        p->radius = 0;
        p->play();
        p->simulate(0.1f);
        p->transform().setPosition({10, 0, 0});
    }
    EXPECT_NEAR(world->worldPositionOf(world->particles()[0]).x, 0, 1e-4);
    EXPECT_NEAR(local->worldPositionOf(local->particles()[0]).x, 10, 1e-4);
}

// draw() renders without advancing time, so the same particle is seen at each sorting order; only
// its order against the square's 1 changes.
TEST_F(Particles, ParticlesAreDrawnWithTheSpritesBySortingOrder) {
    auto red = square("#e62828", 4);
    SpriteRenderer* backdrop = place(red, {0, 0}, 0, 1);
    ParticleSystem* p = burst(1, 5);
    p->startSpeed = 0;
    p->radius = 0;
    p->startSize = 1;
    p->startColor = Color::rgba8(40, 200, 90);
    p->play();
    p->simulate(0.01f);
    p->sortingOrder = 0;
    EXPECT_TRUE(at(draw(), {0, 0}).near(Rgba::of(Color::rgba8(230, 40, 40)))) << "behind the square";
    p->sortingOrder = 2;
    Frame f = draw();
    EXPECT_TRUE(at(f, {0, 0}).near(Rgba::of(p->startColor))) << "in front of it";
    EXPECT_TRUE(at(f, {0.6f, 0}).near(Rgba::of(Color::rgba8(230, 40, 40)))) << "a circle of diameter 1";
    backdrop->setEnabled(false);
    // A diameter of 1 unit is 36 pixels, so the radius is 18. Rim pixels are blended with the
    // background and miss the colour's tolerance, so the expected count uses 17.5, about 962
    // pixels.
    EXPECT_NEAR(draw().countColor(p->startColor), kPi * 17.5 * 17.5, 20) << "whole pixels of a circle of radius 18";
}
