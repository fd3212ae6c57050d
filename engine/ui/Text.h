#pragma once
// A label: UTF-8 text in its rect, wrapped at spaces, aligned left / center / right and top /
// middle / bottom, with an optional outline or drop shadow for text over busy backgrounds. The
// font size is in canvas units (pixels at 720p) and scales with the canvas. Rotation is ignored
// (text stays upright); scale applies. Line breaks are worked out once per text and size.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInputs.h"

namespace engine {

class Text final : public Graphic {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };
    /// Wrap: break lines to fit the width. Overflow: one line per paragraph, may spill out.
    /// Shrink: one line per paragraph, the size reduced (down to 40 %) until it fits the width.
    enum class Overflow { Wrap, Overflow, Shrink };

    Text() { raycastTarget = false; }

    // What a layout measures is set through the setters, which tell the layout pass it changed.
    // A new text is told only once a layout has gathered this label: the score and the readouts
    // that no layout measures change often and would send the pass over every subtree.
    const std::string& text() const { return text_; }
    void setText(std::string value) {
        if (text_ == value) return;
        text_ = std::move(value);
        if (measuredByLayout_) ++layoutInputs::changes;
    }
    /// Called by the layout pass for the labels in its subtrees.
    void markMeasuredByLayout() { measuredByLayout_ = true; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { layoutInputs::change(fontSize_, size); }
    bool bold() const { return bold_; }
    void setBold(bool bold) { layoutInputs::change(bold_, bold); }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { layoutInputs::change(lineSpacing_, spacing); }

    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Middle;
    Overflow overflow = Overflow::Wrap;
    /// Outline around the glyphs (width 0: none), in canvas units.
    Color outlineColor = Color::black();
    float outlineWidth = 0;
    /// Drop shadow (alpha 0: none); offset in canvas units, y up.
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{0, -2};
    /// A text cursor after the last character (input fields blink it).
    bool caretVisible = false;

    void draw(UiPainter& painter, const UiNode& node) override;

private:
    bool measuredByLayout_ = false;
    struct Line {
        std::string text;
        float width = 0;
    };
    void layout(Renderer& r, float pixelSize, float boxWidth);

    std::string text_;
    float fontSize_ = 28;
    bool bold_ = false;
    float lineSpacing_ = 1.1f;

    // What the cached lines were laid out for.
    std::string laidText_;
    float laidSize_ = -1, laidWidth_ = -1;
    bool laidBold_ = false;
    Overflow laidOverflow_ = Overflow::Wrap;
    std::vector<Line> lines_;
    float linePixelSize_ = 0, lineHeight_ = 0;
};

} // namespace engine
