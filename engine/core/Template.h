#pragma once
// A template is a JSON object tree (name, tag, layer, active, transform, components, children)
// that World::instantiate turns into game objects. Loading parses and validates the whole file
// (structure and component types), so a broken file is reported once, with its name, up front.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Template {
public:
    /// nullptr and `error` = "<file>: <problem>" when the file is missing, malformed or invalid.
    static std::shared_ptr<Template> fromFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Template> fromText(std::string_view text, const std::string& source,
                                              std::string* error = nullptr);
    static std::shared_ptr<Template> fromJson(const nlohmann::json& root, const std::string& source,
                                              std::string* error = nullptr);

    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }
    Vector3 position() const { return position_; }
    Quaternion rotation() const { return rotation_; }
    const nlohmann::json& data() const { return *root_; }

    /// Builds the tree without running awake (World::instantiate does that afterwards).
    GameObject* build(World& world, Transform* parent) const;

    Template(std::shared_ptr<const nlohmann::json> root, std::string source);

private:
    std::shared_ptr<const nlohmann::json> root_;
    std::string source_;
    std::string name_;
    Vector3 position_;
    Quaternion rotation_;
};

} // namespace engine
