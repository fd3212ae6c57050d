// Vehicles, headless without drawing:
// - BM_VehicleAttempt/<vehicle>: a full-charge attempt on "SIMPLE STAIRS" riding that vehicle (rider
//   pose 0), from the first frame to the end of the attempt: seconds of the attempt as a player
//   lives them (the unscaled clock) per wall second (`speedup`, target ≥ 500).
// - BM_VehicleEngineOverRaw: the go-kart with its seated rider driven down a staircase, 300 engine
//   frames of one physics step each (every behaviour of vehicle, parts and rider running) against
//   the same bodies, fixtures and joints copied into a bare b2World stepped 300 times with only
//   what the scene needs from outside Box2D: the layer matrix as a contact filter and the welds'
//   break forces (`ratio`, target ≤ 1.2).
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/B2Convert.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/GameStatics.h"
#include "game/ragdoll/RagdollSprites.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleSprites.h"
#include "game/vehicles/VehiclesMovement.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStairsMap = 0;
// At 0.02 s a step, 300 steps make 6 simulated seconds per side.
constexpr int kSteps = 300;
// Used for the engine's frames, the raw world's steps and the reaction force in step(), so the two
// sides stay comparable when it changes.
constexpr float kStep = 0.02f;

// Both times are in seconds: wall is what the loop took on the steady clock, real is the sum of
// the frames' unscaled times. A session that fails to open returns these defaults, with ok false.
struct RideFigures {
    double wall = 0, real = 0;
    bool ok = false;
};

// Builds the session and the autoplayer before the clock starts, so their set-up is not in wall.
// The loop then runs frames until afterFrame() returns false.
RideFigures rideOnce(const std::string& vehicle) {
    RideFigures f;
    AttemptSession::Options o;
    o.map = kStairsMap;
    o.vehicle = vehicle;
    AttemptSession session(o);
    if (!session.ok()) return f;
    Autoplay play(AutoplaySettings{kStairsMap, 0, 1.0f, 1});
    const auto t0 = Clock::now();
    for (;;) {
        session.frame();
        // Read right after the frame it belongs to, before the autoplayer acts on that frame.
        f.real += engine::Time::unscaledDeltaTime();
        if (!play.afterFrame(session.world())) break;
    }
    f.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    // Exactly one result is wanted: none, or more than one, would make the summed times mean
    // something other than a single attempt.
    f.ok = !play.failed() && play.results().size() == 1 && !play.results().front().timedOut;
    return f;
}

// Reports the time rideOnce() measured instead of the loop's own, which would include building and
// tearing down the session. The speedup divides the two sums, so long rides weigh more than short
// ones: 12 s lived in 0.02 s of wall time gives 600.
void BM_VehicleAttempt(benchmark::State& state) {
    engine::Debug::setEcho(false);
    const std::vector<std::string> vehicles = VehicleList::names();
    const auto index = static_cast<std::size_t>(state.range(0));
    // The argument range is fixed at registration while the list of vehicles is read at run time,
    // so an index past its end is reported here before it can be used on the vector.
    if (index >= vehicles.size()) {
        state.SkipWithError("no such vehicle");
        return;
    }
    state.SetLabel(vehicles[index]);
    RideFigures total;
    for (auto _ : state) {
        RideFigures f = rideOnce(vehicles[index]);
        if (!f.ok) {
            state.SkipWithError("the ride did not finish");
            return;
        }
        state.SetIterationTime(f.wall);
        total.wall += f.wall;
        total.real += f.real;
    }
    state.counters["real_s"] = total.real / static_cast<double>(state.iterations());
    state.counters["speedup"] = total.wall > 0 ? total.real / total.wall : 0;
}

/// The go-kart and its rider on a staircase in a plain engine world, driving.
struct EngineRide {
    // Prefs is given this member's address, so the ride must stay where it was built until the
    // destructor detaches it.
    engine::SettingsStore store;
    std::unique_ptr<engine::World> world;

    // Registers components, resets the statics, the prefs and the clock before the world exists,
    // so that an earlier iteration leaves nothing behind for this one. Two frames run here, one
    // before and one after _MoveVehicles(1); they happen outside the timed episodes, and the raw
    // copy is taken from the state they leave.
    EngineRide() {
        registerGameComponents(engine::ComponentRegistry::instance());
        resetStatics();
        engine::Prefs::use(&store);
        engine::Time::reset();
        world = std::make_unique<engine::World>();
        RagdollSprites::ensureLoaded();
        VehicleSprites::ensureLoaded();
        for (int i = 0; i < 30; ++i) {
            engine::GameObject* stair = world->createGameObject("Stair");
            stair->tag = "PLATFORM";
            // The boxes are 1 high and centred on their objects, so the first top lies at y = 0
            // and stair i has its top at -0.4 * i. The last one, i = 29, is centred at x = 43.5, y
            // = -12.1.
            stair->transform().setPosition({1.5f * static_cast<float>(i), -0.5f - 0.4f * static_cast<float>(i), 0});
            stair->addComponent<engine::BoxCollider2D>()->setSize({1.5f, 1});
        }
        auto kart = engine::TemplateLibrary::get(VehicleList::templateOf("GoKart"));
        vm = world->instantiate(*kart, {0, 0.9f, 0})->getComponent<VehiclesMovement>();
        vm->_Start();
        world->frame(kStep);
        vm->_MoveVehicles(1);
        world->frame(kStep);
    }
    // The world goes first, while the prefs and statics its objects may use are still in place.
    // The store is detached before it is destroyed as a member, after this body ends.
    ~EngineRide() {
        world.reset();
        engine::Prefs::use(nullptr);
        resetStatics();
        engine::Time::reset();
    }
    engine::PhysicsWorld& physics() { return world->system<engine::PhysicsWorld>(); }
    b2Body* chassis() const { return vm->rg2d->body(); }

    // Points to a component inside world, so it is valid until the world is reset.
    VehiclesMovement* vm = nullptr;
};

/// A bare Box2D copy of an engine world: the layer matrix as a filter, the welds' break forces.
class RawRide final : public b2ContactFilter {
public:
    /// `follow`: a body of `from` whose copy chassis() returns.
    RawRide(engine::PhysicsWorld& from, const b2Body* follow) : world_(from.b2().GetGravity()) {
        // The matrix is read once; later changes to the engine's layers do not reach the copy.
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) collide_[a][b] = from.layersCollide(a, b);
        // Box2D keeps this pointer, so a RawRide must not be moved or copied while its world is in
        // use.
        world_.SetContactFilter(this);
        std::vector<b2Body*> bodies;
        for (b2Body* b = from.b2().GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
        std::unordered_map<const b2Body*, b2Body*> copies;
        // Box2D lists the newest first: copy in creation order, as the engine made them.
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) copies[*it] = copy(**it);
        // Throws std::out_of_range when follow is not a body of the source world.
        chassis_ = copies.at(follow);
        std::vector<b2Joint*> joints;
        for (b2Joint* j = from.b2().GetJointList(); j; j = j->GetNext()) joints.push_back(j);
        // Joints come after the bodies because each definition names the two copied bodies it
        // connects.
        for (auto it = joints.rbegin(); it != joints.rend(); ++it) copy(**it, copies);
    }

    // Advances with 8 velocity and 3 position iterations, then breaks overloaded joints. Box2D
    // locks the world during Step, so joints can be destroyed only once it has returned. The
    // reaction force is the step's impulse times the inverse step, here 1 / 0.02 = 50.
    void step() {
        world_.Step(kStep, 8, 3);
        for (auto it = breakable_.begin(); it != breakable_.end();) {
            if (it->first->GetReactionForce(1 / kStep).Length() > it->second) {
                world_.DestroyJoint(it->first);
                // erase() returns the next entry, so the loop must not advance again in this
                // branch; the destroyed joint's pointer leaves the list at once.
                it = breakable_.erase(it);
            } else {
                ++it;
            }
        }
    }
    b2World& world() { return world_; }
    b2Body* chassis() const { return chassis_; }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Both tests must pass: Box2D's own category, mask and group rules, then the layer matrix.
        // The mask of 31 keeps the index inside the 32 by 32 table.
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        return collide_[a->GetUserData().pointer & 31u][b->GetUserData().pointer & 31u];
    }

private:
    b2Body* copy(const b2Body& b) {
        b2BodyDef def;
        def.type = b.GetType();
        def.position = b.GetPosition();
        def.angle = b.GetAngle();
        def.linearVelocity = b.GetLinearVelocity();
        def.angularVelocity = b.GetAngularVelocity();
        def.linearDamping = b.GetLinearDamping();
        def.angularDamping = b.GetAngularDamping();
        def.allowSleep = b.IsSleepingAllowed();
        def.awake = b.IsAwake();
        def.fixedRotation = b.IsFixedRotation();
        def.bullet = b.IsBullet();
        def.enabled = b.IsEnabled();
        def.gravityScale = b.GetGravityScale();
        b2Body* out = world_.CreateBody(&def);
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        // A body also lists its newest fixture first, so this reversal keeps the creation order
        // here too.
        for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
            const b2Fixture& f = **it;
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the definition may point at the source's own.
            fd.shape = f.GetShape();
            fd.friction = f.GetFriction();
            fd.restitution = f.GetRestitution();
            fd.density = f.GetDensity();
            fd.isSensor = f.IsSensor();
            fd.filter = f.GetFilterData();
            const engine::Collider2D* c = engine::colliderOf(const_cast<b2Fixture*>(&f));
            // Holds the layer number itself, not an address, which is how ShouldCollide() reads
            // it. A fixture without a collider counts as layer 0.
            fd.userData.pointer = c ? static_cast<uintptr_t>(c->gameObject().layer()) : 0;
            out->CreateFixture(&fd);
        }
        // Must follow the fixtures, since adding one with density recomputes the body's mass.
        // Copying the mass data last keeps a mass, centre or inertia that does not follow from the
        // densities.
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            b.GetMassData(&mass);
            out->SetMassData(&mass);
        }
        return out;
    }

    /// The bodies and anchors every joint kind copies alike.
    template <class Def, class Joint>
    static void anchored(Def& d, Joint& j, b2Body* a, b2Body* b) {
        d.bodyA = a, d.bodyB = b, d.collideConnected = j.GetCollideConnected();
        d.localAnchorA = j.GetLocalAnchorA(), d.localAnchorB = j.GetLocalAnchorB();
    }

    // Shared by revolute and wheel joints; a weld has no motor. The motor speed is taken as it
    // stands at the copy, and nothing in RawRide changes it afterwards.
    template <class Def, class Joint>
    static void motored(Def& d, Joint& j) {
        d.enableMotor = j.IsMotorEnabled(), d.motorSpeed = j.GetMotorSpeed(), d.maxMotorTorque = j.GetMaxMotorTorque();
    }

    // Anchors, axes and reference angles are copied as stored, not rebuilt from the bodies'
    // present pose, which would turn the current strain of a joint into its rest position.
    void copy(b2Joint& j, const std::unordered_map<const b2Body*, b2Body*>& copies) {
        b2Body* a = copies.at(j.GetBodyA());
        b2Body* b = copies.at(j.GetBodyB());
        b2Joint* made = nullptr;
        switch (j.GetType()) {
        case e_revoluteJoint: {
            auto& r = static_cast<b2RevoluteJoint&>(j);
            b2RevoluteJointDef d;
            anchored(d, r, a, b);
            d.referenceAngle = r.GetReferenceAngle();
            d.enableLimit = r.IsLimitEnabled(), d.lowerAngle = r.GetLowerLimit(), d.upperAngle = r.GetUpperLimit();
            motored(d, r);
            made = world_.CreateJoint(&d);
            break;
        }
        case e_wheelJoint: {
            auto& w = static_cast<b2WheelJoint&>(j);
            b2WheelJointDef d;
            anchored(d, w, a, b);
            d.localAxisA = w.GetLocalAxisA();
            d.enableLimit = w.IsLimitEnabled(), d.lowerTranslation = w.GetLowerLimit(), d.upperTranslation = w.GetUpperLimit();
            motored(d, w);
            d.stiffness = w.GetStiffness(), d.damping = w.GetDamping();
            made = world_.CreateJoint(&d);
            break;
        }
        case e_weldJoint: {
            auto& w = static_cast<b2WeldJoint&>(j);
            b2WeldJointDef d;
            anchored(d, w, a, b);
            d.referenceAngle = w.GetReferenceAngle(), d.stiffness = w.GetStiffness(), d.damping = w.GetDamping();
            made = world_.CreateJoint(&d);
            break;
        }
        default:
            // Other joint kinds are left out of the copy, and so get no break force either.
            return;
        }
        auto* owner = reinterpret_cast<engine::Joint2D*>(j.GetUserData().pointer);
        // An infinite break force marks a joint that cannot break; leaving it out keeps the check
        // in step() short.
        if (owner && std::isfinite(owner->breakForce())) breakable_.emplace_back(made, owner->breakForce());
    }

    b2World world_;
    b2Body* chassis_ = nullptr;
    std::array<std::array<bool, 32>, 32> collide_{};
    // The joints belong to world_; an entry here is a plain pointer with the force above which
    // step() destroys it.
    std::vector<std::pair<b2Joint*, float>> breakable_;
};

double rawEpisode(RawRide& raw) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i) raw.step();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    // Uses the final state outside the timed part, so the compiler cannot treat the steps as
    // having no effect.
    benchmark::DoNotOptimize(raw.world().GetBodyList()->GetPosition());
    return s;
}

double engineEpisode(EngineRide& ride) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i) ride.world->frame(kStep);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Both sides from the same state in each iteration, in alternating order, so clock and cache
// drift hit both alike.
void BM_VehicleEngineOverRaw(benchmark::State& state) {
    engine::Debug::setEcho(false);
    double raw = 0, eng = 0, rawTravel = 0, engineTravel = 0;
    bool rawFirst = true;
    for (auto _ : state) {
        // A new ride for each iteration; the copy and startX are taken before either side runs, so
        // both begin from the same positions and speeds.
        EngineRide ride;
        RawRide copy(ride.physics(), ride.chassis());
        const float startX = ride.chassis()->GetPosition().x;
        double r, e;
        if (rawFirst) {
            r = rawEpisode(copy);
            e = engineEpisode(ride);
        } else {
            e = engineEpisode(ride);
            r = rawEpisode(copy);
        }
        // With 20 iterations, each side goes first 10 times.
        rawFirst = !rawFirst;
        raw += r;
        eng += e;
        // The two rides go the same way (a copy that did not drive would make a cheap raw side).
        rawTravel += copy.chassis()->GetPosition().x - startX;
        engineTravel += ride.chassis()->GetPosition().x - startX;
        // The reported time is both sides together; their separate costs are in the counters
        // below.
        state.SetIterationTime(r + e);
    }
    const double n = static_cast<double>(state.iterations());
    // Total seconds to microseconds per step, averaged over iterations: 0.06 s in 20 iterations is
    // 0.06 * 1e6 / 300 / 20 = 10.
    state.counters["raw_us_per_step"] = raw * 1e6 / kSteps / n;
    state.counters["engine_us_per_step"] = eng * 1e6 / kSteps / n;
    state.counters["ratio"] = raw > 0 ? eng / raw : 0;
    state.counters["raw_travel"] = rawTravel / n;
    state.counters["engine_travel"] = engineTravel / n;
}

} // namespace

// Arguments 0 to 7 are indices into VehicleList::names(), one benchmark for each.
BENCHMARK(BM_VehicleAttempt)->DenseRange(0, 7)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_VehicleEngineOverRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
