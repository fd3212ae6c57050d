#include "app/ServiceSetup.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/log/Debug.h"
#include "engine/store/DataFolder.h"
#include "game/persistence/Datacontroller.h"
#include "services/ConfigJson.h"
#include "services/Services.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/ScriptedAdNetwork.h"
#include "services/analytics/LocalEventService.h"
#include "services/config/HttpRemoteConfig.h"

namespace cfg = services::config;
using nlohmann::json;

namespace {

std::shared_ptr<services::AdNetwork> adNetwork(const AppOptions& o) {
    const std::string kind = o.ads.empty() ? "local" : o.ads;
    if (kind == "off") return std::make_shared<services::DisabledAdNetwork>();
    if (kind == "scripted") {
        auto scripted = std::make_shared<services::ScriptedAdNetwork>();
        scripted->autoFinish = true;
        scripted->loadsFill = o.adFill.value_or(1) > 0;
        return scripted;
    }
    if (kind != "local") return nullptr;
    services::AdContent content = services::AdContent::load(engine::Content::path(services::AdContent::kFile));
    services::AdTiming timing = o.headless ? content.headless : content.window;
    if (o.adFill) timing.fillRate = *o.adFill;
    if (o.adDelay) timing.loadDelaySeconds = *o.adDelay;
    if (o.adSeconds) timing.interstitialSeconds = timing.rewardedSeconds = timing.appOpenSeconds = *o.adSeconds;
    // The ads' own draws: the game's random numbers (and so its results) do not depend on them.
    const std::uint64_t seed = o.seed.value_or(static_cast<std::uint64_t>(
                                   std::chrono::steady_clock::now().time_since_epoch().count())) ^
                               0x9e3779b97f4a7c15ull;
    return std::make_shared<services::LocalAdNetwork>(timing, std::move(content), seed);
}

} // namespace

bool installServices(const AppOptions& o, bool eventsInDataFolder) {
    auto ads = adNetwork(o);
    if (!ads) {
        engine::Debug::logError("--ads must be off, local or scripted (got \"" + o.ads + "\")");
        return false;
    }
    services::Services::useAds(ads);

    const std::string path = engine::Content::path("services.json");
    json root = cfg::readFile(path);
    if (!root.is_object()) root = json::object();
    cfg::checkKnown(root, {"version", "data", "analytics", "remoteConfig", "remoteDefault"}, path);
    const json analytics = root.value("analytics", json::object());
    const json remote = root.value("remoteConfig", json::object());
    cfg::checkKnown(analytics, {"collectorUrl", "batchSize", "maxQueued", "timeoutSeconds"}, path + ".analytics");
    cfg::checkKnown(remote, {"url", "timeoutSeconds"}, path + ".remoteConfig");

    services::CollectorOptions collector;
    collector.url = o.collectorUrl.empty() ? cfg::text(analytics, "collectorUrl", "", path) : o.collectorUrl;
    collector.batchSize = static_cast<std::size_t>(cfg::number(analytics, "batchSize", 50, 1, 1000, path));
    collector.maxQueued = static_cast<std::size_t>(cfg::number(analytics, "maxQueued", 2000, 1, 100000, path));
    collector.timeout = std::chrono::milliseconds(
        static_cast<long>(1000 * cfg::number(analytics, "timeoutSeconds", 5, 0.1, 60, path)));
    std::filesystem::path events;
    if (eventsInDataFolder && engine::DataFolder::ensure())
        events = engine::DataFolder::path() / services::EventLog::kFileName;
    auto sink = std::make_shared<services::LocalEventService>(events, collector);
    services::Services::useEvents(sink, sink);

    services::RemoteConfigOptions config;
    config.url = o.remoteConfigUrl.empty() ? cfg::text(remote, "url", "", path) : o.remoteConfigUrl;
    config.timeout =
        std::chrono::milliseconds(static_cast<long>(1000 * cfg::number(remote, "timeoutSeconds", 4, 0.1, 60, path)));
    services::Services::useRemoteConfig(std::make_shared<services::HttpRemoteConfig>(config));

    // Links from the network go to a browser only when a player is there to see it.
    Datacontroller::openLinks = !o.headless;
    Datacontroller::levelTableUrl = o.levelTableUrl;
    engine::Debug::log("services: ads " + std::string(ads->name()) +
                       (events.empty() ? ", events kept in no file" : ", events in " + events.string()));
    return true;
}

void removeServices() {
    services::Services::reset();
    Datacontroller::openLinks = false;
}
