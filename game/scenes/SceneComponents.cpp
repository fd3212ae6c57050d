// Field tables of the scene helpers. Every field is optional; unknown keys, wrong kinds and paths
// that lead nowhere are refused by name.
//   AttemptReadouts: control (a PlayerControlManager), poseTitle, summaryTotal (Texts),
//       powerFill, powerTrack, runningTotal, summary (objects). The pose titles come from the
//       pose catalogue, which the scene builder reads.
#include "game/scenes/SceneComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/scenes/AttemptReadouts.h"

void registerSceneComponents(engine::ComponentRegistry& registry) {
    using R = AttemptReadouts;
    engine::FieldTable<R> readouts;
    readouts.ref("control", &R::control)
        .ref("poseTitle", &R::poseTitle)
        .ref("summaryTotal", &R::summaryTotal)
        .ref("powerFill", &R::powerFill)
        .ref("powerTrack", &R::powerTrack)
        .ref("runningTotal", &R::runningTotal)
        .ref("summary", &R::summary);
    registry.add("AttemptReadouts", readouts);
}
