#include "game/ragdoll/ImpactShake.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraFollow.h"
#include "engine/time/Time.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/CameraEffectBeforeGame.h"

void ImpactShake::awake() { Instance.claim(*this); }

void ImpactShake::onDestroy() { Instance.release(*this); }

float ImpactShake::amplitudeFor(float strength, bool broke) const {
    if (!std::isfinite(strength) || strength < 0) strength = 0;
    if (!broke && strength < hardImpact) return 0;
    float a = amplitudePerStrength * strength;
    if (broke) a = std::max(a, breakAmplitude);
    return std::clamp(a, 0.0f, std::max(0.0f, maxAmplitude));
}

float ImpactShake::remaining() const {
    if (!(duration > 0)) return 0;
    float u = (engine::Time::unscaledTime() - lastStart_) / duration;
    if (u >= 1 || u < 0) return 0;
    return lastAmplitude_ * (1 - u) * (1 - u);
}

void ImpactShake::onImpact(float strength, bool broke) {
    if (!procam || !BadLogic::playing) return;
    if (overview && overview->inOverview()) return;
    float a = amplitudeFor(strength, broke);
    // Shakes add up; only the part above what is still shaking is added, so a pile of hits stays
    // within the cap instead of multiplying it.
    float left = remaining();
    if (a <= left) return;
    procam->shake(duration, a - left);
    lastAmplitude_ = a;
    lastStart_ = engine::Time::unscaledTime();
}
