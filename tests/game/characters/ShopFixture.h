#pragma once
// The attempt scene's parts a shop works against: a real settings file (reopened to prove what
// was saved), the game's template readers, an attempt controller on the shipped standing pose,
// the HUD controller with its coin shake, and the long-lived ad controllers on a scripted network.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "game/GameComponents.h"
#include "game/economy/CoinManager.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/scenes/PoseCatalog.h"
#include "game/screens/GUIManager.h"
#include "game/ragdoll/ControllerRig.h"
#include "support/AdsFixture.h"

namespace shoptest {

class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameComponents(engine::ComponentRegistry::instance());
        w = std::make_unique<testsupport::ServiceWorld>(folder.path / "settings.db");
        services::Services::useAds(net);
        testsupport::spawn<Datacontroller>(*w->world);
        ads = testsupport::spawn<AdsController>(*w->world, [](AdsController& a) { a.videoIdAndroid = "video"; });
        control = ragdolltest::rigController(*w->world, {{engine::TemplateLibrary::get("ragdoll/standing"), {0, 20}}},
                                             {engine::TemplateLibrary::get("ragdoll/standing"), {0, 20}});
        control->skins = PoseCatalog::loadSkins();
        canvas = engine::UiBuilder::canvas(*w->world, "HUD");
        gui = testsupport::spawn<GUIManager>(*w->world, [this](GUIManager& g) {
            g.Hud = canvas->addComponent<engine::Animator>();
            g.Hud->addState({"idle", "", "", ""});
            g.Hud->addState({"shake", "shake", "", ""});
            g.Hud->addTransition("*", "shake", "shake");
        });
        w->run(0.1);
    }
    void TearDown() override { w.reset(); }

    void coins(int amount) {
        CoinManager::coin = amount;
        CoinManager::UpCoin();
        CoinManager::changed.emit(amount);
    }
    /// What a new run would read: the file as saved, opened a second time.
    std::unique_ptr<engine::SettingsStore> reopened() const {
        return std::make_unique<engine::SettingsStore>(folder.path / "settings.db");
    }
    static int storedInt(engine::SettingsStore& s, const IntKey& key) { return s.GetInt(key.name, key.fallback); }
    /// Plays one rewarded video to its reward and lets the reward arrive.
    void watchVideo() {
        net->earnReward();
        net->closeAd();
        w->run(0.2);
    }
    /// The shop entry with this key among `items`; a missing one fails the test.
    template <class Items>
    static auto* entry(const Items& items, const std::string& key) {
        for (auto& i : items)
            if (i && i->keyName == key) return i.get();
        ADD_FAILURE() << "no entry " << key;
        return decltype(items.front().get()){nullptr};
    }
    /// Presses a button the way a tap does; it must be on screen.
    static void tap(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name << " is not on screen";
        b->onClick.invoke();
    }
    bool hudShaking() const { return gui->Hud && gui->Hud->currentState() == "shake"; }

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::ServiceWorld> w;
    std::shared_ptr<services::ScriptedAdNetwork> net = std::make_shared<services::ScriptedAdNetwork>();
    AdsController* ads = nullptr;
    PlayerControlManager* control = nullptr;
    engine::GameObject* canvas = nullptr;
    GUIManager* gui = nullptr;
};

} // namespace shoptest
