#pragma once
// Draws procedural sprites: every part's contours mapped to output pixels and scan-converted
// with antialiased edges. Used by the world pass, particles and UI images alike.
#include "engine/render/Affine2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// `localToScreen` maps the sprite's units to output pixels; every colour is multiplied by `tint`.
/// Sprites wholly outside the output are skipped.
void drawSprite(Renderer& renderer, const Sprite& sprite, const Affine2& localToScreen, Color tint);
/// The sprite fitted into a screen rectangle (centred; stretched unless `preserveAspect`).
void drawSpriteInRect(Renderer& renderer, const Sprite& sprite, const RectF& rect, Color tint,
                      bool preserveAspect = true);

} // namespace engine
