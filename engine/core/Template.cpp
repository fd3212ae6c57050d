#include "engine/core/Template.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using nlohmann::json;

// Checks the structure of one object and its subtree; returns the first problem, or "".
std::string validate(const json& node, const std::string& where) {
    if (!node.is_object()) return where + ": an object must be a JSON object";
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
    std::string at = where + (name.empty() ? "" : "/" + name);
    if (node.contains("name") && !node["name"].is_string()) return at + ": \"name\" must be a string";
    if (node.contains("layer")) {
        const json& l = node["layer"];
        if (l.is_string() ? Layers::nameToLayer(l.get<std::string>()) < 0
                          : !(l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32))
            return at + ": unknown layer " + l.dump();
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) return at + ": \"components\" must be an array";
        for (const json& c : node["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return at + ": a component needs a \"type\" string";
            std::string type = c["type"].get<std::string>();
            if (!ComponentRegistry::instance().has(type)) return at + ": unknown component type \"" + type + "\"";
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) return at + ": \"children\" must be an array";
        for (const json& child : node["children"])
            if (std::string problem = validate(child, at); !problem.empty()) return problem;
    }
    return "";
}

Quaternion readRotation(const json& node) {
    auto it = node.find("rotation");
    if (it == node.end()) return {};
    if (it->is_number()) return Quaternion::angleAxis(it->get<float>(), {0, 0, 1});
    Vector3 e = fields::toVector3(*it, {});
    return Quaternion::euler(e);
}

GameObject* buildNode(World& world, const json& node, Transform* parent, TemplateContext* ctx,
                      std::unique_ptr<TemplateContext>& ownCtx, const std::string& source) {
    GameObject* go = world.createGameObject(fields::getString(node, "name", "GameObject"), parent);
    if (!ctx) {
        ownCtx = std::make_unique<TemplateContext>(*go, source);
        ctx = ownCtx.get();
    }
    go->tag = fields::getString(node, "tag", "Untagged");
    if (auto it = node.find("layer"); it != node.end())
        go->setLayer(it->is_string() ? Layers::nameToLayer(it->get<std::string>()) : it->get<int>());
    Transform& t = go->transform();
    t.setLocalPosition(fields::getVector3(node, "position", {}));
    t.setLocalRotation(readRotation(node));
    t.setLocalScale(fields::getVector3(node, "scale", {1, 1, 1}));
    if (!fields::getBool(node, "active", true)) go->setActive(false);

    if (auto it = node.find("components"); it != node.end()) {
        for (const json& c : *it) {
            std::string type = c["type"].get<std::string>();
            try {
                (*ComponentRegistry::instance().find(type))(*go, c, *ctx);
            } catch (const std::exception& e) {
                ctx->error(*go, "component " + type + ": " + e.what() + " (skipped)");
            }
        }
    }
    if (auto it = node.find("children"); it != node.end())
        for (const json& child : *it) buildNode(world, child, &t, ctx, ownCtx, source);
    return go;
}

} // namespace

Template::Template(std::shared_ptr<const json> root, std::string source)
    : root_(std::move(root)), source_(std::move(source)) {
    name_ = fields::getString(*root_, "name", "GameObject");
    position_ = fields::getVector3(*root_, "position", {});
    rotation_ = readRotation(*root_);
}

std::shared_ptr<Template> Template::fromJson(const json& root, const std::string& source, std::string* error) {
    std::string problem = validate(root, source);
    if (!problem.empty()) {
        if (error) *error = problem;
        return nullptr;
    }
    return std::make_shared<Template>(std::make_shared<const json>(root), source);
}

std::shared_ptr<Template> Template::fromText(std::string_view text, const std::string& source, std::string* error) {
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        // Parse again with exceptions on, only to get the position of the fault.
        std::string detail = "not valid JSON";
        try {
            json probe = json::parse(text.begin(), text.end());
            (void)probe;
        } catch (const json::parse_error& e) {
            detail = e.what();
        }
        if (error) *error = source + ": " + detail;
        return nullptr;
    }
    return fromJson(root, source, error);
}

std::shared_ptr<Template> Template::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open the file";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return fromText(ss.str(), path, error);
}

GameObject* Template::build(World& world, Transform* parent) const {
    std::unique_ptr<TemplateContext> ctx;
    GameObject* root = buildNode(world, *root_, parent, nullptr, ctx, source_);
    ctx->runDeferred();
    return root;
}

} // namespace engine
