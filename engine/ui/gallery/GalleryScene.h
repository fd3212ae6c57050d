#pragma once
// The toolkit gallery (`ragfall --scene gallery`): one 1280 × 720 screen with every sprite shape,
// widget, fill mode, easing curve, a particle effect and the joystick. What a newcomer opens to
// see the toolkit, and what the screenshot tests look at.

namespace engine {

class World;

/// Builds the gallery into the world's active scene.
void buildGalleryScene(World& world);

} // namespace engine
