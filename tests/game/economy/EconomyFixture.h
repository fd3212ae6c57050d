#pragma once
// The attempt HUD's economy on a real settings file and a scripted ad network: a GUIManager with
// its booster buttons and labels, the booster panel built from its template, and an attempt
// controller holding a real ragdoll. `stored` reads through a second store on the same file, so it
// sees only what was saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/GameComponents.h"
#include "game/ads/AdsController.h"
#include "game/economy/EconomySprites.h"
#include "game/economy/EffectAddCoin.h"
#include "game/economy/PanelBuyItems.h"
#include "game/economy/PanelGift.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/WidgetKit.h"
#include "game/ragdoll/ControllerRig.h"
#include "services/ads/ScriptedAdNetwork.h"
#include "support/AdsFixture.h"
#include "support/ServiceWorld.h"

namespace economytest {

struct EconomyFixture : ::testing::Test {
    void SetUp() override {
        registerGameComponents(engine::ComponentRegistry::instance());
        EconomySprites::ensureLoaded();
        services::Services::useAds(net);
        ads = testsupport::spawn<AdsController>(*w.world, [](AdsController& a) { a.videoIdAndroid = "video"; });
        w.run(0.1);  // the first rewarded video has loaded
    }

    /// The value saved under `key` (-1 when missing), read from the file.
    int stored(const std::string& key) const { return engine::SettingsStore(storeFile()).GetInt(key, -1); }
    std::filesystem::path storeFile() const { return folder.path / "settings.db"; }

    /// A HUD with the three booster buttons, their labels, the booster and gift panels and the
    /// reward popup; `withBody` adds an attempt controller with a real ragdoll.
    GUIManager* buildHud(bool withBody = true) {
        engine::World& world = *w.world;
        if (withBody) {
            ragdolltest::RigPose pose{engine::TemplateLibrary::get("ragdoll/standing"), {0, 2}};
            control = ragdolltest::rigController(world, {pose}, pose);
        }
        canvas = engine::UiBuilder::canvas(world, "HUD");
        canvas->setActive(false);
        gui = canvas->addComponent<GUIManager>();
        gui->ControlManager = control;
        auto button = [&](const char* name) {
            return engine::UiBuilder::button(*canvas, name, "", {"left", {90, 90}, {0, 0}}, engine::theme::slate, 20);
        };
        auto label = [&](const char* name) {
            return engine::UiBuilder::label(*canvas, name, "", {"left", {90, 30}, {0, 0}}, 20,
                                            engine::theme::textPrimary);
        };
        gui->btnMagnet = button("Magnet");
        gui->btnFlyer = button("Flyer");
        gui->btnX2Reward = button("X2");
        gui->txtMagnet = label("MagnetCount");
        gui->txtFlyer = label("FlyerCount");
        gui->txtX2 = label("X2Count");
        gui->imgUsedX2 = world.createGameObject("UsedX2", &canvas->transform());
        gui->Joystick = world.createGameObject("Joystick", &canvas->transform());
        engine::GameObject* panelGo =
            WidgetKit::place(*canvas, PanelBuyItems::kTemplate, "PanelBuyItems", {"stretch", {0, 0}, {0, 0}});
        panel = panelGo ? panelGo->getComponent<PanelBuyItems>() : nullptr;
        gui->PanelBuyItems = panel;
        if (engine::GameObject* giftGo =
                WidgetKit::place(*canvas, PanelGift::kTemplate, "PanelGift", {"stretch", {0, 0}, {0, 0}}))
            gui->PanelGift = giftGo->getComponent<PanelGift>();
        WidgetKit::place(*canvas, EffectAddCoin::kTemplate, "EffectAddCoin", {"stretch", {0, 0}, {0, 0}});
        canvas->setActive(true);
        w.frame();
        return gui;
    }

    testsupport::TempFolder folder;
    testsupport::ServiceWorld w{storeFile()};
    std::shared_ptr<services::ScriptedAdNetwork> net = std::make_shared<services::ScriptedAdNetwork>();
    AdsController* ads = nullptr;
    engine::GameObject* canvas = nullptr;
    GUIManager* gui = nullptr;
    PanelBuyItems* panel = nullptr;
    PlayerControlManager* control = nullptr;
};

} // namespace economytest
