#include "services/Services.h"

#include <vector>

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

// Services replaced while a tick runs: kept alive until it ends, so that the tick goes on
// through the services installed when it began without copying their handles every frame.
int tickDepth = 0;
std::vector<std::shared_ptr<const void>>& retired() {
    static std::vector<std::shared_ptr<const void>> r;
    return r;
}

template <class T>
void replace(std::shared_ptr<T>& slot, std::shared_ptr<T> next) {
    if (tickDepth > 0 && slot) retired().push_back(slot);
    slot = std::move(next);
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

void Services::useAds(std::shared_ptr<AdNetwork> network) { replace(installed().ads, std::move(network)); }

void Services::useEvents(std::shared_ptr<AnalyticsService> analytics, std::shared_ptr<AttributionService> attribution) {
    replace(installed().analytics, std::move(analytics));
    replace(installed().attribution, std::move(attribution));
}

void Services::useRemoteConfig(std::shared_ptr<RemoteConfig> config) { replace(installed().config, std::move(config)); }

void Services::tick(double realSeconds) {
    // Each service may call back into game code, which may reach the others and replace them:
    // the ones replaced stay alive in retired() until the outermost tick ends.
    const Installed& s = installed();
    RemoteConfig* config = s.config.get();
    AnalyticsService* analytics = s.analytics.get();
    AdNetwork* ads = s.ads.get();
    struct Depth {
        Depth() { ++tickDepth; }
        ~Depth() {
            if (--tickDepth == 0) retired().clear();
        }
    } depth;
    if (config) config->tick(realSeconds);
    if (analytics) analytics->tick(realSeconds);
    if (ads) ads->tick(realSeconds);
}

void Services::attach(engine::World& world) { world.system<ServiceSystem>(); }

void Services::reset() {
    Installed& s = installed();
    replace(s.ads, {});
    replace(s.analytics, {});
    replace(s.attribution, {});
    replace(s.config, {});
}

} // namespace services
