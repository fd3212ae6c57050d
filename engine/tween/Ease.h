#pragma once
// Easing curves for tweens and animator clips: the usual in / out / in-out families. ease(e, t)
// maps progress t in [0, 1] to eased progress; it returns exactly 0 at t <= 0 and exactly 1 at
// t >= 1, so a tween lands on its end value. Back and elastic overshoot on purpose.
#include <span>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float ease(Ease e, float t);

/// "linear", "outBack", "inOutQuad"… as used in content files (case-insensitive).
bool parseEase(std::string_view name, Ease& out);
const char* easeName(Ease e);
/// Every curve, in declaration order (the gallery plots them).
std::span<const Ease> allEases();

} // namespace engine
