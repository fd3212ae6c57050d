#pragma once
// Fades and locks a whole UI subtree: every widget below multiplies its alpha by the alphas of
// its CanvasGroups; a non-interactable group makes the widgets below ignore the pointer.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
