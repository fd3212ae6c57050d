#pragma once
// Keeps HUD details in step with the attempt: the selected pose's name under the pose arrows, the
// attempt total on the summary card while the card is open, the power bar's track shown exactly
// when its fill is, and the running total hidden while the summary card (which shows it) is open.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}
class PlayerControlManager;

class AttemptReadouts : public engine::Behaviour {
public:
    engine::Ref<PlayerControlManager> control;
    engine::Ref<engine::Text> poseTitle;
    engine::Ref<engine::Text> summaryTotal;
    engine::Ref<engine::GameObject> powerFill, powerTrack;
    engine::Ref<engine::GameObject> runningTotal, summary;
    /// Pose names in POSE order, and the reduced mode's pose name.
    std::vector<std::string> titles;
    std::string fakeTitle;

    void lateUpdate() override;

private:
    int shownTotal_ = 0;
    std::string shownTotalText_;
};
