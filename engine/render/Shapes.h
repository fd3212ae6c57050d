#pragma once
// Screen-space shapes for the UI and overlays, in output pixels (origin top-left, y down).
// Every shape is antialiased: only its edge pixels blend, interiors are opaque runs.
#include "engine/render/Renderer.h"

namespace engine {

/// `radius` is clamped to half the shorter side.
void fillRoundedRect(Renderer& renderer, const RectF& rect, float radius, Color color);
/// An outline `width` pixels wide drawn inside `rect`.
void strokeRoundedRect(Renderer& renderer, const RectF& rect, float radius, float width, Color color);
/// The drop shadow of an opaque card drawn next: the card's rounded rect moved by `offset` and
/// softened over `blur` pixels, blending only where it shows around the card (cheap for big cards).
void fillRoundedRectShadow(Renderer& renderer, const RectF& card, float radius, Vector2 offset, float blur,
                           Color color);
void fillCircle(Renderer& renderer, Vector2 center, float radius, Color color);
void fillRing(Renderer& renderer, Vector2 center, float innerRadius, float outerRadius, Color color);
/// Part of a ring (innerRadius 0: a pie slice), as radial fills run: 0° points up and a positive
/// sweep turns clockwise on screen. A sweep of 360° or more is the whole ring.
void fillArc(Renderer& renderer, Vector2 center, float innerRadius, float outerRadius, float startDegrees,
             float sweepDegrees, Color color);
/// A polygon, convex or not, points in order (either direction); crossing parts fill even-odd.
void fillPolygon(Renderer& renderer, const Vector2* points, int count, Color color);
/// The stadium of `radius` around the segment a–b.
void fillCapsule(Renderer& renderer, Vector2 a, Vector2 b, float radius, Color color);

} // namespace engine
