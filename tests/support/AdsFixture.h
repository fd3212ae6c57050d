#pragma once
// The long-lived controllers on a scripted ad network, with events going to a real events file
// in a temporary folder and remote configuration without a server (its defaults).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "game/ads/AdsController.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/EventController.h"
#include "services/ads/ScriptedAdNetwork.h"
#include "services/analytics/LocalEventService.h"
#include "services/config/HttpRemoteConfig.h"
#include "support/ServiceWorld.h"

namespace testsupport {

/// A fresh temporary folder, removed with the object.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("ragfall-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

inline std::vector<nlohmann::json> readEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

/// Adds T configured by `setUp` before it awakes, on an object of its own.
template <class T>
T* spawn(engine::World& world, const std::function<void(T&)>& setUp = {}) {
    engine::GameObject* go = world.createGameObject(typeid(T).name());
    go->setActive(false);
    T* t = go->addComponent<T>();
    if (setUp) setUp(*t);
    go->setActive(true);
    return t;
}

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        services::Services::useAds(net);
        events = std::make_shared<services::LocalEventService>(eventsFile(), services::CollectorOptions{});
        services::Services::useEvents(events, events);
        services::Services::useRemoteConfig(
            std::make_shared<services::HttpRemoteConfig>(services::RemoteConfigOptions{}));
        data = spawn<Datacontroller>(*w.world);
        spawn<EventController>(*w.world, [](EventController& e) { e.remoteDefault = {{"interval", "30"}}; });
        ads = spawn<AdsController>(*w.world, [](AdsController& a) {
            a.interIdAndroid = "inter";
            a.videoIdAndroid = "video";
            a.bannerIdAndroid = "banner";
        });
        w.run(0.1);  // starts, network set-up, first loads, remote configuration settled
    }

    std::filesystem::path eventsFile() const { return folder.path / "events.jsonl"; }
    /// The events named `name` recorded so far.
    std::vector<nlohmann::json> named(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& e : readEvents(eventsFile()))
            if (e["name"] == name) out.push_back(e);
        return out;
    }

    ServiceWorld w;
    TempFolder folder;
    std::shared_ptr<services::ScriptedAdNetwork> net = std::make_shared<services::ScriptedAdNetwork>();
    std::shared_ptr<services::LocalEventService> events;
    Datacontroller* data = nullptr;
    AdsController* ads = nullptr;
};

} // namespace testsupport
