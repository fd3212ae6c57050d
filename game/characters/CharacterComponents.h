#pragma once
// Registers the shops' template components (ShopItemView, AvatarItems) and the methods their
// controls may bind to.
namespace engine {
class ComponentRegistry;
}

void registerCharacterComponents(engine::ComponentRegistry& registry);
