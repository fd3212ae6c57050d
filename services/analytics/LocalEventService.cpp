/*
 * Sends analytics and attribution events down one path: record builds the JSON line once, appends
 * it to the events file and hands the same text to the collector. Both therefore see the same time
 * stamp, and only the source field tells the two kinds apart.
 */
#include "services/analytics/LocalEventService.h"

namespace services {

LocalEventService::LocalEventService(std::filesystem::path eventsFile, CollectorOptions collector)
    : log_(std::move(eventsFile)), collector_(std::move(collector)) {}

void LocalEventService::checkDependencies(std::function<void(DependencyStatus, const std::string&)> done) {
    // The events file was opened (or not) at construction: the answer is known now.
    if (done) done(log_.usable() ? DependencyStatus::Available : DependencyStatus::Unavailable, log_.problem());
}

void LocalEventService::logEvent(std::string_view name, const EventParams& params) { record("analytics", name, params); }

void LocalEventService::sendEvent(std::string_view name, const EventParams& values) {
    record("attribution", name, values);
}

void LocalEventService::record(std::string_view source, std::string_view name, const EventParams& params) {
    std::string line = EventLog::line(source, name, params);
    log_.append(line);
    // The push comes last because the move gives up the string that append reads. It does not
    // depend on append's result, so a failed file write still reaches the collector.
    collector_.push(std::move(line));
}

void LocalEventService::tick(double realSeconds) {
    collector_.tick(realSeconds);
}

} // namespace services
