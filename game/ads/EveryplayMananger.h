#pragma once
// The hook for recording and replaying a clip of the attempt. No recording service is connected:
// the replay button is kept hidden and the recording operations do nothing, so scenes that carry
// the component work unchanged until a service is attached behind the same operations.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
}

class EveryplayMananger : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<EveryplayMananger> Instance;

    engine::Ref<engine::Button> btnPlayLast;
    bool isRecording = false, isFinished = false, isRecord = false;

    void awake() override;
    void onDestroy() override;

    void StartRecord() {}
    void StopRecord() {}
    void PlayLastVideo() {}

private:
    engine::Routine settle();
};
