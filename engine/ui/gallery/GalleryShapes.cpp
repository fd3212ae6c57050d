// Gallery card for shapes: the UI's own shapes, every sprite of content/sprites.json and a
// particle fountain. Sprites and particles are world objects drawn by the world pass; the card
// leaves its middle open and a panel sprite under it gives the card its face.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShape.h"
#include "engine/ui/gallery/GallerySections.h"
#include "engine/ui/gallery/WorldWindow.h"

namespace engine::gallery {
namespace {

UiPlace at(float x, float y, float w, float h) { return {"top-left", {w, h}, {x, -y}}; }

// World units per reference pixel at 720p (the camera's orthographic size is 5).
constexpr float kUnit = 1.0f / 72.0f;

std::shared_ptr<const Sprite> panelSprite(float w, float h, float radius, Color fill) {
    auto s = std::make_shared<Sprite>();
    s->name = "gallery_panel";
    SpritePart part;
    UiShape::roundedOutline({-w * 0.5f, -h * 0.5f, w, h}, radius, 8, part.outer);
    part.fill = fill;
    s->parts.push_back(std::move(part));
    s->boundsMin = {-w * 0.5f, -h * 0.5f};
    s->boundsMax = {w * 0.5f, h * 0.5f};
    return s;
}

void buildFountain(World& world, Transform& root, Vector2 at) {
    GameObject* go = world.createGameObject("Fountain", &root);
    go->transform().setLocalPosition({at.x, at.y, 0});
    auto* ps = go->addComponent<ParticleSystem>();
    ps->startLifetime = {0.75f, 0.95f};
    ps->startSpeed = {4.2f, 5.4f};
    ps->startSize = {0.07f, 0.15f};
    ps->gravityModifier = 1;
    ps->coneAngle = 7;
    ps->radius = 0.05f;
    ps->rateOverTime = 70;
    ps->colorOverLifetime = {{0, Color::rgba8(255, 236, 140)},
                             {0.45f, theme::yellow.face},
                             {0.8f, theme::red.face},
                             {1, Color(theme::red.face.r, theme::red.face.g, theme::red.face.b, 0)}};
    ps->sizeOverLifetime = {{0, 1}, {1, 0.4f}};
    ps->sortingOrder = 10;
    ps->setRandomSeed(7);
    ps->simulate(1.0f);  // already flowing in the first frame
}

} // namespace

void buildShapes(GameObject& body) {
    // The UI's own shapes: rect, rounded rect, circle, ring, rounded outline.
    struct Shape {
        float radius, border;
        const theme::Accent* accent;
        bool hollow;
    };
    const Shape shapes[5] = {{0, 0, &theme::red, false},
                             {10, 0, &theme::yellow, false},
                             {19, 0, &theme::green, false},
                             {19, 4, &theme::blue, true},
                             {9, 3, &theme::purple, true}};
    for (int i = 0; i < 5; ++i) {
        const Shape& s = shapes[i];
        Image* img = UiBuilder::image(body, "Shape " + std::to_string(i), at(static_cast<float>(i) * 56 + 2, 0, 38, 38),
                                      s.accent->face, s.radius);
        img->topColor = s.accent->top;
        img->fillCenter = !s.hollow;
        img->borderWidth = s.border;
        img->borderColor = s.accent->top;
    }

    UiBuilder::label(body, "Sprites caption", "sprites", at(0, 44, 180, 16), 13, theme::textMuted, Text::HAlign::Center);
    UiBuilder::label(body, "Particles caption", "particles", at(180, 44, 88, 16), 13, theme::textMuted,
                     Text::HAlign::Center);

    // The card itself keeps only its border; the world shows through its middle.
    GameObject& cardObject = body.transform().parent()->gameObject();
    Image* card = cardObject.getComponent<Image>();
    card->fillCenter = false;
    card->shadowColor = Color::clear();  // it would lie over the world
    RectF cardRect = card->rectTransform()->rect();

    World& world = body.world();
    if (!Camera::main()) {
        GameObject* cam = world.createGameObject("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->addComponent<Camera>();
        camera->backgroundColor = theme::backdrop;
    }
    GameObject* root = world.createGameObject("Shapes World");
    auto* follow = root->addComponent<WorldWindow>();
    follow->window = card->rectTransform();
    follow->unitsHigh = cardRect.h * kUnit;
    follow->follow();  // in place before the fountain starts emitting in world space

    auto* panel = root->addComponent<SpriteRenderer>();
    panel->setSprite(panelSprite(cardRect.w * kUnit, cardRect.h * kUnit, theme::cardRadius * kUnit,
                                 Color::lerp(theme::card, theme::cardTop, 0.5f)));
    panel->sortingOrder = -10;

    // Every sprite of the library in a 4 × 4 grid on the left of the card's lower part; reference
    // pixels from the card's top-left corner.
    auto toWorld = [&](float x, float y) { return Vector3{(x - cardRect.w * 0.5f) * kUnit, (cardRect.h * 0.5f - y) * kUnit, 0}; };
    const float gridX = 16, gridY = 110, cellW = 46, cellH = 42;
    int i = 0;
    for (const std::string& name : SpriteLibrary::shared().names()) {
        if (i >= 16) break;
        auto sprite = SpriteLibrary::shared().find(name);
        GameObject* go = world.createGameObject(name, &root->transform());
        float cx = gridX + cellW * (static_cast<float>(i % 4) + 0.5f), cy = gridY + cellH * (static_cast<float>(i / 4) + 0.5f);
        go->transform().setLocalPosition(toWorld(cx, cy));
        Vector2 size = sprite->size();
        float fit = std::min(36 * kUnit / std::max(size.x, 1e-3f), 36 * kUnit / std::max(size.y, 1e-3f));
        go->transform().setLocalScale({fit, fit, 1});
        auto* r = go->addComponent<SpriteRenderer>();
        r->setSprite(sprite);
        ++i;
    }
    buildFountain(world, root->transform(), {toWorld(240, 268).x, toWorld(240, 268).y});
}

} // namespace engine::gallery
