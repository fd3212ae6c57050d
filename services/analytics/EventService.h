#pragma once
// The analytics and attribution services as the game sees them: named events with string
// parameters. Local implementations keep every event in the data folder (LocalEventService).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

using EventParams = std::vector<std::pair<std::string, std::string>>;

enum class DependencyStatus { Available, Unavailable };

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Checks that the service can run; `done` hears the status and, when unavailable, why.
    /// May answer at once or at a later tick.
    virtual void checkDependencies(std::function<void(DependencyStatus, const std::string& why)> done) = 0;
    virtual void logEvent(std::string_view name, const EventParams& params) = 0;
    virtual void tick(double realSeconds) = 0;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void sendEvent(std::string_view name, const EventParams& values) = 0;
};

} // namespace services
