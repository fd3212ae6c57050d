/*
 * Flattens a template's tree of sprite renderers into a single sprite and returns the name it has
 * in the shared sprite library. vehicle and character load their sprites, then give compose a
 * Dress callback that picks, replaces or drops each renderer's sprite. compose returns at once if
 * the name is already there; otherwise collect walks the JSON into Layers, which are sorted,
 * coloured and transformed into parts of the new sprite. Since the name is the only cache key, it
 * has to tell apart pictures that differ.
 */
#include "game/characters/ShopPicture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/TemplateFields.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/log/Debug.h"
#include "engine/render/Affine2.h"
#include "engine/render/SpriteLibrary.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/ragdoll/RagdollSprites.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleSprites.h"

using engine::Affine2;
using engine::Color;
using engine::Sprite;
using engine::Vector2;
using nlohmann::json;

namespace {

// The far side of the body is drawn darker in the game (the body colours' second shade).
constexpr float kFarShade = 0.72f;

struct Layer {
    int order = 0;
    std::size_t sequence = 0;
    std::shared_ptr<const Sprite> sprite;
    Affine2 place;
    float shade = 1;
    Color tint = Color::white();
};

/// What a node's renderer draws: the sprite name to use (nullopt: skip it) and its shade.
using Dress = std::function<std::optional<std::string>(const json& node, const std::string& sprite, float& shade)>;

// Reads a node's transform relative to its parent. A rotation may be a plain number of degrees or
// a vector, of which only z counts; missing fields mean no offset, no turn and a scale of 1.
Affine2 localPlace(const json& node) {
    Vector2 position = engine::fields::getVector2(node, "position", {});
    float degrees = 0;
    if (auto r = node.find("rotation"); r != node.end())
        degrees = r->is_number() ? r->get<float>() : engine::fields::toVector3(*r, {}).z;
    Vector2 scale = engine::fields::getVector2(node, "scale", {1, 1});
    return Affine2::trs(position, degrees, scale);
}

// Walks depth first, adding a node's renderers before its children's. An inactive node drops its
// whole subtree, a disabled renderer only itself, and nodes deeper than 64 are ignored so the
// recursion stays bounded.
void collect(const json& node, const Affine2& parent, const Dress& dress, std::vector<Layer>& out, int depth) {
    if (depth > 64 || !node.is_object()) return;
    if (auto a = node.find("active"); a != node.end() && a->is_boolean() && !a->get<bool>()) return;
    const Affine2 place = parent * localPlace(node);
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const json& c : *comps) {
            if (!c.is_object() || engine::fields::getString(c, "type") != "SpriteRenderer") continue;
            if (!engine::fields::getBool(c, "enabled", true)) continue;
            float shade = 1;
            std::optional<std::string> name = dress(node, engine::fields::getString(c, "sprite"), shade);
            if (!name || name->empty()) continue;
            std::shared_ptr<const Sprite> sprite = engine::SpriteLibrary::shared().find(*name);
            if (!sprite) continue;
            // The flip is applied to the sprite before the node's placement and goes into this
            // layer alone; children inherit the unflipped place.
            Affine2 flip = Affine2::scale({engine::fields::getBool(c, "flipX", false) ? -1.0f : 1.0f,
                                           engine::fields::getBool(c, "flipY", false) ? -1.0f : 1.0f});
            Layer layer;
            layer.order = static_cast<int>(engine::fields::getFloat(c, "sortingOrder", 0));
            layer.sequence = out.size();
            layer.sprite = std::move(sprite);
            layer.place = place * flip;
            layer.shade = shade;
            if (auto col = c.find("color"); col != c.end()) layer.tint = engine::fields::toColor(*col, Color::white());
            out.push_back(std::move(layer));
        }
    }
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const json& child : *kids) collect(child, place, dress, out, depth + 1);
}

// Multiplies the part's colour by the renderer's tint and the shade; alpha takes the tint but not
// the shade. In grey, a white result (luminance 1) becomes 0.85 and a black one 0.25.
Color shaded(Color c, const Layer& layer, bool gray) {
    Color out{c.r * layer.tint.r * layer.shade, c.g * layer.tint.g * layer.shade, c.b * layer.tint.b * layer.shade,
              c.a * layer.tint.a};
    if (gray) {
        // A locked picture: its luminance, lifted a little so dark skins stay readable.
        float y = 0.299f * out.r + 0.587f * out.g + 0.114f * out.b;
        y = 0.25f + 0.6f * y;
        out.r = out.g = out.b = y;
    }
    return out;
}

/// Composes the template's renderers, lowest sorting order first, into one sprite named `name`.
std::string compose(const std::string& name, const std::string& templateName, const Dress& dress, bool gray) {
    auto& library = engine::SpriteLibrary::shared();
    // The first picture made under a name is the one kept, so nothing is composed again even if
    // dress or gray differ.
    if (library.find(name)) return name;
    std::shared_ptr<engine::Template> tmpl = engine::TemplateLibrary::get(templateName);
    if (!tmpl) return {};
    std::vector<Layer> layers;
    // The root's own placement in the level does not belong in its picture.
    json root = tmpl->data();
    root.erase("position");
    root.erase("rotation");
    collect(root, Affine2{}, dress, layers, 0);
    // The sort is stable, so layers of equal order stay in tree order, a parent beneath its
    // children.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    for (const Layer& layer : layers) {
        for (const engine::SpritePart& part : layer.sprite->parts) {
            engine::SpritePart p;
            p.fill = shaded(part.fill, layer, gray);
            p.outline = shaded(part.outline, layer, gray);
            for (Vector2 v : part.outer) p.outer.push_back(layer.place.apply(v));
            for (Vector2 v : part.inner) p.inner.push_back(layer.place.apply(v));
            // A mirrored part runs clockwise; the rasteriser wants its edges counter-clockwise.
            if (layer.place.determinant() < 0) {
                // A single flip makes the determinant negative; flipping both axes gives (-1) *
                // (-1) = 1 and needs no reversal.
                std::reverse(p.outer.begin(), p.outer.end());
                std::reverse(p.inner.begin(), p.inner.end());
            }
            sprite->parts.push_back(std::move(p));
        }
    }
    bool first = true;
    for (const engine::SpritePart& p : sprite->parts)
        for (Vector2 v : p.outer) {
            // Starting from the first vertex keeps a default corner from stretching the bounds.
            if (first) sprite->boundsMin = sprite->boundsMax = v;
            first = false;
            sprite->boundsMin = {std::min(sprite->boundsMin.x, v.x), std::min(sprite->boundsMin.y, v.y)};
            sprite->boundsMax = {std::max(sprite->boundsMax.x, v.x), std::max(sprite->boundsMax.y, v.y)};
        }
    // An empty picture is not added to the library, so a later call tries again.
    if (sprite->parts.empty()) {
        engine::Debug::logError(tmpl->source() + ": draws nothing to make the picture \"" + name + "\" from");
        return {};
    }
    library.add(std::move(sprite));
    return name;
}

/// The bone a node is (its index in PlayerMovement::kBoneNames), or -1.
int boneIndex(const json& node) {
    const std::string name = engine::fields::getString(node, "name");
    for (std::size_t k = 0; k < PlayerMovement::kBoneNames.size(); ++k)
        if (name == PlayerMovement::kBoneNames[k]) return static_cast<int>(k);
    return -1;
}

// Returns a pointer into the node's own JSON, valid only while that JSON lives, or null.
const json* collisionControl(const json& node) {
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (const json& c : *comps)
            if (c.is_object() && engine::fields::getString(c, "type") == "CollisionControl") return &c;
    return nullptr;
}

} // namespace

std::string ShopPicture::vehicle(const std::string& vehicleName) {
    // Sprites must be loaded first, since collect silently skips a name the library can't find.
    VehicleSprites::ensureLoaded();
    Dress all = [](const json&, const std::string& sprite, float&) { return std::optional<std::string>(sprite); };
    return compose("picture vehicle " + vehicleName, VehicleList::templateOf(vehicleName), all, false);
}

// Draws the ragdoll as a picture cached by key, headOnly and gray. Neither skin nor poseTemplate
// enters the name, so callers must use one key for one pair of them.
std::string ShopPicture::character(const std::string& poseTemplate, const Skins* skin, const std::string& key,
                                   bool headOnly, bool gray) {
    RagdollSprites::ensureLoaded();
    // The renderers of a bone's damage tint and fracture flash are hidden until a hit; the
    // neck is drawn by the skin's head.
    Dress dress = [skin, headOnly](const json& node, const std::string& sprite, float& shade) -> std::optional<std::string> {
        const std::string name = engine::fields::getString(node, "name");
        if (name == "status" || name == "hit") return std::nullopt;
        int bone = boneIndex(node);
        // A renderer off the bones keeps its sprite only when no skin is worn; under a skin it is
        // dropped.
        if (bone < 0 || !collisionControl(node)) return skin ? std::nullopt : std::optional<std::string>(sprite);
        if (headOnly && bone != 0) return std::nullopt;
        if (engine::fields::getBool(*collisionControl(node), "HidenBody", false)) shade = kFarShade;
        if (!skin) return sprite;
        // Bones map to the skin's sprite slots; an empty slot falls back to the template's sprite.
        const std::string& dressed = skin->bodysprites[static_cast<std::size_t>(PlayerMovement::skinSpriteOfBone(bone))];
        return dressed.empty() ? sprite : dressed;
    };
    std::string name = "picture character " + (key.empty() ? std::string("default") : key) + (headOnly ? " head" : "") +
                       (gray ? " gray" : "");
    return compose(name, poseTemplate, dress, gray);
}
