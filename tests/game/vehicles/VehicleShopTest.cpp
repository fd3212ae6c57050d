// The vehicle shop against a real settings file: buying with coins (exactly enough, too few),
// the two-video road, the affordable-vehicle badge count, selecting (the attempt rides the new
// vehicle at once, the on-foot entry walks again) and the catalogue built from vehicles.json.
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTheme.h"
#include "game/characters/ShopItemView.h"
#include "engine/ui/Text.h"
#include "game/characters/ShopFixture.h"
#include "game/ragdoll/BadLogic.h"
#include "game/vehicles/ItemVehicleScript.h"
#include "game/vehicles/VehicleCatalog.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleSelectManager.h"
#include "game/vehicles/VehiclesManager.h"
#include "game/vehicles/VehiclesMovement.h"

using shoptest::ShopFixture;

namespace {

// Each test starts with the shop already open. The base fixture supplies the world, the canvas,
// the controls and the store. This one adds the vehicle manager and the shop, connects the shop to
// the interface and opens it through the same click a player uses, then waits half a second before
// anything is tapped.
class VehicleShopTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        manager = testsupport::spawn<VehiclesManager>(*w->world);
        shop = VehicleSelectManager::create(*canvas);
        ASSERT_NE(shop, nullptr);
        // The link has to be set before the click on the next line, which reaches the shop through
        // it.
        gui->vehicleSelect = shop;
        gui->OnClick_Vehicle();
        w->run(0.5);
    }
    // Finds an entry by its vehicle key. The empty key is the on-foot entry.
    ItemVehicleScript* item(const std::string& key) { return entry(shop->itemVehicles, key); }
    VehiclesManager* manager = nullptr;
    VehicleSelectManager* shop = nullptr;
};

} // namespace

// Checks both sides of the price limit: one coin short changes neither the balance nor the stored
// unlock, and a balance equal to the price buys and leaves 0.
TEST_F(VehicleShopTest, ExactlyEnoughCoinsBuysAndTooFewChangeNothing) {
    ItemVehicleScript* cart = item("ShoppingCart");
    ItemVehicleScript* kart = item("GoKart");
    coins(kart->price - 1);
    tap(kart->btnUnlock);
    EXPECT_TRUE(hudShaking());
    EXPECT_EQ(CoinManager::coin, kart->price - 1);
    // Reads through a newly opened store, so the check is about what was saved and not about the
    // entry on the screen.
    EXPECT_EQ(storedInt(*reopened(), Keys::unlocked("GoKart")), 0);
    const engine::Ref<engine::Image> kartPill = kart->gameObject().getComponent<ShopItemView>()->pill;
    EXPECT_EQ(kartPill->color, engine::theme::slate.face) << "a price the balance does not cover is greyed";
    // Only the balance changes here, so the new colour shows that the entry follows the coins
    // without being rebuilt.
    coins(kart->price);
    EXPECT_EQ(kartPill->color, engine::theme::green.face) << "and turns green once it does";

    coins(cart->price);
    tap(cart->btnUnlock);
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_FALSE(cart->btnUnlock->gameObject().activeSelf());
    auto again = reopened();
    EXPECT_EQ(storedInt(*again, Keys::unlocked("ShoppingCart")), 1);
    EXPECT_EQ(storedInt(*again, Keys::COIN), 0);
}

// Each video needs its own tap. After the first the label reads "1/2" and the stored unlock is
// still 0; the second sets it to 1 and removes the button.
TEST_F(VehicleShopTest, TwoVideosUnlockUnlessAnotherCountWasStored) {
    ItemVehicleScript* bike = item("Bicycle");
    ASSERT_TRUE(bike->isUnlockByVideo);
    EXPECT_EQ(bike->txtVideoNum->text(), "0/2");
    EXPECT_EQ(storedInt(*reopened(), Keys::vehicleVideoNum("Bicycle")), 2) << "seeded on first display";
    tap(bike->btnUnlock);
    watchVideo();
    EXPECT_EQ(bike->txtVideoNum->text(), "1/2");
    EXPECT_EQ(storedInt(*reopened(), Keys::unlocked("Bicycle")), 0);
    tap(bike->btnUnlock);
    watchVideo();
    EXPECT_EQ(storedInt(*reopened(), Keys::unlocked("Bicycle")), 1);
    EXPECT_FALSE(bike->btnUnlock->gameObject().activeSelf());

    // A count stored earlier wins over the default of 2.
    Saved::set(Keys::vehicleVideoNum("GoKart"), 3);
    Saved::set(Keys::currentVideoNum("GoKart"), 1);
    // The kart is normally sold for coins. This record offers it by video under the same key, and
    // filling the entry with it must pick up the stored 1 and 3 for "1/3" and not the default
    // "0/2".
    ITEM_VEHICLE byVideo{"", "GoKart", "Go-kart", 0, true};
    item("GoKart")->SetInfo(byVideo);
    EXPECT_EQ(item("GoKart")->txtVideoNum->text(), "1/3");
}

TEST_F(VehicleShopTest, TheBadgeCountsLockedCoinVehiclesTheBalanceCovers) {
    coins(0);
    EXPECT_EQ(shop->CheckStatus(), 0);
    coins(item("GoKart")->price);
    // Three vehicles are within reach at the kart's price. Unlocking the kart takes one away and
    // leaves 2, although the balance has not changed.
    EXPECT_EQ(shop->CheckStatus(), 3) << "cart, kart and wheelchair; the video entries and on foot never count";
    Saved::set(Keys::unlocked("GoKart"), 1);
    EXPECT_EQ(shop->CheckStatus(), 2);
}

TEST_F(VehicleShopTest, SelectingRidesTheVehicleAtOnceAndOnFootWalksAgain) {
    Saved::set(Keys::unlocked("GoKart"), 1);
    // The unlock was written straight into the store, so the list is loaded again for the entry to
    // offer selection instead of purchase.
    shop->LoadVehicles();
    ASSERT_FALSE(control->vehiclesMovement);
    tap(item("GoKart")->btnSelect);
    EXPECT_TRUE(control->isVehicles);
    ASSERT_TRUE(control->vehiclesMovement) << "the reset built the vehicle";
    // The object carries the display title "Go-kart", while the choice is kept under the key
    // "GoKart". The two must not be mixed up in lookups.
    EXPECT_EQ(control->vehiclesMovement->gameObject().name, "Go-kart");
    EXPECT_EQ(BadLogic::vehicle, "GoKart");
    EXPECT_EQ(manager->indexVehicles, manager->_GetIndex("GoKart"));
    w->run(0.6);
    EXPECT_FALSE(shop->panelVehicleSelect->activeSelf()) << "the shop closes after a selection";

    gui->OnClick_Vehicle();
    w->run(0.5);
    // Selecting the empty key has to undo the ride completely: the vehicle is gone, the flag is
    // off and the controller has a walking body again.
    tap(item("")->btnSelect);
    EXPECT_FALSE(control->isVehicles);
    EXPECT_FALSE(control->vehiclesMovement);
    EXPECT_TRUE(control->playerMovement) << "back on foot";
    EXPECT_EQ(BadLogic::vehicle, "");
    EXPECT_EQ(item("")->txtName->text(), "NONE");

    // The on-foot entry pictures the character the player wears.
    Saved::set(Keys::CurrentChar, "Vampire");
    gui->OnClick_Vehicle();
    EXPECT_EQ(item("")->imgAvatar->sprite(), "picture character Vampire");
}

// Covers the saved choice after riding and after going on foot, then two saved names that must be
// refused. Both refusals return the empty key, which means on foot, and leave a line in the log.
TEST_F(VehicleShopTest, TheChosenVehicleIsRiddenAgainAfterARestart) {
    Saved::set(Keys::unlocked("GoKart"), 1);
    shop->LoadVehicles();
    tap(item("GoKart")->btnSelect);
    {
        // The next run reads the file as saved; its statics start empty.
        auto next = reopened();
        EXPECT_EQ(next->GetString(Keys::CurrentVehicle.name), "GoKart");
        // Preferences are pointed at the reopened store and the static choice is cleared, so the
        // answer can come only from the file. The fixture's store is put back before `next` leaves
        // the scope, since the preferences would otherwise refer to a destroyed store.
        engine::Prefs::use(next.get());
        BadLogic::vehicle.clear();
        EXPECT_EQ(VehiclesManager::savedChoice(), "GoKart");
        engine::Prefs::use(w->store.get());
    }

    gui->OnClick_Vehicle();
    w->run(0.5);
    tap(item("")->btnSelect);
    // The default "unset" would come back if nothing had been saved, so an empty result proves
    // that an empty choice was written.
    EXPECT_EQ(reopened()->GetString(Keys::CurrentVehicle.name, "unset"), "") << "on foot is saved too";

    // A saved name the vehicle list no longer has plays on foot, and says so.
    engine::LogCapture log;
    Saved::set(Keys::CurrentVehicle, "Spaceship");
    EXPECT_EQ(VehiclesManager::savedChoice(), "");
    EXPECT_TRUE(log.contains("the saved vehicle \"Spaceship\" is not in content/vehicles.json"));

    // An edited store cannot hand out a vehicle that was never bought.
    Saved::set(Keys::CurrentVehicle, "Bus");
    // The bus is a real vehicle, unlike the name tried before it, so this refusal comes from the
    // missing unlock.
    EXPECT_EQ(VehiclesManager::savedChoice(), "");
    EXPECT_TRUE(log.contains("the saved vehicle \"Bus\" is not unlocked; playing on foot"));
}

// Index 0 is also the answer for an unknown or empty key, so a result of 0 does not prove that the
// key was found.
TEST_F(VehicleShopTest, AnUnknownKeySelectsTheFirstTemplate) {
    EXPECT_EQ(manager->_GetIndex("Spaceship"), 0);
    EXPECT_EQ(manager->_GetIndex(""), 0);
    EXPECT_EQ(manager->_GetIndex("GoKart"), 2);
}

// The on-foot entry takes place 0 and shifts the vehicles by one, so name `i` of the list is found
// at `i + 1` in the catalogue. Each vehicle must also have a title to show.
TEST(VehicleCatalogTest, OnFootFirstThenEveryVehicleInFileOrder) {
    std::vector<ITEM_VEHICLE> catalog = VehicleCatalog::load();
    std::vector<std::string> names = VehicleList::names();
    ASSERT_EQ(catalog.size(), names.size() + 1);
    EXPECT_EQ(catalog[0].name, "");
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(catalog[i + 1].name, names[i]);
        EXPECT_FALSE(catalog[i + 1].title.empty());
    }
}
