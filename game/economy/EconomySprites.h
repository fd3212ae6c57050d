#pragma once
// The pictures of the economy (content/templates/ui/EconomySprites.json): booster icons, the coin
// and gift icons of panels and popups, and the coin and gift pickups of levels.
class EconomySprites {
public:
    static constexpr const char* kFile = "templates/ui/EconomySprites.json";
    /// Registers the file with the shared sprite library, which reads it at the first look-up.
    static void ensureLoaded();
};
