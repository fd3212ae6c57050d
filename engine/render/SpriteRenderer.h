#pragma once
// Draws a named sprite of the SpriteLibrary at its object's world transform (position, z
// rotation, lossy scale), tinted by `color`. The world pass draws lower sortingOrder first;
// equal orders keep creation order.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class Renderer;
struct Sprite;
struct SpriteLook;
template <class Key>
class DrawingCache;

class SpriteRenderer final : public RenderComponent {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    /// Looks the name up in SpriteLibrary::shared(); an unknown name logs and draws nothing. While
    /// the library still has files to read, the look-up waits for the first sprite() (a draw).
    void setSprite(const std::string& name);
    /// A sprite made in code (or from another library).
    void setSprite(std::shared_ptr<const Sprite> sprite);
    const std::string& spriteName() const { return name_; }
    const Sprite* sprite() const {
        if (!resolved_) resolve();
        return sprite_.get();
    }

    /// Sprite units to world units, flips included.
    Affine2 localToWorld() const;
    /// Draws the sprite (when it has one) placed by `localToScreen`, tinted by `color`; scan-converted
    /// once and replayed while the sprite, the placement, the colour and the output stay the same.
    void draw(Renderer& renderer, const Affine2& localToScreen);

    void awake() override;
    void onDestroy() override;

private:
    void resolve() const;

    std::string name_;
    mutable std::shared_ptr<const Sprite> sprite_;
    mutable bool resolved_ = true;
    std::unique_ptr<DrawingCache<SpriteLook>> cache_;
};

} // namespace engine
