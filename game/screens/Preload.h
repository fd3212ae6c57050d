#pragma once
// Warms up drawing when it is created: every sprite file still waiting to be read is read and
// flattened now, so the first frame that draws one does not stall.
#include "engine/core/Behaviour.h"

class Preload : public engine::Behaviour {
public:
    void awake() override;
};
