/*
 * Gives render components their creation numbers and tells the world when one is switched on or
 * off.
 */
#include "engine/render/RenderComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::uint64_t g_created = 0;
}

RenderComponent::RenderComponent() : creationOrder_(++g_created) {}

void RenderComponent::setEnabled(bool enabled) {
    if (this->enabled() == enabled) return;
    setEnabledFlag(enabled);
    // Not alive or not active in the hierarchy: only the flag changes.
    if (!alive() || !gameObject().activeInHierarchy()) return;
    if (enabled)
        gameObject().world().activate(*this);
    else
        gameObject().world().disable(*this);
}

} // namespace engine
