/*
 * Runs missions through their whole life: a random draw, progress, the reward and the next draw.
 * Each test gets a wired controller and panel from makeMission, and the two payment tests then
 * replace the random draw through forceMission so that target and reward are known. Progress goes
 * in through SetCurValue, and the outcome is read from the controller, the panel, the coin balance
 * and its saved copy.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scoring/MissionControl.h"
#include "game/scoring/MissionManager.h"
#include "ScoringFixture.h"

namespace {

struct MissionControlTest : ScoringFixture {
    MissionControl* makeMission() {
        auto* root = world.createGameObject("missions");
        // The root stays inactive while the parts are joined, so the controller does not start
        // before missionMan is set.
        root->setActive(false);
        auto* panel = world.createGameObject("panel", &root->transform())->addComponent<MissionManager>();
        auto text = [&](const char* name) {
            return world.createGameObject(name, &panel->transform())->addComponent<engine::Text>();
        };
        panel->txtCoinCompleted = text("coin");
        panel->txtInfoMission = text("info");
        panel->txtStatic = text("status");
        panel->fillAmount = world.createGameObject("bar", &panel->transform())->addComponent<engine::Image>();
        auto* mc = root->addComponent<MissionControl>();
        mc->missionMan = panel;
        root->setActive(true);
        return mc;
    }
    void forceMission(MissionControl& mc, int type, int target, int reward) {
        mc.indexMission = type;
        // The target and reward are held both in the controller and in tempMission, so both copies
        // are set to keep them in agreement. The mission text is left as drawn.
        mc.valueComplete = mc.tempMission.valueComplete = target;
        mc.coinComplete = mc.tempMission.coinCompleted = reward;
        mc.curValue = 0;
    }
};

TEST_F(MissionControlTest, DrawsMissionsWithinTheirRanges) {
    engine::Random::init(11);
    auto* mc = makeMission();
    for (int i = 0; i < 300; ++i) {
        mc->RefeshMission();
        const int t = mc->valueComplete, c = mc->coinComplete;
        switch (mc->indexMission) {
        case 1:
            // The upper bounds are exclusive: this type allows targets from 10 to 24 and rewards
            // from 50 to 249.
            EXPECT_TRUE(t >= 10 && t < 25 && c >= 50 && c < 250);
            EXPECT_EQ(mc->infoMission, "BODY BREAKING " + std::to_string(t) + " TIME!");
            break;
        case 2:
            EXPECT_TRUE(t >= 8 && t < 28 && c >= 60 && c < 300);
            EXPECT_EQ(mc->infoMission, "ROLL " + std::to_string(t) + " TIME!");
            break;
        case 3:
            EXPECT_TRUE(t >= 8 && t < 26 && c >= 100 && c < 360);
            EXPECT_EQ(mc->infoMission, "FLY " + std::to_string(t) + " SECONDS!");
            break;
        default:
            FAIL() << "mission type " << mc->indexMission;
        }
        EXPECT_EQ(mc->status, "0/" + std::to_string(t));
    }
}

TEST_F(MissionControlTest, CompletesWhenRoundedProgressReachesTheTarget) {
    auto* mc = makeMission();
    forceMission(*mc, 3, 8, 120);
    CoinManager::coin = 5;
    engine::LogCapture log;
    // Both 9s exceed the target of 8, so counting either by mistake would complete the mission.
    mc->SetCurValue(9, 9, 4.0f);
    EXPECT_FALSE(mc->completed) << "only air time counts for a flying mission";
    EXPECT_EQ(mc->missionMan->txtStatic->text(), "4/8");
    EXPECT_TRUE(log.contains("Khong hoan thanh ==!"));

    mc->SetCurValue(0, 0, 3.5f);  // 7.5 s rounds to 8
    EXPECT_TRUE(mc->completed);
    EXPECT_TRUE(log.contains("Nhiem vu hoan thanh!"));
    EXPECT_EQ(CoinManager::coin, 125);
    EXPECT_EQ(savedCoins(), 125);
    EXPECT_EQ(mc->missionMan->txtStatic->text(), "8/8") << "the finished mission stays on the panel";
    EXPECT_EQ(mc->curValue, 0) << "a new mission is drawn at once";
    EXPECT_FLOAT_EQ(mc->missionMan->fillAmount->fillAmount(), 0);

    // Read from the controller, which already holds the new draw while the panel still shows the
    // finished mission.
    std::string next = mc->infoMission;
    mc->resetsaukhiHoanthanh();
    EXPECT_EQ(mc->missionMan->txtInfoMission->text(), next);
    EXPECT_FALSE(mc->completed);
}

TEST_F(MissionControlTest, ProgressBeyondTheTargetPaysOnce) {
    auto* mc = makeMission();
    forceMission(*mc, 1, 10, 50);
    // The progress is two and a half times the target, so paying per multiple would give 100
    // instead of 50.
    mc->SetCurValue(25, 0, 0);
    EXPECT_TRUE(mc->completed);
    EXPECT_EQ(CoinManager::coin, 50);
    EXPECT_EQ(savedCoins(), 50);
    EXPECT_EQ(mc->curValue, 0) << "the excess goes with the new draw";
}

} // namespace
