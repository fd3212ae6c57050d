// The shops in the attempt scene as a player meets them: the HUD's selectors open them, a tap
// on a locked card lands on its buy cover (never on select), the attempt's keys wait while a shop
// is up and Esc closes it, and a chosen vehicle is ridden at once.
#include <gtest/gtest.h>

#include "app/AttemptSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterSelectManager.h"
#include "game/characters/ItemCharacter.h"
#include "game/economy/CoinManager.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/screens/GUIManager.h"
#include "game/vehicles/ItemVehicleScript.h"
#include "game/vehicles/VehicleSelectManager.h"
#include "game/vehicles/VehiclesMovement.h"
#include "support/SessionInput.h"

using namespace scenetest;

// Taps the same card three times for three outcomes: refused while the balance is too low, bought
// once it covers the price, and selected once the character is owned.
TEST(ShopScene, TheCharacterButtonOpensTheShopAndATapOnALockedCardBuysInsteadOfSelecting) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    GUIManager* gui = GUIManager::Instance.get();
    ASSERT_TRUE(gui->btnCharacter && gui->characterSelect);
    tapOn(s, *gui->btnCharacter);
    frames(s, 30);
    CharacterSelectManager* shop = gui->characterSelect.get();
    ASSERT_TRUE(shop->panelCharacterSelect->activeInHierarchy());

    ItemCharacter* worker = nullptr;
    // Empty entries are skipped before keyName is read. The assert after the loop stops the test
    // if no card carries the key, since worker is dereferenced from then on.
    for (auto& i : shop->itemCharacters)
        if (i && i->keyName == "Worker") worker = i.get();
    ASSERT_TRUE(worker);
    tapOn(s, worker->gameObject());
    EXPECT_EQ(gui->Hud->currentState(), "shake") << "too few coins shake the HUD's balance";
    auto* shopCoins = shop->coins->getComponent<engine::Animator>();
    ASSERT_TRUE(shopCoins);
    EXPECT_EQ(shopCoins->currentState(), "shake") << "and the shop's own";
    EXPECT_FALSE(Saved::flag(Keys::unlocked("Worker")));
    // Exactly the price is added to an empty balance, so the 0 checked after the tap shows that
    // the whole price was taken, once.
    CoinManager::add(worker->price);
    tapOn(s, worker->gameObject());
    EXPECT_TRUE(Saved::flag(Keys::unlocked("Worker"))) << "the cover took the tap and bought";
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_EQ(Saved::get(Keys::CurrentChar), "") << "a buy is not a selection";
    EXPECT_TRUE(shop->panelCharacterSelect->activeInHierarchy());

    tapOn(s, worker->gameObject());
    EXPECT_EQ(Saved::get(Keys::CurrentChar), "Worker") << "once owned, the card selects";
    // The choice must also reach the body already standing in the level, not just the saved key,
    // so its head sprite is read without a retry in between.
    EXPECT_EQ(PlayerControlManager::Instance->playerMovement->body[0]->spriteName(), "skin_worker_head");
}

TEST(ShopScene, KeysWaitWhileAShopIsUpAndEscapeClosesIt) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    GUIManager* gui = GUIManager::Instance.get();
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    // A copy of the reference to the present body. A reset replaces the body, and this copy then
    // turns false, while c->playerMovement would simply point to the new one.
    engine::Ref<PlayerMovement> body = c->playerMovement;
    gui->OnClick_Vehicle();
    frames(s, 30);
    ASSERT_TRUE(gui->shopOpen());
    auto& input = s.world().system<engine::InputSystem>();
    input.pushKey(engine::Key::Space, true);
    // pressing is read while Space is still held, because after the release it could be false even
    // if a charge had begun.
    frames(s, 20);
    EXPECT_FALSE(c->pressing) << "Space does not charge behind the shop";
    // Space is let go before R is tried, so the two keys are tested apart.
    input.pushKey(engine::Key::Space, false);
    frames(s, 2);
    pressKey(s, engine::Key::R);
    EXPECT_TRUE(body) << "R does not reset behind the shop";
    pressKey(s, engine::Key::Escape);
    frames(s, 40);
    EXPECT_FALSE(gui->shopOpen()) << "Esc closes the shop";
    EXPECT_FALSE(BadLogic::pause) << "and does not pause";
}

TEST(ShopScene, AChosenVehicleIsRiddenAtOnceAndTheBadgeCountsWhatIsLeft) {
    AttemptSession s({0, 1});
    ASSERT_TRUE(s.ok());
    frames(s, 2);
    GUIManager* gui = GUIManager::Instance.get();
    gui->OnClick_Vehicle();
    frames(s, 30);
    VehicleSelectManager* shop = gui->vehicleSelect.get();
    ItemVehicleScript* cart = nullptr;
    for (auto& i : shop->itemVehicles)
        if (i && i->keyName == "ShoppingCart") cart = i.get();
    ASSERT_TRUE(cart);
    // With just the price added, the purchase leaves 0 coins, which the badge check at the end
    // relies on.
    CoinManager::add(cart->price);
    tapOn(s, cart->gameObject());
    // The first tap buys the cart and the second selects it, the same two steps as on a character
    // card.
    tapOn(s, cart->gameObject());
    PlayerControlManager* c = PlayerControlManager::Instance.get();
    ASSERT_TRUE(c->vehiclesMovement) << "riding the cart";
    EXPECT_EQ(BadLogic::vehicle, "ShoppingCart");
    frames(s, 40);
    EXPECT_FALSE(gui->shopOpen());
    EXPECT_FALSE(gui->statusVehicle->activeSelf()) << "nothing left to buy with 0 coins";
}
