/*
 * Builds the ad network, event sink and remote configuration from the command line and
 * services.json, and hands them to the Services registry. The ad network is chosen first, so an
 * unknown --ads value fails before anything is installed. GameApp::setUp calls installServices
 * before it attaches Services to the world, and shutDown calls removeServices once the world is
 * destroyed.
 */
#include "app/ServiceSetup.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"
#include "engine/store/DataFolder.h"
#include "game/persistence/Datacontroller.h"
#include "services/Services.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/ScriptedAdNetwork.h"
#include "services/analytics/LocalEventService.h"
#include "services/config/HttpRemoteConfig.h"

using nlohmann::json;

namespace {

// Returns null only for an unknown kind, which installServices turns into a failed start.
std::shared_ptr<services::AdNetwork> adNetwork(const AppOptions& o) {
    const std::string kind = o.ads.empty() ? "local" : o.ads;
    if (kind == "off") return std::make_shared<services::DisabledAdNetwork>();
    if (kind == "scripted") {
        auto scripted = std::make_shared<services::ScriptedAdNetwork>();
        scripted->autoFinish = true;
        // The fill rate becomes a yes or no here: 0.3 gives true, 0 gives false, and an unset
        // adFill counts as 1.
        scripted->loadsFill = o.adFill.value_or(1) > 0;
        return scripted;
    }
    if (kind != "local") return nullptr;
    services::AdContent content = services::AdContent::load(engine::Content::path(services::AdContent::kFile));
    // A copy, so the overrides below leave content as loaded and moving content away at the end
    // does not disturb timing.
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

/// What content/services.json says about the event collector and remote configuration.
struct ServiceSettings {
    // These defaults stand when the settings file cannot be read, because readServiceSettings then
    // returns before touching them.
    std::string collectorUrl;
    int batchSize = 50;
    int maxQueued = 2000;
    double collectorTimeoutSeconds = 5;
    std::string remoteUrl;
    double remoteTimeoutSeconds = 4;
};

void readServiceSettings(const std::string& path, ServiceSettings& settings) {
    using S = ServiceSettings;
    // Built on the first call and kept. It holds member pointers rather than one settings object,
    // so it fits whichever object is passed later.
    static const engine::FieldTable<S> table = [] {
        engine::FieldTable<S> analytics, remote, root;
        analytics.field("collectorUrl", &S::collectorUrl)
            .field("batchSize", &S::batchSize, {1, 1000})
            .field("maxQueued", &S::maxQueued, {1, 100000})
            .field("timeoutSeconds", &S::collectorTimeoutSeconds, {0.1, 60});
        // Both groups have a timeoutSeconds key; each is bound to its own member.
        remote.field("url", &S::remoteUrl).field("timeoutSeconds", &S::remoteTimeoutSeconds, {0.1, 60});
        // "data" and "remoteDefault" are read by the data and event controllers.
        auto theirs = [](S&, const json&, engine::FieldIssues&) {};
        root.custom("version",
                    [](S&, const json& v, engine::FieldIssues& issues) {
                        // Stores nothing and only reports: 2 or the string "1" is an issue, the
                        // number 1 is not.
                        if (v != 1) issues.error("unsupported version " + v.dump() + " (this build reads 1)");
                    })
            .group("analytics", analytics)
            .group("remoteConfig", remote)
            .custom("data", theirs)
            .custom("remoteDefault", theirs);
        return root;
    }();
    std::string error;
    std::optional<json> root = engine::readJsonFile(path, &error);
    if (!root) return engine::Debug::logError(error + "; built-in settings are used");
    engine::readFieldTable(table.specs(), path, "", &settings, *root);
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
    ServiceSettings settings;
    readServiceSettings(path, settings);
    services::CollectorOptions collector;
    // An empty option falls back to the file's value, so the command line can replace the URL but
    // not blank it.
    collector.url = o.collectorUrl.empty() ? settings.collectorUrl : o.collectorUrl;
    // A negative int would become a huge size_t here; the table gives both counts a range that
    // starts at 1.
    collector.batchSize = static_cast<std::size_t>(settings.batchSize);
    collector.maxQueued = static_cast<std::size_t>(settings.maxQueued);
    // Whole milliseconds, with any fraction cut off: the default 5 gives 5000.
    collector.timeout = std::chrono::milliseconds(static_cast<long>(1000 * settings.collectorTimeoutSeconds));
    std::filesystem::path events;
    // The flag is tested first, so ensure() is not even called when the folder must be left alone.
    // In that case, or when ensure() fails, events stays empty and the log line below says so.
    if (eventsInDataFolder && engine::DataFolder::ensure())
        events = engine::DataFolder::path() / services::EventLog::kFileName;
    auto sink = std::make_shared<services::LocalEventService>(events, collector);
    // One object is passed for both roles.
    services::Services::useEvents(sink, sink);

    services::RemoteConfigOptions config;
    config.url = o.remoteConfigUrl.empty() ? settings.remoteUrl : o.remoteConfigUrl;
    config.timeout = std::chrono::milliseconds(static_cast<long>(1000 * settings.remoteTimeoutSeconds));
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
    // A static, so it would otherwise keep its value after the run.
    Datacontroller::openLinks = false;
}
