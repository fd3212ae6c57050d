#pragma once
// One mission: its text, reward coins and target amount.
#include <string>

struct MISSION {
    std::string infoMission;
    int coinCompleted = 0;
    int valueComplete = 0;
};
