#pragma once
// Builds the main menu "Menu": the start-up objects, the intro set (a vehicle with its rider
// driving into a slow-motion freeze), the menu's canvas with the map list, and StartManager,
// which the canvas's buttons call.

namespace engine {
class World;
}

void buildMenuScene(engine::World& world);
