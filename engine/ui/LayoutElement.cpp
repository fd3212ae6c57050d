/*
 * Works out what an element asks of its layout along one axis. An active group answers first, then
 * an active text, then the rect's present size; an active LayoutElement on the same object then
 * overrides single values. Text is measured by the renderer if there is one and estimated from its
 * code points if not.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Headless estimate of the bold sans font the game uses: the mean advance and line height per
// unit of font size.
constexpr float kMeanAdvance = 0.62f;
constexpr float kLineHeight = 1.17f;

// Counts every byte that is not a UTF-8 continuation byte, so an accented letter of two bytes
// counts once.
int codePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

Vector2 LayoutElement::textSize(const Text& text) {
    Renderer* renderer = nullptr;
    if (auto* rs = text.gameObject().world().findSystem<RenderSystem>()) renderer = rs->renderer();
    const std::string& all = text.text();
    float width = 0, lineHeight = text.fontSize() * kLineHeight;
    // Ends up as the number of line breaks, not of lines, since the last line leaves the loop
    // before the increment.
    std::size_t lines = 0;
    // Line by line, without copying the text.
    for (std::size_t from = 0;; ++lines) {
        const std::size_t end = std::min(all.find('\n', from), all.size());
        const std::string_view line(all.data() + from, end - from);
        if (renderer) {
            const Vector2 m = renderer->measureText(line, TextStyle{text.fontSize(), text.bold(), Color::white()});
            width = std::max(width, m.x);
            // The tallest line sets the height for all of them, and the estimate is the lower
            // bound.
            lineHeight = std::max(lineHeight, m.y);
        } else {
            width = std::max(width, static_cast<float>(codePoints(line)) * text.fontSize() * kMeanAdvance);
        }
        if (end == all.size()) break;
        from = end + 1;
    }
    // The first line has no spacing factor. Estimated at font size 20 and spacing 1, "a\nb" is
    // 23.4 + 23.4 = 46.8 high; a trailing line break adds an empty line.
    float height = lineHeight + lineHeight * text.lineSpacing() * static_cast<float>(lines);
    return {width, height};
}

LayoutSize LayoutElement::sizeOf(RectTransform& rect, RectTransform::Axis axis) {
    const bool horizontal = axis == RectTransform::Axis::Horizontal;
    GameObject& go = rect.gameObject();
    LayoutSize s;
    auto* group = go.getComponent<LayoutGroup>();
    auto* text = go.getComponent<Text>();
    if (group && group->isActiveAndEnabled()) {
        s = group->size(axis);
    } else if (text && text->isActiveAndEnabled()) {
        Vector2 t = textSize(*text);
        s.preferred = horizontal ? t.x : t.y;
        s.min = s.preferred;
    } else {
        // A plain rect would like the size it has and can be squeezed away.
        Vector2 current = rect.size();
        s.preferred = horizontal ? current.x : current.y;
    }
    if (auto* e = go.getComponent<LayoutElement>(); e && e->isActiveAndEnabled()) {
        float min = horizontal ? e->minWidth() : e->minHeight();
        float preferred = horizontal ? e->preferredWidth() : e->preferredHeight();
        float flexible = horizontal ? e->flexibleWidth() : e->flexibleHeight();
        // Zero is a real override; only a negative value keeps what was found above.
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
        if (min >= 0 && preferred < 0) s.preferred = std::max(s.preferred, s.min);
    }
    s.min = std::max(0.0f, s.min);
    // The minimum wins over a smaller preferred size: 80 and 50 give 80 for both.
    // `LinearLayoutGroup::arrange` relies on this order when it shrinks slots.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

} // namespace engine
