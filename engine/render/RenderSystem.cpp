/*
 * Runs the render step of a frame: it picks a camera, finds the topmost layer that covers the
 * output, draws the world unless one does, then draws the layers from there up. Sprites and
 * cameras are held as raw pointers until they are removed, so each must be removed before its
 * object is destroyed. The render phase sleeps while no renderer is installed. drawWorld can also
 * be called alone with another renderer, and it updates the same item count.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystemManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPass.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world), worldPass_(std::make_unique<WorldPass>()) {
    sleep(kRender);  // nothing to draw on until a renderer is installed
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
    if (!renderer_) {
        sleep(kRender);
        return;
    }
    wake(kRender);
    for (Camera* c : cameras_) c->setPixelSize(renderer_->width(), renderer_->height());
}

// The first live, enabled camera with the tag wins, in the order cameras were added; failing that,
// the first live, enabled one. Null when there is neither.
Camera* RenderSystem::mainCamera() const {
    static const Tag kMainCamera{"MainCamera"};
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag(kMainCamera)) return c;
        if (!first) first = c;
    }
    return first;
}

void RenderSystem::drawWorld(Renderer& renderer, Camera& camera) {
    static const std::vector<ParticleSystem*> none;
    const ParticleSystemManager* particles = world_.findSystem<ParticleSystemManager>();
    lastWorldItems_ = worldPass_->draw(renderer, camera, sprites_, particles ? particles->systems() : none);
}

void RenderSystem::onRender() {
    if (!renderer_) return;
    // A copy: a layer may add or remove layers while drawing.
    const std::vector<Entry> layers = layers_;
    // Scans from the top down. With three layers of which the middle one covers, the loop stops at
    // 2 and the decrement below gives 1, so layers 1 and 2 are drawn.
    std::size_t first = layers.size();
    while (first > 0 && !(layers[first - 1].covers && layers[first - 1].covers(*renderer_))) --first;
    const bool covered = first > 0;
    if (covered) --first;
    Camera* camera = mainCamera();
    // A covered frame still begins (clip and counters reset), its clear colour hidden anyway.
    renderer_->beginFrame(camera ? camera->backgroundColor : clearColor);
    if (camera) {
        // Done on covered frames too, so the camera's size keeps following the output.
        camera->setPixelSize(renderer_->width(), renderer_->height());
        if (!covered) drawWorld(*renderer_, *camera);
    }
    if (covered || !camera) lastWorldItems_ = 0;
    for (std::size_t i = first; i < layers.size(); ++i) {
        // A clip left set by the world or the previous layer would cut this one.
        renderer_->setClip(nullptr);
        layers[i].draw(*renderer_);
    }
    renderer_->setClip(nullptr);
    renderer_->endFrame();
}

int RenderSystem::addScreenLayer(int order, Layer layer, Cover covers) {
    const int id = nextId_++;
    Entry entry{id, order, std::move(layer), std::move(covers)};
    // The upper bound puts a new layer after those of equal order, so ties draw in the order they
    // were added.
    auto at = std::upper_bound(layers_.begin(), layers_.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    layers_.insert(at, std::move(entry));
    return id;
}

void RenderSystem::removeScreenLayer(int id) {
    std::erase_if(layers_, [id](const Entry& e) { return e.id == id; });
}

void RenderSystem::addSprite(SpriteRenderer* sprite) {
    if (std::find(sprites_.begin(), sprites_.end(), sprite) == sprites_.end()) sprites_.push_back(sprite);
}

void RenderSystem::removeSprite(SpriteRenderer* sprite) { std::erase(sprites_, sprite); }

void RenderSystem::addCamera(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) return;
    if (renderer_) camera->setPixelSize(renderer_->width(), renderer_->height());
    cameras_.push_back(camera);
}

void RenderSystem::removeCamera(Camera* camera) { std::erase(cameras_, camera); }

} // namespace engine
