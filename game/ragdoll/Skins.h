#pragma once
// A character skin: the sprite names that dress the nine bone groups of the ragdoll.
#include <array>
#include <string>

struct Skins {
    std::string skinName;
    std::array<std::string, 9> bodysprites;
};
