#include "engine/ui/RowGradient.h"

#include <cmath>

namespace engine {

void RowGradient::fillSpans(int y, const CoverageSpan* spans, int count, Color color) {
    float span = topRow_ - bottomRow_;
    float t = std::fabs(span) > 1e-6f ? (static_cast<float>(y) + 0.5f - bottomRow_) / span : 0.0f;
    Color c = Color::lerp(bottom_, top_, Mathf::clamp01(t));
    // Whole 8-bit steps: neighbouring rows of one colour stay one batch in the window backend.
    auto q = [](float v) { return std::round(v * 255.0f) / 255.0f; };
    out_.fillSpans(y, spans, count, Color(q(c.r), q(c.g), q(c.b), q(c.a * color.a)));
}

} // namespace engine
