#pragma once
// Clips everything below this object to its rect (scroll views put one on their viewport).
// Clipping is axis-aligned, in output pixels; a pointer outside the clip hits nothing below.
#include "engine/core/Behaviour.h"

namespace engine {

class RectMask final : public Behaviour {};

} // namespace engine
