#pragma once
// Remote configuration as the game sees it: built-in defaults, a fetch of the remote values and
// their activation, and string reads by key (active value, else the default, else empty).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

enum class FetchStatus { NoFetchYet, Pending, Success, Failure };
enum class FetchFailure { None, Error, Throttled };
/// How a fetch task ended.
enum class TaskEnd { Completed, Faulted, Cancelled };

using ConfigEntries = std::vector<std::pair<std::string, std::string>>;

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    /// Registers the built-in defaults; `done` runs once they are in place.
    virtual void setDefaults(const ConfigEntries& defaults, std::function<void()> done) = 0;
    /// Fetches the remote values unless a fetch younger than `cacheExpirationSeconds` succeeded.
    /// `done` runs on the main thread when the fetch ended, however it ended.
    virtual void fetch(double cacheExpirationSeconds, std::function<void(TaskEnd)> done) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    virtual FetchFailure lastFailure() const = 0;
    /// Makes the fetched values the active ones (fetching first when nothing was fetched).
    virtual void fetchAndActivate(std::function<void(bool activated)> done) = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual void tick(double realSeconds) = 0;
};

} // namespace services
