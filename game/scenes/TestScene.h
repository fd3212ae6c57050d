#pragma once
// Builds the attempt scene "TEST": camera and follow, the level of the current map, the launch
// markers of every pose, the attempt controller, slow motion, effect pools, sounds, and the HUD.

namespace engine {
class World;
}

void buildTestScene(engine::World& world);
