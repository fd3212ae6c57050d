/*
 * Checks that an ad network replaced or dropped from inside its own tick stays alive until that
 * tick ends and is freed afterwards. The fixture installs a network whose start-up callback makes
 * the change, the test runs one tick, and the fixture's counters tell what happened during it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/Services.h"
#include "services/ads/ScriptedAdNetwork.h"

using services::AdFormat;
using services::DisabledAdNetwork;
using services::Services;

namespace {

// A network whose start-up callback (run from its own tick) replaces or removes it.
struct ReplacedMidTick {
    std::shared_ptr<DisabledAdNetwork> first = std::make_shared<DisabledAdNetwork>();
    // Weak, so that the test can see when the last owner lets go; a second shared reference would
    // keep the network alive and the expiry check could not pass.
    std::weak_ptr<DisabledAdNetwork> firstAlive = first;
    int failedLoads = 0;
    bool aliveInCallback = false;

    explicit ReplacedMidTick(std::function<void()> replace) {
        services::AdListener l;
        l.loadFailed = [this](const std::string&) { ++failedLoads; };
        first->setListener(AdFormat::Interstitial, l);
        first->load(AdFormat::Interstitial, "unit");
        first->initialize("key", "user", [this, replace] {
            replace();
            aliveInCallback = !firstAlive.expired();
        });
        // Moved, not copied, so that the fixture does not stay an owner itself.
        Services::useAds(std::move(first));
    }
};

} // namespace

TEST(ServicesTick, AServiceReplacedOrResetDuringItsTickFinishesItAndIsFreedAfterwards) {
    // The test keeps its own reference, so the raw address compared below stays valid through both
    // cases.
    auto second = std::make_shared<DisabledAdNetwork>();
    struct Case {
        const char* what;
        std::function<void()> replace;
        const services::AdNetwork* installedAfter;  // null: the stand-in
    };
    const Case cases[] = {
        {"replaced", [second] { Services::useAds(second); }, second.get()},
        {"reset", [] { Services::reset(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplacedMidTick network(c.replace);
        Services::tick(1.0);
        EXPECT_TRUE(network.aliveInCallback);
        // The rest of its tick ran on the network that began it: its failed load was reported.
        EXPECT_EQ(network.failedLoads, 1);
        EXPECT_TRUE(network.firstAlive.expired());
        if (c.installedAfter)
            EXPECT_EQ(&Services::ads(), c.installedAfter);
        else
            EXPECT_EQ(Services::ads().name(), "off");
        Services::reset();
    }
}
