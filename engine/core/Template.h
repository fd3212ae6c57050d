#pragma once
// A template is a JSON object tree (name, tag, layer, active, transform, components, children)
// that World::instantiate turns into game objects. Loading parses and validates the whole file
// (structure, bounds and component types), so a broken file is reported once, with its name, up
// front. A node may place another template instead of describing an object:
//   {"template": "hazards/tnt", "name": "Tnt1", "position": [4, 2], "fields": {"Fuse/Timer": {"delay": 2}}}
// Its name, tag, layer, active and transform replace the placed root's; "fields" merges over the
// named component ("[path/]Type", path from the placed root). Paths in a placed template resolve
// once the whole outer tree exists, so they may lead out of it to objects built later.
// Placements nest up to TemplateLibrary::kMaxNesting deep and may not form a cycle.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct TemplatePlan;

class Template {
public:
    /// The content format this build reads; files say so with "version".
    static constexpr int kVersion = 1;
    static constexpr int kMaxObjects = 10000;             // per file
    static constexpr std::size_t kMaxComponents = 64;     // per object
    static constexpr std::size_t kMaxChildren = 256;      // per object
    static constexpr double kMaxCoordinate = 1e5;         // |position|, units
    static constexpr double kMaxScale = 1e3;              // |scale|

    /// nullptr and `error` = "<file>: <problem>" when the file is missing, malformed, invalid or
    /// of another version (a file must say its version; text and JSON may leave it out).
    static std::shared_ptr<Template> fromFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Template> fromText(std::string_view text, const std::string& source,
                                              std::string* error = nullptr);
    /// Takes the tree (move it in: copying a parsed tree recurses).
    static std::shared_ptr<Template> fromJson(nlohmann::json root, const std::string& source,
                                              std::string* error = nullptr);

    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }
    Vector3 position() const { return position_; }
    Quaternion rotation() const { return rotation_; }
    const nlohmann::json& data() const { return *root_; }

    /// Builds the tree without running awake (World::instantiate does that afterwards). The
    /// first build decodes each component's fields once; later builds reuse them.
    GameObject* build(World& world, Transform* parent) const;

    Template(std::shared_ptr<const nlohmann::json> root, std::string source);
    ~Template();

    /// What building this template again reuses (made on the first build).
    TemplatePlan& plan() const;

private:
    static std::shared_ptr<Template> fromParsed(nlohmann::json&& root, const std::string& source, std::string* error,
                                                bool versionRequired);
    std::shared_ptr<const nlohmann::json> root_;
    std::string source_;
    std::string name_;
    Vector3 position_;
    Quaternion rotation_;
    mutable std::shared_ptr<TemplatePlan> plan_;
};

} // namespace engine
