#pragma once
// The menu's map list panel: a scrolling grid of map cards (picture, name, lock with its coin
// price), the two video offers beside it, the coin balance and the back button, with the
// SelectMapManager that configures them.
namespace engine {
class Button;
class GameObject;
}
struct MapCatalogue;
class SelectMapManager;

struct MapListPanel {
    engine::GameObject* panel = nullptr;
    engine::Button* btnBack = nullptr;
    SelectMapManager* manager = nullptr;

    static constexpr int kColumns = 4;
    /// Builds the panel under `canvas` with one card per map of `maps`; the panel is active, so
    /// its manager is configured when the scene is built (the menu hides it at start).
    static MapListPanel build(engine::GameObject& canvas, const MapCatalogue& maps);
};
