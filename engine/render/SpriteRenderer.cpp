#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/DrawingCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

namespace engine {

/// Everything a sprite's drawing depends on. The kept key holds its sprite, so no other sprite
/// can come to live at that address and be taken for it.
struct SpriteLook {
    std::shared_ptr<const Sprite> sprite;
    Affine2 localToScreen;
    Color color;
    int outputWidth = 0, outputHeight = 0;
    bool operator==(const SpriteLook&) const = default;
};

SpriteRenderer::SpriteRenderer() : cache_(std::make_unique<DrawingCache<SpriteLook>>()) {}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::draw(Renderer& renderer, const Affine2& localToScreen) {
    const Sprite* s = sprite();
    if (!s) return;
    const SpriteLook look{sprite_, localToScreen, color, renderer.width(), renderer.height()};
    cache_->draw(renderer, look, [&](Renderer& target) { drawSprite(target, *s, localToScreen, color); });
}

void SpriteRenderer::setSprite(const std::string& name) {
    name_ = name;
    sprite_ = nullptr;
    resolved_ = false;
    // A body or level sprite file not read yet is read at the first draw, not while building.
    if (!SpriteLibrary::shared().hasPending()) resolve();
}

void SpriteRenderer::resolve() const {
    resolved_ = true;
    sprite_ = name_.empty() ? nullptr : SpriteLibrary::shared().find(name_);
    if (!sprite_ && !name_.empty())
        Debug::logError("SpriteRenderer on \"" + gameObject().name + "\": no sprite \"" + name_ + "\" in " +
                        SpriteLibrary::shared().source() + "; nothing is drawn");
}

void SpriteRenderer::setSprite(std::shared_ptr<const Sprite> sprite) {
    resolved_ = true;
    sprite_ = std::move(sprite);
    name_ = sprite_ ? sprite_->name : std::string();
}

Affine2 SpriteRenderer::localToWorld() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    return Affine2::trs(t.position(), t.rotation().zAngle(),
                        {flipX ? -scale.x : scale.x, flipY ? -scale.y : scale.y});
}

void SpriteRenderer::awake() { gameObject().world().system<RenderSystem>().addSprite(this); }

void SpriteRenderer::onDestroy() {
    if (RenderSystem* system = gameObject().world().findSystem<RenderSystem>()) system->removeSprite(this);
}

} // namespace engine
