#pragma once
// The menu's profile panel: a card with the player's name, the coin balance and the row of
// profile avatars (content/avatars.json), with the Profile behaviour that picks among them.
namespace engine {
class GameObject;
}
class Profile;

struct ProfilePanel {
    engine::GameObject* panel = nullptr;
    Profile* profile = nullptr;

    /// Builds the panel under `canvas`, hidden; each avatar reports its pick to the profile and
    /// its too-few-coins tap to the menu's coin display.
    static ProfilePanel build(engine::GameObject& canvas);
};
