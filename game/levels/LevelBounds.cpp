/*
 * Transforms two opposite corners of the local box and sorts them per axis, so a mirrored level
 * still gives min below max.
 */
#include "game/levels/LevelBounds.h"

#include <algorithm>

#include "engine/core/Transform.h"

engine::Bounds2D LevelBounds::worldBounds() const {
    const engine::Vector3 a = transform().transformPoint({min.x, min.y, 0});
    const engine::Vector3 b = transform().transformPoint({max.x, max.y, 0});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}
