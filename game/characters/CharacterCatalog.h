#pragma once
// The character shop's catalogue (content/characters.json) in shop order, and the profile avatars
// (content/avatars.json). Entries are checked by name: an unknown field, or a key the ragdoll
// cannot dress, is reported with the file and the entry and the entry is left out.
#include <optional>
#include <string>
#include <vector>

#include "game/characters/ITEM_CHARACTER.h"

struct AvatarEntry {
    /// The character whose head the avatar shows ("" is the default character).
    std::string character;
    int price = 0;
};

struct CharacterCatalog {
    static constexpr const char* kFile = "characters.json";
    static constexpr const char* kAvatars = "avatars.json";

    /// The ragdoll template the pictures pose the characters in.
    std::string picturePose = "ragdoll/standing";
    std::vector<ITEM_CHARACTER> characters;
    std::vector<AvatarEntry> avatars;

    /// Both files; a missing or malformed file gives an empty list (logged).
    static CharacterCatalog load();
    /// A character key the body can wear, or a 0-based skin number (content/skins.json order),
    /// as the key; nothing when neither matches.
    static std::optional<std::string> resolve(const std::string& nameOrIndex);
};
