#pragma once
// The objects every start scene carries: the data controller, the event controller, the ad
// controller and the app-open launcher, configured from content. They outlive the scene; when
// the start scene is loaded again its new copies destroy themselves.

namespace engine {
class World;
}

void spawnStartObjects(engine::World& world);
