#pragma once
// An arrow volley: while an attempt is playing it fires an arrow every 0.25 s of game time from
// its own x at a random world height, at most 100 per attempt; the attempt reset clears them.
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}

class ArrowManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<ArrowManager> Instance;
    static constexpr int kMaxArrows = 100;
    /// Game seconds between arrows.
    static constexpr float kInterval = 0.25f;
    /// The world heights arrows start at (inclusive).
    static constexpr int kLowest = -50, kHighest = 19;

    /// The arrow copied for each shot (an ArrowScript and a Rigidbody2D).
    std::shared_ptr<engine::Template> go_Arrow;
    /// Where the arrows fly; handed to each arrow that has no target of its own.
    engine::Ref<engine::Transform> target;
    float timer = 0;
    engine::Vector3 posStart;
    int count = 0;
    std::array<engine::Ref<engine::GameObject>, kMaxArrows> arrows;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ShotArrow();
    /// Destroys every fired arrow and starts the count again.
    void RessetArrow();
};
