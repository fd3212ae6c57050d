#include "engine/render/RenderComponents.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using nlohmann::json;

ParticleRange range(const json& f, const char* key, ParticleRange fallback) {
    auto it = f.find(key);
    if (it == f.end()) return fallback;
    const Vector3 v = fields::toVector3(*it, {fallback.min, fallback.max, 0});
    return {std::min(v.x, v.y), std::max(v.x, v.y)};
}

void readSpriteRenderer(GameObject& go, const json& f, TemplateContext&) {
    auto* s = go.addComponent<SpriteRenderer>();
    s->color = fields::getColor(f, "color", s->color);
    s->sortingOrder = fields::getInt(f, "sortingOrder", 0);
    s->flipX = fields::getBool(f, "flipX", false);
    s->flipY = fields::getBool(f, "flipY", false);
    s->setEnabled(fields::getBool(f, "enabled", true));
    s->setSprite(fields::getString(f, "sprite"));
}

void readCamera(GameObject& go, const json& f, TemplateContext&) {
    auto* c = go.addComponent<Camera>();
    c->orthographicSize = fields::getFloat(f, "orthographicSize", c->orthographicSize);
    c->backgroundColor = fields::getColor(f, "backgroundColor", c->backgroundColor);
    c->setEnabled(fields::getBool(f, "enabled", true));
}

void readShape(ParticleSystem& p, const json& f, GameObject& go, TemplateContext& ctx) {
    auto it = f.find("shape");
    if (it == f.end()) return;
    if (!it->is_object()) {
        ctx.error(go, "ParticleSystem: \"shape\" must be {\"type\": \"cone\"|\"circle\", ...}");
        return;
    }
    const std::string type = fields::getString(*it, "type", "cone");
    if (type == "cone") {
        p.shape = ParticleSystem::Shape::Cone;
    } else if (type == "circle") {
        p.shape = ParticleSystem::Shape::Circle;
    } else {
        ctx.error(go, "ParticleSystem: unknown shape \"" + type + "\"; using a cone");
    }
    p.coneAngle = fields::getFloat(*it, "angle", p.coneAngle);
    p.radius = std::max(0.0f, fields::getFloat(*it, "radius", p.radius));
}

void readOverLifetime(ParticleSystem& p, const json& f, GameObject& go, TemplateContext& ctx) {
    if (auto it = f.find("colorOverLifetime"); it != f.end()) {
        if (it->is_array() && it->size() >= 2) {
            for (const json& k : *it) p.colorOverLifetime.push_back({fields::getFloat(k, "time", 0), fields::getColor(k, "color", Color::white())});
            std::stable_sort(p.colorOverLifetime.begin(), p.colorOverLifetime.end(),
                             [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
        } else {
            ctx.error(go, "ParticleSystem: \"colorOverLifetime\" needs two or more {\"time\", \"color\"} keys");
        }
    }
    if (auto it = f.find("sizeOverLifetime"); it != f.end()) {
        if (it->is_array() && !it->empty()) {
            for (const json& k : *it) p.sizeOverLifetime.push_back({fields::getFloat(k, "time", 0), fields::getFloat(k, "value", 1)});
            std::stable_sort(p.sizeOverLifetime.begin(), p.sizeOverLifetime.end(),
                             [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
        } else {
            ctx.error(go, "ParticleSystem: \"sizeOverLifetime\" needs {\"time\", \"value\"} keys");
        }
    }
}

void readParticleSystem(GameObject& go, const json& f, TemplateContext& ctx) {
    auto* p = go.addComponent<ParticleSystem>();
    p->duration = fields::getFloat(f, "duration", p->duration);
    p->looping = fields::getBool(f, "looping", p->looping);
    p->playOnAwake = fields::getBool(f, "playOnAwake", p->playOnAwake);
    p->startLifetime = range(f, "startLifetime", p->startLifetime);
    p->startSpeed = range(f, "startSpeed", p->startSpeed);
    p->startSize = range(f, "startSize", p->startSize);
    p->startColor = fields::getColor(f, "startColor", p->startColor);
    p->gravityModifier = fields::getFloat(f, "gravityModifier", p->gravityModifier);
    p->maxParticles = std::max(0, fields::getInt(f, "maxParticles", p->maxParticles));
    p->useUnscaledTime = fields::getBool(f, "useUnscaledTime", p->useUnscaledTime);
    const std::string space = fields::getString(f, "simulationSpace", "world");
    if (space != "world" && space != "local") ctx.error(go, "ParticleSystem: \"simulationSpace\" must be \"world\" or \"local\"");
    p->worldSpace = space != "local";
    p->rateOverTime = fields::getFloat(f, "rateOverTime", p->rateOverTime);
    if (auto it = f.find("bursts"); it != f.end() && it->is_array())
        for (const json& b : *it) p->bursts.push_back({fields::getFloat(b, "time", 0), std::max(0, fields::getInt(b, "count", 10))});
    readShape(*p, f, go, ctx);
    readOverLifetime(*p, f, go, ctx);
    p->sortingOrder = fields::getInt(f, "sortingOrder", 0);
    if (auto it = f.find("seed"); it != f.end() && it->is_number_unsigned()) p->setRandomSeed(it->get<std::uint64_t>());
    p->setSprite(fields::getString(f, "sprite"));
    p->setEnabled(fields::getBool(f, "enabled", true));
}

} // namespace

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add("SpriteRenderer", readSpriteRenderer);
    registry.add("Camera", readCamera);
    registry.add("ParticleSystem", readParticleSystem);
}

} // namespace engine
