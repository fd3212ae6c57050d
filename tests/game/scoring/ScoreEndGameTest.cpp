/*
 * Ends attempts with chosen damage and stored points, then checks the level points gained, the
 * coins claimed and what the end screen shows. Each test gets a world whose screen, score manager,
 * texts and buttons are wired by hand, with the two buttons bound to their handlers by name.
 * Inputs travel through static game state and the settings, since the scoring call takes no
 * arguments. Outcomes are read both from the widgets and from the settings file, so a value that
 * was shown but not saved fails.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameMethods.h"
#include "game/scoring/ScoreEndGame.h"
#include "game/scoring/ScoreManager.h"
#include "ScoringFixture.h"

namespace {

struct ScoreEndGameTest : ScoringFixture {
    void SetUp() override {
        ScoringFixture::SetUp();
        auto* root = world.createGameObject("end");
        // Inactive while components are added and fields filled, so that activation meets a fully
        // wired screen.
        root->setActive(false);
        score = world.createGameObject("score", &root->transform())->addComponent<ScoreManager>();
        end = root->addComponent<ScoreEndGame>();
        // Both tables are indexed by map number: map 1 has a target of 800 points and a reward of
        // 200 coins.
        end->PointLevel = {600, 800, 1000};
        end->RewardLevel = {150, 200, 250};
        auto text = [&](const char* name) { return world.createGameObject(name, &root->transform())->addComponent<engine::Text>(); };
        end->txtTitle = text("title");
        end->txtRewardPoint = text("points");
        end->txtTotalRewardPoint = text("target");
        end->txtRewardCoin = text("reward");
        end->bestScoreText = text("best");
        end->imgCircle = world.createGameObject("ring", &root->transform())->addComponent<engine::Image>();
        end->Claim = world.createGameObject("claim", &root->transform())->addComponent<engine::Button>();
        end->btnLike = world.createGameObject("like", &root->transform())->addComponent<engine::Button>();
        end->btnLike->gameObject().setActive(false);
        // As the HUD template binds them.
        engine::MethodRegistry& methods = engine::MethodRegistry::instance();
        registerGameMethods(methods);
        end->Claim->onClick.addListener(methods.bind(*root, "ScoreEndGame", "ClaimCoinReward"));
        end->btnLike->onClick.addListener(methods.bind(*root, "ScoreEndGame", "Like"));
        root->setActive(true);
        world.frame(1.0f / 60);
    }
    /// Ends an attempt of `damage` points on `map` with `stored` level points already saved.
    void endAttempt(int map, int damage, int stored, bool trial = false) {
        // Map, trial flag, stored points and damage must all be in place before the scoring call,
        // which reads them itself.
        BadLogic::nameMap = map;
        BadLogic::trying = trial;
        engine::Prefs::SetInt("Level" + std::to_string(map), stored);
        // savedInt reads the file, so the starting points must be on disk even for an attempt that
        // gains nothing.
        engine::Prefs::Save();
        score->curScore = damage;
        end->SetPointForCurrentLevel();
    }
    ScoreManager* score = nullptr;
    ScoreEndGame* end = nullptr;
};

TEST_F(ScoreEndGameTest, LevelPointsNeedThreeHundredDamageAndNoTrial) {
    struct Case {
        int map, damage, stored;
        bool trial;
        // The gain is drawn at random, so a row gives a range: map 0 steps by 1 from 110 to 114,
        // map 2 by 3 from 110 to 122.
        int minGain, maxGain;
    } cases[] = {
        {0, 299, 40, false, 0, 0},   {0, 300, 40, false, 110, 114}, {2, 5000, 0, false, 110, 122},
        {1, 300, 70, true, 0, 0},    {0, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " damage " << c.damage << " trial " << c.trial);
        endAttempt(c.map, c.damage, c.stored, c.trial);
        const int saved = savedInt("Level" + std::to_string(c.map));
        EXPECT_GE(saved - c.stored, c.minGain);
        EXPECT_LE(saved - c.stored, c.maxGain);
        // A trial still shows the stored progress.
        EXPECT_EQ(end->txtRewardPoint->text(), std::to_string(saved));
        EXPECT_EQ(end->txtTotalRewardPoint->text(), "/" + std::to_string(end->PointLevel[static_cast<size_t>(c.map)]));
        // The largest total here is 40 + 114 = 154, far below the lowest target of 600.
        EXPECT_FALSE(end->Claim->interactable);
    }
}

TEST_F(ScoreEndGameTest, GainIsOneOfFiveStepsOfTheMapNumber) {
    std::set<int> gains;
    // If the five steps are equally likely, 200 draws miss a given one with a chance of 0.8 to the
    // power 200, practically zero.
    for (int i = 0; i < 200; ++i) {
        endAttempt(2, 400, 0);
        gains.insert(savedInt("Level2"));
    }
    EXPECT_EQ(gains, (std::set<int>{110, 113, 116, 119, 122}));
}

TEST_F(ScoreEndGameTest, ClaimPaysTheMapRewardOnceAndZeroesThePoints) {
    CoinManager::coin = 30;
    // Damage of 10 is under the 300 threshold, so the stored 5000 stays as it is, past the target
    // of 800.
    endAttempt(1, 10, 5000);
    EXPECT_EQ(end->txtRewardPoint->text(), "800") << "points past the target show as the target";
    ASSERT_TRUE(end->Claim->interactable);
    end->Claim->click();
    end->Claim->click();
    end->ClaimCoinReward();  // pressed again by code: still nothing more
    EXPECT_EQ(savedCoins(), 230);
    EXPECT_EQ(savedInt("Level1"), 0);
    EXPECT_EQ(end->txtRewardPoint->text(), "0");
    EXPECT_FALSE(end->Claim->interactable);
    // The drain runs on real time while the game is frozen, and freezes the game again at its end.
    for (int i = 0; i < 200; ++i) world.frame(1.0f / 60);
    EXPECT_EQ(end->imgCircle->fillAmount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(ScoreEndGameTest, MapPastTheTablesUsesTheirFirstEntry) {
    CoinManager::coin = 0;
    // Map 7 has no entry in the three-entry tables, so index 0 applies: 600 stored points exactly
    // meet its target.
    endAttempt(7, 10, 600);
    EXPECT_EQ(end->txtTotalRewardPoint->text(), "/600");
    EXPECT_EQ(end->txtRewardCoin->text(), "150");
    end->ClaimCoinReward();
    EXPECT_EQ(savedCoins(), 150);
    // The points are cleared under the map's own key, not under that of the map whose entries were
    // borrowed.
    EXPECT_EQ(savedInt("Level7"), 0);
}

TEST_F(ScoreEndGameTest, LikeIsOfferedAtTheTargetUntilPressed) {
    endAttempt(0, 10, 100);
    EXPECT_FALSE(end->btnLike->gameObject().activeSelf()) << "below the target";
    endAttempt(0, 10, 600);
    ASSERT_TRUE(end->btnLike->gameObject().activeSelf());
    end->btnLike->click();
    EXPECT_EQ(savedInt("Rate"), 1);
    EXPECT_FALSE(end->btnLike->gameObject().activeSelf());
    endAttempt(0, 10, 600);
    EXPECT_FALSE(end->btnLike->gameObject().activeSelf()) << "liked once, never offered again";
}

TEST_F(ScoreEndGameTest, TitleAndBestScoreFollowTheMap) {
    BadLogic::nameMap = 2;
    engine::Prefs::SetInt("2BESTSCORE", 4321);
    end->gameObject().setActive(false);
    end->SHOW();
    // Maps count from zero but the title counts from one, so map 2 reads as level 3.
    EXPECT_EQ(end->txtTitle->text(), "LEVEL 3 COMPLETED!");
    EXPECT_EQ(end->bestScoreText->text(), "4321");
}

} // namespace
