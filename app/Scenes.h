#pragma once
// The scenes the binary can open, registered with the world's scene manager.
#include <string>

namespace engine {
class World;
}

void registerScenes(engine::World& world);
/// The scene `ragfall` opens when --scene is not given.
std::string firstSceneName();
