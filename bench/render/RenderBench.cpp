// One 1280 × 720 frame of a busy scene like the gallery: 60 rotated sprites, 12 large rounded
// cards with 20 text labels on them (cached after the first frame) and a particle system of 200
// live particles. Only drawing is timed; nothing moves. The surface backend runs anywhere; the
// window backend needs a display (run under xvfb-run) and is timed without waiting for vsync.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// buildWorld picks names with i % 10, so the list must keep at least ten entries; each of the ten
// is used six times.
const char* const kSprites[] = {"bone", "bone_long", "torso", "head", "crate", "wheel",
                                "coin", "star", "stair_block", "ramp"};

void buildWorld(World& world) {
    GameObject* cameraObject = world.createGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->addComponent<Camera>()->backgroundColor = Color::rgba8(36, 42, 60);

    for (int i = 0; i < 60; ++i) {
        GameObject* go = world.createGameObject("shape " + std::to_string(i));
        // Ten columns by six rows: x runs from -8 to 8.2 and y from -3.6 to 3.65. The integer
        // division i / 10 gives the row, so shape 37 sits in column 7, row 3, at (4.6, 0.75).
        const float x = -8.0f + static_cast<float>(i % 10) * 1.8f, y = -3.6f + static_cast<float>(i / 10) * 1.45f;
        go->transform().setPosition({x, y, 0});
        // Steps of 17 degrees give all 60 sprites different angles, even after full turns are
        // taken off.
        go->transform().setLocalEulerAngles({0, 0, 17.0f * static_cast<float>(i)});
        const float s = 1.0f + 0.1f * static_cast<float>(i % 4);
        go->transform().setLocalScale({s, s, 1});
        auto* sprite = go->addComponent<SpriteRenderer>();
        sprite->setSprite(kSprites[i % 10]);
        sprite->sortingOrder = i % 3;
    }

    GameObject* fx = world.createGameObject("sparks");
    fx->transform().setPosition({0, -2, 0});
    auto* particles = fx->addComponent<ParticleSystem>();
    particles->maxParticles = 200;
    // At 400 a second the cap of 200 is reached in about half a second, and with lifetimes of at
    // least 3 seconds none expires during the one second simulated below.
    particles->rateOverTime = 400;
    particles->startLifetime = {3, 4};
    particles->startSpeed = {1, 3};
    particles->startSize = {0.08f, 0.22f};
    particles->coneAngle = 60;
    particles->sortingOrder = 5;
    particles->colorOverLifetime = {{0, Color::rgba8(255, 230, 120)}, {0.6f, Color::rgba8(255, 140, 70)},
                                    {1, Color(1, 0.35f, 0.3f, 0.2f)}};
    // The seed has to be set before simulate, so that each run draws the same particles.
    particles->setRandomSeed(7);
    particles->simulate(1.0f);
}

// Runs as a screen layer on each render. The four columns start at x 24, 336, 648 and 960, so the
// last card ends at 1256 and leaves a 24 pixel margin. The last two cards stay blank, which makes
// 20 labels. Their strings are rebuilt each time but read the same, so cached text still matches.
void drawCards(Renderer& r) {
    TextStyle title, body;
    title.pixelSize = 26;
    title.bold = true;
    title.color = Color::rgba8(32, 36, 52);
    body.pixelSize = 18;
    body.color = Color::rgba8(96, 104, 128);
    for (int i = 0; i < 12; ++i) {
        const RectF card{24.0f + static_cast<float>(i % 4) * 312, 24.0f + static_cast<float>(i / 4) * 230, 296, 160};
        fillRoundedRectShadow(r, card, 22, {0, 6}, 8, Color(0, 0, 0, 0.3f));
        fillRoundedRect(r, card, 22, Color::rgba8(248, 249, 252));
        if (i < 10) {
            r.drawText("Card " + std::to_string(i + 1), {card.x + 22, card.y + 18}, title);
            r.drawText("Level " + std::to_string(3 * i + 2) + " · 120 coins", {card.x + 22, card.y + 58}, body);
        }
    }
}

// Takes over the renderer and hands it to the render system. World building and the first render
// stay outside the timed loop.
void runGallery(benchmark::State& state, std::unique_ptr<Renderer> renderer) {
    if (!renderer) {
        state.SkipWithError("no renderer (the window backend needs a display)");
        return;
    }
    Time::reset();
    World world;
    auto& render = world.system<RenderSystem>();
    render.setRenderer(std::move(renderer));
    buildWorld(world);
    render.addScreenLayer(0, drawCards);
    render.onRender();  // rasterises and caches the text
    for (auto _ : state) render.onRender();
    // The count runs from the renderer's creation, so it includes the warm-up render; a figure
    // that grows with the iterations means text is being rasterised again.
    const RenderStats stats = render.renderer()->stats();
    state.counters["drawn"] = render.lastWorldItems();
    state.counters["textRasterised"] = static_cast<double>(stats.textRasterised);
}

void BM_GalleryFrameSurface(benchmark::State& state) { runGallery(state, createSurfaceRenderer(1280, 720)); }

void BM_GalleryFrameWindow(benchmark::State& state) {
    // Must precede creating the renderer, which is when SDL reads it; the final 1 replaces a value
    // already in the environment.
    setenv("SDL_RENDER_VSYNC", "0", 1);
    runGallery(state, createWindowRenderer("bench", 1280, 720));
}

}  // namespace

// Each of the five repetitions builds its own world and renderer, and the report shows only their
// aggregates.
BENCHMARK(BM_GalleryFrameSurface)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GalleryFrameWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
