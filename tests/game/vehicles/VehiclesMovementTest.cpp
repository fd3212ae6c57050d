// A vehicle from the shipped templates with its seated rider: motor time set by the charge,
// rider-vehicle collisions off while seated and on after the rider leaves, ejection, rider
// poses, broken parts counted once each, and a reset that removes every piece.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/hazards/GearEffectMan.h"
#include "game/hazards/SmokeSteamManager.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CreateObjectPooling.h"
#include "game/screens/SoundScript.h"
#include "game/vehicles/RigidbodyContact.h"
#include "game/vehicles/VehicleSprites.h"
#include "game/vehicles/VehiclesMovement.h"
#include "game/vehicles/WheelScript.h"
#include "tests/game/ragdoll/ControllerRig.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;

namespace {

// Each name completes a template path under "vehicles/". The tests that loop over this list
// therefore cover every vehicle named here, and a new vehicle joins them by being added to it.
const char* const kVehicles[] = {"ShoppingCart", "Bicycle", "GoKart", "Wheelchair",
                                 "Motorbike",    "Sledge",  "RocketBoard", "Bus"};
// The templates' wheels stand this far below their root (where a launch pose's pelvis starts),
// so a vehicle placed at this height stands on a floor at y = 0.
constexpr float kOnFloor = 0.9f;

// Builds vehicles in two ways. `vehicle` places one directly and starts it by hand, for tests of
// the vehicle alone. `ridingController` lets the attempt controller build it, for tests of
// pressing, ejecting and resetting. Sprites are loaded once the base fixture is ready.
struct VehicleFixture : RagdollFixture {
    void SetUp() override {
        RagdollFixture::SetUp();
        VehicleSprites::ensureLoaded();
    }
    /// An empty world in place of the current one, as at the start of a test.
    void freshWorld() {
        // The old world goes first, so its objects are destroyed while the statics they may use
        // still stand. The statics are then cleared before the new world is made.
        world.reset();
        resetStatics();
        world = std::make_unique<engine::World>();
    }
    // Gives null when the template is missing, which the callers that loop over names check for.
    // The start is called here directly, so the rider is seated on return without a frame having
    // passed.
    VehiclesMovement* vehicle(const std::string& name = "GoKart", engine::Vector3 at = {0, kOnFloor, 0}) {
        auto tmpl = engine::TemplateLibrary::get("vehicles/" + name);
        if (!tmpl) return nullptr;
        auto* vm = world->instantiate(*tmpl, at)->getComponent<VehiclesMovement>();
        vm->_Start();
        return vm;
    }
    bool riderAndVehicleCollide() const {
        // The setting holds for two whole layers and not for one pair of bodies, so it covers all
        // riders and vehicles in the world. The engine stores "ignore", hence the negation.
        return !engine::Physics2D::getIgnoreLayerCollision(engine::Layers::Player, engine::Layers::nameToLayer("VEHICLES"));
    }
    /// The attempt controller, wired as the scene wires it, riding `name`.
    PlayerControlManager* ridingController(const std::string& name) {
        RigPose pose{engine::TemplateLibrary::get("ragdoll/standing"), {0, 1}};
        PlayerControlManager* c = rigController(*world, {pose}, pose);
        // The controller is switched off while the vehicle choice is filled in and then switched
        // on again, so that it builds the vehicle and not a ragdoll on foot.
        c->gameObject().setActive(false);
        c->isVehicles = true;
        c->vehiclePref = engine::TemplateLibrary::get("vehicles/" + name);
        c->gameObject().setActive(true);
        return c;
    }
    /// Holds the play control and lets go at `charge`, then runs a frame.
    void release(PlayerControlManager& c, float charge) {
        c.OnStartPress();
        // The fill of the bar is the charge that the release reads. It is set with no frame in
        // between, so the bar cannot move and the charge is exactly the given value.
        c.progressBar->setFillAmount(charge);
        c.OnFinishPress();
        frames(1);
    }
    static bool anyMotorOn(const VehiclesMovement& vm) {
        // Empty entries are skipped, since a joint may be gone once a wheel has broken off.
        for (const auto& j : vm.wheelJonit2D)
            if (j && j->useMotor()) return true;
        return false;
    }
};

using VehiclesMovementTest = VehicleFixture;

} // namespace

TEST_F(VehiclesMovementTest, EveryVehicleBuildsWheelsPartsAndASeatedRider) {
    for (const char* name : kVehicles) {
        SCOPED_TRACE(name);
        VehiclesMovement* vm = vehicle(name);
        ASSERT_NE(vm, nullptr);
        EXPECT_GE(vm->wheelJonit2D.size(), 2u);
        // The list of parts holds the wheels and the other breakable pieces together, so a vehicle
        // with 2 wheel joints needs at least 4 entries.
        EXPECT_GE(vm->wheelScripts.size(), vm->wheelJonit2D.size() + 2);
        // This is a count and not the last index: two poses, numbered 0 and 1.
        EXPECT_EQ(vm->maxIndexPose, 2);
        ASSERT_TRUE(vm->playerMovenent);
        EXPECT_TRUE(vm->playerMovenent->withVehicles);
        EXPECT_TRUE(vm->contactARM);
        // Before the start the body is kinematic, so it stays where it was placed while the rider
        // sits on it.
        EXPECT_TRUE(vm->rg2d->isKinematic());
        frames(3);
        EXPECT_FALSE(vm->playerExit) << "the seat line must cross the seated rider";
        // The vehicle is removed and a frame passes, so the next one is not built on top of it.
        vm->RemoveOb();
        frames(1);
    }
}

// A full charge stands for 10000 s, so 0.0001 gives 1 s and 0.0002 gives 2 s. A charge of 0 still
// switches the motors on, and they are off again two frames later.
TEST_F(VehiclesMovementTest, MotorsRunForTheChargeTimesDurationInRealTime) {
    floor();
    struct Case { float ratio; float offAfter; };
    for (Case c : {Case{0.0f, 0.0f}, Case{0.0001f, 1.0f}, Case{0.0002f, 2.0f}}) {
        SCOPED_TRACE(c.ratio);
        VehiclesMovement* vm = vehicle();
        vm->_MoveVehicles(c.ratio);
        EXPECT_TRUE(anyMotorOn(*vm));
        EXPECT_FALSE(vm->rg2d->isKinematic());
        if (c.offAfter > 0) {
            // Stops 0.2 s short of the end to catch motors that switch off early.
            seconds(c.offAfter - 0.2f);
            EXPECT_TRUE(anyMotorOn(*vm)) << "stopped early";
            // Slow motion must not lengthen a real-time run.
            engine::Time::setTimeScale(0.2f);
            // For the 1 s case, real time reaches 0.8 + 0.4 = 1.2 s, past the end. Scaled time
            // would reach only 0.8 + 0.4 * 0.2 = 0.88 s, so motors timed by the scaled clock would
            // still be running.
            seconds(0.4f);
            engine::Time::setTimeScale(1);
        } else {
            frames(2);
        }
        EXPECT_FALSE(anyMotorOn(*vm));
        vm->RemoveOb();
        frames(1);
    }
}

// While the rider is seated the two layers overlap, so their collisions must stay off even when
// the vehicle drives. They come back once the rider has been seen out of the seat, and both ignore
// flags are then down.
TEST_F(VehiclesMovementTest, RiderAndVehicleCollideOnlyAfterTheRiderLeavesTheSeat) {
    floor();
    VehiclesMovement* vm = vehicle("ShoppingCart");
    EXPECT_FALSE(riderAndVehicleCollide());
    vm->_MoveVehicles(0.0001f);
    frames(20);
    EXPECT_FALSE(vm->playerExit);
    EXPECT_FALSE(riderAndVehicleCollide()) << "still seated";
    vm->_Eject();
    seconds(1.5f);
    EXPECT_TRUE(vm->playerExit);
    EXPECT_FALSE(vm->ignore_);
    EXPECT_TRUE(riderAndVehicleCollide());
    EXPECT_FALSE(vm->ignorePlayer);
}

TEST_F(VehiclesMovementTest, EjectFreesTheHandsAndThrowsTheRiderAlongTheMarkers) {
    floor();
    VehiclesMovement* vm = vehicle("GoKart");
    vm->_MoveVehicles(0.0001f);
    frames(5);
    auto* contact = vm->playerMovenent->gameObject().getComponent<RigidbodyContact>();
    ASSERT_NE(contact, nullptr);
    engine::Vector2 before = vm->playerMovenent->rg2d->position();
    engine::Vector2 cartBefore = vm->rg2d->position();
    vm->_Eject();
    // The joint components stay on the hands and lose only their connected body, so a hold is
    // tested by the body and not by the presence of the joint.
    for (const auto& j : contact->fixedJoint2DARM) {
        ASSERT_TRUE(j);
        EXPECT_EQ(j->connectedBody(), nullptr);
    }
    seconds(0.3f);
    engine::Vector2 rider = vm->playerMovenent->rg2d->position() - before;
    // The kart is driving too, so the forward throw is measured against the kart's own movement.
    // Without that, a rider simply carried along would look thrown.
    engine::Vector2 cart = vm->rg2d->position() - cartBefore;
    EXPECT_GT(rider.y, 0.3f) << "thrown upward";
    EXPECT_GT(rider.x - cart.x, 0.1f) << "thrown forward, off the seat";
}

// Three cases in which an eject must do nothing: before the start, after an earlier eject and
// after the rider has already fallen off.
TEST_F(VehiclesMovementTest, EjectThrowsOnceAndOnlyWhileDriving) {
    floor(200);
    // Twin rides far apart: one gets a second eject, the other does not.
    VehiclesMovement* once = vehicle("Bicycle", {-30, kOnFloor, 0});
    VehiclesMovement* twice = vehicle("Bicycle", {30, kOnFloor, 0});
    auto* contact = twice->playerMovenent->gameObject().getComponent<RigidbodyContact>();
    ASSERT_NE(contact, nullptr);
    twice->_Eject();
    EXPECT_FALSE(twice->ejected()) << "a seated rider is not thrown before the start";
    for (const auto& j : contact->fixedJoint2DARM) EXPECT_NE(j->connectedBody(), nullptr) << "still holding on";

    for (VehiclesMovement* vm : {once, twice}) vm->_MoveVehicles(0.0001f);
    frames(5);
    for (VehiclesMovement* vm : {once, twice}) {
        vm->_Eject();
        EXPECT_TRUE(vm->ejected());
    }
    // No frame has run since the first throw, so `playerExit` cannot be what stops this call. The
    // vehicle has to remember the eject itself.
    twice->_Eject();  // a second press in the same frame, before the seat is seen empty
    frames(2);
    // The first rider sets the scale: it moves faster than 3, so a repeated throw would part the
    // two velocities by far more than the 0.5 allowed.
    const engine::Vector2 a = once->playerMovenent->rg2d->velocity(), b = twice->playerMovenent->rg2d->velocity();
    EXPECT_GT(a.magnitude(), 3.0f) << "the first eject throws";
    EXPECT_LT((a - b).magnitude(), 0.5f) << "thrown a second time";

    VehiclesMovement* fallen = vehicle("Bicycle", {0, kOnFloor, 0});
    fallen->_MoveVehicles(0.0001f);
    frames(5);
    // The flag is set by hand in place of a real fall, which leaves the vehicle driving with its
    // rider counted as gone.
    fallen->playerExit = true;  // the rider fell off by itself
    fallen->_Eject();
    EXPECT_FALSE(fallen->ejected()) << "a rider already off is not thrown";
}

TEST_F(VehiclesMovementTest, ARiderSeenOutOfTheSeatLetsGoOfTheVehicle) {
    floor();
    VehiclesMovement* vm = vehicle("GoKart");
    auto* contact = vm->playerMovenent->gameObject().getComponent<RigidbodyContact>();
    vm->_MoveVehicles(0.0001f);
    frames(5);
    ASSERT_FALSE(vm->playerExit);
    // A crash shifts the rider off the seat line before the holds tear.
    vm->from_->setLocalPosition(vm->from_->localPosition() + engine::Vector3{2, 0, 0});
    vm->_to->setLocalPosition(vm->_to->localPosition() + engine::Vector3{2, 0, 0});
    frames(2);
    EXPECT_TRUE(vm->playerExit);
    EXPECT_TRUE(riderAndVehicleCollide());
    // Collisions have just been switched on, and a hand still tied to the vehicle would be pulled
    // against the body it now collides with. Every hold therefore has to be open by this point.
    for (const auto& j : contact->fixedJoint2DARM) {
        ASSERT_TRUE(j);
        EXPECT_EQ(j->connectedBody(), nullptr) << "still held while colliding with the vehicle";
    }
}

TEST_F(VehiclesMovementTest, TheMagnetFieldDoesNotKeepAnEmptySeatOccupied) {
    floor();
    // The magnet is switched on before the vehicle is built, and `CheckMagnet` then turns on the
    // field's collider. The assertion after it makes sure the field really exists, because the
    // test means nothing without it.
    BadLogic::magnet = true;
    VehiclesMovement* vm = vehicle("ShoppingCart");
    vm->playerMovenent->CheckMagnet();
    ASSERT_TRUE(vm->playerMovenent->magnetCollider && vm->playerMovenent->magnetCollider->enabled());
    vm->_MoveVehicles(0.0001f);
    frames(5);
    vm->_Eject();
    seconds(0.5f);
    // A condition of the test and not a result: if the rider had flown further, the field would
    // have left the seat anyway and the exit would prove nothing.
    ASSERT_LT((vm->playerMovenent->rg2d->position() - vm->rg2d->position()).magnitude(), 4.0f)
        << "the seat must still lie inside the field";
    EXPECT_TRUE(vm->playerExit) << "the field around the rider still crosses the seat";
}

// Follows one button through a whole attempt: hidden when seated, shown while driving, hidden
// after the throw, hidden after a reset, shown on the next drive and hidden when the attempt ends.
TEST_F(VehiclesMovementTest, TheEjectControlShowsOnlyWhileTheRiderCanBeThrown) {
    floor();
    addHud();
    engine::GameObject* button = world->createGameObject("Eject");
    gui->goBtnEject = button;
    PlayerControlManager* c = ridingController("GoKart");
    gui->hideButtonEject();
    frames(1);
    EXPECT_FALSE(button->activeSelf()) << "seated, before the start";
    release(*c, 0.0001f);
    EXPECT_TRUE(button->activeSelf()) << "driving";
    c->__OnClickEject();
    EXPECT_FALSE(button->activeSelf()) << "thrown";

    c->click_Reset(false);
    frames(1);
    EXPECT_FALSE(button->activeSelf()) << "seated again after a reset";
    release(*c, 0.0001f);
    ASSERT_TRUE(button->activeSelf());
    // The attempt ends without an eject, so the button has to be hidden by the end itself.
    c->_OnEndGame();
    EXPECT_FALSE(button->activeSelf()) << "the attempt ended with the rider seated";
}

// With two poses the index goes 0, back to 1, forward to 0, then 1 and 0 again. Stepping back from
// the first pose lands on the last, and stepping on from the last lands on the first.
TEST_F(VehiclesMovementTest, RiderPosesWrapBothWays) {
    VehiclesMovement* vm = vehicle("Bicycle");
    // The reference empties itself when its object is destroyed, which shows that changing the
    // pose replaces the rider. The object count then confirms that one rider is left.
    engine::Ref<PlayerMovement> first = vm->playerMovenent;
    vm->PrevPose();
    EXPECT_EQ(vm->currentIndexPose, 1);
    vm->NextPose();
    EXPECT_EQ(vm->currentIndexPose, 0);
    vm->NextPose();
    vm->NextPose();
    EXPECT_EQ(vm->currentIndexPose, 0);
    frames(1);
    EXPECT_FALSE(first) << "the old rider is destroyed";
    EXPECT_EQ(world->findObjectsOfType<PlayerMovement>().size(), 1u);
}

TEST_F(VehiclesMovementTest, BrokenPartsCountOnceEachAndStillGoOnReset) {
    VehiclesMovement* vm = vehicle("GoKart");
    frames(1);
    EXPECT_EQ(vm->CountBreakVehicles(), 0) << "nothing broken";
    // The counter is cleared between the two counts, so the second one starts from none.
    vm->countBreak = 0;
    // Tear off two parts by hand: their joints are removed as a break would.
    std::vector<WheelScript*> torn;
    // Picks the first two parts that are not wheels, because those are held by a fixed joint that
    // can be destroyed directly.
    for (const auto& part : vm->wheelScripts)
        if (!part->isWheel && torn.size() < 2) torn.push_back(part.get());
    ASSERT_EQ(torn.size(), 2u);
    for (WheelScript* p : torn) engine::destroy(p->fixedJoint2D.get());
    // The parts need frames to notice that their joint is gone and to leave the vehicle.
    frames(3);
    for (WheelScript* p : torn) {
        EXPECT_TRUE(p->checkVehibreak());
        EXPECT_EQ(p->transform().parent(), nullptr) << "flies free of the vehicle";
    }
    EXPECT_EQ(vm->CountBreakVehicles(), 2);
    // A torn part has no parent any more, so removing the vehicle's own hierarchy would miss it.
    // The reference shows that `RemoveOb` reaches it all the same.
    engine::Ref<WheelScript> loose = torn[0];
    vm->RemoveOb();
    frames(1);
    EXPECT_FALSE(loose) << "a detached part is removed too";
    EXPECT_TRUE(world->findObjectsOfType<VehiclesMovement>().empty());
    EXPECT_TRUE(world->findObjectsOfType<PlayerMovement>().empty());
    EXPECT_TRUE(world->findObjectsOfType<WheelScript>().empty());
}

TEST_F(VehiclesMovementTest, ABrokenPartThrowsGearSparksWhereItBreaks) {
    world->createGameObject("Sounds")->addComponent<SoundScript>();
    engine::GameObject* fx = world->createGameObject("Effects");
    // The effect object stays inactive until the pool has its template and its size of 2 and the
    // effect knows its pool, because these are needed when the components start.
    fx->setActive(false);
    auto* pool = fx->addComponent<CreateObjectPooling>();
    pool->pref = engine::TemplateLibrary::get("hazards/sparks");
    pool->maxnumOb = 2;
    fx->addComponent<GearEffectMan>()->Ob = pool;
    fx->setActive(true);
    VehiclesMovement* vm = vehicle("GoKart");
    frames(1);
    // Counts the pooled objects that are active. An effect in the pool is switched on when used,
    // so this is the number of bursts now showing.
    auto sparking = [&] {
        int n = 0;
        for (const auto& e : pool->objectsPool) n += e && e->activeSelf();
        return n;
    };
    EXPECT_EQ(sparking(), 0);
    WheelScript* part = nullptr;
    for (const auto& p : vm->wheelScripts)
        if (!p->isWheel) part = p.get();
    ASSERT_NE(part, nullptr);
    // The place is noted before the joint is destroyed, since the part starts to move once it is
    // free. A tolerance of 0.3 allows for the frame in between.
    engine::Vector3 at = part->transform().position();
    engine::destroy(part->fixedJoint2D.get());
    frames(1);
    ASSERT_EQ(sparking(), 1) << "one burst per broken part";
    for (const auto& e : pool->objectsPool) {
        if (!e || !e->activeSelf()) continue;
        EXPECT_LT((e->transform().position() - at).magnitude(), 0.3f) << "where it broke";
    }
}

// Smoke needs two things at once, contact with the ground layer and spin. The wheel is tried at
// rest on the ground, then spinning on it, then lifted off.
TEST_F(VehiclesMovementTest, AWheelSmokesSpinningOnTheGroundAndItsSmokeGoesWithTheVehicle) {
    floor()->setLayer(engine::Layers::nameToLayer("GROUND"));
    VehiclesMovement* vm = vehicle("GoKart");
    frames(1);
    WheelScript* wheel = nullptr;
    for (const auto& p : vm->wheelScripts)
        if (p->isWheel && !wheel) wheel = p.get();
    ASSERT_NE(wheel, nullptr);
    auto* smoke = wheel->gameObject().getComponent<SmokeSteamManager>();
    ASSERT_NE(smoke, nullptr);
    ASSERT_TRUE(smoke->parS);
    EXPECT_EQ(smoke->wheel2D.get(), wheel->wheelJoint2D.get()) << "the wheel's own joint, on the vehicle body";
    frames(3);
    EXPECT_FALSE(smoke->parS->isPlaying()) << "a wheel standing still";
    // The flag reads the other way round from its name: it is false on the ground and true once
    // the wheel has left it.
    EXPECT_FALSE(smoke->enablePars) << "on the ground";

    wheel->gameObject().getComponent<engine::Rigidbody2D>()->setAngularVelocity(720);
    frames(3);
    EXPECT_TRUE(smoke->parS->isPlaying()) << "spinning on the ground";

    // Lifting the vehicle cuts the smoke loose where it was. It loses its parent, so the vehicle
    // has to remember it in order to remove it later.
    vm->transform().setPosition({0, 6, 0});
    frames(2);
    EXPECT_TRUE(smoke->enablePars) << "off the ground: cut off";
    engine::Ref<engine::ParticleSystem> left = smoke->parS;
    ASSERT_TRUE(left);
    EXPECT_EQ(left->transform().parent(), nullptr) << "left behind";
    vm->RemoveOb();
    frames(1);
    EXPECT_FALSE(left) << "the smoke left behind is removed with the vehicle";
}

TEST_F(VehiclesMovementTest, AHardCrashBreaksPartsOffEveryVehicle) {
    for (const char* name : kVehicles) {
        SCOPED_TRACE(name);
        // A crash is chaotic and the solver's contact order depends on what the world held
        // before, so each vehicle crashes in a world of its own.
        freshWorld();
        floor(200);
        VehiclesMovement* vm = vehicle(name, {0, 12, 0});
        // A charge of 0 gives almost no drive, but the call is needed because it makes the body
        // dynamic. A kinematic body would not fall and crash under the physics.
        vm->_MoveVehicles(0);
        vm->rg2d->setVelocity({0, -25});
        seconds(2);
        // The number of broken parts varies from crash to crash, so the test asks for one or more
        // and not for an exact count.
        EXPECT_GE(vm->CountBreakVehicles(), 1);
    }
}

// The same ride as in the tests above, but driven through the attempt controller: press, release,
// eject and reset. The controller must use the vehicle's rider as its own body and not make a
// second one.
TEST_F(VehiclesMovementTest, TheAttemptControllerRidesResetsAndEjectsTheVehicle) {
    floor();
    PlayerControlManager* c = ridingController("ShoppingCart");
    frames(1);
    ASSERT_TRUE(c->vehiclesMovement);
    EXPECT_EQ(c->playerMovement.get(), c->vehiclesMovement->playerMovenent.get()) << "the rider is the body";
    c->OnStartPress();
    c->progressBar->setFillAmount(0.0001f);
    c->OnFinishPress();
    EXPECT_TRUE(c->vehiclesMovement->motorsOn());
    // The run lasts 0.0001 * 10000 = 1 s, so after 1.2 s the motors must be off.
    seconds(1.2f);
    EXPECT_FALSE(c->vehiclesMovement->motorsOn()) << "0.0001 of the 10000 s run";
    c->__OnClickEject();
    seconds(1);
    EXPECT_TRUE(c->vehiclesMovement->playerExit);

    // Keeps hold of the first vehicle to prove that the reset destroys it and builds another. The
    // collision check at the end matters because the eject had switched collisions on, and the new
    // rider sits inside the new vehicle.
    engine::Ref<VehiclesMovement> old = c->vehiclesMovement;
    c->click_Reset(false);
    frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(world->findObjectsOfType<VehiclesMovement>().size(), 1u);
    EXPECT_EQ(world->findObjectsOfType<PlayerMovement>().size(), 1u) << "one rider, no ragdoll on foot";
    EXPECT_FALSE(c->vehiclesMovement->playerExit);
    EXPECT_FALSE(riderAndVehicleCollide()) << "seated again";
}
