#pragma once
// A meteor shower: a pool of inactive meteors made at start; while an attempt is playing one
// drops from a random spawn point every `secondsDrop` game seconds. Each meteor falls once (its
// impact destroys it); the attempt reset replaces the whole pool.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}

class MeteorScript : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<MeteorScript> Instance;
    /// The largest pool a level may ask for.
    static constexpr int kMaxPool = 200;

    std::vector<engine::Ref<engine::Transform>> pointSpawn;
    /// The meteor copied into the pool (it carries a MeteoChil).
    std::shared_ptr<engine::Template> meteo;
    int number = 10;
    std::vector<engine::Ref<engine::GameObject>> metes;
    float timer = 0;
    /// Game seconds between drops.
    float secondsDrop = 1;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// Makes a fresh pool of `number` inactive meteors.
    void _Start();
    /// Destroys every pool entry that still exists.
    void RemoveMetes();
    /// Drops the first unused meteor at a random spawn point; nothing when none is left.
    void _DropMeteo();
};
