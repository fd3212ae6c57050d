#pragma once
// The gallery's cards, each built into the body rect of its card (internal to the gallery).
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}

namespace engine::gallery {

/// A titled card at (x, y) from the canvas's top-left; returns its body (below the title).
GameObject& sectionCard(GameObject& canvas, const std::string& name, const std::string& title, float x, float y,
                        float w, float h);

void buildButtons(GameObject& body);
void buildTypography(GameObject& body);
void buildFills(GameObject& body);
void buildScrollList(GameObject& body);
void buildEasing(GameObject& body);
void buildInputs(GameObject& body);
void buildShapes(GameObject& body);

} // namespace engine::gallery
