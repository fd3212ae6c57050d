#pragma once
// A ragdoll world with hazards built from small templates: a gun with its two own parts, a target
// standing for a ragdoll part (layer 8 under a body object), crates and their blasts.
#include <string>

#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/hazards/GunTrigger.h"
#include "game/ragdoll/BadLogic.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace hazardtest {

inline std::shared_ptr<engine::Template> tmpl(const std::string& text) {
    std::string error;
    auto t = engine::Template::fromText(text, "test", &error);
    EXPECT_TRUE(t) << error;
    return t;
}

/// A weightless ball the guns throw.
inline const char* kBall = R"({"version": 1, "name": "Ball", "components": [
    {"type": "Rigidbody2D", "gravityScale": 0, "mass": 1},
    {"type": "CircleCollider2D", "radius": 0.1}]})";

struct HazardFixture : ragdolltest::RagdollFixture {
    void SetUp() override {
        RagdollFixture::SetUp();
        BadLogic::playing = true;
    }

    /// A body part on the ragdoll layer under a "Body" object at `at`; returns the part's collider.
    engine::Collider2D* part(engine::Vector3 at) {
        engine::GameObject* body = world->createGameObject("Body");
        body->transform().setPosition(at);
        engine::GameObject* p = world->createGameObject("Part", &body->transform());
        p->setLayer(hazards::kPlayerLayer);
        p->transform().setPosition(at);
        return p->addComponent<engine::CircleCollider2D>();
    }

    /// An inactive gun object with its two own parts; the caller adds the gun and activates it.
    engine::GameObject* gunObject(engine::Vector3 at) {
        engine::GameObject* g = world->createGameObject("Gun");
        g->transform().setPosition(at);
        world->createGameObject("Barrel", &g->transform());
        world->createGameObject("Zone", &g->transform());
        g->setActive(false);
        return g;
    }

    static int fired(const engine::GameObject& gun) { return gun.transform().childCount() - 2; }
};

} // namespace hazardtest
