#pragma once
// The attempt's score keeper: adds the bones' damage points during flight, and when the body has
// come to rest turns the attempt into six categories, a total, paid coins and the map's best.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/scoring/SCORE.h"

namespace engine {
class Text;
}
class ScoreEndGame;

class ScoreManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<ScoreManager> Instance;

    engine::Ref<ScoreEndGame> _scoreUI;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtBestScore;
    int curScore = 0;
    SCORE CoinEarned, DamageScore, AirTimeScore, FlipScore, BoneBreakingScore, VehicleBreakingScore;
    int bestScore = 0;
    std::array<std::string, 6> texts;
    int coinEarned = 0;
    int totalScore = 0;
    int coinTemp = 0;
    /// The completion reward multiplier of the map (scene data).
    float xValueComplete = 1;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void SetScore(int score);
    void _resetScore();
    bool checkScore() const { return curScore > 0; }
    void SetScoreALL(float timeAir, float timeBone, float timeFlip, float timeVehicle);
    void setScore();
    void SaveNewBestScore();

private:
    void setDameScore();
    void setTimeAir(float t);
    void SetFlipScore(float t);
    void SetBoneBreakingScore(float t);
    void SetBreakVehicle(float t);
    void countedCategory(const SCORE& category, float quantity, const char* unit);
};
