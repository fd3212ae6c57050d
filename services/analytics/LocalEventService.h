#pragma once
// Analytics and attribution of a desktop build: every event becomes one line of the events file
// in the data folder and, when a collector URL is configured, goes out in batches. The service
// is available when its events file can be written.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "services/analytics/EventCollector.h"
#include "services/analytics/EventLog.h"
#include "services/analytics/EventService.h"

namespace services {

class LocalEventService final : public AnalyticsService, public AttributionService {
public:
    LocalEventService(std::filesystem::path eventsFile, CollectorOptions collector);

    void checkDependencies(std::function<void(DependencyStatus, const std::string&)> done) override;
    void logEvent(std::string_view name, const EventParams& params) override;
    void sendEvent(std::string_view name, const EventParams& values) override;
    void tick(double realSeconds) override;

    const EventLog& log() const { return log_; }
    const EventCollector& collector() const { return collector_; }

private:
    void record(std::string_view source, std::string_view name, const EventParams& params);

    EventLog log_;
    EventCollector collector_;
};

} // namespace services
