#pragma once
// Template readers for the UI components ("Canvas", "RectTransform", "Image", "Text", "Button",
// …); see UiComponents.cpp for the fields each one reads.

namespace engine {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);
/// "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter",
/// "LayoutElement"; see LayoutReaders.cpp.
void registerLayoutComponents(ComponentRegistry& registry);

} // namespace engine
