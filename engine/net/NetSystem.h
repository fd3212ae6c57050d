#pragma once
// Delivers finished web requests once a frame, in phase 1 ahead of input, so that callbacks and
// resumed routines run before this frame's updates. The first request started while a World
// exists creates it there; without a World, tools and tests call WebRequest::pollCompleted().
#include "engine/core/System.h"

namespace engine {

class World;

class NetSystem : public System {
public:
    explicit NetSystem(World&) {}
    int order() const override { return -100; }
    void onInput() override;
};

} // namespace engine
