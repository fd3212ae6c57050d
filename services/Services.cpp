#include "services/Services.h"

#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "services/ads/ScriptedAdNetwork.h"
#include "services/analytics/LocalEventService.h"
#include "services/config/HttpRemoteConfig.h"

namespace services {
namespace {

struct Installed {
    std::shared_ptr<AdNetwork> ads;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<AttributionService> attribution;
    std::shared_ptr<RemoteConfig> config;
};

Installed& installed() {
    static Installed s;
    return s;
}

template <class T, class Make>
T& orStandIn(std::shared_ptr<T>& slot, Make make) {
    if (!slot) slot = make();
    return *slot;
}

std::shared_ptr<LocalEventService> fileless() {
    return std::make_shared<LocalEventService>(std::filesystem::path{}, CollectorOptions{});
}

/// Ticks the services in phase 1, after web requests were delivered and before input.
class ServiceSystem final : public engine::System {
public:
    explicit ServiceSystem(engine::World&) {}
    int order() const override { return -90; }
    void onInput() override { Services::tick(engine::Time::preciseUnscaledTime()); }
};

} // namespace

AdNetwork& Services::ads() {
    return orStandIn(installed().ads, [] { return std::make_shared<DisabledAdNetwork>(); });
}

AnalyticsService& Services::analytics() {
    Installed& s = installed();
    if (!s.analytics) {
        auto events = fileless();
        s.analytics = events;
        if (!s.attribution) s.attribution = events;
    }
    return *s.analytics;
}

AttributionService& Services::attribution() {
    Installed& s = installed();
    if (!s.attribution) {
        auto events = fileless();
        s.attribution = events;
        if (!s.analytics) s.analytics = events;
    }
    return *s.attribution;
}

RemoteConfig& Services::remoteConfig() {
    return orStandIn(installed().config, [] { return std::make_shared<HttpRemoteConfig>(RemoteConfigOptions{}); });
}

void Services::useAds(std::shared_ptr<AdNetwork> network) { installed().ads = std::move(network); }

void Services::useEvents(std::shared_ptr<AnalyticsService> analytics, std::shared_ptr<AttributionService> attribution) {
    installed().analytics = std::move(analytics);
    installed().attribution = std::move(attribution);
}

void Services::useRemoteConfig(std::shared_ptr<RemoteConfig> config) { installed().config = std::move(config); }

void Services::tick(double realSeconds) {
    // Each service may call back into game code, which may reach the others: take copies first.
    Installed s = installed();
    if (s.config) s.config->tick(realSeconds);
    if (s.analytics) s.analytics->tick(realSeconds);
    if (s.ads) s.ads->tick(realSeconds);
}

void Services::attach(engine::World& world) { world.system<ServiceSystem>(); }

void Services::reset() { installed() = Installed{}; }

} // namespace services
