// Buttons and animator events call methods named in the template ("path:Type.method").
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// A component whose counters are the only trace a bound call leaves. Each handler raises a counter
// of its own, so a test can tell which binding ran and how many times.
struct Tally : Behaviour {
    int clicks = 0, presses = 0, shown = 0;
    void onClicked() { ++clicks; }
};

struct BoundHandlersTest : ::testing::Test {
    // Runs once, before the first test builds a template. Templates name the component type and
    // its methods as text, so both registries must know "Tally" by then; without the first entry
    // the type could not be created, without the others the bindings could not be resolved.
    static void SetUpTestSuite() {
        ComponentRegistry::instance().add("Tally", FieldTable<Tally>());
        MethodRegistry& m = MethodRegistry::instance();
        m.add("Tally", "onClicked", &Tally::onClicked);
        // A handler need not be a member function: these two are lambdas taking the component. The
        // type is spelled out here because it cannot be deduced from a lambda, as it is from the
        // member pointer above.
        m.add<Tally>("Tally", "press", [](Tally& t) { ++t.presses; });
        m.add<Tally>("Tally", "endShow", [](Tally& t) { ++t.shown; });
    }
    // A text that does not parse fails the test here and gives null, which the callers'
    // ASSERT_TRUE turns into a stop. A binding that cannot be resolved is different: the object is
    // still returned and the error goes to the log, so callers open a LogCapture first.
    GameObject* build(const std::string& text) {
        std::string error;
        auto t = Template::fromText(text, "hud.json", &error);
        EXPECT_TRUE(t) << error;
        return t ? world.instantiate(*t) : nullptr;
    }
    World world;
};

TEST_F(BoundHandlersTest, AButtonCallsTheMethodsItsTemplateNames) {
    LogCapture log;
    // Seen from Play, "/" is the template's root and ".." the parent, and here both are Hud. The
    // two onClick entries therefore reach the same Tally, and one click counts 2. onPointerDown
    // shows that a single string works as well as a list.
    GameObject* hud = build(R"({"name": "Hud", "components": [{"type": "Tally"}], "children": [
        {"name": "Play", "components": [{"type": "Button", "onClick": ["/:Tally.onClicked", "..:Tally.onClicked"],
                                         "onPointerDown": "/:Tally.press"}]}]})");
    ASSERT_TRUE(hud);
    // The streamed message is evaluated only when the check fails, so errors()[0] is not read from
    // an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    auto* button = hud->transform().find("Play")->gameObject().getComponent<Button>();
    button->click();
    EXPECT_EQ(hud->getComponent<Tally>()->clicks, 2) << "both bindings called";
    button->onPointerDown.invoke();
    EXPECT_EQ(hud->getComponent<Tally>()->presses, 1);
    world.destroy(hud->getComponent<Tally>());
    // A frame passes between the destroy and the click, so the button is clicked after the world
    // has had its turn to drop the component.
    world.frame(1.0f / 60);
    button->click();  // the target is gone: nothing to call, no crash
}

TEST_F(BoundHandlersTest, ABindingToAMissingObjectTypeOrMethodIsALoadErrorNamingIt) {
    struct Case {
        const char* binding;
        const char* logged;
    };
    // Each case breaks one part of "path:Type.method": the method, the type, the path, the
    // component on the object found, and the form itself. "Tally.onClicked" has no path and so
    // means the button's own object, Play, while the Tally sits on Hud.
    const Case cases[] = {
        {"/:Tally.clickPlay", "hud.json: Play: Button.onClick: \"/:Tally.clickPlay\": Tally has no method \"clickPlay\""},
        {"/:Nothing.clickPlay", "Button.onClick: \"/:Nothing.clickPlay\": no type \"Nothing\" has methods to call"},
        {"Gone:Tally.onClicked", "hud.json: Play: Button.onClick: no object at \"Gone\""},
        {"Tally.onClicked", "hud.json: Play: Button.onClick: \"Tally.onClicked\": \"Play\" has no Tally"},
        {"clickPlay", "\"clickPlay\" is not \"path:Type.method\""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        GameObject* hud = build(std::string(R"({"name": "Hud", "components": [{"type": "Tally"}], "children": [
            {"name": "Play", "components": [{"type": "Button", "onClick": ")") + c.binding + R"("}]}]})");
        ASSERT_TRUE(hud) << "the object still loads";
        EXPECT_TRUE(log.contains(c.logged)) << c.binding << "\n" << (log.errors().empty() ? "" : log.errors()[0]);
    }
}

TEST_F(BoundHandlersTest, ADoubleSlashPathNamesAnObjectOfTheSceneOutsideTheTemplate) {
    // Built before the template and still inactive, as a scene builder leaves its controller.
    GameObject* controller = world.createGameObject("Controller");
    controller->setActive(false);
    // Target hangs under the inactive Controller, so the second path has to walk down from a scene
    // root through an object that is switched off.
    auto* target = world.createGameObject("Target", &controller->transform())->addComponent<Tally>();
    auto* own = controller->addComponent<Tally>();
    LogCapture log;
    GameObject* hud = build(R"({"name": "Hud", "children": [
        {"name": "Play", "components": [{"type": "Button",
            "onClick": ["//Controller:Tally.onClicked", "//Controller/Target:Tally.onClicked"]}]}]})");
    ASSERT_TRUE(hud);
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    hud->transform().find("Play")->gameObject().getComponent<Button>()->click();
    EXPECT_EQ(own->clicks, 1);
    EXPECT_EQ(target->clicks, 1);

    // Three ways to miss: no such root, a root without that child, and a name that exists only
    // below a Hud.
    for (const char* missing : {"//Nobody:Tally.onClicked", "//Controller/Nobody:Tally.onClicked", "//Play:Tally.onClicked"}) {
        LogCapture bad;
        build(std::string(R"({"name": "Hud", "children": [{"name": "Play", "components": [{"type": "Button", "onClick": ")") +
              missing + R"("}]}]})");
        // The error names the path alone, so the text from the last colon on is cut:
        // "//Nobody:Tally.onClicked" becomes "//Nobody".
        const std::string path = std::string(missing).substr(0, std::string(missing).rfind(':'));
        EXPECT_TRUE(bad.contains("hud.json: Play: Button.onClick: no object at \"" + path + "\""))
            << missing << " (a child of the template is not a scene root)";
    }
}

TEST_F(BoundHandlersTest, AnAnimatorClipEventCallsTheBoundMethod) {
    Time::reset();
    LogCapture log;
    GameObject* hud = build(R"({"name": "Hud", "components": [{"type": "Tally"}], "children": [
        {"name": "Popup", "components": [{"type": "Animator",
            "panel": {"show": "popup show", "onShowEnd": "/:Tally.endShow"},
            "clips": [{"name": "blink", "tracks": [{"property": "alpha", "from": 0, "to": 1, "duration": 0.1}],
                       "events": [{"time": 0.05, "handler": "..:Tally.press"}]}],
            "states": [{"name": "blinking", "clip": "blink"}],
            "transitions": [{"trigger": "blink", "to": "blinking"}]}]}]})");
    ASSERT_TRUE(hud);
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    auto* anim = hud->transform().find("Popup")->gameObject().getComponent<Animator>();
    auto* tally = hud->getComponent<Tally>();
    anim->setTrigger("show");
    // 40 frames are about 0.67 s, enough for the show to end. A count of exactly 1 also says that
    // the handler is not called again in the frames after it.
    for (int f = 0; f < 40; ++f) world.frame(1.0f / 60);
    EXPECT_EQ(tally->shown, 1);
    anim->setTrigger("blink");
    // 12 frames are 0.2 s, twice the length of the clip, so its event at 0.05 s has been passed
    // and must have fired once.
    for (int f = 0; f < 12; ++f) world.frame(1.0f / 60);
    EXPECT_EQ(tally->presses, 1);

    // Here the binding has no path and the Animator's own object does have a Tally, so the
    // misspelt method is the one thing left to report.
    LogCapture bad;
    build(R"({"name": "Hud", "components": [{"type": "Tally"}, {"type": "Animator",
        "panel": {"onShowEnd": "Tally.endShw"}}]})");
    EXPECT_TRUE(bad.contains("hud.json: Hud: Animator: \"Tally.endShw\": Tally has no method \"endShw\""));
}

} // namespace
