#pragma once
// Base of the components the render module draws or simulates (sprites, particle systems,
// cameras): an enabled switch, and the creation order that breaks ties when sorting.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class RenderComponent : public Component {
public:
    /// Disabling stops drawing (and simulating) without touching the object.
    void setEnabled(bool enabled);
    std::uint64_t creationOrder() const { return creationOrder_; }

protected:
    RenderComponent();

private:
    std::uint64_t creationOrder_;
};

} // namespace engine
