#pragma once
// Reading a rendered frame in tests: pixels, counts of pixels of a colour in a rectangle.
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "engine/core/Math.h"
#include "engine/net/Picture.h"
#include "engine/render/Renderer.h"

namespace rendertest {

struct Rgba {
    int r, g, b, a;
    static Rgba of(engine::Color c) {
        auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    bool near(Rgba o, int tolerance = 3) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

class Frame {
public:
    explicit Frame(engine::Renderer& renderer) { ok_ = renderer.readPixels(picture_); }
    bool ok() const { return ok_; }
    const engine::Picture& picture() const { return picture_; }
    int width() const { return picture_.width; }
    int height() const { return picture_.height; }

    Rgba at(int x, int y) const {
        const std::uint8_t* p = &picture_.pixels[(static_cast<std::size_t>(y) * picture_.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// Pixels in [x0, x1) × [y0, y1) (clipped to the frame) for which `match` holds.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgba)>& match) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width(), x1); ++x) n += match(at(x, y)) ? 1 : 0;
        return n;
    }
    int countColor(engine::Color c, int tolerance = 3) const {
        Rgba want = Rgba::of(c);
        return count(0, 0, width(), height(), [&](Rgba p) { return p.near(want, tolerance); });
    }
    /// Pixels that differ from `background` anywhere in [x0, x1) × [y0, y1).
    int countNot(engine::Color background, int x0, int y0, int x1, int y1) const {
        Rgba bg = Rgba::of(background);
        return count(x0, y0, x1, y1, [&](Rgba p) { return !p.near(bg, 0); });
    }

private:
    engine::Picture picture_;
    bool ok_ = false;
};

} // namespace rendertest
