/*
 * Fixture shared by the rendering tests: it owns a world with a camera and an offscreen renderer.
 * A test places sprites or adds components, calls draw() to get the pixels, and looks them up by
 * world position with at().
 */
#pragma once
// A world drawn headless onto a 640 × 360 surface through a main camera of size 5 (36 pixels
// per unit, origin at the centre of the frame), with sprites made from inline definitions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "PixelProbe.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteParser.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace rendertest {

const engine::Color kSky = engine::Color::rgba8(30, 34, 50);

class RenderWorld : public ::testing::Test {
protected:
    engine::World world;
    // Initialised from `world`, so it has to be declared after it.
    engine::RenderSystem& render = world.system<engine::RenderSystem>();
    engine::Camera* camera = nullptr;

    // A derived fixture that overrides this must call it, or there is no renderer and `camera`
    // stays null.
    void SetUp() override {
        engine::Statics::resetAll();
        render.setRenderer(engine::createSurfaceRenderer(640, 360));
        engine::GameObject* go = world.createGameObject("Main Camera");
        go->tag = "MainCamera";
        camera = go->addComponent<engine::Camera>();
        camera->backgroundColor = kSky;
    }

    static std::shared_ptr<const engine::Sprite> sprite(const std::string& definition) {
        std::string error;
        auto s = engine::parseSprite("test", nlohmann::json::parse(definition), error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    static std::shared_ptr<const engine::Sprite> square(const char* color, float size = 1) {
        // std::to_string writes plain decimals, such as 0.400000, which JSON accepts as numbers.
        return sprite(R"({"shape": "roundedRect", "size": [)" + std::to_string(size) + ", " + std::to_string(size) +
                      R"(], "fill": ")" + color + "\"}");
    }

    engine::SpriteRenderer* place(std::shared_ptr<const engine::Sprite> s, engine::Vector2 at, float degrees = 0,
                                  int order = 0) {
        engine::GameObject* go = world.createGameObject("sprite");
        go->transform().setPosition(at);
        go->transform().setLocalEulerAngles({0, 0, degrees});
        auto* r = go->addComponent<engine::SpriteRenderer>();
        r->setSprite(std::move(s));
        r->sortingOrder = order;
        return r;
    }

    /// The screen pixel at the centre of world point `p`.
    Rgba at(const Frame& f, engine::Vector2 p) const {
        // The point must lie in view, since Frame::at() does not check bounds. Fractions are cut
        // off: x = 0.6 gives 320 + 21.6 = 341.6, so column 341.
        const engine::Vector2 s = camera->worldToScreen(p);
        return f.at(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Renders the world as it stands, without a time step. The returned frame holds its own
    // pixels, so frames drawn later do not alter it.
    Frame draw() {
        render.onRender();
        return Frame(*render.renderer());
    }
};

} // namespace rendertest
