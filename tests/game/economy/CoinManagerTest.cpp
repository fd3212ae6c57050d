/*
 * Checks the coin balance in three places that must agree: the static value in CoinManager, the
 * number saved in the settings file and the labels of live HUDs. A HUD loads the stored balance
 * when it starts and then follows the `changed` signal, while add() and spend() update the value
 * and save it. The tests cover labels that come and go, the limits of spending and both ends of
 * the integer range.
 */
#include <gtest/gtest.h>

#include "engine/core/Saturate.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/persistence/PersistenceFixture.h"
#include "game/screens/GUIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct CoinManagerTest : PersistenceFixture {
    int savedCoins() const { return saved()->GetInt("COIN", -1); }

    /// A HUD whose coin label shows the balance.
    GUIManager* makeHud(const char* name = "HUD") {
        auto* root = world.createGameObject(name);
        // The object stays inactive until the label is attached, so the HUD already has somewhere
        // to show the balance when it wakes.
        root->setActive(false);
        auto* gui = root->addComponent<GUIManager>();
        gui->txtCoinmain = world.createGameObject("coins", &root->transform())->addComponent<engine::Text>();
        root->setActive(true);
        return gui;
    }

    engine::World world;
};

TEST_F(CoinManagerTest, EveryChangeIsSavedAndShownByEveryLabel) {
    store->SetInt("COIN", 768);
    store->Save();
    GUIManager* first = makeHud("first");
    GUIManager* second = makeHud("second");
    EXPECT_EQ(first->txtCoinmain->text(), "768") << "the HUD loads the stored balance";

    CoinManager::add(32);
    CoinManager::add(-100);
    EXPECT_EQ(CoinManager::coin, 700);
    EXPECT_EQ(savedCoins(), 700);
    EXPECT_EQ(first->txtCoinmain->text(), "700");
    EXPECT_EQ(second->txtCoinmain->text(), "700");

    world.destroy(&first->gameObject());
    // This change arrives after destroy() but before the frame that completes it, and the next one
    // after that frame. Both must be handled: 700 + 5 + 5 = 710.
    CoinManager::add(5);
    world.frame(kFrame);
    CoinManager::add(5);
    EXPECT_EQ(second->txtCoinmain->text(), "710") << "a destroyed label leaves the others working";
    EXPECT_EQ(CoinManager::changed.size(), 1u);
}

TEST_F(CoinManagerTest, SpendingNeedsTheWholePrice) {
    CoinManager::add(50);
    EXPECT_FALSE(CoinManager::spend(51));
    EXPECT_EQ(savedCoins(), 50);
    EXPECT_FALSE(CoinManager::spend(-10)) << "a negative price is no way to earn coins";
    EXPECT_TRUE(CoinManager::spend(50)) << "a price equal to the balance is affordable";
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_EQ(savedCoins(), 0);
}

TEST_F(CoinManagerTest, TheBalanceSaturatesAndIsNeverSavedWrapped) {
    store->SetInt("COIN", 2147483600);
    CoinManager::GetCoin();
    // The plain sum would be 2147484100, above the limit of 2147483647.
    CoinManager::add(500);
    EXPECT_EQ(savedCoins(), engine::kInt32Max);
    CoinManager::coin = engine::kInt32Min + 3;
    CoinManager::add(-10);
    EXPECT_EQ(savedCoins(), engine::kInt32Min);
}

} // namespace
