#pragma once
// The vehicle sprites (bodies, wheels, parts), read once when the first vehicle scene needs them.
class VehicleSprites {
public:
    static constexpr const char* kFile = "templates/vehicles/VehicleSprites.json";
    static void ensureLoaded();
};
