/*
 * Checks that animators described as data behave like ones built in code: clips and states parsed
 * from JSON, the panel shorthand in an object template, and the built-in stock clips. A
 * description is loaded into an Animator on an object whose pose was set beforehand, then triggers
 * and frames move it along while the test reads transform, canvas group alpha and fired events.
 * Clip positions are offsets from that earlier pose, so the pose must be set before the animator
 * plays. Bad input must come back with a reason and leave the animator empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Statics.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

constexpr const char* kTitle = R"({
  "default": "hidden",
  "clips": [{"name": "title in", "tracks": [
      {"property": "position", "from": [0, -200], "to": [0, 0], "duration": 0.5, "ease": "outCubic"},
      {"property": "rotation", "from": -90, "to": 0, "start": 0.25, "duration": 0.25},
      {"property": "alpha", "from": 0, "to": 1, "duration": 0.25}],
    "events": [{"time": 0.25, "handler": "spark"}, {"handler": "landed"}]},
    {"name": "gone", "tracks": [{"property": "alpha", "from": 0, "to": 0}]}],
  "states": [{"name": "hidden", "clip": "gone"}, {"name": "in", "clip": "title in", "next": "idle", "onEnd": "endShow"},
             {"name": "idle"}],
  "transitions": [{"from": "hidden", "trigger": "show", "to": "in"}]
})";

TEST(AnimatorLoadTest, ClipsFromJsonPlayRelativeToTheRestPose) {
    Statics::resetAll();
    World world;
    auto* title = world.createGameObject("Title");
    // This becomes the rest position that the position track is added to.
    title->transform().setLocalPosition({0, 100, 0});
    auto* anim = title->addComponent<Animator>();
    std::string error;
    ASSERT_TRUE(anim->loadText(kTitle, &error)) << error;
    std::vector<std::string> events;
    // The name is captured by value because the loop variable changes; the handlers share one
    // vector, so the order between events is checked too.
    for (const char* h : {"spark", "landed", "endShow"}) anim->on(h, [&events, h] { events.push_back(h); });

    // The first frame enters the default state, whose zero-length clip sets alpha to 0. The test
    // adds no CanvasGroup itself; the animator supplies one.
    world.frame(kFrame);
    EXPECT_EQ(anim->currentState(), "hidden");
    EXPECT_EQ(title->getComponent<CanvasGroup>()->alpha, 0);
    // Entering the state applies the clip's first pose without waiting for a frame: rest y 100
    // plus the offset -200 gives -100.
    anim->setTrigger("show");
    EXPECT_EQ(title->transform().localPosition(), Vector3(0, -100, 0)) << "200 below its rest position";
    EXPECT_NEAR(title->transform().localRotation().zAngle(), -90, 1e-3f) << "a delayed track holds its start";
    // 15 frames are 0.25 s, just reaching the timed event.
    for (int f = 0; f < 15; ++f) world.frame(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"spark"}));
    // 30 frames in total are 0.5 s, the clip's length. In that frame the clip's end event fires,
    // then the state's, and the animator moves on to "idle", which has no clip and leaves the pose
    // as it was.
    for (int f = 0; f < 15; ++f) world.frame(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"spark", "landed", "endShow"}));
    EXPECT_EQ(title->transform().localPosition(), Vector3(0, 100, 0));
    EXPECT_NEAR(title->transform().localRotation().zAngle(), 0, 1e-4f);
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST(AnimatorLoadTest, InvalidDescriptionsAreRejectedWholeWithAReason) {
    // The reason is a part of the message, not all of it. The two overflow cases differ: 1e999
    // does not even fit a double, so the parser refuses it, while 1e39 parses as a double but
    // exceeds the float range of about 3.4e38 and is refused by the field checks.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"clips": [{"name": "x", "tracks": [{"property": "colour", "from": 0, "to": 1}]}]})", "unknown property"},
        {R"({"clips": [{"name": "x", "tracks": [{"property": "scale", "from": 0, "to": 1, "ease": "wobble"}]}]})",
         "unknown ease"},
        {R"({"clips": [{"name": "x", "tracks": [{"property": "position", "from": 3, "to": [0, 0]}]}]})", "bad"},
        {R"({"states": [{"name": "show", "clip": "no such clip"}]})", "no clip"},
        {R"({"transitions": [{"trigger": "show"}]})", "needs a trigger and a state"},
        {R"({"clips": [{"tracks": []}]})", "needs a name"},
        {"{not json", "parse error"},
        {R"({"clips": [{"name": "x", "loop": true, "tracks": [{"property": "alpha", "from": 1e999, "to": 1}]}]})",
         "number overflow"},
        {R"({"clipz": []})", "unknown key \"clipz\""},
        {R"({"clips": [{"name": "x", "tracks": [{"property": "alpha", "from": 0, "to": 1, "duration": 1e39}]}]})",
         "track \"duration\" must be 0..3600 seconds"},
        {R"({"clips": [{"name": "x", "tracks": [{"property": "scale", "from": 1e39, "to": 1}]}]})", "bad \"from\""},
        {R"({"clips": [{"name": "x", "tracks": [{"property": "alpha", "from": 0, "to": 1, "durration": 1}]}]})",
         "track: unknown key \"durration\""},
    };
    Statics::resetAll();
    World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new animator per case, so nothing loaded by one row can hide or cause a failure in the
        // next.
        auto* anim = world.createGameObject("p")->addComponent<Animator>();
        std::string error;
        EXPECT_FALSE(anim->loadText(c.json, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The row with the missing clip declares a state called "show"; if loading kept the states
        // read before the error, this call would succeed.
        EXPECT_FALSE(anim->play("show")) << "nothing was added";
    }
}

TEST(AnimatorLoadTest, TemplateComponentBuildsAPanelThatStartsDisabled) {
    Statics::resetAll();
    World world;
    // The "panel" entry is shorthand that names a show clip and its end event in place of full
    // clips, states and transitions.
    auto t = Template::fromText(R"({"name": "Popup", "components": [
        {"type": "Animator", "enabled": false, "panel": {"show": "slide in from bottom", "onShowEnd": "endShow"}}]})",
                                "popup.json");
    ASSERT_TRUE(t);
    GameObject* popup = world.instantiate(*t);
    auto* anim = popup->getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->enabled());
    int ends = 0;
    anim->on("endShow", [&] { ++ends; });
    // Enabling comes first because a disabled animator ignores triggers; rebind then puts it in
    // its default state before the show.
    anim->setEnabled(true);
    anim->rebind();
    anim->setTrigger("show");
    // The template gives no position, so rest y is 0 and the clip starts 720 units below it.
    EXPECT_EQ(popup->transform().localPosition().y, -720);
    // 24 frames are 0.4 s, enough for the slide to finish and its end event to fire once.
    for (int f = 0; f < 24; ++f) world.frame(kFrame);
    EXPECT_EQ(popup->transform().localPosition().y, 0);
    EXPECT_EQ(ends, 1);

    LogCapture log;
    auto bad = Template::fromText(R"({"name": "Bad", "components": [{"type": "Animator", "panel": {"show": "nope"}}]})",
                                  "bad.json");
    // An unknown clip name does not make the template fail to load; it is reported through the log
    // instead.
    ASSERT_TRUE(bad);
    world.instantiate(*bad);
    EXPECT_TRUE(log.contains("bad.json: Bad: Animator: panel: no clip")) << "reported with file and object";
}

TEST(AnimatorLoadTest, EveryStockClipEndsWherePanelsExpectIt) {
    struct Case {
        const char* clip;
        Vector3 offset;  // from the rest position at the end
        float scale, alpha;
    } cases[] = {
        {"popup show", {}, 1, 1},
        {"popup hide", {}, 0.8f, 0},
        {"slide in from bottom", {}, 1, 1},
        {"slide out to bottom", {0, -720, 0}, 1, 0},
        {"slide in from top", {}, 1, 1},
        {"slide out to top", {0, 720, 0}, 1, 0},
        {"slide in from left", {}, 1, 1},
        {"slide in from right", {}, 1, 1},
        {"fade in", {}, 1, 1},
        {"fade out", {}, 1, 0},
        {"pulse", {}, 1, 1},  // loops: one whole loop comes back to the start
        {"shake", {}, 1, 1},
    };
    // Adding a stock clip without a row here fails at once, so the table has to grow with the
    // list.
    ASSERT_EQ(std::size(cases), Animator::stockClipNames().size()) << "a stock clip is missing from the table";
    Statics::resetAll();
    World world;
    // A rest position away from the origin exposes a clip that writes absolute positions instead
    // of offsets.
    const Vector3 rest{40, -30, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        const Animator::Clip* clip = Animator::stockClip(c.clip);
        ASSERT_NE(clip, nullptr);
        EXPECT_LE(clip->length(), 0.6f) << "panels should not keep the player waiting";
        auto* go = world.createGameObject("panel");
        go->transform().setLocalPosition(rest);
        auto* anim = go->addComponent<Animator>();
        // The first state added serves as the default, so it plays without a trigger or a call to
        // play.
        anim->addState({"s", c.clip, "", ""});
        // Advancing by 0 enters the state without using up time; the next call then covers exactly
        // one clip length and should land on the end pose.
        anim->advance(0);
        anim->advance(clip->length());
        EXPECT_EQ(go->transform().localPosition(), rest + c.offset);
        EXPECT_EQ(go->transform().localScale().x, c.scale);
        auto* group = go->getComponent<CanvasGroup>();
        // Clips that never touch alpha may leave the object without a group, which counts as fully
        // opaque.
        EXPECT_EQ(group ? group->alpha : 1.0f, c.alpha);
    }
    EXPECT_EQ(Animator::stockClip("no such clip"), nullptr);
}

} // namespace
