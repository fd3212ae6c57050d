/*
 * Turns a good attempt into stored level points for the current map and moves the circle that
 * shows them against the map's target. SetPointForCurrentLevel loads, raises and saves the points,
 * then sets reachedTarget_, without which ClaimCoinReward pays nothing. Both only arm a fill
 * state; update does the movement in fixed ticks. Map number and trial flag come from BadLogic and
 * damage from ScoreManager, so these must be final before the points are computed.
 */
#include "game/scoring/ScoreEndGame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/screens/PanelAnimator.h"
#include "game/scoring/ScoreManager.h"

namespace {

// The fill moves one step per tick on real time, so it runs while the game is frozen.
constexpr float kFillTick = 0.0625f;
// A full circle takes 32 steps of 0.0625 s, so 2 seconds; a fill to one half takes 16 steps, or 1
// second.
constexpr float kFillStep = 0.03125f;

// With the table {500, 800}, map 1 gives 800 and map 5 falls back to 500. An empty table gives 0.
int entryFor(const std::vector<int>& table, int map) {
    if (table.empty()) return 0;
    if (map < 0 || static_cast<size_t>(map) >= table.size()) return table.front();
    return table[static_cast<size_t>(map)];
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}

void setShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

} // namespace

int ScoreEndGame::targetPoints() const { return entryFor(PointLevel, BadLogic::nameMap); }

int ScoreEndGame::rewardCoins() const { return entryFor(RewardLevel, BadLogic::nameMap); }

void ScoreEndGame::onEnable() {
    // Map numbers start at 0, the title at 1: map 0 reads "LEVEL 1 COMPLETED!".
    setText(txtTitle, "LEVEL " + std::to_string(BadLogic::nameMap + 1) + " COMPLETED!");
}

void ScoreEndGame::SetScore(const std::array<std::string, 6>& texts) {
    for (size_t i = 0; i < TEXTS.size() && i < texts.size(); ++i) setText(TEXTS[i], texts[i]);
}

void ScoreEndGame::SHOW() {
    if (auto* panel = gameObject().getComponent<PanelAnimator>()) {
        panel->show();
    } else {
        gameObject().setActive(true);
        if (auto* anim = gameObject().getComponent<engine::Animator>()) anim->setTrigger("show");
    }
    // Read from storage, so a new record appears only if ScoreManager saved it before this call.
    setText(bestScoreText, std::to_string(Saved::get(Keys::BESTSCORE(BadLogic::nameMap))));
}

void ScoreEndGame::SetPointForCurrentLevel() {
    const int n = BadLogic::nameMap;
    setShown(AnimGetCoin, false);
    const IntKey key = Keys::Level(n);
    currentPoint = Saved::get(key);
    const int target = targetPoints();
    ScoreManager* score = ScoreManager::Instance.get();
    long long gain = 0;
    // The threshold looks at damage points alone, not at the total over all categories. On map 2 a
    // draw of 3 gives 3 * 3 + 110 = 119 points.
    if (score && score->curScore >= kMinScoreForPoints && !BadLogic::trying)
        gain = static_cast<long long>(rng_.range(0, 5)) * (n + 1) + 110;
    setText(txtRewardCoin, std::to_string(rewardCoins()));
    setText(txtAnimCoin, "+" + std::to_string(rewardCoins()));
    // Summed in 64 bits and clamped, so a huge stored value cannot overflow or turn negative.
    const int total = static_cast<int>(std::clamp<long long>(currentPoint + gain, 0, INT32_MAX));
    if (!BadLogic::trying) {
        Saved::set(key, total);
        Saved::save();
    }
    setText(txtTotalRewardPoint, "/" + std::to_string(target));
    // With 450 stored, a gain of 113 and a target of 500, 563 is saved but the text stops at 500
    // and the circle fills completely.
    reachedTarget_ = total >= target;
    float fill = 1;
    if (!reachedTarget_) {
        fill = target > 0 ? static_cast<float>(total) / static_cast<float>(target) : 0;
    } else if (btnLike && Saved::get(Keys::Rate) <= 0) {
        btnLike->gameObject().setActive(true);
    }
    if (Claim) Claim->interactable = reachedTarget_;
    if (txtClaim) txtClaim->color = reachedTarget_ ? engine::Color::rgba8(255, 255, 255) : engine::Color(1, 1, 1, 0.45f);
    setText(txtRewardPoint, std::to_string(reachedTarget_ ? target : total));
    temp1 = 0;
    if (imgCircle) imgCircle->setFillAmount(0);
    startFill(fill);
}

void ScoreEndGame::ClaimCoinReward() {
    if (!reachedTarget_) return;
    // Cleared before paying, so a second click on the same reward returns at the check above.
    reachedTarget_ = false;
    engine::Time::setTimeScale(1);
    CoinManager::add(rewardCoins());
    setShown(AnimGetCoin, true);
    if (Claim) Claim->interactable = false;
    if (txtClaim) txtClaim->color = engine::Color(1, 1, 1, 0.45f);
    // Stores zero rather than the surplus: 563 points against a target of 500 leave nothing for
    // the next round.
    Saved::set(Keys::Level(BadLogic::nameMap), 0);
    Saved::save();
    currentPoint = 0;
    setText(txtRewardPoint, "0");
    setText(txtTotalRewardPoint, "/" + std::to_string(targetPoints()));
    temp2 = 1;
    // Replaces a fill that is still rising, and the circle drains from full whatever it showed.
    fill_ = Fill::Drain;
    stepTimer_ = 0;
}

void ScoreEndGame::Like() {
    Saved::set(Keys::Rate, 1);
    Saved::save();
    if (btnLike) btnLike->gameObject().setActive(false);
}

void ScoreEndGame::startFill(float to) {
    fillTarget_ = std::clamp(to, 0.0f, 1.0f);
    fill_ = Fill::Up;
    stepTimer_ = 0;
}

void ScoreEndGame::update() {
    if (fill_ == Fill::Idle) return;
    stepTimer_ += engine::Time::unscaledDeltaTime();
    // A long frame catches up on several ticks: 0.2 s runs three and keeps 0.0125 s for the next
    // frame. The state is tested each time so that the loop stops as soon as the end is reached.
    while (stepTimer_ >= kFillTick && fill_ != Fill::Idle) {
        stepTimer_ -= kFillTick;
        if (fill_ == Fill::Up) {
            temp1 = std::min(temp1 + kFillStep, fillTarget_);
            if (imgCircle) imgCircle->setFillAmount(temp1);
            if (temp1 >= fillTarget_) {
                temp1 = 0;
                fill_ = Fill::Idle;
            }
        } else {
            temp2 = std::max(temp2 - kFillStep, 0.0f);
            if (imgCircle) imgCircle->setFillAmount(temp2);
            if (temp2 <= 0) {
                // Claiming set the time scale to 1; the game freezes again once the circle is
                // empty.
                engine::Time::setTimeScale(0);
                setShown(AnimGetCoin, false);
                fill_ = Fill::Idle;
            }
        }
    }
}
