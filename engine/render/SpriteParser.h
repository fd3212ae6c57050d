#pragma once
// Reads one sprite definition of content/sprites.json: a shape ("polygon" with points,
// "circle" with radius, "capsule" with size and direction, "roundedRect" with size and
// cornerRadius) with fill, optional outline {width, color}, offset and rotation — or "parts", a
// list of such shapes drawn in order. Validation is strict: a bad field rejects the sprite.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"

namespace engine {

/// The sprite, or nullptr with `error` saying what is wrong.
std::shared_ptr<Sprite> parseSprite(const std::string& name, const nlohmann::json& definition, std::string& error);

} // namespace engine
