// The frame order every behaviour relies on, recorded hook by hook over a few frames with the
// real systems (input, physics with a contact and a trigger, tweens, camera follow, animator,
// particles, renderer) and every kind of routine wait, then compared with the documented order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/CameraFollow.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Records labelled events. Systems that have no hook of their own to listen to (the physics
// step, camera follow, particles) are watched: a change of what they drive is written down,
// under their name, just before the next event.
class Recorder {
public:
    Trace trace;

    void watch(std::string label, std::function<double()> read) {
        watches_.push_back({std::move(label), std::move(read), 0});
        watches_.back().last = watches_.back().read();
    }
    void note(const std::string& label) {
        for (Watch& w : watches_) {
            double v = w.read();
            if (v != w.last) trace.push_back(w.label);
            w.last = v;
        }
        trace.push_back(label);
    }

private:
    struct Watch {
        std::string label;
        std::function<double()> read;
        double last;
    };
    std::vector<Watch> watches_;
};

// Notes its per-frame hooks under its object's name.
class HookProbe : public Behaviour {
public:
    explicit HookProbe(Recorder& r) : rec(r) {}
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

protected:
    void note(const char* hook) { rec.note(gameObject().name + "." + hook); }
    Recorder& rec;
};

class ContactProbe : public Behaviour {
public:
    explicit ContactProbe(Recorder& r) : rec(r) {}
    void onCollisionEnter2D(const Collision2D&) override { rec.note("collision enter"); }
    void onCollisionStay2D(const Collision2D&) override { rec.note("collision stay"); }
    void onTriggerEnter2D(Collider2D&) override { rec.note("trigger enter"); }
    void onTriggerStay2D(Collider2D&) override { rec.note("trigger stay"); }

private:
    Recorder& rec;
};

// The test's script: one routine per kind of wait, and the frame's events (objects created in
// the fixed step and in lateUpdate, a destroy, a scene load) at set frames.
class Director final : public HookProbe {
public:
    Director(Recorder& r, Transform& mover) : HookProbe(r), mover_(mover) {}

    void start() override {
        note("start");
        startCoroutine(waitFixed());
        startCoroutine(waitFrame());
        startCoroutine(waitSeconds());
        startCoroutine(waitRealtime());
        startCoroutine(waitCondition());
        startCoroutine(waitEndOfFrame());
    }
    void update() override {
        note("update");
        mover_.translate({0.5f, 0, 0});
        if (Time::frameCount() == 2) gameObject().world().destroy(gameObject().world().find("victim"));
        if (Time::frameCount() == 3) gameObject().world().scenes().loadScene("Next");
    }
    void lateUpdate() override {
        note("lateUpdate");
        // Activated in lateUpdate: starts in the next frame's first pass, before its fixedUpdate.
        if (Time::frameCount() == 1) spawn("early");
    }

private:
    void spawn(const char* name) {
        World& w = gameObject().world();
        GameObject* go = w.createGameObject(name);
        w.dontDestroyOnLoad(go);
        go->addComponent<HookProbe>(rec);
    }
    Routine waitFixed() {
        for (;;) {
            co_await WaitForFixedUpdate();
            rec.note("wait fixed update");
            // Activated inside a fixed step: starts in the second pass, before this frame's update.
            if (Time::frameCount() == 1) spawn("late");
        }
    }
    Routine waitFrame() {
        for (;;) {
            co_await WaitForNextFrame();
            rec.note("wait next frame");
        }
    }
    Routine waitSeconds() {
        for (;;) {
            co_await WaitForSeconds(0.001f);
            rec.note("wait seconds");
        }
    }
    Routine waitRealtime() {
        for (;;) {
            co_await WaitForSecondsRealtime(0.001f);
            rec.note("wait realtime");
        }
    }
    Routine waitCondition() {
        for (;;) {
            const long since = Time::frameCount();
            auto nextFrame = [since] { return Time::frameCount() > since; };
            co_await WaitUntil(nextFrame);
            rec.note("wait until");
        }
    }
    Routine waitEndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame();
            rec.note("wait end of frame");
        }
    }

    Transform& mover_;
};

std::string lines(const Trace& t) {
    std::string out;
    for (const std::string& s : t) out += s + "\n";
    return out;
}

struct FrameOrderTest : ::testing::Test {
    void SetUp() override { Statics::resetAll(); }
    void TearDown() override { Statics::resetAll(); }

    Recorder rec;  // outlives the world, whose teardown still reports hooks
    World world;

    GameObject* kept(const char* name, Vector2 at = {}) {
        GameObject* go = world.createGameObject(name);
        go->transform().setPosition({at.x, at.y, 0});
        world.dontDestroyOnLoad(go);
        return go;
    }

    void build() {
        auto& render = world.system<RenderSystem>();
        render.setRenderer(createSurfaceRenderer(64, 36));
        render.addScreenLayer(0, [this](Renderer&) { rec.note("render"); });
        world.system<InputSystem>().addPointerListener([this](const PointerEvent&) {
            rec.note("input");
            return false;
        });

        GameObject* mover = kept("mover");
        GameObject* cam = kept("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<Camera>();
        cam->addComponent<CameraFollow>()->addTarget(mover->transform());

        kept("ground", {0, -0.5f})->addComponent<BoxCollider2D>()->setSize({20, 1});
        GameObject* zone = kept("zone", {0, 0.5f});
        auto* trigger = zone->addComponent<BoxCollider2D>();
        trigger->setSize({2, 2});
        trigger->setIsTrigger(true);
        // Resting on the ground and inside the zone: both contacts begin in the first step.
        GameObject* faller = kept("faller", {0, 0.5f});
        faller->addComponent<Rigidbody2D>();
        faller->addComponent<BoxCollider2D>()->setSize({1, 1});
        faller->addComponent<ContactProbe>(rec);

        GameObject* tweened = kept("tweened");
        Tween::value(0, 1, 10, [this](float) { rec.note("tween"); }).link(*tweened);

        // One clip whose end event falls in frame 2.
        auto* anim = kept("panel")->addComponent<Animator>();
        std::string error;
        ASSERT_TRUE(anim->loadText(R"({"clips": [{"name": "c", "events": [{"time": 0.03, "handler": "done"}]}],
                                       "states": [{"name": "s", "clip": "c"}]})",
                                   &error))
            << error;
        anim->on("done", [this] { rec.note("animator"); });

        auto* sparks = kept("sparks")->addComponent<ParticleSystem>();
        sparks->rateOverTime = 1000;
        sparks->startLifetime = 100;

        kept("director")->addComponent<Director>(rec, mover->transform());
        world.createGameObject("victim")->addComponent<HookProbe>(rec);
        world.createGameObject("doomed")->addComponent<HookProbe>(rec);
        world.scenes().registerScene("Next", [this](World& w) {
            rec.note("scene Next builds");
            w.createGameObject("loaded")->addComponent<HookProbe>(rec);
        });

        PhysicsWorld& physics = world.system<PhysicsWorld>();
        rec.watch("physics step", [&physics] { return static_cast<double>(physics.stepCount()); });
        rec.watch("camera follow", [cam] { return cam->transform().position().x; });
        rec.watch("particles", [sparks] { return sparks->particleCount(); });
    }

    void frame(float dt) {
        rec.trace.push_back("-- frame " + std::to_string(Time::frameCount() + 1));
        world.system<InputSystem>().pushPointer({PointerEvent::Type::Move, {1, 1}, 0});
        world.frame(dt);
    }
};

TEST_F(FrameOrderTest, HooksSystemsAndWaitsRunInTheDocumentedOrder) {
    build();
    rec.trace.clear();
    frame(0.02f);  // one fixed step
    frame(0.04f);  // two
    frame(0.01f);  // none
    frame(0.02f);  // one (0.01 carried over)

    // The behaviours of a phase run in creation order: director, victim, doomed, then the
    // objects activated during the frames. Routines started in frame 1 wait until frame 2; the
    // victim, destroyed in the director's update, is inert at once and removed at the frame's end.
    const Trace expected = {
        "-- frame 1",
        "input",
        "director.start", "victim.start", "doomed.start",
        "director.fixedUpdate", "victim.fixedUpdate", "doomed.fixedUpdate",
        "physics step", "collision enter", "trigger enter", "wait fixed update",
        "late.start",
        "director.update", "victim.update", "doomed.update", "late.update",
        "director.lateUpdate",
        "tween", "camera follow", "particles", "render",
        "wait end of frame",

        "-- frame 2",
        "input",
        "early.start",
        "director.fixedUpdate", "victim.fixedUpdate", "doomed.fixedUpdate", "late.fixedUpdate", "early.fixedUpdate",
        "physics step", "collision stay", "trigger stay", "wait fixed update",
        "director.fixedUpdate", "victim.fixedUpdate", "doomed.fixedUpdate", "late.fixedUpdate", "early.fixedUpdate",
        "physics step", "collision stay", "trigger stay", "wait fixed update",
        "director.update", "doomed.update", "late.update", "early.update",
        "wait next frame", "wait seconds", "wait realtime", "wait until",
        "director.lateUpdate",
        "tween", "camera follow", "animator", "particles", "render",
        "wait end of frame",
        "victim.onDisable", "victim.onDestroy",

        "-- frame 3",
        "input",
        "director.update", "doomed.update", "late.update", "early.update",
        "wait next frame", "wait seconds", "wait realtime", "wait until",
        "director.lateUpdate",
        "tween", "camera follow", "particles", "render",
        "wait end of frame",
        "doomed.onDisable", "doomed.onDestroy",
        "scene Next builds",

        "-- frame 4",
        "input",
        "loaded.start",
        "director.fixedUpdate", "late.fixedUpdate", "early.fixedUpdate", "loaded.fixedUpdate",
        "physics step", "collision stay", "trigger stay", "wait fixed update",
        "director.update", "late.update", "early.update", "loaded.update",
        "wait next frame", "wait seconds", "wait realtime", "wait until",
        "director.lateUpdate",
        "tween", "camera follow", "particles", "render",
        "wait end of frame",
    };
    EXPECT_EQ(rec.trace, expected) << "recorded:\n" << lines(rec.trace);
}

// A contact callback reads the pose the step produced, not the one before it.
TEST_F(FrameOrderTest, ContactCallbackSeesThePoseWrittenAfterTheStep) {
    struct Landing final : Behaviour {
        Vector3 seen;
        Vector2 body;
        bool landed = false;
        void onCollisionEnter2D(const Collision2D&) override {
            if (landed) return;
            landed = true;
            seen = transform().position();
            body = gameObject().getComponent<Rigidbody2D>()->position();
        }
    };
    world.createGameObject("ground")->addComponent<BoxCollider2D>()->setSize({20, 1});
    GameObject* ball = world.createGameObject("ball");
    ball->transform().setPosition({0, 1.5f, 0});
    auto* rb = ball->addComponent<Rigidbody2D>();
    ball->addComponent<CircleCollider2D>()->setRadius(0.25f);
    rb->setVelocity({3, -6});
    auto* landing = ball->addComponent<Landing>();
    for (int i = 0; i < 60 && !landing->landed; ++i) world.frame(Time::fixedDeltaTime());
    ASSERT_TRUE(landing->landed);
    EXPECT_FLOAT_EQ(landing->seen.x, landing->body.x);
    EXPECT_FLOAT_EQ(landing->seen.y, landing->body.y);
}

} // namespace
