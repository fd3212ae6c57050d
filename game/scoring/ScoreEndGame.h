#pragma once
// The end-of-attempt summary card: the six category texts (by SCORE::index) and the retry button.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class ScoreEndGame : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> TEXTS;

    /// Shows the card with a short pop-in.
    void SHOW();
};
