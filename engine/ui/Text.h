#pragma once
// A label: UTF-8 text in its rect, wrapped at spaces, aligned left / center / right and top /
// middle / bottom, with an optional outline or drop shadow for text over busy backgrounds. The
// font size is in canvas units (pixels at 720p) and scales with the canvas. Rotation is ignored
// (text stays upright); scale applies. Line breaks are worked out once per text and size.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };
    /// Wrap: break lines to fit the width. Overflow: one line per paragraph, may spill out.
    /// Shrink: one line per paragraph, the size reduced (down to 40 %) until it fits the width.
    enum class Overflow { Wrap, Overflow, Shrink };

    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 28;
    bool bold = false;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Middle;
    Overflow overflow = Overflow::Wrap;
    float lineSpacing = 1.1f;
    /// Outline around the glyphs (width 0: none), in canvas units.
    Color outlineColor = Color::black();
    float outlineWidth = 0;
    /// Drop shadow (alpha 0: none); offset in canvas units, y up.
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{0, -2};
    /// A text cursor after the last character (input fields blink it).
    bool caretVisible = false;

    void setText(std::string value) { text = std::move(value); }

    void draw(UiPainter& painter, const UiNode& node) override;

private:
    struct Line {
        std::string text;
        float width = 0;
    };
    void layout(Renderer& r, float pixelSize, float boxWidth);

    // What the cached lines were laid out for.
    std::string laidText_;
    float laidSize_ = -1, laidWidth_ = -1;
    bool laidBold_ = false;
    Overflow laidOverflow_ = Overflow::Wrap;
    std::vector<Line> lines_;
    float linePixelSize_ = 0, lineHeight_ = 0;
};

} // namespace engine
