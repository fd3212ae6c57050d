// One headless, software-rendered 1280 × 720 frame of the toolkit gallery: every card, the easing
// plots, the world sprites and the particle fountain, as `ragfall --scene gallery` shows them.
// The whole frame is timed (input, tweens, particles, drawing); text is cached after the first.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/gallery/GalleryScene.h"

using namespace engine;

namespace {

void GalleryFrame(benchmark::State& state) {
    Time::reset();
    World world;
    world.system<RenderSystem>().setRenderer(createSurfaceRenderer(1280, 720));
    buildGalleryScene(world);
    for (int i = 0; i < 10; ++i) world.frame(1.0f / 60.0f);  // fill the text cache
    for (auto _ : state) world.frame(1.0f / 60.0f);
}

} // namespace

BENCHMARK(GalleryFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
