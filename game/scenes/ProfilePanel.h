#pragma once
// The menu's profile panel: a card with the player's name, the coin balance and the row of
// profile avatars (content/avatars.json), with the Profile behaviour that picks among them, and
// the head sprite of each avatar for the menu's player card.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class Profile;

struct ProfilePanel {
    engine::GameObject* panel = nullptr;
    Profile* profile = nullptr;
    /// The head sprite of each avatar, by number.
    std::vector<std::string> heads;

    /// Builds the panel under `canvas`, hidden; the avatar entries come when it first opens.
    static ProfilePanel build(engine::GameObject& canvas);
};
