#pragma once
// An attempt controller wired the way the attempt scene wires it (markers, power bar, play and
// reset controls), around the given pose templates.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/ragdoll/DirectionAddForce.h"
#include "game/ragdoll/PlayerControlManager.h"

namespace ragdolltest {

struct RigPose {
    std::shared_ptr<engine::Template> ragdoll;
    engine::Vector2 start;                    // where the pelvis goes
    engine::Vector2 marker{0, 0.3f};          // force point, from the pelvis
    engine::Vector2 towards{0.8f, 0.6f};      // force direction
};

inline DirectionAddForce* rigMarker(engine::World& world, const RigPose& p, const std::string& name) {
    engine::GameObject* go = world.createGameObject(name);
    go->setActive(false);
    go->transform().setPosition(engine::Vector3(p.start + p.marker));
    engine::GameObject* end = world.createGameObject("posEnd", &go->transform());
    end->transform().setLocalPosition(engine::Vector3(p.towards));
    engine::GameObject* start = world.createGameObject("PosStart", &go->transform());
    start->transform().setLocalPosition(engine::Vector3(-p.marker));
    auto* d = go->addComponent<DirectionAddForce>();
    d->posEnd = &end->transform();
    d->PosStart = &start->transform();
    return d;
}

/// Builds the controller inactive, wires it, then activates it (its start builds pose 0).
inline PlayerControlManager* rigController(engine::World& world, const std::vector<RigPose>& poses,
                                           const RigPose& fake, float durationClick = 1) {
    engine::GameObject* go = world.createGameObject("Controller");
    go->setActive(false);
    auto* c = go->addComponent<PlayerControlManager>();
    for (size_t i = 0; i < poses.size(); ++i)
        c->POSE.push_back({rigMarker(world, poses[i], "Pose" + std::to_string(i)), poses[i].ragdoll});
    DirectionAddForce* fakeMarker = rigMarker(world, fake, "PoseFake");
    fakeMarker->gameObject().setActive(true);
    c->posFake = {fakeMarker, fake.ragdoll};
    c->durationClick = durationClick;
    c->progressBar = world.createGameObject("PowerBar")->addComponent<engine::Image>();
    c->btnPlay = world.createGameObject("Play");
    c->btnReset = world.createGameObject("Reset");
    c->btnReset->setActive(false);
    go->setActive(true);
    return c;
}

} // namespace ragdolltest
