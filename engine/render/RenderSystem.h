#pragma once
// Phase 6 of the frame: clears the output, draws the world through the main camera (sprites by
// sorting order, then particles), then the screen-space layers (UI canvases) by their order, and
// presents. Without an installed Renderer (headless autoplay, most tests) it draws nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

class Camera;
class Renderer;
class World;

class RenderSystem final : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    int order() const override { return 100; }
    void onRender() override;

    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return renderer_.get(); }

    /// A screen-space drawing pass run after the world, lower order first (UI canvases, overlays).
    using Layer = std::function<void(Renderer&)>;
    int addScreenLayer(int order, Layer layer);
    void removeScreenLayer(int id);

    Color clearColor = Color::rgba8(24, 28, 40);

private:
    struct Entry {
        int id;
        int order;
        Layer draw;
    };
    World& world_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<Entry> layers_;
    int nextId_ = 1;
};

} // namespace engine
