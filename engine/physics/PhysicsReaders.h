#pragma once
// Internal to the physics module: the joint tables' registration, next to the body and collider
// tables. Geometry is bounded by field_bounds so that no template can hand the solver a size or
// anchor it cannot step.
#include "engine/core/ComponentRegistry.h"

namespace engine::physics_readers {

void registerJointReaders(ComponentRegistry& registry);

} // namespace engine::physics_readers
