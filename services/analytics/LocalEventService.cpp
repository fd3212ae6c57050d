#include "services/analytics/LocalEventService.h"

namespace services {

LocalEventService::LocalEventService(std::filesystem::path eventsFile, CollectorOptions collector)
    : log_(std::move(eventsFile)), collector_(std::move(collector)) {}

void LocalEventService::checkDependencies(std::function<void(DependencyStatus, const std::string&)> done) {
    if (done) checks_.push_back(std::move(done));
}

void LocalEventService::logEvent(std::string_view name, const EventParams& params) { record("analytics", name, params); }

void LocalEventService::sendEvent(std::string_view name, const EventParams& values) {
    record("attribution", name, values);
}

void LocalEventService::record(std::string_view source, std::string_view name, const EventParams& params) {
    std::string line = EventLog::line(source, name, params);
    log_.append(line);
    collector_.push(std::move(line));
}

void LocalEventService::tick(double realSeconds) {
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& done : checks)
        done(log_.usable() ? DependencyStatus::Available : DependencyStatus::Unavailable, log_.problem());
    collector_.tick(realSeconds);
}

} // namespace services
