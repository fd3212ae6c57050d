#pragma once
// The platform services in use for this run, chosen at start (the app installs them) and reached
// from game code through these static accessors. Until something is installed each accessor
// answers with a stand-in that does nothing visible: ads off, events kept in no file, remote
// configuration at its defaults. Main thread only.
#include <memory>

#include "services/ads/AdNetwork.h"
#include "services/analytics/EventService.h"
#include "services/config/RemoteConfig.h"

namespace engine {
class World;
}

namespace services {

class Services {
public:
    static AdNetwork& ads();
    static AnalyticsService& analytics();
    static AttributionService& attribution();
    static RemoteConfig& remoteConfig();

    static void useAds(std::shared_ptr<AdNetwork> network);
    /// One object usually serves both roles (LocalEventService).
    static void useEvents(std::shared_ptr<AnalyticsService> analytics, std::shared_ptr<AttributionService> attribution);
    static void useRemoteConfig(std::shared_ptr<RemoteConfig> config);

    /// Advances every service to `realSeconds` (the frame loop does this through ServiceSystem).
    static void tick(double realSeconds);
    /// Makes sure `world` ticks the services once a frame.
    static void attach(engine::World& world);
    /// Back to the stand-ins (tests, shut-down).
    static void reset();
};

} // namespace services
