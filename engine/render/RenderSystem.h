#pragma once
// Phase 6 of the frame: clears the output (to the main camera's background colour), draws the
// world through the main camera — sprites and particle systems together, lower sortingOrder
// first, equal orders in creation order — then the screen-space layers (UI canvases) by their
// order, and presents. What a layer that covers the whole output hides is skipped. Without an installed Renderer (headless autoplay, most tests) it draws
// nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class WorldPass;
class World;

class RenderSystem final : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    int order() const override { return 100; }
    void onRender() override;

    /// Installs (or with nullptr removes) the output; cameras take its pixel size.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return renderer_.get(); }

    /// What Camera::main() returns.
    Camera* mainCamera() const;
    /// The world pass alone, through `camera` onto `renderer` (benchmarks, tools).
    void drawWorld(Renderer& renderer, Camera& camera);
    /// Sprites and particles drawn by the last world pass (culled ones not counted).
    int lastWorldItems() const { return lastWorldItems_; }

    // Kept by the components themselves, from awake to onDestroy.
    void addSprite(SpriteRenderer* sprite);
    void removeSprite(SpriteRenderer* sprite);
    void addCamera(Camera* camera);
    void removeCamera(Camera* camera);

    /// A screen-space drawing pass run after the world, lower order first (UI canvases, overlays).
    using Layer = std::function<void(Renderer&)>;
    /// Asked before each frame is drawn: true when the layer will paint every output pixel
    /// opaquely this frame. The world and the layers below the topmost such layer are then not
    /// drawn, nor the clear: none of it would show.
    using Cover = std::function<bool(Renderer&)>;
    int addScreenLayer(int order, Layer layer, Cover covers = nullptr);
    void removeScreenLayer(int id);

    Color clearColor = Color::rgba8(24, 28, 40);

private:
    struct Entry {
        int id;
        int order;
        Layer draw;
        Cover covers;
    };
    World& world_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<WorldPass> worldPass_;
    std::vector<Entry> layers_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Camera*> cameras_;
    int nextId_ = 1;
    int lastWorldItems_ = 0;
};

} // namespace engine
