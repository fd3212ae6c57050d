#pragma once
// Pictures for the shops and the profile: one sprite composed from the sprite renderers of a
// template (a vehicle, a ragdoll in its standing pose dressed in a skin), so a picture always
// matches what the game spawns. Composed once per name and kept in the shared sprite library.
#include <string>
#include <vector>

#include "game/ragdoll/Skins.h"

struct ShopPicture {
    /// Every renderer of the vehicle's template (content/vehicles.json name); the sprite's name,
    /// or "" (logged) when the template is missing or draws nothing.
    static std::string vehicle(const std::string& vehicleName);
    /// The ragdoll of `poseTemplate` dressed in `skin` (null: the template's own sprites); the far
    /// limbs are shaded as in the game. `headOnly` keeps the head (avatars); `gray` renders the
    /// picture in shades of grey (a locked avatar).
    static std::string character(const std::string& poseTemplate, const Skins* skin, const std::string& key,
                                 bool headOnly = false, bool gray = false);
};
