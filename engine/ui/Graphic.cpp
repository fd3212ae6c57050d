/*
 * Looks up the graphic's rect on its own object and multiplies its colour by the node's tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalker.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

Color Graphic::finalColor(const UiNode& node) const { return color * node.tint; }

} // namespace engine
