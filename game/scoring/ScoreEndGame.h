#pragma once
// The end-of-attempt screen: the six category texts (by SCORE::index), the best score, and the
// map's level points, which good attempts fill toward a coin reward the player claims once full.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

class ScoreEndGame : public engine::Behaviour {
public:
    /// Damage points an attempt needs before it adds level points.
    static constexpr int kMinScoreForPoints = 300;

    std::vector<engine::Ref<engine::Text>> TEXTS;
    engine::Ref<engine::Text> txtTitle;
    /// Per map: level points for the reward, and the coins it pays (a map past either table's
    /// end uses its first entry).
    std::vector<int> PointLevel;
    std::vector<int> RewardLevel;
    int currentPoint = 0;
    engine::Ref<engine::Button> Claim;
    engine::Ref<engine::Text> txtRewardPoint, txtTotalRewardPoint, txtRewardCoin, txtAnimCoin, txtClaim;
    engine::Ref<engine::Image> imgCircle;
    engine::Ref<engine::GameObject> AnimGetCoin;
    engine::Ref<engine::Button> btnLike;
    engine::Ref<engine::Text> bestScoreText;
    float temp1 = 0, temp2 = 0;

    void onEnable() override;
    void update() override;

    void SetScore(const std::array<std::string, 6>& texts);
    /// Shows the screen with its entry and the map's best score.
    void SHOW();
    /// Adds this attempt's level points (none for a trial or a weak attempt), stores them and
    /// starts the progress fill.
    void SetPointForCurrentLevel();
    /// Pays the map's reward once the target is reached, and empties the progress.
    void ClaimCoinReward();
    /// Remembers that the player liked the game and hides the button.
    void Like();

    int targetPoints() const;
    int rewardCoins() const;

private:
    enum class Fill { Idle, Up, Drain };
    void startFill(float to);
    Fill fill_ = Fill::Idle;
    float fillTarget_ = 0, stepTimer_ = 0;
    bool reachedTarget_ = false;
    /// Its own generator: drawing level points must not move the game's random sequence.
    engine::Rng rng_{engine::Random::seed() ^ 0x5C0E'E4D0ull};
};
