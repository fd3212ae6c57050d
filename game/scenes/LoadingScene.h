#pragma once
// Builds the loading screen "Loading": the start-up objects (whose data controller fetches the
// level table), the title and the progress bar, and the Loading controller that opens the menu.

namespace engine {
class World;
}

void buildLoadingScene(engine::World& world);
