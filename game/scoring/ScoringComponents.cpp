// Field tables of the score keepers. Every field is optional; unknown keys, wrong kinds, values
// out of range and paths that lead nowhere are refused by name.
//   ScoreManager: _scoreUI (path to a ScoreEndGame), txtScore, txtBestScore (paths to Texts),
//       xValueComplete (0..100), and per category DamageScore, AirTimeScore, FlipScore,
//       BoneBreakingScore, VehicleBreakingScore, CoinEarned: {"value": points per unit, "index":
//       its row on the summary card, 0..5}.
//   ScoreEndGame: TEXTS (paths to the six category Texts, by index), txtTitle, bestScoreText,
//       txtRewardPoint, txtTotalRewardPoint, txtRewardCoin, txtAnimCoin, txtClaim (Texts),
//       imgCircle (an Image), AnimGetCoin (an object), Claim, btnLike (Buttons), PointLevel and
//       RewardLevel (per map, non-empty lists of whole numbers ≥ 1).
//   MissionManager: animator (an Animator), txtCoinCompleted, txtInfoMission, txtStatic (Texts),
//       fillAmount (an Image), colorCompleted.
//   MissionControl: missionMan (path to a MissionManager).
#include "game/scoring/ScoringComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scoring/MissionControl.h"
#include "game/scoring/MissionManager.h"
#include "game/scoring/ScoreEndGame.h"
#include "game/scoring/ScoreManager.h"

using engine::FieldIssues;
using engine::FieldTable;
using nlohmann::json;

namespace {

constexpr double kMaxPoints = 1e5;
constexpr double kMaxMultiplier = 100;
constexpr long long kMaxPerMap = 1'000'000;

FieldTable<ScoreManager> category(SCORE ScoreManager::*slot) {
    using S = ScoreManager;
    FieldTable<S> t;
    t.prop<float>("value", [slot](const S& s) { return (s.*slot).value; }, [slot](S& s, const float& v) { (s.*slot).value = v; },
                  {0, kMaxPoints})
        .prop<int>("index", [slot](const S& s) { return (s.*slot).index; }, [slot](S& s, const int& i) { (s.*slot).index = i; },
                   {0, 5});
    return t;
}

FieldTable<ScoreManager> scoreManagerFields() {
    FieldTable<ScoreManager> t;
    t.ref("_scoreUI", &ScoreManager::_scoreUI)
        .ref("txtScore", &ScoreManager::txtScore)
        .ref("txtBestScore", &ScoreManager::txtBestScore)
        .field("xValueComplete", &ScoreManager::xValueComplete, {0, kMaxMultiplier})
        .group("DamageScore", category(&ScoreManager::DamageScore))
        .group("AirTimeScore", category(&ScoreManager::AirTimeScore))
        .group("FlipScore", category(&ScoreManager::FlipScore))
        .group("BoneBreakingScore", category(&ScoreManager::BoneBreakingScore))
        .group("VehicleBreakingScore", category(&ScoreManager::VehicleBreakingScore))
        .group("CoinEarned", category(&ScoreManager::CoinEarned));
    return t;
}

/// A per-map table: a non-empty list of whole numbers ≥ 1; anything else keeps the default.
auto perMap(std::vector<int> ScoreEndGame::*slot) {
    return [slot](ScoreEndGame& s, const json& v, FieldIssues& issues) {
        if (!v.is_array() || v.empty() || v.size() > engine::field_bounds::kList)
            return issues.error("expected a non-empty list of whole numbers; the default stays");
        std::vector<int> table;
        for (const json& e : v) {
            if (!e.is_number_integer() || e.get<long long>() < 1 || e.get<long long>() > kMaxPerMap)
                return issues.error("expected whole numbers from 1 to " + std::to_string(kMaxPerMap) + "; the default stays");
            table.push_back(e.get<int>());
        }
        s.*slot = std::move(table);
    };
}

FieldTable<ScoreEndGame> scoreEndGameFields() {
    using S = ScoreEndGame;
    FieldTable<S> t;
    t.refList("TEXTS", &S::TEXTS, 6)
        .ref("txtTitle", &S::txtTitle)
        .ref("bestScoreText", &S::bestScoreText)
        .ref("txtRewardPoint", &S::txtRewardPoint)
        .ref("txtTotalRewardPoint", &S::txtTotalRewardPoint)
        .ref("txtRewardCoin", &S::txtRewardCoin)
        .ref("txtAnimCoin", &S::txtAnimCoin)
        .ref("txtClaim", &S::txtClaim)
        .ref("imgCircle", &S::imgCircle)
        .ref("AnimGetCoin", &S::AnimGetCoin)
        .ref("Claim", &S::Claim)
        .ref("btnLike", &S::btnLike)
        .custom("PointLevel", perMap(&S::PointLevel))
        .custom("RewardLevel", perMap(&S::RewardLevel));
    return t;
}

FieldTable<MissionManager> missionManagerFields() {
    using M = MissionManager;
    FieldTable<M> t;
    t.ref("animator", &M::animator)
        .ref("txtCoinCompleted", &M::txtCoinCompleted)
        .ref("txtInfoMission", &M::txtInfoMission)
        .ref("txtStatic", &M::txtStatic)
        .ref("fillAmount", &M::fillAmount)
        .field("colorCompleted", &M::colorCompleted);
    return t;
}

} // namespace

void registerScoringComponents(engine::ComponentRegistry& registry) {
    registry.add("ScoreManager", scoreManagerFields());
    registry.add("ScoreEndGame", scoreEndGameFields());
    registry.add("MissionManager", missionManagerFields());
    FieldTable<MissionControl> control;
    control.ref("missionMan", &MissionControl::missionMan);
    registry.add("MissionControl", control);
}
