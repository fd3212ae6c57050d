#pragma once
// Keeps two HUD labels in step with the attempt: the selected pose's name under the pose arrows,
// and the attempt total on the summary card.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class PlayerControlManager;

class AttemptReadouts : public engine::Behaviour {
public:
    engine::Ref<PlayerControlManager> control;
    engine::Ref<engine::Text> poseTitle;
    engine::Ref<engine::Text> summaryTotal;
    /// Pose names in POSE order, and the reduced mode's pose name.
    std::vector<std::string> titles;
    std::string fakeTitle;

    void lateUpdate() override;
};
