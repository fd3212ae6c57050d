/*
 * Collects damage during an attempt through SetScore and settles everything in SetScoreALL. That
 * call runs the categories one after another, each adding its points to totalScore and writing its
 * text into the shared texts array, then derives the coins, pays them, stores a new best and hands
 * the texts to the end screen and the quantities to the mission. Since totalScore only grows
 * there, _resetScore has to run between attempts or the previous total counts again.
 */
#include "game/scoring/ScoreManager.h"

#include <string_view>

#include <fmt/format.h>

#include "engine/core/Saturate.h"
#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/scoring/MissionControl.h"
#include "game/scoring/Rounding.h"
#include "game/scoring/ScoreEndGame.h"

using scoring::nearestEven;

namespace {

// "<points> (<quantity> <unit>)", the quantity in its shortest form, appended into one string.
std::string categoryText(int points, float quantity, std::string_view unit) {
    std::string text = std::to_string(points);
    // The 24 spare characters cover the brackets, the spaces and the longest shortest-form float,
    // so the appends need no further allocation.
    text.reserve(text.size() + unit.size() + 24);
    text += " (";
    text += scoring::shortestFloat(quantity);
    text += ' ';
    text += unit;
    text += ')';
    return text;
}

} // namespace

void ScoreManager::awake() { Instance.claim(*this); }

void ScoreManager::start() {
    // The best is kept per map, so the map number must be set before this runs.
    bestScore = Saved::get(Keys::BESTSCORE(BadLogic::nameMap));
    if (txtBestScore) txtBestScore->setText("BEST: " + std::to_string(bestScore));
    texts.fill("");
}

void ScoreManager::onDestroy() {
    Instance.release(*this);
}

// Adds to the running damage instead of replacing it, and stops at the integer limit instead of
// wrapping.
void ScoreManager::SetScore(int score) {
    curScore = engine::saturatingAdd(curScore, score);
    if (txtScore) txtScore->setText(std::to_string(curScore));
}

void ScoreManager::_resetScore() {
    coinEarned = totalScore = curScore = 0;
    if (txtScore) txtScore->setText("0");
}

// Damage is already in points, so it enters the total without a factor. A trial shows "0" and adds
// nothing, although curScore keeps its value.
void ScoreManager::setDameScore() {
    if (BadLogic::trying) {
        texts[static_cast<size_t>(DamageScore.index)] = "0";
        return;
    }
    texts[static_cast<size_t>(DamageScore.index)] = std::to_string(curScore);
    totalScore = engine::saturatingAdd(totalScore, curScore);
}

// Rounds the time first, so the points agree with the seconds shown: 1.234 s at 100 points per
// second becomes "123 (1.23 SECONDS)".
void ScoreManager::setTimeAir(float t) {
    AirTimeScore.times = scoring::roundTo2Decimals(t);
    // Products in float, like the fields: widening first would round 3.5 down to 3.49999994.
    int points = nearestEven(AirTimeScore.value * AirTimeScore.times);
    totalScore = engine::saturatingAdd(totalScore, points);
    texts[static_cast<size_t>(AirTimeScore.index)] = categoryText(points, AirTimeScore.times, "SECONDS");
}

// The index picks the text slot without a check here, so it must lie within 0 to 5 and differ
// between categories, or one text overwrites another.
void ScoreManager::countedCategory(const SCORE& category, float quantity, const char* unit) {
    int points = nearestEven(category.value * quantity);
    totalScore = engine::saturatingAdd(totalScore, points);
    texts[static_cast<size_t>(category.index)] = categoryText(points, quantity, unit);
}

void ScoreManager::SetFlipScore(float t) { countedCategory(FlipScore, t, "FLIPS"); }
void ScoreManager::SetBoneBreakingScore(float t) { countedCategory(BoneBreakingScore, t, "TIMES"); }
void ScoreManager::SetBreakVehicle(float t) { countedCategory(VehicleBreakingScore, t, "TIMES"); }

// The order here is air, bone, flip, vehicle, while the mission takes bone, flip, air. All are
// floats, so a swapped pair compiles silently.
void ScoreManager::SetScoreALL(float timeAir, float timeBone, float timeFlip, float timeVehicle) {
    setDameScore();
    if (BadLogic::trying) {
        setTimeAir(0);
        SetFlipScore(0);
        SetBoneBreakingScore(0);
        SetBreakVehicle(0);
        coinEarned = 0;
    } else {
        setTimeAir(timeAir);
        SetFlipScore(timeFlip);
        SetBoneBreakingScore(timeBone);
        SetBreakVehicle(timeVehicle);
        // Whole hundreds only: 34560 points give 345 coins. A multiplier of 1.5 makes that 517, or
        // 1035 when doubled; after the holdback below, 417 or 835 are paid.
        coinEarned = totalScore / 100;
        float x = xValueComplete;
        if (BadLogic::x2) {
            // The doubling is used up by one scored attempt; a trial leaves the flag set.
            BadLogic::x2 = false;
            coinEarned = scoring::truncate(2.0f * x * static_cast<float>(coinEarned));
        } else {
            coinEarned = scoring::truncate(x * static_cast<float>(coinEarned));
        }
        engine::Debug::log(fmt::format("======= xValueComplete: {}", scoring::truncate(x)));
    }
    // 20 coins of every full hundred are held back.
    coinTemp = coinEarned - 20 * (coinEarned / 100);
    texts[static_cast<size_t>(CoinEarned.index)] = std::to_string(coinTemp);

    engine::Debug::log(fmt::format("======= coin total:{}", coinTemp));
    CoinManager::add(coinTemp);

    if (txtScore) txtScore->setText(std::to_string(totalScore));
    if (totalScore > bestScore) {
        bestScore = totalScore;
        SaveNewBestScore();
    }
    // Runs after all six slots are written, the coin text included, because the end screen
    // receives the array as it stands now.
    setScore();
    // The mission gets the quantities as passed in, neither rounded nor replaced by the zeros a
    // trial scores.
    if (MissionControl::Instance) MissionControl::Instance->SetCurValue(timeBone, timeFlip, timeAir);
}

void ScoreManager::setScore() {
    if (_scoreUI) _scoreUI->SetScore(texts);
}

void ScoreManager::SaveNewBestScore() {
    if (txtBestScore) txtBestScore->setText("BEST: " + std::to_string(bestScore));
    Saved::set(Keys::BESTSCORE(BadLogic::nameMap), bestScore);
    Saved::save();
}
