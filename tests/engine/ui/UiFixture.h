/*
 * Gives each UI test a fresh world and canvas, with the engine's static state reset on both sides
 * of the test. The pointer helpers push events and return without advancing the world, so a test
 * decides which events share a frame by where it calls frame(). Pixel checks add a renderer first
 * and then read back what a frame drew.
 */
#pragma once
// A world with a 1280 × 720 canvas, pointer helpers that go through the InputSystem like real
// events, and (on request) the software renderer for pixel checks.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/PixelProbe.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    // The world member already exists when this runs, since gtest constructs a new fixture per
    // test; the statics are reset before the canvas is added to it.
    void SetUp() override {
        engine::Statics::resetAll();
        canvas = engine::UiBuilder::canvas(world, "Canvas");
    }
    void TearDown() override { engine::Statics::resetAll(); }

    /// Draws through the software surface from now on (the canvas scales to its size).
    engine::Renderer& useRenderer(int w = 1280, int h = 720) {
        world.system<engine::RenderSystem>().setRenderer(engine::createSurfaceRenderer(w, h));
        return *world.system<engine::RenderSystem>().renderer();
    }
    // Needs a renderer to be set, because the pointer is dereferenced. The world advances first,
    // so the probe sees the current state.
    rendertest::Frame drawFrame() {
        frame();
        return rendertest::Frame(*world.system<engine::RenderSystem>().renderer());
    }

    void frame() { world.frame(1.0f / 60.0f); }
    engine::InputSystem& input() { return world.system<engine::InputSystem>(); }
    void pointer(engine::PointerEvent::Type type, engine::Vector2 at, int id = 0) {
        input().pushPointer({type, at, id});
    }
    void down(engine::Vector2 at, int id = 0) { pointer(engine::PointerEvent::Type::Down, at, id); }
    void move(engine::Vector2 at, int id = 0) { pointer(engine::PointerEvent::Type::Move, at, id); }
    void up(engine::Vector2 at, int id = 0) { pointer(engine::PointerEvent::Type::Up, at, id); }
    // Press and release are both queued before the single frame, so the widget has to handle a
    // whole tap within one update.
    void click(engine::Vector2 at) {
        down(at);
        up(at);
        frame();
    }
    // The component's object must have a RectTransform. The result can be passed straight to
    // click().
    static engine::Vector2 centerOf(engine::Component& c) {
        return c.gameObject().getComponent<engine::RectTransform>()->worldRect().center();
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
};

} // namespace uitest
