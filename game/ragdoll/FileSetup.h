#pragma once
// The scene's body colours: [0] the normal body colour, [1] the colour of bones flagged HidenBody
// (the far arm and leg, drawn a shade darker for depth).
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class FileSetup : public engine::Behaviour {
public:
    std::array<engine::Color, 2> colorNormal{engine::Color::white(), engine::Color::white()};
};
