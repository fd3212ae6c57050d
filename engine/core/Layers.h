#pragma once
// The 32 named object layers. Physics keeps the collision matrix; this is only the naming.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int Player = 8;

    /// The layer index of `name`, or -1.
    static int nameToLayer(const std::string& name);
    static const std::string& layerToName(int layer);
    static void setName(int layer, std::string name);
    /// Bit mask of the named layers (unknown names are ignored).
    static std::uint32_t mask(std::initializer_list<const char*> names);
    static constexpr std::uint32_t all() { return 0xffffffffu; }

private:
    static std::array<std::string, kCount>& names();
};

} // namespace engine
