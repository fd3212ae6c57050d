// A hook that changes other behaviours (deactivates, disables, destroys, re-activates, creates)
// is honoured within the same pass: the frame loop skips members it knows will not run, and
// must notice every such change at once.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
    std::function<void()> onUpdate;
    void update() override {
        log_.push_back(label_);
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }

private:
    std::vector<std::string>& log_;
    std::string label_;
};

Recorder* add(World& world, std::vector<std::string>& log, const std::string& label) {
    return world.createGameObject(label)->addComponent<Recorder>(log, label);
}

TEST(HookPassTest, ChangesMadeByAnEarlierHookApplyToLaterMembersInTheSamePass) {
    using Step = std::function<void(Recorder& target, World& world, std::vector<std::string>& log)>;
    struct Case {
        const char* name;
        Step prepare;  // a frame before the measured one
        Step act;      // from the first behaviour's update in the measured frame
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"deactivates a later object", nullptr, [](Recorder& c, World&, std::vector<std::string>&) { c.gameObject().setActive(false); },
         {"A", "B"}},
        {"disables a later behaviour", nullptr, [](Recorder& c, World&, std::vector<std::string>&) { c.setEnabled(false); }, {"A", "B"}},
        {"destroys a later object", nullptr, [](Recorder& c, World&, std::vector<std::string>&) { destroy(&c.gameObject()); }, {"A", "B"}},
        {"re-activates a started object", [](Recorder& c, World&, std::vector<std::string>&) { c.gameObject().setActive(false); },
         [](Recorder& c, World&, std::vector<std::string>&) { c.gameObject().setActive(true); }, {"A", "B", "C"}},
        {"re-enables a started behaviour", [](Recorder& c, World&, std::vector<std::string>&) { c.setEnabled(false); },
         [](Recorder& c, World&, std::vector<std::string>&) { c.setEnabled(true); }, {"A", "B", "C"}},
        // Not started yet: its first update comes in the next frame, after its start.
        {"creates a behaviour", nullptr, [](Recorder&, World& w, std::vector<std::string>& log) { add(w, log, "D"); }, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statics::resetAll();
        std::vector<std::string> log;
        World world;
        Recorder* a = add(world, log, "A");
        add(world, log, "B");
        Recorder* target = add(world, log, "C");
        world.frame(kFrame);  // every start runs, and the update list learns who runs
        if (c.prepare) {
            c.prepare(*target, world, log);
            world.frame(kFrame);
        }
        log.clear();
        a->onUpdate = [&] { c.act(*target, world, log); };
        world.frame(kFrame);
        EXPECT_EQ(log, c.expected);
        log.clear();
        world.frame(kFrame);  // the next frame runs whoever is left, the new one after its start
        std::vector<std::string> next = c.expected;
        if (std::string(c.name) == "creates a behaviour") next.push_back("D");
        EXPECT_EQ(log, next);
    }
}

// A type learnt not to override update (its base hook ran) keeps its later instances out of the
// pass; a subclass that does override it is a type of its own and runs.
class Quiet : public Behaviour {};

class LoudQuiet : public Quiet {
public:
    explicit LoudQuiet(int& calls) : calls_(calls) {}
    void update() override { ++calls_; }

private:
    int& calls_;
};

TEST(HookPassTest, KnowingThatATypeDoesNotOverrideAHookNeverSilencesASubclassThatDoes) {
    Statics::resetAll();
    World world;
    world.createGameObject("quiet")->addComponent<Quiet>();
    world.frame(kFrame);  // the base update runs once and marks the type
    int calls = 0;
    GameObject* later = world.createGameObject("later");
    later->setActive(false);
    later->addComponent<Quiet>();
    later->addComponent<LoudQuiet>(calls);
    later->setActive(true);
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_EQ(calls, 2);
}

// The frame loop reads from a type's declarations which hooks it leaves to the base; every way of
// overriding a hook must still be called.
struct Calls {
    int fixed = 0, update = 0, late = 0;
};

class Counting : public Behaviour {
public:
    explicit Counting(Calls& calls) : calls_(calls) {}

protected:
    Calls& calls_;
};

class OverridesAll : public Counting {
public:
    using Counting::Counting;
    void fixedUpdate() override { ++calls_.fixed; }
    void update() override { ++calls_.update; }
    void lateUpdate() override { ++calls_.late; }
};

// Declares nothing itself: the overrides come from its base class.
class InheritsOverrides final : public OverridesAll {
public:
    using OverridesAll::OverridesAll;
};

class PrivateOverride final : public Counting {
public:
    using Counting::Counting;

private:
    void update() override { ++calls_.update; }
};

class OverloadedName final : public Counting {
public:
    using Counting::Counting;
    void update() override { ++calls_.update; }
    void update(int times) { calls_.update += times; }
};

TEST(HookPassTest, EveryWayOfOverridingAHookIsCalled) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, Calls&)> add;
        int fixed, update, late;  // calls over the frames below
    };
    const std::vector<Case> cases = {
        {"own overrides", [](GameObject& g, Calls& c) { g.addComponent<OverridesAll>(c); }, 3, 3, 3},
        {"overrides of a base class", [](GameObject& g, Calls& c) { g.addComponent<InheritsOverrides>(c); }, 3, 3, 3},
        {"a private override", [](GameObject& g, Calls& c) { g.addComponent<PrivateOverride>(c); }, 0, 3, 0},
        {"an overloaded name", [](GameObject& g, Calls& c) { g.addComponent<OverloadedName>(c); }, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statics::resetAll();
        World world;
        Calls calls;
        c.add(*world.createGameObject(c.name), calls);
        for (int i = 0; i < 3; ++i) world.frame(0.02f);  // one fixed step each
        EXPECT_EQ(calls.fixed, c.fixed);
        EXPECT_EQ(calls.update, c.update);
        EXPECT_EQ(calls.late, c.late);
    }
}

} // namespace
