/*
 * Builds objects from JSON templates and checks what the component readers make of them. One
 * template sets many fields of a camera, a sprite renderer and a particle system and must load
 * without a logged error; the other holds bad values and must still yield its object, with a
 * message for each mistake. The log capture is created before the template is parsed, so it hears
 * messages from both parsing and instantiation.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

TEST(RenderTemplates, ReadersSetEveryField) {
    World world;
    LogCapture log;
    std::string error;
    auto t = Template::fromText(R"({"name": "Scene", "children": [
      {"name": "Cam", "tag": "MainCamera", "components": [
        {"type": "Camera", "orthographicSize": 7.5, "backgroundColor": "#102030"}]},
      {"name": "Coin", "components": [
        {"type": "SpriteRenderer", "sprite": "coin", "color": [1, 0.5, 0.5, 0.8], "sortingOrder": 4, "flipX": true}]},
      {"name": "Dust", "components": [
        {"type": "ParticleSystem", "duration": 2, "looping": false, "playOnAwake": false,
         "startLifetime": [0.5, 1.5], "startSpeed": 3, "startSize": [0.1, 0.2], "startColor": "#ffcc00",
         "gravityModifier": 0.4, "maxParticles": 64, "simulationSpace": "local", "rateOverTime": 12,
         "bursts": [{"time": 0.5, "count": 8}], "shape": {"type": "circle", "radius": 0.3},
         "colorOverLifetime": [{"time": 1, "color": "#ffffff00"}, {"time": 0, "color": "#ffffff"}],
         "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
         "sortingOrder": 3, "seed": 99, "sprite": "sparkle"}]}
    ]})", "scene.json", &error);
    ASSERT_TRUE(t) << error;
    world.instantiate(*t);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    // The template tags the object MainCamera, and the camera is looked up through Camera::main()
    // instead of by name.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.5f);
    // Each pair of hex digits is one channel: 10, 20 and 30 are 16, 32 and 48.
    EXPECT_EQ(cam->backgroundColor, Color::rgba8(16, 32, 48));

    auto* coin = world.find("Coin")->getComponent<SpriteRenderer>();
    ASSERT_NE(coin->sprite(), nullptr);
    EXPECT_EQ(coin->spriteName(), "coin");
    EXPECT_EQ(coin->sortingOrder, 4);
    EXPECT_TRUE(coin->flipX);
    EXPECT_FLOAT_EQ(coin->color.a, 0.8f);

    auto* dust = world.find("Dust")->getComponent<ParticleSystem>();
    EXPECT_FALSE(dust->isPlaying()) << "playOnAwake false";
    EXPECT_FALSE(dust->looping);
    EXPECT_FLOAT_EQ(dust->startLifetime.max, 1.5f);
    EXPECT_FLOAT_EQ(dust->startSpeed.min, 3);
    EXPECT_FALSE(dust->worldSpace);
    EXPECT_EQ(dust->shape, ParticleSystem::Shape::Circle);
    EXPECT_FLOAT_EQ(dust->radius, 0.3f);
    ASSERT_EQ(dust->bursts.size(), 1u);
    EXPECT_EQ(dust->bursts[0].count, 8);
    ASSERT_EQ(dust->colorOverLifetime.size(), 2u);
    // The template lists the key for time 1 first, so a 0 here shows that the reader reordered
    // them.
    EXPECT_FLOAT_EQ(dust->colorOverLifetime[0].time, 0) << "keys sorted by time";
    EXPECT_NE(dust->sprite(), nullptr);
    EXPECT_EQ(dust->maxParticles, 64);
}

// A bad value costs only its own field: the object is still created with its components, and each
// message names the file, the object and the path of the field, so that a template's writer can
// find it.
TEST(RenderTemplates, BadFieldsAreReportedWithTheFileAndObject) {
    World world;
    LogCapture log;
    auto t = Template::fromText(R"({"name": "Fx", "components": [
        {"type": "ParticleSystem", "simulationSpace": "galaxy", "shape": {"type": "torus"},
         "colorOverLifetime": [{"time": 0, "color": "#ffffff"}]},
        {"type": "SpriteRenderer", "sprite": "no_such_sprite"}]})", "fx.json");
    ASSERT_TRUE(t);
    GameObject* fx = world.instantiate(*t);
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(log.contains("fx.json: Fx: ParticleSystem.simulationSpace: expected one of \"world\", \"local\", got \"galaxy\""));
    EXPECT_TRUE(log.contains("fx.json: Fx: ParticleSystem.shape.type: expected one of \"cone\", \"circle\", got \"torus\""));
    // The list has a single key. Only the start of the message is matched, which leaves the upper
    // limit free to change.
    EXPECT_TRUE(log.contains("fx.json: Fx: ParticleSystem.colorOverLifetime: needs 2 to"));
    EXPECT_TRUE(log.contains("no sprite \"no_such_sprite\""));
    EXPECT_TRUE(fx->getComponent<ParticleSystem>()->worldSpace) << "falls back to world space";
}
