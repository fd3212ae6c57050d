#pragma once
// A filled shape in its rect: a plain or rounded rect (a pill or a circle once the corner radius
// reaches half the shorter side), optionally with a border, a vertical gradient and a soft
// shadow; or a named sprite of the sprite library; or a picture. A fill amount shows only part
// of the built-in shapes (power bars, cool-down rings); sprites and pictures draw whole.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct Picture;
struct Sprite;
class UiShape;
struct ImageLook;
template <class Key>
class DrawingCache;

class Image final : public Graphic {
public:
    Image();
    ~Image() override;

    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float amount);

    /// Canvas units; clamped to half the shorter side.
    float cornerRadius = 0;
    /// Draw the inside (false: only the border).
    bool fillCenter = true;
    float borderWidth = 0;
    Color borderColor = Color::black();
    /// When set, the colour at the top edge (`color` is the bottom).
    std::optional<Color> topColor;
    /// A soft drop shadow under the shape (alpha 0: none); offset in canvas units, y up.
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{0, -4};
    float shadowSoftness = 8;

    /// A procedural sprite (SpriteLibrary::shared()) drawn in the rect, tinted by the colour,
    /// instead of the built-in shape. An unknown name logs once and draws nothing. While the
    /// library still has files to read, the look-up waits for the first draw.
    void setSprite(const std::string& name);
    const std::string& sprite() const { return spriteName_; }
    /// Keep the sprite's proportions (centred in the rect) rather than stretch it.
    bool preserveAspect = true;

    /// A picture scaled into the rect (axis-aligned; fills do not apply). Uploaded once per key.
    std::shared_ptr<const Picture> picture;
    std::string pictureKey;

    /// Shapes and sprites are scan-converted once and replayed while nothing that shapes them
    /// (rect, transform, colours, fill, sprite, clip) changes; pictures are blitted every time.
    void draw(UiPainter& painter, const UiNode& node) override;
    /// A plain upright opaque fill (flat or gradient) whose straight part spans the whole output.
    bool coversOutput(const UiNode& node, float outputWidth, float outputHeight) const override;

private:
    void drawSpriteOrShape(UiPainter& painter, const UiNode& node, Color c) const;
    /// The filled part of `r` for a horizontal or vertical fill.
    RectF linearFillRect(const RectF& r) const;
    /// Cuts the outline to the fill amount (a linear fill already clipped on the output: nothing).
    void cut(UiShape& shape, const RectF& r, bool clippedByRect) const;
    void resolveSprite();
    float fillAmount_ = 1;
    std::string spriteName_;
    std::shared_ptr<const Sprite> sprite_;
    bool spriteResolved_ = true;
    std::unique_ptr<DrawingCache<ImageLook>> cache_;
};

} // namespace engine
