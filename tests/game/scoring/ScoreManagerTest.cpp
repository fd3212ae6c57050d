/*
 * Feeds points and category counts to a score manager and checks the totals, coins, best score and
 * result texts that come out. Each manager is built fresh with known tuning values, takes its
 * points through SetScore and is settled by SetScoreALL, which fills the texts and pays the coins.
 * The trial flag, the coin balance and the double-coin booster are static state that must be set
 * before settling. A stored best score must be there even earlier, because the manager reads it
 * when it starts.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "game/persistence/Keys.h"
#include "game/scoring/ScoreEndGame.h"
#include "game/scoring/ScoreManager.h"
#include "ScoringFixture.h"

using engine::Prefs;

namespace {

struct ScoreManagerTest : ScoringFixture {
    // Builds a manager wired to six result texts and makes it the current one. In each score entry
    // the first number is the points per unit and the last is the index of its text, so a flip is
    // worth 500 and shows in text 3.
    ScoreManager* makeManager(float x = 1) {
        auto* root = world.createGameObject("score");
        root->setActive(false);
        auto* end = world.createGameObject("end", &root->transform())->addComponent<ScoreEndGame>();
        for (int i = 0; i < 6; ++i)
            end->TEXTS.emplace_back(world.createGameObject("t" + std::to_string(i), &root->transform())
                                        ->addComponent<engine::Text>());
        sm = root->addComponent<ScoreManager>();
        sm->_scoreUI = end;
        sm->txtBestScore = world.createGameObject("best", &root->transform())->addComponent<engine::Text>();
        sm->xValueComplete = x;
        sm->CoinEarned = {0, 0, 0};
        sm->DamageScore = {1, 0, 1};
        sm->AirTimeScore = {100, 0, 2};
        sm->FlipScore = {500, 0, 3};
        sm->BoneBreakingScore = {200, 0, 4};
        sm->VehicleBreakingScore = {300, 0, 5};
        root->setActive(true);
        world.frame(1.0f / 60);  // start reads the best score
        return sm;
    }
    // Reads from the manager built last, so a test with several managers must check one before
    // making the next.
    std::string text(int index) const { return sm->_scoreUI->TEXTS[static_cast<size_t>(index)]->text(); }
    ScoreManager* sm = nullptr;
};

TEST_F(ScoreManagerTest, CoinsFromPointsMultipliersAndHoldBack) {
    // Whole hundreds are counted first, then multiplied, then cut to an integer: 350 points give
    // 3, times 1.5 is 4.5, so 4 coins, while the booster doubles 4.5 to 9. Larger rewards are paid
    // in part: 20 of 123 and 40 of 250 are held back.
    struct Case {
        int points;
        float x;
        bool x2;
        int earned, paid;
    } cases[] = {
        {99, 1, false, 0, 0},      {199, 1, false, 1, 1},    {350, 1.5f, false, 4, 4},
        {350, 1.5f, true, 9, 9},   {12345, 1, false, 123, 103}, {25000, 1, false, 250, 210},
        {1000, 0.7f, false, 7, 7}, {1000, 0.7f, true, 14, 14},  // float products: 0.7f × 10 is 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        CoinManager::coin = 10;
        // Settling clears the booster, so each row sets it anew.
        BadLogic::x2 = c.x2;
        auto* m = makeManager(c.x);
        m->SetScore(c.points);
        m->SetScoreALL(0, 0, 0, 0);
        EXPECT_EQ(m->coinEarned, c.earned);
        EXPECT_EQ(m->coinTemp, c.paid);
        EXPECT_EQ(CoinManager::coin, 10 + c.paid);
        EXPECT_EQ(savedCoins(), 10 + c.paid) << "every coin change is saved";
        EXPECT_EQ(text(0), std::to_string(c.paid));
        EXPECT_FALSE(BadLogic::x2) << "the double-coin booster is used up";
        world.destroy(&m->gameObject());
        world.frame(1.0f / 60);
    }
}

TEST_F(ScoreManagerTest, CategoryTextsAndTotal) {
    auto* m = makeManager();
    m->SetScore(1234);
    // The arguments run air time, bones, flips, vehicles, while the texts put flips before bones.
    // Air time gives 0.375 × 100 = 37.5, a tie that rounds to the even 38; the 12.5 further down
    // rounds to 12.
    m->SetScoreALL(0.375f, 3, 2, 0);
    EXPECT_EQ(text(1), "1234");
    EXPECT_EQ(text(2), "38 (0.38 SECONDS)");
    EXPECT_EQ(text(3), "1000 (2 FLIPS)");
    EXPECT_EQ(text(4), "600 (3 TIMES)");
    EXPECT_EQ(text(5), "0 (0 TIMES)");
    EXPECT_EQ(m->totalScore, 1234 + 38 + 1000 + 600);
    // makeManager leaves this text unbound, so the run also covers a manager without it.
    EXPECT_EQ(m->txtScore.get(), nullptr);

    auto* again = makeManager();
    again->SetScore(1);
    again->SetScoreALL(0.125f, 0, 0, 0);
    EXPECT_EQ(text(2), "12 (0.12 SECONDS)");

    auto* half = makeManager();
    half->AirTimeScore.value = 10;
    half->SetScore(1);
    // In double precision the product would stay just under 3.5 and round to 3.
    half->SetScoreALL(0.35f, 0, 0, 0);
    EXPECT_EQ(text(2), "4 (0.35 SECONDS)") << "10 × 0.35f is 3.5 in float, which rounds to even 4";
}

TEST_F(ScoreManagerTest, BestScoreIsSavedOnlyWhenBeaten) {
    const std::string key = Keys::BESTSCORE(3).name;
    EXPECT_EQ(key, "3BESTSCORE");
    BadLogic::nameMap = 3;
    Prefs::SetInt(key, 500);
    auto* m = makeManager();
    EXPECT_EQ(m->bestScore, 500);
    EXPECT_EQ(m->txtBestScore->text(), "BEST: 500");

    Prefs::SetInt(key, 777);  // a write that an equal total must not overwrite
    Prefs::Save();
    // The manager still holds 500 as its best, so a total of 500 does not beat it and the 777
    // stays on file.
    m->SetScore(500);
    m->SetScoreALL(0, 0, 0, 0);
    EXPECT_EQ(savedInt(key), 777);

    m->_resetScore();
    m->SetScore(900);
    m->SetScoreALL(0, 0, 0, 0);
    EXPECT_EQ(m->bestScore, 900);
    EXPECT_EQ(savedInt(key), 900) << "saved at once";
    EXPECT_EQ(m->txtBestScore->text(), "BEST: 900");
}

TEST_F(ScoreManagerTest, TrialShowsZerosPaysNothingAndKeepsTheBest) {
    BadLogic::trying = true;
    CoinManager::coin = 40;
    auto* m = makeManager();
    // Outside a trial these inputs would show 5000 points, 300 for air time and 2500 for flips.
    m->SetScore(5000);
    m->SetScoreALL(3, 4, 5, 0);
    EXPECT_EQ(text(1), "0");
    EXPECT_EQ(text(2), "0 (0 SECONDS)");
    EXPECT_EQ(text(3), "0 (0 FLIPS)");
    EXPECT_EQ(m->coinTemp, 0);
    EXPECT_EQ(CoinManager::coin, 40);
    EXPECT_EQ(m->bestScore, 0);
    EXPECT_FALSE(Prefs::HasKey(Keys::BESTSCORE(0).name));
}

TEST_F(ScoreManagerTest, HugeRewardsSaturateInsteadOfWrapping) {
    struct Case {
        int startCoins;
        float x;
        int points;
    } cases[] = {
        {2147483600, 1, 25000},  // a paid attempt on a balance at the top
        {0, 1e30f, 25000},       // a tuning multiplier far past the int range
        {100, 1, 2147483647},    // a total at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CoinManager::coin = c.startCoins;
        auto* m = makeManager(c.x);
        m->SetScore(c.points);
        m->SetScore(c.points);
        // Five of each category adds 5500 points, which alone takes the third row past the int
        // limit. In the first row the balance has room for just 47 more coins.
        m->SetScoreALL(5, 5, 5, 5);
        EXPECT_GE(m->totalScore, 0);
        EXPECT_GE(m->coinTemp, 0);
        EXPECT_GT(savedCoins(), 0) << "never a wrapped, negative balance";
        EXPECT_EQ(savedCoins(), CoinManager::coin);
        world.destroy(&m->gameObject());
        world.frame(1.0f / 60);
    }
}

} // namespace
