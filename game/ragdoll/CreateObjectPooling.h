#pragma once
// A fixed pool of effect objects made from one template when the pool is created. Playing takes
// the first free (inactive) entry; when every entry is busy the effect is dropped, so nothing is
// created while the body is flying. A world that is never drawn plays none: they are only seen.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Template;
}

class CreateObjectPooling : public engine::Behaviour {
public:
    std::shared_ptr<engine::Template> pref;
    std::vector<engine::Ref<engine::GameObject>> objectsPool;
    int maxnumOb = 8;
    /// The most copies a pool may hold.
    static constexpr int kMaxPool = 1000;

    void awake() override;

    /// Plays one free pooled effect at `pos`, detached from the pool; nothing when all are busy.
    void _ChooseEffect(engine::Vector3 pos);
};
