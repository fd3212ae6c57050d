#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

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
