/*
 * Declares a passive view: it holds references and a highlight colour but no mission state, so
 * callers must push each change of text, bar or colour.
 */
#pragma once
// The mission panel: reward, mission text, progress text and bar, with show / hide animations.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Image;
class Text;
}

class MissionManager : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> txtCoinCompleted;
    engine::Ref<engine::Text> txtInfoMission;
    engine::Ref<engine::Text> txtStatic;
    engine::Ref<engine::Image> fillAmount;
    // Applied by TickCompleted until TickNormal puts white back.
    engine::Color colorCompleted = engine::Color::rgba8(255, 214, 64);

    void showMissionOnEndGame();
    void ShowMission();
    void HideMission();
    void setInfoMission(const std::string& cointake, const std::string& info, const std::string& txtstatic);
    void setStatus(const std::string& txtstatic);
    void setFill(float amount);
    void TickCompleted();
    void TickNormal();
    // Switches the whole object off; HideMission itself does not, so this has to run once the hide
    // animation is over.
    void eventAimHide();
    void _disableAnim();

private:
    void tint(engine::Color c);
};
