#pragma once
// The game's scenes in a service world, as the binary opens them: the template readers, every
// scene registered, a scripted ad network that fills and pays at once, and events kept in no file.
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "engine/core/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "services/ads/ScriptedAdNetwork.h"
#include "services/analytics/LocalEventService.h"
#include "services/config/HttpRemoteConfig.h"
#include "support/ServiceWorld.h"

namespace testsupport {

class GameScenes {
public:
    explicit GameScenes(const std::filesystem::path& storeFile = {}) : w(storeFile) {
        registerGameComponents(engine::ComponentRegistry::instance());
        ads->autoFinish = true;
        services::Services::useAds(ads);
        auto events = std::make_shared<services::LocalEventService>(std::filesystem::path{}, services::CollectorOptions{});
        services::Services::useEvents(events, events);
        services::Services::useRemoteConfig(std::make_shared<services::HttpRemoteConfig>(services::RemoteConfigOptions{}));
        registerScenes(*w.world);
    }

    void open(const std::string& scene) { w.world->scenes().loadSceneNow(scene); }
    std::string active() const { return w.world->scenes().activeScene().name; }
    engine::World& world() { return *w.world; }

    ServiceWorld w;
    std::shared_ptr<services::ScriptedAdNetwork> ads = std::make_shared<services::ScriptedAdNetwork>();
};

} // namespace testsupport
