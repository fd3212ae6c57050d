#pragma once
// The running mission of the attempt scene: break bones, flip, or fly for a while. Progress adds
// up over the attempts of one scene load; reaching the target pays the reward and draws anew.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/scoring/MISSION.h"

class MissionManager;

class MissionControl : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<MissionControl> Instance;

    engine::Ref<MissionManager> missionMan;
    std::string infoMission;
    std::string status;
    int coinComplete = 0;
    int valueComplete = 0;
    float curValue = 0;
    int indexMission = 0;
    MISSION tempMission;
    bool completed = false;

    void awake() override;
    void onDestroy() override;

    void RefeshMission();
    void SetCurValue(float boneBreak, float flipTime, float timeAir);
    void showMission();
    void resetsaukhiHoanthanh();
    void ShowMissioEndgame();
    void hideMission();

private:
    void setPanelTexts();
    engine::Routine hideAfter(float seconds);
};
