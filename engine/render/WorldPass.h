#pragma once
// Draws sprites and particle systems through a camera, lower sortingOrder first; ties keep the
// order the components were created in. Particles are circles or their system's sprite. Sprites
// moved by physics are drawn between the last two steps.
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class SpriteRenderer;

class WorldPass {
public:
    /// Returns how many sprites and particle systems were drawn (after culling).
    int draw(Renderer& renderer, const Camera& camera, const std::vector<SpriteRenderer*>& sprites,
             const std::vector<ParticleSystem*>& particleSystems);

private:
    struct Item {
        int order;
        std::uint64_t created;
        SpriteRenderer* sprite;
        ParticleSystem* particles;
    };
    std::vector<Item> items_;
};

} // namespace engine
