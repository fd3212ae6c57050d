#pragma once
// Small helpers over Affine2 that the UI's hit tests and text sizes need.
#include <cmath>

#include "engine/render/Affine2.h"

namespace engine::uimath {

/// False for a collapsed map (a zero scale): nothing can be hit through it.
inline bool invertible(const Affine2& m) { return std::fabs(m.determinant()) > 1e-12f; }
/// The average length one local unit covers (text sizes, corner detail).
inline float uniformScale(const Affine2& m) { return std::sqrt(std::fabs(m.determinant())); }

} // namespace engine::uimath
