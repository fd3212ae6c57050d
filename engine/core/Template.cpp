/*
 * Turns JSON trees into checked, reusable templates and builds game objects from them. Each from*
 * function ends in fromParsed, which checks the version, walks the whole tree with validate and
 * only then makes a Template that shares the tree as const. Validation loads the templates a node
 * places through TemplateLibrary, which comes back to fromFile for a name it has not cached.
 * Building walks the tree with a Builder, and each placement gets an inner Builder with its own
 * context and the placed template's own plan. Paths are resolved last, by the outermost Builder.
 * Plans are keyed by the addresses of JSON nodes, so a template's tree must not change or move
 * once it is made.
 */
#include "engine/core/Template.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using nlohmann::json;

// The keys a node may have anywhere. validate itself admits "template", and two more by position:
// "version" on the root and "fields" beside "template".
bool isObjectKey(const std::string& key) {
    // "comment" and "note" are for people reading the file.
    static const char* const keys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                       "components", "children", "comment", "note"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

/// "" or the problem with a transform entry: numbers finite and within `limit`.
std::string checkTransformValue(const json& v, const char* key, double limit) {
    // The type is tested first because get<double> throws on a value that is not a number.
    auto ok = [limit](const json& n) { return n.is_number() && std::isfinite(n.get<double>()) && std::abs(n.get<double>()) <= limit; };
    bool good = ok(v) || (v.is_array() && v.size() >= 2 && v.size() <= 3 && std::all_of(v.begin(), v.end(), ok));
    if (good) return "";
    return std::string("\"") + key + "\" must be a number or [x, y(, z)] of finite numbers within ±" +
           json(limit).dump() + ", got " + v.dump().substr(0, 40);
}

// Shared by the whole recursion over one file, so objects counts across the tree. A placement
// counts as one object here; what it places is counted when its own file is validated.
struct Validation {
    std::string source;
    int objects = 0;
};

/// Checks what a placement's "fields" override: "[path/]Type" keys naming a component of the placed
/// template, each with an object of fields.
std::string validateOverrides(const json& fields, const Template& placed, const std::string& at) {
    if (!fields.is_object()) return at + ": \"fields\" must map \"[path/]Type\" to an object of fields";
    for (const auto& [key, value] : fields.items()) {
        // "Fuse/Timer" splits into path "Fuse" and type "Timer"; a bare "Timer" has an empty path
        // and means the placed root.
        const std::size_t slash = key.rfind('/');
        const std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
        const json* node = &placed.data();
        std::size_t from = 0;
        // Walks down one name at a time: for "a/b" the first round takes "a" and sets from to 2,
        // the second takes "b" and sets from to 3, the length, which ends the loop. A name that is
        // not found makes node null and ends it too.
        while (node && from < path.size()) {
            std::size_t end = path.find('/', from);
            std::string part = path.substr(from, end == std::string::npos ? std::string::npos : end - from);
            const json* next = nullptr;
            if (auto kids = node->find("children"); kids != node->end())
                for (const json& child : *kids)
                    if (fields::getString(child, "name") == part) {
                        next = &child;
                        break;
                    }
            node = next;
            from = end == std::string::npos ? path.size() : end + 1;
        }
        bool hasType = false;
        // A nested placement has no components or children of its own in the JSON, so a key that
        // leads to or into one is refused here: a placement overrides only what the placed file
        // itself describes.
        if (node)
            if (auto comps = node->find("components"); comps != node->end())
                for (const json& c : *comps) hasType = hasType || fields::getString(c, "type") == type;
        if (!hasType)
            return at + ": \"fields\": " + placed.source() + " has no " + type + (path.empty() ? "" : " at \"" + path + "\"");
        if (!value.is_object()) return at + ": \"fields\": \"" + key + "\" must be an object of fields";
    }
    return "";
}

// Checks the structure of one object and its subtree; returns the first problem, or "".
std::string validate(const json& node, const std::string& where, Validation& v, bool isRoot) {
    if (!node.is_object()) return where + ": an object must be a JSON object";
    // Counts before comparing, so exactly kMaxObjects nodes pass and the next one fails. This also
    // comes before the node's children are visited, so the walk stops at the limit.
    if (++v.objects > Template::kMaxObjects)
        return v.source + ": more than " + std::to_string(Template::kMaxObjects) + " objects";
    // Read leniently because it is needed for the messages before its type is checked below. The
    // names add up to a path: child "Fuse" of root "Tnt" is reported as "<source>/Tnt/Fuse".
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
    std::string at = where + (name.empty() ? "" : "/" + name);
    const bool placement = node.contains("template");
    // Refusing unknown keys turns a misspelt key into an error instead of a value silently
    // ignored. "fields" without "template" counts as unknown.
    for (const auto& [key, value] : node.items()) {
        bool known = isObjectKey(key) || (isRoot && key == "version") || (placement && key == "fields") || key == "template";
        if (!known) return at + ": unknown key \"" + key + "\"";
        if (placement && (key == "components" || key == "children"))
            return at + ": a node that places a template takes no \"" + key + "\" (override with \"fields\")";
    }
    if (node.contains("name") && !node["name"].is_string()) return at + ": \"name\" must be a string";
    if (node.contains("tag") && !node["tag"].is_string()) return at + ": \"tag\" must be a string";
    if (node.contains("active") && !node["active"].is_boolean()) return at + ": \"active\" must be true or false";
    // A string must be the name of an existing layer and a number must be a whole one from 0 to
    // 31; applyAttributes converts either without checking again.
    if (node.contains("layer")) {
        const json& l = node["layer"];
        if (l.is_string() ? Layers::nameToLayer(l.get<std::string>()) < 0
                          : !(l.is_number_integer() && l.get<std::int64_t>() >= 0 && l.get<std::int64_t>() < 32))
            return at + ": unknown layer " + l.dump();
    }
    for (auto [key, limit] : {std::pair{"position", Template::kMaxCoordinate}, std::pair{"rotation", 1e5},
                              std::pair{"scale", Template::kMaxScale}})
        if (auto it = node.find(key); it != node.end())
            if (std::string problem = checkTransformValue(*it, key, limit); !problem.empty()) return at + ": " + problem;
    if (placement) {
        const json& ref = node["template"];
        if (!ref.is_string()) return at + ": \"template\" must be a template name";
        std::string error;
        // Loading here validates the placed file in full, and recursively what it places. A file
        // loaded through the library is on its loading stack at this point, so a cycle comes back
        // as an error and not as endless recursion. load is used rather than get so that the
        // problem joins this file's message instead of being logged on its own.
        auto placed = TemplateLibrary::load(ref.get<std::string>(), &error);
        if (!placed) return at + ": " + error;
        if (auto it = node.find("fields"); it != node.end())
            if (std::string problem = validateOverrides(*it, *placed, at); !problem.empty()) return problem;
    }
    if (node.contains("components")) {
        const json& comps = node["components"];
        if (!comps.is_array()) return at + ": \"components\" must be an array";
        if (comps.size() > Template::kMaxComponents)
            return at + ": " + std::to_string(comps.size()) + " components; at most " + std::to_string(Template::kMaxComponents);
        for (const json& c : comps) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return at + ": a component needs a \"type\" string";
            std::string type = c["type"].get<std::string>();
            // Component types must therefore be registered before a template that uses them is
            // loaded.
            if (!ComponentRegistry::instance().has(type)) return at + ": unknown component type \"" + type + "\"";
        }
    }
    if (node.contains("children")) {
        const json& kids = node["children"];
        if (!kids.is_array()) return at + ": \"children\" must be an array";
        if (kids.size() > Template::kMaxChildren)
            return at + ": " + std::to_string(kids.size()) + " children; at most " + std::to_string(Template::kMaxChildren);
        // The same v goes down so the object count covers the whole tree, and isRoot is false so
        // "version" is refused below the root. The first problem ends the walk.
        for (const json& child : kids)
            if (std::string problem = validate(child, at, v, false); !problem.empty()) return problem;
    }
    return "";
}

// A root that is not an object counts as having no version: where the version is optional this
// passes, and validate reports the wrong shape. 1.0 is refused like any other version, since only
// an integer is accepted.
std::string checkVersion(const json& root, const std::string& source, bool required) {
    auto it = root.is_object() ? root.find("version") : root.end();
    if (it == root.end()) return required ? source + ": no \"version\" (this build reads version 1)" : "";
    if (!it->is_number_integer() || it->get<std::int64_t>() != Template::kVersion)
        return source + ": unsupported version " + it->dump() + " (this build reads version 1)";
    return "";
}

// A single number is a turn about z, so it is handled before toVector3, which would read n as [n,
// n]. An array holds Euler angles, and a missing key gives the default rotation.
Quaternion readRotation(const json& node) {
    auto it = node.find("rotation");
    if (it == node.end()) return {};
    if (it->is_number()) return Quaternion::angleAxis(it->get<float>(), {0, 0, 1});
    Vector3 e = fields::toVector3(*it, {});
    return Quaternion::euler(e);
}

/// The object's own attributes; a placing node's attributes win over the placed root's.
void applyAttributes(GameObject& go, const json& node) {
    // Only keys that are present are written, so buildNode can apply the template's node first and
    // the placing node second, and what the second leaves out keeps the first one's value.
    if (auto it = node.find("tag"); it != node.end()) go.tag = it->get<std::string>();
    if (auto it = node.find("layer"); it != node.end())
        go.setLayer(it->is_string() ? Layers::nameToLayer(it->get<std::string>()) : it->get<int>());
    Transform& t = go.transform();
    if (node.contains("position")) t.setLocalPosition(fields::getVector3(node, "position", {}));
    if (node.contains("rotation")) t.setLocalRotation(readRotation(node));
    // The fallback supplies a missing z: "scale": 2 becomes (2, 2, 1), while a position of [4, 2]
    // takes its z from the default vector.
    if (node.contains("scale")) t.setLocalScale(fields::getVector3(node, "scale", {1, 1, 1}));
    if (node.contains("active") && !node["active"].get<bool>()) go.setActive(false);
}

} // namespace

/// A template's components as the registry reads them, found and decoded once; stale (and made
/// again) once the registry changes.
struct TemplatePlan {
    // One component node with its registry lookups done. reader and make point to what the
    // registry handed out, so they are used only while the generation matches.
    struct Component {
        std::string type;
        const ComponentRegistry::Reader* reader = nullptr;
        std::shared_ptr<const FieldList> table;  // null: a reader-only type
        const ComponentRegistry::Maker* make = nullptr;
        PreparedFields fields;
    };
    std::uint64_t generation = 0;
    // Keyed by node address, which works because the template owns its tree unchanged. Pass only
    // nodes of that tree, never a merged or temporary copy.
    std::unordered_map<const json*, Component> components;

    /// The component node `c` of the template, planned on first use.
    const Component& component(const json& c) {
        auto& registry = ComponentRegistry::instance();
        if (generation != registry.generation()) {
            components.clear();
            generation = registry.generation();
        }
        // An unordered_map does not move its elements when it grows, so a returned reference
        // survives the planning of other nodes, until a registry change clears the map.
        auto [it, added] = components.try_emplace(&c);
        if (added) {
            Component& p = it->second;
            p.type = c["type"].get<std::string>();
            p.reader = registry.find(p.type);
            p.table = registry.sharedFields(p.type);
            p.make = registry.maker(p.type);
            // Decoded only when both the table and the maker exist, the same test by which
            // buildNode chooses the prepared path.
            if (p.table && p.make) p.fields = prepareFields(*p.table, c);
        }
        return it->second;
    }
};

namespace {

/// What a placing node overrides in the placed template ("[path/]Type" -> fields).
struct Overrides {
    // Both pointers lead into the placing template's JSON. They are null for a tree that is built
    // directly, and fields alone is null when the placement overrides no component.
    const json* placing = nullptr;
    const json* fields = nullptr;
};

// Builds the nodes of one template. Placements nest further Builders, which all share the
// outermost one as the collector of their contexts.
class Builder {
public:
    Builder(World& world, std::string source, TemplatePlan& plan, Builder* outermost = nullptr)
        : world_(world), source_(std::move(source)), plan_(plan), outermost_(outermost ? outermost : this) {}

    /// Builds the tree; the outermost builder then resolves every path of the whole tree, its
    /// placements' included, once every object exists.
    GameObject* build(const json& node, Transform* parent, const Overrides& overrides) {
        GameObject* root = buildNode(node, parent, overrides, "");
        if (outermost_ != this) return root;
        // There is no context when the root is itself a placement, since buildNode then hands over
        // before creating an object of its own.
        if (ctx_) ctx_->runDeferred();
        for (auto& placed : placed_) placed->runDeferred();
        return root;
    }

private:
    GameObject* buildNode(const json& node, Transform* parent, const Overrides& overrides, const std::string& path) {
        if (auto placed = node.find("template"); placed != node.end()) return place(node, placed->get<std::string>(), parent);
        std::string name = fields::getString(node, "name", "GameObject");
        // An empty path marks this template's root, the one object whose name and attributes the
        // placing node replaces.
        if (path.empty() && overrides.placing) name = fields::getString(*overrides.placing, "name", name);
        GameObject* go = world_.createGameObject(name, parent);
        // The root is built first, so the first object created becomes the one the context is
        // anchored to.
        if (!ctx_) ctx_ = std::make_unique<TemplateContext>(*go, source_);
        applyAttributes(*go, node);
        if (path.empty() && overrides.placing) applyAttributes(*go, *overrides.placing);

        if (auto it = node.find("components"); it != node.end()) {
            for (const json& c : *it) {
                const TemplatePlan::Component& planned = plan_.component(c);
                const json* fields = &c;
                json merged;
                // The key is formed as validateOverrides splits it: "Timer" on the root,
                // "Fuse/Timer" on the child "Fuse". If an object has two components of that type,
                // both take the override.
                if (overrides.fields)
                    if (auto o = overrides.fields->find(path.empty() ? planned.type : path + "/" + planned.type);
                        o != overrides.fields->end()) {
                        merged = c;
                        // The merge works on a copy, so the shared template stays as loaded, and
                        // it replaces whole top-level values: {"delay": 1, "loop": true} with
                        // {"delay": 2} gives delay 2 and keeps loop, but an overridden array or
                        // object is not merged inside.
                        merged.update(*o);
                        fields = &merged;
                    }
                // An exception is reported and ends this component's reading only; the object's
                // other components and its children are still built.
                try {
                    // Overridden fields are read afresh; the template's own were decoded once.
                    if (fields == &c && planned.table && planned.make)
                        applyPreparedFields(planned.fields, *planned.table, planned.type, (*planned.make)(*go), c, *go, *ctx_);
                    else
                        (*planned.reader)(*go, *fields, *ctx_);
                } catch (const std::exception& e) {
                    ctx_->error(*go, "component " + planned.type + ": " + e.what() + " (skipped)");
                }
            }
        }
        if (auto it = node.find("children"); it != node.end())
            for (const json& child : *it) {
                // The path starts below the root, and an unnamed child counts as "GameObject", the
                // name it is also created with.
                std::string childPath = (path.empty() ? "" : path + "/") + fields::getString(child, "name", "GameObject");
                buildNode(child, &go->transform(), overrides, childPath);
            }
        return go;
    }

    GameObject* place(const json& node, const std::string& name, Transform* parent) {
        std::shared_ptr<Template> placed = TemplateLibrary::get(name);
        // Validation loaded the placed template, but TemplateLibrary::clear may have emptied the
        // cache since, and a fresh load can fail. get has logged that by now, and an object
        // without components takes the place so that the caller still gets one.
        if (!placed) return world_.createGameObject(fields::getString(node, "name", name), parent);
        Overrides o;
        o.placing = &node;
        if (auto f = node.find("fields"); f != node.end()) o.fields = &*f;
        // Its own context: its paths ("/" is its root) are its own; its errors name the placing
        // file too, since an override there may be what is wrong. Its paths resolve with the
        // outermost tree's, so one may lead out of it to an object built after it.
        Builder inner(world_, source_ + " > " + name, placed->plan(), outermost_);
        GameObject* root = inner.build(placed->data(), parent, o);
        // inner ends with this function, while its pending paths wait for the outermost build, so
        // its context moves there. It is null when the placed root was itself a placement, whose
        // context has been handed over already.
        if (inner.ctx_) outermost_->placed_.push_back(std::move(inner.ctx_));
        return root;
    }

    World& world_;
    std::string source_;
    // The plan of the template whose nodes this Builder walks. An inner Builder must take the
    // placed template's plan, as the nodes belong to that tree.
    TemplatePlan& plan_;
    Builder* outermost_;
    std::unique_ptr<TemplateContext> ctx_;
    // The contexts of every placement in the tree (outermost builder only); they live until the
    // whole tree is resolved, since pending paths and their error reports point into them.
    std::vector<std::unique_ptr<TemplateContext>> placed_;
};

} // namespace

// Expects a tree that has passed validate. The body reads root_ because the parameter is empty
// after the move.
Template::Template(std::shared_ptr<const json> root, std::string source)
    : root_(std::move(root)), source_(std::move(source)) {
    name_ = fields::getString(*root_, "name", "GameObject");
    position_ = fields::getVector3(*root_, "position", {});
    rotation_ = readRotation(*root_);
}

std::shared_ptr<Template> Template::fromJson(json root, const std::string& source, std::string* error) {
    return fromParsed(std::move(root), source, error, false);
}

// The version is checked first, so content of another version is reported as that and not as a
// list of keys it does not know. On failure root is not moved from; on success error is left
// untouched.
std::shared_ptr<Template> Template::fromParsed(json&& root, const std::string& source, std::string* error,
                                               bool versionRequired) {
    Validation v{source};
    std::string problem = checkVersion(root, source, versionRequired);
    if (problem.empty()) problem = validate(root, source, v, true);
    if (!problem.empty()) {
        if (error) *error = problem;
        return nullptr;
    }
    // Moved only after validation, and before any plan can hold addresses of its nodes.
    return std::make_shared<Template>(std::make_shared<const json>(std::move(root)), source);
}

std::shared_ptr<Template> Template::fromText(std::string_view text, const std::string& source, std::string* error) {
    std::optional<json> root = parseJson(text, source, error);
    if (!root) return nullptr;
    return fromParsed(std::move(*root), source, error, false);
}

// The path doubles as the source, so every message starts with the file it concerns.
std::shared_ptr<Template> Template::fromFile(const std::string& path, std::string* error) {
    std::optional<json> root = readJsonFile(path, error);
    if (!root) return nullptr;
    return fromParsed(std::move(*root), path, error, true);
}

Template::~Template() = default;

// Made lazily in a mutable member, so that a const template can be built. Nothing is locked, so
// builds of one template must not run at the same time.
TemplatePlan& Template::plan() const {
    if (!plan_) plan_ = std::make_shared<TemplatePlan>();
    return *plan_;
}

GameObject* Template::build(World& world, Transform* parent) const {
    // The temporary Builder lives to the end of this statement, which keeps all the contexts alive
    // until their deferred paths have run. The empty overrides mean that nothing places this tree.
    return Builder(world, source_, plan()).build(*root_, parent, {});
}

} // namespace engine
