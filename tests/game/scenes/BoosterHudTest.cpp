// The boosters in the attempt scene as a player meets them, through taps on the HUD template's
// controls: the "+" opens the booster panel for its kind over a frozen attempt, the coin button
// buys one, the close button thaws the attempt, and the booster button arms what was bought.
#include <gtest/gtest.h>

#include "app/AttemptSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelBuyItems.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/screens/GUIManager.h"
#include "support/SessionInput.h"

using namespace scenetest;

TEST(BoosterHud, PlusOpensThePanelTheCoinButtonBuysAndTheBoosterButtonArms) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    GUIManager* gui = GUIManager::Instance.get();
    ASSERT_TRUE(gui->btnMagnet && gui->txtMagnet && gui->PanelBuyItems && gui->PanelGift && gui->CoinPlace);
    EXPECT_EQ(gui->txtMagnet->text(), "AD");
    CoinManager::add(1500);

    engine::Transform* plus = gui->btnMagnet->transform().find("Buy");
    ASSERT_TRUE(plus);
    tapOn(s, plus->gameObject());
    frames(s, 30);
    PanelBuyItems* panel = gui->PanelBuyItems.get();
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(gui->typeItem, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the attempt waits behind the panel";
    tapOn(s, panel->BtnBuyByCoin->gameObject());
    EXPECT_EQ(Saved::get(Keys::MagnetNum), 1);
    EXPECT_EQ(CoinManager::coin, 500);
    EXPECT_EQ(gui->txtMagnet->text(), "1");
    tapOn(s, panel->btnClose->gameObject());
    frames(s, 40);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(BadLogic::pause);

    tapOn(s, gui->btnMagnet->gameObject());
    EXPECT_TRUE(BadLogic::magnet);
    EXPECT_TRUE(PlayerControlManager::Instance->playerMovement->magnetCollider->enabled());
    EXPECT_EQ(gui->txtMagnet->text(), "AD");
    tapOn(s, gui->btnMagnet->gameObject());
    EXPECT_EQ(Saved::get(Keys::MagnetNum), 0) << "an armed booster's button does not answer";
}
