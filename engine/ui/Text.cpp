/*
 * Breaks a string into lines, measures them and draws them with optional shadow, outline and
 * caret. draw() calls layout() every time with the font size and box width in output pixels, and
 * layout() returns at once while its inputs are unchanged. Alignment, line spacing and colours are
 * applied in draw(), so changing them needs no new layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiPainter.h"
#include "engine/ui/UiWalker.h"
#include "engine/ui/UiMath.h"

namespace engine {
namespace {

// Yields at least one entry, and a trailing newline adds an empty one: "a\n" gives "a" and "".
std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = s.find('\n', start);
        out.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Runs of spaces count as one separator and leading or trailing ones vanish; a string of spaces
// gives no words.
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t j = s.find(' ', i);
        if (j == std::string::npos) j = s.size();
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

} // namespace

void Text::layout(Renderer& r, float pixelSize, float boxWidth) {
    // Rounded so that changes of a fraction of a pixel in the box do not force a new layout.
    float width = std::round(boxWidth);
    if (text_ == laidText_ && pixelSize == laidSize_ && width == laidWidth_ && bold_ == laidBold_ &&
        overflow == laidOverflow_)
        return;
    laidText_ = text_;
    laidSize_ = pixelSize;
    laidWidth_ = width;
    laidBold_ = bold_;
    laidOverflow_ = overflow;

    TextStyle style{pixelSize, bold_, Color::white()};
    lines_.clear();
    for (const std::string& paragraph : splitLines(text_)) {
        if (overflow != Overflow::Wrap) {
            lines_.push_back({paragraph, 0});
            continue;
        }
        std::string current;
        for (const std::string& word : splitWords(paragraph)) {
            std::string candidate = current.empty() ? word : current + " " + word;
            // The first word of a line is taken without measuring, so a word wider than the box
            // gets its own line and spills out instead of leaving an empty line before it.
            if (current.empty() || r.measureText(candidate, style).x <= width) {
                current = std::move(candidate);
            } else {
                lines_.push_back({current, 0});
                current = word;
            }
        }
        // Flushes the last line; for a blank paragraph this pushes an empty one, which keeps its
        // height in the block.
        lines_.push_back({current, 0});
    }
    auto measureAll = [&](const TextStyle& st) {
        float widest = 0;
        for (Line& l : lines_) {
            l.width = l.text.empty() ? 0 : r.measureText(l.text, st).x;
            widest = std::max(widest, l.width);
        }
        return widest;
    };
    float widest = measureAll(style);
    if (overflow == Overflow::Shrink && widest > width && widest > 0) {
        // Size 40 with a widest line of 200 in a box of 150 becomes floor(30) = 30; in a box of 50
        // it would be 10, so the 40 % floor gives 16. Widths are measured again because alignment
        // and the caret use them.
        style.pixelSize = std::max(pixelSize * 0.4f, std::floor(pixelSize * width / widest));
        measureAll(style);
    }
    linePixelSize_ = style.pixelSize;
    // One sample string sets the height of all lines, so spacing does not depend on which letters
    // a line holds.
    lineHeight_ = r.measureText("Ag", style).y;
}

void Text::draw(UiPainter& painter, const UiNode& node) {
    // Empty text with a caret goes on: layout() gives it one empty line, which places the caret.
    if (text_.empty() && !caretVisible) return;
    Renderer& r = painter.renderer();
    float scale = uimath::uniformScale(node.drawn);
    float pixelSize = fontSize_ * scale;
    if (pixelSize < 1) return;
    RectF box = UiWalker::bounds(node.drawn, node.localRect);
    layout(r, pixelSize, box.w);
    if (lines_.empty()) return;

    float step = lineHeight_ * lineSpacing_;
    float total = lineHeight_ + step * static_cast<float>(lines_.size() - 1);
    float y0 = box.y;
    if (vAlign == VAlign::Middle) y0 = box.y + 0.5f * (box.h - total);
    if (vAlign == VAlign::Bottom) y0 = box.y + box.h - total;
    Color c = finalColor(node);
    auto lineX = [&](const Line& l) {
        if (hAlign == HAlign::Center) return box.x + 0.5f * (box.w - l.width);
        if (hAlign == HAlign::Right) return box.x + box.w - l.width;
        return box.x;
    };

    TextStyle style{linePixelSize_, bold_, c};
    TextStyle shadow{linePixelSize_, bold_, shadowColor};
    // Shadow and outline take on the text's alpha, so they fade along with it.
    shadow.color.a *= c.a;
    TextStyle outline{linePixelSize_, bold_, outlineColor};
    outline.color.a *= c.a;
    float ow = std::max(1.0f, outlineWidth * scale);
    // The offset has y up but the output counts down, hence the sign: (0, -2) at scale 1.5 becomes
    // 3 pixels lower.
    Vector2 so{shadowOffset.x * scale, -shadowOffset.y * scale};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.text.empty()) continue;
        // Whole pixels for the text's origin; the shadow and outline offsets are added afterwards.
        Vector2 at{std::round(lineX(l)), std::round(y0 + step * static_cast<float>(i))};
        if (shadowColor.a > 0) r.drawText(l.text, at + so, shadow);
        if (outlineWidth > 0 && outlineColor.a > 0) {
            // Eight copies shifted around the centre form the outline; the text itself comes last
            // to cover their middle.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) r.drawText(l.text, at + Vector2{dx * ow, dy * ow}, outline);
        }
        r.drawText(l.text, at, style);
    }
    if (caretVisible) {
        const Line& last = lines_.back();
        // Sits at least one pixel after the last line's measured width, which is 0 for an empty
        // line.
        float x = std::round(lineX(last) + last.width + std::max(1.0f, scale));
        float y = std::round(y0 + step * static_cast<float>(lines_.size() - 1));
        r.fillRect({x, y + lineHeight_ * 0.1f, std::max(2.0f, std::round(2 * scale)), lineHeight_ * 0.8f}, c);
    }
}

} // namespace engine
