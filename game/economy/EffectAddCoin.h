#pragma once
// The reward popup of a scene: "+ n" beside the reward's picture (a coin or a booster), or a
// free text, shown through its animated panel for a moment. Each call runs as its own routine on
// real time, so it plays over a frozen end screen; calls that overlap share the one popup.
// Template: "ui/EffectAddCoin".
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
class Image;
class Text;
}
class PanelAnimator;

class EffectAddCoin : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/EffectAddCoin";
    static inline engine::SceneSingleton<EffectAddCoin> Instance;

    engine::Ref<PanelAnimator> anim;
    engine::Ref<engine::Image> imgItem;
    engine::Ref<engine::Text> textCoin;
    /// The coin burst that plays with a coin reward.
    engine::Ref<engine::GameObject> AnimCoin;
    /// Reward pictures by popup index: 0 coin, 1 flyer, 2 magnet, 3 double coins.
    std::vector<std::string> itemSprites;

    void awake() override;
    void onDestroy() override;

    void showCoin(int coin);
    /// `type` is the popup picture index of the booster.
    void ShowItems(int type, int num);
    void ShowText(const std::string& text);

    /// Seconds (real time) before the text appears, and how long the popup then stays.
    static constexpr float kDelay = 0.7f;
    static constexpr float kStay = 1.3f;

private:
    engine::Routine coinRoutine(int coin);
    engine::Routine itemRoutine(int type, int num);
    engine::Routine textRoutine(std::string text);
    void setPicture(int index);
    void present(const std::string& text);
    void finish();
    int showing_ = 0;
};
